/*
 * Builds the stock screen inside a window laid out like the main one. It logs in once to fill the
 * session, creates the basket operations on that session, lays out the search bar above a two-tab
 * control with the screen in the first tab, and wires the screen's signals to the tab control and
 * the busy indicator.
 */
#include "tests/support/stokcercevesi.h"

#include "app/gorunum.h"
#include "app/rozetlisekmeler.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dorvanto::test {

// When the connection or BuyukGetir fails, sbilgi keeps its defaults and the frame is still built.
// The connection is closed afterwards but keeps its host and port for later calls.
StokCercevesi::StokCercevesi(const QString &host, int port, const QString &makine)
{
    oturum.bagc.setHostName(host);
    oturum.bagc.setPort(port);
    if (BaglantiAc(oturum.bagc, false)) {
        TServerMethods1Client c(oturum.bagc);
        if (TSonucBilgisi *b = c.BuyukGetir(makine))
            oturum.sbilgi.Kopyala(*b);
    }
    oturum.bagc.Close();
    sepet = std::make_unique<SepetIslemleri>(oturum.bagc, oturum.sbilgi, *new ResultTable(&ana));

    // the main window's font: every control of it inherits this one
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPointSize(10);
    yazi.setBold(true);
    ana.setFont(yazi);
    auto *l = new QVBoxLayout(&ana);
    l->setContentsMargins(0, 0, 0, 0);
    ekran = new StokListesiSayfasi(oturum, *sepet);
    auto *satir = new QHBoxLayout;
    // The screen's own search bar is placed in the row above the tabs, next to the busy indicator.
    satir->addWidget(ekran->AramaCubugu());
    gif = new MesgulGostergesi(&ana);
    gif->setObjectName(QStringLiteral("gifstokara"));
    gif->hide();
    satir->addWidget(gif);
    satir->addStretch(1);
    l->addLayout(satir);
    sayfalar = new RozetliSekmeler(&ana);
    sayfalar->Cubuk()->SetSekmeBoyutu(QSize(120, 50));
    auto *stokSayfasi = new QWidget;
    stokSayfasi->setObjectName(QStringLiteral("sstoklistesi"));
    auto *sl = new QVBoxLayout(stokSayfasi);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(ekran);
    sayfalar->addTab(stokSayfasi, QStringLiteral("Stok Listesi"));
    auto *sepetSayfasi = new QWidget;
    sepetSayfasi->setObjectName(QStringLiteral("ssepet"));
    sayfalar->addTab(sepetSayfasi, QStringLiteral("Sepet"));
    l->addWidget(sayfalar, 1);

    // as the main window: an unchanged caption is not written again
    QObject::connect(ekran, &SekmeEkrani::baslikDegisti, sayfalar, [this](const QString &b) {
        if (sayfalar->tabText(0) != b)
            sayfalar->setTabText(0, b);
    });
    // The busy signal's flag drives the indicator's visibility directly.
    QObject::connect(ekran, &SekmeEkrani::mesgul, gif, &QWidget::setVisible);
    QObject::connect(ekran, &SekmeEkrani::oneGetirIstendi, sayfalar, [this] { sayfalar->setCurrentIndex(0); });
    // This runs after the connections, so any caption or busy signal it emits already reaches the
    // tab and the indicator.
    ekran->MusteriTipiUygula(oturum.MusteriTipi());
}

StokCercevesi::~StokCercevesi() = default;

// Reads tab 0, the text the caption connection keeps in step with the screen.
QString StokCercevesi::baslik() const
{
    return sayfalar->tabText(0);
}

} // namespace dorvanto::test
