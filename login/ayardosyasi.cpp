/*
 * Reads and writes single values in an INI-style settings file held as raw bytes, and keeps the
 * remembered login (name, password, remember flag) under the "kullanici" section. Satirlar turns
 * the bytes into lines. IniDegeri returns the first matching key inside a matching section.
 * IniDegeriYaz returns new bytes with that key replaced in place or added. AyarYaz passes the
 * current file contents through three IniDegeriYaz calls, so other sections and keys are kept, and
 * writes the result through QSaveFile.
 */
#include "login/ayardosyasi.h"

#include "login/makinekimligi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace dorvanto {

namespace {

QStringList Satirlar(const QByteArray &icerik)
{
    QString metin = QString::fromUtf8(icerik);
    // A leading byte-order mark is dropped because trimmed() does not strip it, and a header on
    // the first line would otherwise not be recognised.
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    // CRLF becomes LF before splitting, so no line keeps a trailing '\r'; "[a]\r\nk=1\r\n" splits
    // into "[a]", "k=1", "".
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList l = metin.split(QLatin1Char('\n'));
    // The empty piece after a final newline is removed, so that writing back with join plus "\r\n"
    // does not add a blank line on every save; empty contents give an empty list.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

bool BolumBasligi(const QString &satir, QString *ad)
{
    const QString t = satir.trimmed();
    // Any trimmed line wrapped in brackets is a header, and its name is trimmed too: "[ kullanici
    // ]" names "kullanici".
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        *ad = t.mid(1, t.size() - 2).trimmed();
        return true;
    }
    return false;
}

// Section and key names compare without regard to case, as profile files do.
bool Ayni(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Tek(const QString &s)
{
    // a value is one line
    QString d = s;
    // Line breaks in a value become spaces, so a value can never start a new line that would read
    // back as another key or section.
    d.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return d;
}

} // namespace

QString IniDegeri(const QByteArray &icerik, const QString &bolum, const QString &anahtar, const QString &varsayilan,
                  bool *bulundu)
{
    if (bulundu)
        *bulundu = false;
    QString simdiki;
    bool icinde = false;
    // Keys before the first header are never matched because icinde starts false; each later
    // header resets icinde, so a repeated section of the same name is searched too.
    for (const QString &satir : Satirlar(icerik)) {
        if (BolumBasligi(satir, &simdiki)) {
            icinde = Ayni(simdiki, bolum);
            continue;
        }
        if (!icinde || satir.trimmed().startsWith(QLatin1Char(';')))
            continue;
        const int p = satir.indexOf(QLatin1Char('='));
        // A line without '=' is skipped. The value is everything after the first '=', so "isim =
        // A=B" gives "A=B".
        if (p < 0 || !Ayni(satir.left(p).trimmed(), anahtar))
            continue;
        if (bulundu)
            *bulundu = true;
        return satir.mid(p + 1).trimmed();
    }
    // When the key is not found, the default is returned and *bulundu stays false.
    return varsayilan;
}

QByteArray IniDegeriYaz(const QByteArray &icerik, const QString &bolum, const QString &anahtar, const QString &deger)
{
    QStringList l = Satirlar(icerik);
    const QString yeni = anahtar + QLatin1Char('=') + Tek(deger);
    QString simdiki;
    // bolumSonu is the index just after the last non-blank line of the matching section, where a
    // new key is inserted; -1 means the section was not found.
    int bolumSonu = -1;
    bool icinde = false;
    for (int i = 0; i < l.size(); ++i) {
        if (BolumBasligi(l[i], &simdiki)) {
            // The search stops at the next header, so only the first matching section is searched
            // and extended.
            if (icinde)
                break;
            icinde = Ayni(simdiki, bolum);
            if (icinde)
                bolumSonu = i + 1;
            continue;
        }
        if (!icinde)
            continue;
        // Blank lines do not move bolumSonu, so a new key lands right after the section's last
        // entry and before any blank line that separates it from the next section.
        if (!l[i].trimmed().isEmpty())
            bolumSonu = i + 1;
        const int p = l[i].indexOf(QLatin1Char('='));
        if (p >= 0 && !l[i].trimmed().startsWith(QLatin1Char(';')) && Ayni(l[i].left(p).trimmed(), anahtar)) {
            l[i] = yeni;
            // The output always uses CRLF line ends and ends with one.
            return l.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        }
    }
    // A missing section is appended after a separating blank line; empty contents give
    // "[kullanici]\r\nisim=...\r\n".
    if (bolumSonu < 0) {
        if (!l.isEmpty() && !l.last().trimmed().isEmpty())
            l << QString();
        l << QLatin1Char('[') + bolum + QLatin1Char(']');
        l << yeni;
    } else {
        l.insert(bolumSonu, yeni);
    }
    return l.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString AyarDosyasiYolu() { return AyarKlasoru() + QStringLiteral("/ayar.ini"); }

bool AyarOku(const QString &yol, HatirlananGiris &g)
{
    QFile f(yol);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray icerik = f.readAll();
    const QString bolum = QStringLiteral("kullanici");
    const QString h = IniDegeri(icerik, bolum, QStringLiteral("hatırla"), QStringLiteral("1"));
    bool sayi = false;
    const int n = h.toInt(&sayi);
    // A numeric value is true when it is non-zero. Any other text is true unless it is "false" in
    // any case. A missing key falls back to "1", so it reads as true.
    g.hatirla = sayi ? n != 0 : !Ayni(h, QStringLiteral("false"));
    g.isim = IniDegeri(icerik, bolum, QStringLiteral("isim"), QString());
    g.sifre = IniDegeri(icerik, bolum, QStringLiteral("sifre"), QString());
    // True whenever the file opened, even with no "kullanici" section; the name and password are
    // then empty and the flag is true.
    return true;
}

bool AyarYaz(const QString &yol, const HatirlananGiris &g, QString *hata)
{
    QByteArray icerik;
    {
        QFile eski(yol);
        if (eski.open(QIODevice::ReadOnly))
            icerik = eski.readAll();
    }
    const QString bolum = QStringLiteral("kullanici");
    icerik = IniDegeriYaz(icerik, bolum, QStringLiteral("isim"), g.isim);
    icerik = IniDegeriYaz(icerik, bolum, QStringLiteral("sifre"), g.sifre);
    icerik = IniDegeriYaz(icerik, bolum, QStringLiteral("hatırla"), g.hatirla ? QStringLiteral("1") : QStringLiteral("0"));

    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    // the password is in the file: readable by its owner only
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(icerik);
    if (!f.commit()) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    // The owner-only permissions are applied again to the committed file at its final path.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace dorvanto
