// The tab "Sanal Pos": opens the distributor's card-payment page in the browser with
// the customer's number, name and current balance in the address. The tab itself
// stays empty.

#pragma once

#include "app/sekmeekrani.h"
#include "server/baglanti.h"
#include "server/transfernesneleri.h"

#include <QString>

#include <functional>

namespace dorvanto {

// The balance text (CariDurumVer) on a clone of `bagc`, without a connection message:
// empty when the connection cannot be opened or the call fails.
QString CariDurumuVer(const ServerConnection &bagc, int carino);

// Where the browser program is looked for (ChromeYolu); tests replace it.
void SetTarayiciBulucu(std::function<QString()> bulucu);

class Oturum;

class TOdemeSekmesi : public SekmeEkrani {
    Q_OBJECT
public:
    explicit TOdemeSekmesi(Oturum &oturum, QWidget *parent = nullptr);

    // The tab has been shown: ssShow.
    void goster() override { ssShow(); }

signals:
    // The browser has been started with the payment page (true), or not (false).
    void odemeSayfasiAcildi(bool acildi);

private:
    // Answers whether the browser was started. A balance that cannot be obtained
    // sends the user back to the stock list (sekmeIstendi("sstoklistesi")).
    bool ssShow();
    bool SayfayiAc();

    Oturum &m_oturum;
};

} // namespace dorvanto
