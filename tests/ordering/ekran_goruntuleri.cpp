// Writes pictures of the order screens at 1366x768 into the folder given as argument,
// against a stand-in server, logged in as the demo administrator (customer type 2, so
// that every column and the price entry are there): the previous-orders tab, the detail
// of the partly delivered order, the balances tab, the quantity and price dialogs and
// the order movements.
//
//   ordering_ekran_goruntuleri docs/screenshots
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "ordering/bakiyesiparisler.h"
#include "ordering/oncekisiparisler.h"
#include "ordering/sepetislemleri.h"
#include "ordering/tumsiparisler.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace dorvanto;

namespace {

template <typename F>
bool Bekle(F kosul, int ms = 20000)
{
    QDeadlineTimer t(ms);
    while (!kosul()) {
        if (t.hasExpired())
            return false;
        QTest::qWait(20);
    }
    QTest::qWait(100);
    return true;
}

bool Kaydet(QWidget *w, const QString &klasor, const char *ad)
{
    const bool ok = w->grab().save(klasor + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png"));
    std::printf("%s %s\n", ad, ok ? "yazıldı" : "YAZILAMADI");
    return ok;
}

void Tikla(DataGrid *g, int satir)
{
    QTableView *v = g->view();
    int kolon = 0;
    while (v->isColumnHidden(kolon))
        ++kolon;
    const QModelIndex i = v->model()->index(g->gridModel()->gridRow(satir), kolon);
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    GorunumUygula(app);
    // the tab screens sit in the main window and take its font; the windows keep their own
    QFont anaYazi(QStringLiteral("Tahoma"));
    anaYazi.setPointSize(10);
    anaYazi.setBold(true);
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    MesajSinama::Ac();
    test::TestSunucusu sunucu;
    if (!sunucu.basladi())
        return 1;
    Oturum oturum;
    oturum.bagc.setHostName(sunucu.host());
    oturum.bagc.setPort(sunucu.port());
    {
        BaglantiAc(oturum.bagc, false);
        TServerMethods1Client c(oturum.bagc);
        oturum.sbilgi.Kopyala(*c.BuyukGetir(QStringLiteral("DEMO-YONETICI")));
    }
    oturum.bagc.Close();
    ResultTable sepet;
    SepetIslemleri sepetIs(oturum.bagc, oturum.sbilgi, sepet);
    const QSize boyut(1366, 768);
    int hata = 0;

    // previous orders
    TOncekiSiparislerSayfasi onceki(oturum, sepetIs);
    onceki.setFont(anaYazi);
    onceki.resize(boyut);
    onceki.show();
    onceki.goster();
    Bekle([&] { return !onceki.yukleniyor(); });
    hata += !Kaydet(&onceki, klasor, "onceki-siparisler");

    // the detail of the partly delivered order
    const ResultTable &siparisler = *onceki.findChild<DataGrid *>(QStringLiteral("cxGrid3"))->table();
    int idno = 0;
    for (int r = 0; r < siparisler.recordCount(); ++r)
        if (siparisler.asString(r, siparisler.fieldIndex(QStringLiteral("DURUM"))) == QStringLiteral("Parçalı Hazırlandı"))
            idno = siparisler.asInteger(r, siparisler.fieldIndex(QStringLiteral("IDNO")));
    {
        Tayrinti_siparis ayrinti(oturum, sepetIs, idno, nullptr);
        ayrinti.show();
        Bekle([&] { return !ayrinti.yukleniyor(); });
        ayrinti.resize(boyut);
        QTest::qWait(100);
        hata += !Kaydet(&ayrinti, klasor, "siparis-ayrintisi");
    }

    // balances tab, focused on a line of the partly delivered order
    TBakiyelerSekmesi bakiyeler(oturum);
    bakiyeler.setFont(anaYazi);
    bakiyeler.resize(boyut);
    bakiyeler.show();
    bakiyeler.goster();
    Tbakiyesiparisler *p = bakiyeler.pencere();
    Bekle([&] { return !p->mesgulMu(); });
    auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
    int satir = 0;
    for (int r = 0; r < g->table()->recordCount(); ++r)
        if (g->table()->asInteger(r, g->table()->fieldIndex(QStringLiteral("IDNO"))) == idno)
            satir = r;
    QSignalSpy dip(p, &Tbakiyesiparisler::dipYazildi);
    Tikla(g, satir);
    dip.wait(10000);
    QTest::qWait(100);
    hata += !Kaydet(&bakiyeler, klasor, "bakiyeler");

    const BakiyeSatiri s = BakiyeSatiriOku(g->table()->data(), satir);
    {
        Tbakiyedegistir d(s, oturum.MusteriTipi(), p);
        d.show();
        QTest::qWait(100);
        hata += !Kaydet(&d, klasor, "bakiye-degistir");
    }
    {
        Tfiyatdegistir d(s, p);
        d.show();
        auto *iskonto = d.findChild<QDoubleSpinBox *>(QStringLiteral("_iskonto"));
        iskonto->setFocus();
        iskonto->selectAll();
        QTest::keyClicks(iskonto, QStringLiteral("12,5"));
        QTest::qWait(100);
        hata += !Kaydet(&d, klasor, "fiyat-degistir");
    }

    // all order movements
    {
        Ttumsiparisler h(oturum, 0, nullptr);
        h.Getir();
        h.resize(boyut);
        h.show();
        Bekle([&] { return !h.yukleniyor(); });
        hata += !Kaydet(&h, klasor, "siparis-hareketleri");
    }
    return hata;
}
