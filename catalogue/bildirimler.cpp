/*
 * Start-up notice steps. Each worker step clones the connection, opens the clone through the
 * check, makes one server call, closes the clone and hands control changes to the GUI thread. The
 * slideshow step instead runs on the GUI thread as a modal dialog.
 */
#include "catalogue/bildirimler.h"

#include "app/beklesin.h"
#include "app/kayanserit.h"
#include "catalogue/acilisreklam.h"
#include "common/yardimci.h"
#include "server/servermethods.h"

namespace dorvanto {

void KayanYaziAl(const ServerConnection &bagc, QPointer<KayanYazi> kayanyazi)
{
    std::unique_ptr<ServerConnection> klon = bagc.Clone();
    if (!BaglantiAc(*klon, true))
        return;
    QString metin;
    {
        TServerMethods1Client istemci(*klon);
        metin = istemci.KayanYaziGetir();
    }
    klon->Close();
    // metin is captured by reference, which holds only because this call waits for the lambda to
    // finish.
    GuiIpligindeCalistir([&] {
        if (!kayanyazi)
            return;
        kayanyazi->Durdur();
        kayanyazi->Temizle();
        if (!Kirp(metin).isEmpty())
            kayanyazi->Ekle(metin);
        kayanyazi->Baslat();
    });
}

void AcilisReklamAdetAl(const ServerConnection &bagc, std::atomic<int> &acilisadet, const SekmeBasligiYazici &yaz)
{
    // The count is reset first, so a failed connection or a failed call leaves it at 0 and the
    // slideshow is skipped.
    acilisadet = 0;
    std::unique_ptr<ServerConnection> klon = bagc.Clone();
    if (!BaglantiAc(*klon, true))
        return;
    try {
        TServerMethods1Client istemci(*klon);
        const int adet = istemci.AcilisReklamAdet();
        acilisadet = adet;
        GuiIpligindeCalistir([&] { yaz(QStringLiteral("sTabSheetduyuru"), DuyurularSayiBasligi(adet)); });
    } catch (const std::exception &) {
        // no count: no slideshow, the caption stays
    }
    klon->Close();
}

void BalonYaz(const ServerConnection &bagc, const TSonucBilgisi &sbilgi, const SekmeBasligiYazici &yaz)
{
    std::unique_ptr<TSonucBilgisi> bilgi = sbilgi.Kopya();
    std::unique_ptr<ServerConnection> klon = bagc.Clone();
    if (!BaglantiAc(*klon, true))
        return;
    QList<SekmeYazisi> yazilar;
    {
        TServerMethods1Client istemci(*klon);
        const TableReader *cevap = istemci.BalonGetir(std::move(bilgi));
        if (cevap)
            yazilar = BalonBasliklari(cevap->data);
    }
    klon->Close();
    // Captions are handed over one at a time, in the order BalonBasliklari produced them.
    for (const SekmeYazisi &y : std::as_const(yazilar))
        GuiIpligindeCalistir([&] { yaz(y.sayfa, y.baslik); });
}

void AcilisReklamGoster(QWidget *sahip, const ServerConnection &bagc, const TSonucBilgisi &sbilgi, int acilisadet,
                        const std::function<void(const EtiketEylemi &)> &eylem)
{
    // A negative count is no advertisement either.
    if (acilisadet <= 0)
        return;
    bool onay = false;
    QString arama;
    {
        Tacilisreklam pencere(sahip, bagc, sbilgi);
        onay = pencere.exec() == QDialog::Accepted;
        // The search text is read inside the dialog's scope, so eylem runs only after the
        // slideshow has been destroyed.
        arama = pencere.arama();
    }
    if (onay && eylem)
        eylem(EtiketCoz(arama));
}

} // namespace dorvanto
