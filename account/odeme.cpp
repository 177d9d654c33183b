/*
 * Opens the distributor's card-payment page for the signed-in customer. CariDurumuVer fetches the
 * balance text on a cloned connection. SayfayiAc then builds the coded address from the customer's
 * number, name and balance and starts the browser with it. Each failure shows a message and
 * answers false, and ssShow reports the outcome through odemeSayfasiAcildi.
 */
#include "account/odeme.h"

#include "server/oturum.h"

#include "common/dagitimdegerleri.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"
#include "ordering/sepethesap.h"
#include "server/servermethods.h"
#include "common/yardimci.h"

namespace dorvanto {

namespace {
// A function-local static keeps the finder that SetTarayiciBulucu installs; while it is empty,
// ChromeYolu is used.
std::function<QString()> &Bulucu()
{
    static std::function<QString()> b;
    return b;
}
} // namespace

void SetTarayiciBulucu(std::function<QString()> bulucu) { Bulucu() = std::move(bulucu); }

QString CariDurumuVer(const ServerConnection &bagc, int carino)
{
    // The call runs on its own clone, opened without a connection message, so the caller's
    // connection is left as it was.
    std::unique_ptr<ServerConnection> klon = bagc.Clone();
    if (!BaglantiAc(*klon, false))
        return {};
    QString metin;
    try {
        TServerMethods1Client proxy(*klon);
        metin = proxy.CariDurumVer(carino);
    } catch (const std::exception &) {
        metin.clear();
    }
    klon->Close();
    return metin;
}

TOdemeSekmesi::TOdemeSekmesi(Oturum &oturum, QWidget *parent) : SekmeEkrani(parent), m_oturum(oturum)
{
    setObjectName(QStringLiteral("odemesekmesi"));
}

bool TOdemeSekmesi::ssShow()
{
    const bool acildi = SayfayiAc();
    emit odemeSayfasiAcildi(acildi);
    return acildi;
}

bool TOdemeSekmesi::SayfayiAc()
{
    const TSonucBilgisi &sbilgi = m_oturum.sbilgi;
    QWidget *sahip = window();
    const QString bakiye = CariDurumuVer(m_oturum.bagc, sbilgi.CARINO());
    // Only an empty text means that no balance could be obtained; the server's text is
    // otherwise passed on as it is.
    if (bakiye.isEmpty()) {
        MesajGoster(QString::fromUtf8(BakiyeAlinamadiMesaji), mtHata, YalnizTamam, vdTamam, sahip);
        emit sekmeIstendi(QStringLiteral("sstoklistesi"));
        return false;
    }
    const QString adres = KodluOdemeAdresi(dagitim::OdemeTabani(), sbilgi.CARINO(), sbilgi.CariAdi(), bakiye);
    // At IeSurumu 110 or above this stops here and answers false, with no message and no browser.
    if (IeSurumu() >= 110)
        return false;
    // Trimmed, so a path made only of spaces counts as no browser found.
    const QString tarayici = (Bulucu() ? Bulucu()() : ChromeYolu()).trimmed();
    if (tarayici.isEmpty()) {
        MesajGoster(QString::fromUtf8(TarayiciYokMesaji), mtUyari, YalnizTamam, vdTamam, sahip);
        return false;
    }
    QString hata;
    if (!ProgramBaslat(tarayici, {QStringLiteral("--start-maximized"), adres}, &hata)) {
        MesajGoster(QStringLiteral("Ödeme sayfası açılamadı !\r\n") + hata, mtHata, YalnizTamam, vdTamam, sahip);
        return false;
    }
    return true;
}

} // namespace dorvanto
