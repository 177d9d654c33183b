/*
 * Works out this machine's identity for the login: the computer ID, the host and user names, a
 * local IPv4 address and the per-user settings folder. The ID is the serial of the first physical
 * disk found under the sysfs block folder; when that is empty, the address of the first adapter
 * that is not all zero is used instead. All spaces are then removed, and the result is swapped
 * through an alias table that is parsed once from the build's deployment data. SistemKimlikKaynagi
 * supplies the raw disk and adapter data, and BilgisayarIdAl combines them, so a test can pass its
 * own source and table.
 */
#include "login/makinekimligi.h"

#include "common/dagitimdegerleri.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace dorvanto {

namespace {

// Reads at most 512 bytes as Latin-1. A file that cannot be opened and an empty file both give an
// empty string, so the caller cannot tell them apart.
QString DosyaOku(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.read(512));
}

// Matches by prefix, so "md" also rules out any name that starts with md, while "sda" or "nvme0n1"
// passes.
bool FizikselDiskMi(const QString &ad)
{
    static const char *atla[] = {"loop", "ram", "zram", "dm-", "md", "sr", "nbd", "fd"};
    for (const char *o : atla)
        if (ad.startsWith(QLatin1String(o)))
            return false;
    return true;
}

} // namespace

QString SistemKimlikKaynagi::DiskSeriNo() const
{
    QDir d(m_sysBlock);
    // Sorted by name, so "first" means alphabetical order: nvme0n1 comes before sda, and sda
    // before sdb.
    QStringList diskler = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &ad : diskler) {
        // A block entry without a device link is skipped even if its name passes the prefix test.
        if (!FizikselDiskMi(ad) || !QFileInfo::exists(d.filePath(ad + QStringLiteral("/device"))))
            continue;
        // The first physical disk only: its serial, or nothing.
        QString seri = DosyaOku(d.filePath(ad + QStringLiteral("/device/serial")));
        // The trim is used only for the emptiness test; the serial is returned untrimmed and
        // BilgisayarIdAl trims it.
        if (Kirp(seri).isEmpty())
            seri = DosyaOku(d.filePath(ad + QStringLiteral("/serial")));
        return seri;
    }
    return QString();
}

QList<KimlikKaynagi::Adaptor> SistemKimlikKaynagi::Adaptorler() const
{
    QStringList adresler;
    for (const QNetworkInterface &ni : QNetworkInterface::allInterfaces())
        adresler << ni.hardwareAddress();
    return DonanimAdresleriAdaptorleri(adresler);
}

QList<KimlikKaynagi::Adaptor> DonanimAdresleriAdaptorleri(const QStringList &donanimAdresleri)
{
    QList<KimlikKaynagi::Adaptor> l;
    for (const QString &mac : donanimAdresleri) {
        // "00:1A:2B:3C:4D:5E" loses its colons and becomes 12 hex digits, which decode to 6 bytes;
        // an empty address decodes to 0 bytes and is skipped.
        const QByteArray b = QByteArray::fromHex(mac.toLatin1().replace(':', ""));
        // Only Ethernet-like interfaces are network adapters here: tunnels (4-byte
        // addresses), InfiniBand (20 bytes) and interfaces without an address are left
        // out, not counted as adapters whose status cannot be read.
        if (b.size() != 6)
            continue;
        KimlikKaynagi::Adaptor a;
        a.okunabildi = true;
        a.adres = b;
        l << a;
    }
    return l;
}

TakmaAdTablosu TakmaAdTablosuOku(const QString &metin)
{
    TakmaAdTablosu tablo;
    // "ABC = X1;;Y" gives the single pair ("ABC", "X1"): the empty piece is dropped by the split
    // and "Y" has no "=". Duplicate serials are all kept, and the lookup uses the first one.
    for (const QString &cift : metin.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype esit = cift.indexOf(QLatin1Char('='));
        if (esit < 0)
            continue;
        const QString seri = Kirp(cift.left(esit));
        const QString yerine = Kirp(cift.mid(esit + 1));
        if (!seri.isEmpty() && !yerine.isEmpty())
            tablo.emplace_back(seri, yerine);
    }
    return tablo;
}

const TakmaAdTablosu &TakmaAdlar()
{
    // Machines of the distributor whose computer ID was fixed by hand: deployment
    // data of the build.
    static const TakmaAdTablosu tablo = TakmaAdTablosuOku(dagitim::TakmaAdlar());
    return tablo;
}

QString AdaptorAdresi(const KimlikKaynagi &kaynak)
{
    static const QString sifir = QStringLiteral("00-00-00-00-00-00");
    const QList<KimlikKaynagi::Adaptor> adaptorler = kaynak.Adaptorler();
    QString metin;
    // The first adapter is asked even when the enumeration has none (it then cannot
    // be read). An adapter that cannot be read leaves the text as it is; the search
    // goes on only while the text is the all-zero address.
    const qsizetype sayi = std::max<qsizetype>(adaptorler.size(), 1);
    for (qsizetype i = 0; i < sayi; ++i) {
        if (i < adaptorler.size() && adaptorler[i].okunabildi && adaptorler[i].adres.size() >= 6) {
            QStringList parcalar;
            for (int j = 0; j < 6; ++j)
                parcalar << QStringLiteral("%1").arg(quint8(adaptorler[i].adres.at(j)), 2, 16, QLatin1Char('0')).toUpper();
            metin = parcalar.join(QLatin1Char('-'));
        }
        if (metin != sifir)
            break;
    }
    return metin;
}

QString BilgisayarIdAl(const KimlikKaynagi &kaynak, const TakmaAdTablosu &takmaAdlar)
{
    // The disk serial is upper-cased before the alias lookup, and that lookup is an exact,
    // case-sensitive match against the upper-case, space-free ID, so the table must hold serials
    // in that form.
    QString id = Kirp(kaynak.DiskSeriNo().toUpper());
    if (id.isEmpty())
        id = Kirp(AdaptorAdresi(kaynak));
    // Inner spaces go too, so "WD ABC 123" becomes "WDABC123".
    id.remove(QLatin1Char(' '));
    for (const auto &[seri, yerine] : takmaAdlar)
        if (id == seri) {
            id = yerine;
            break;
        }
    return id;
}

QString BilgisayarIdAl() { return BilgisayarIdAl(SistemKimlikKaynagi(), TakmaAdlar()); }

// A name of exactly 15 characters is kept; one of 16 gives an empty string.
QString OnbesKarakterSiniri(const QString &ad) { return ad.size() > 15 ? QString() : ad; }

QString BilgisayarAdiAl() { return OnbesKarakterSiniri(QSysInfo::machineHostName()); }

QString KullaniciAdiAl()
{
    QString ad;
    // Uses the login name of the effective user id, and falls back to $USER when there is no
    // passwd entry.
    if (passwd *pw = getpwuid(geteuid()))
        ad = QString::fromLocal8Bit(pw->pw_name);
    if (ad.isEmpty())
        ad = qEnvironmentVariable("USER");
    return OnbesKarakterSiniri(ad);
}

QString YerelIpAl()
{
    // The host name lookup blocks until it resolves or fails.
    const QHostInfo bilgi = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress &a : bilgi.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString AyarKlasoru()
{
    const QString klasor =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/dorvanto");
    QDir d;
    // Owner-only permissions are set only when the folder is created here; an existing folder
    // keeps its mode.
    if (!d.exists(klasor)) {
        d.mkpath(klasor);
        QFile::setPermissions(klasor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return klasor;
}

} // namespace dorvanto
