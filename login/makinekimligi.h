// Machine identity: computer name, user name, local address and the computer ID by
// which the server knows this computer, and the per-user folder that holds ayar.ini.
// No widgets; safe to call from any thread (no shared state).
#pragma once

#include "common/yardimci.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace dorvanto {

// Where the computer ID comes from. The real source reads sysfs and the network
// interfaces; tests give a fake one.
class KimlikKaynagi {
public:
    struct Adaptor {
        bool okunabildi = true;  // false: the adapter's status could not be read
        QByteArray adres;        // hardware address, 6 bytes
    };
    virtual ~KimlikKaynagi() = default;
    // Serial number of the first physical disk; empty when it cannot be read.
    virtual QString DiskSeriNo() const = 0;
    // Network adapters in system order.
    virtual QList<Adaptor> Adaptorler() const = 0;
};

// The source of this machine: the serial of the first disk under /sys/block
// (device/serial or serial), the hardware addresses of the network interfaces.
class SistemKimlikKaynagi : public KimlikKaynagi {
public:
    explicit SistemKimlikKaynagi(QString sysBlock = QStringLiteral("/sys/block")) : m_sysBlock(std::move(sysBlock)) {}
    QString DiskSeriNo() const override;
    QList<Adaptor> Adaptorler() const override;

private:
    QString m_sysBlock;
};

// The adapters of the hardware addresses of the network interfaces (Qt's
// "00:1A:2B:3C:4D:5E" form), in their order; only 6-byte addresses are adapters.
QList<KimlikKaynagi::Adaptor> DonanimAdresleriAdaptorleri(const QStringList &donanimAdresleri);

// (disk serial, replacement computer ID) pairs for particular machines.
using TakmaAdTablosu = std::vector<std::pair<QString, QString>>;
// The table of this deployment (the build's DORVANTO_ID_ALIASES).
const TakmaAdTablosu &TakmaAdlar();
// The table in its text form: "SERIAL=ID" pairs separated by ";", each side trimmed;
// a pair without "=" or with an empty side is left out.
TakmaAdTablosu TakmaAdTablosuOku(const QString &metin);

// The adapter address: starting from an empty text, each adapter in order (the first
// even when there is none) whose status can be read sets the text to its address as
// "00-1A-2B-3C-4D-5E"; the next adapter is asked only while the text is
// "00-00-00-00-00-00". An unreadable first adapter gives an empty text.
QString AdaptorAdresi(const KimlikKaynagi &kaynak);

// The computer ID: disk serial (upper case, trimmed), else the adapter address; all
// spaces removed; then mapped through the alias table.
QString BilgisayarIdAl(const KimlikKaynagi &kaynak, const TakmaAdTablosu &takmaAdlar);
QString BilgisayarIdAl();   // this machine, this deployment's table

// Host name and login name of the OS, empty when longer than 15 characters.
QString BilgisayarAdiAl();
QString KullaniciAdiAl();
QString OnbesKarakterSiniri(const QString &ad);

// First IPv4 address of this host's name, "127.0.0.1" when it cannot be resolved.
QString YerelIpAl();

// The per-user folder (config home + "dorvanto"), created when missing (mode 0700).
QString AyarKlasoru();

} // namespace dorvanto
