// The stock screen in a frame like the main window's, for the stock tests, the
// screenshot program and the search benchmark: a session logged in as a demo machine
// of a running stand-in server, the shared basket operations, and a window with the
// main window's font and badge-drawing tab control, the screen's search bar on top
// and the screen in the first tab page. The screen's signals are connected as the
// main window connects them (caption, busy indicator, tab to front).
#pragma once

#include "catalogue/stoklistesi.h"
#include "ordering/sepetislemleri.h"
#include "server/oturum.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace dorvanto {
class MesgulGostergesi;
class RozetliSekmeler;
}

namespace dorvanto::test {

class StokCercevesi {
public:
    // Logs in with `makine` at host:port (BuyukGetir) and builds the frame.
    StokCercevesi(const QString &host, int port, const QString &makine);
    ~StokCercevesi();

    Oturum oturum;
    std::unique_ptr<SepetIslemleri> sepet;
    QWidget ana;
    RozetliSekmeler *sayfalar = nullptr;
    MesgulGostergesi *gif = nullptr;     // the stock search's busy indicator
    StokListesiSayfasi *ekran = nullptr;

    // The caption of the stock tab.
    QString baslik() const;
    // Finds a control of the frame by its objectName.
    template <typename T>
    T *bul(const char *ad) const { return ana.findChild<T *>(QLatin1String(ad)); }
};

} // namespace dorvanto::test
