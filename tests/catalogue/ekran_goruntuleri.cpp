// Writes pictures of the stock list (wide at 1400 px and narrow at 1100 px, in the main
// window's look and font, a campaign row focused so that its four-line price block is in
// view) and of the add-to-basket dialog for a campaign part into the folder given as
// argument, against a stand-in server.
//
//   catalogue_ekran_goruntuleri docs/screenshots
#include "common/adresler.h"
#include "catalogue/asyncresim.h"
#include "server/baglanti.h"
#include "common/grid/datagrid.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "ordering/sepetislemleri.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "tests/support/stokcercevesi.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace dorvanto;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GorunumUygula(app);
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    MesajSinama::Ac();
    test::TestSunucusu sunucu;
    if (!sunucu.basladi())
        return 1;
    SetResimTabanAdresi(sunucu.adres() + "/resimgoster.ashx?id=");
    test::StokCercevesi c(sunucu.host(), sunucu.port(), "DEMO-BAYI");
    QWidget &ana = c.ana;
    DataGrid *grid = c.bul<DataGrid>("cxGrid1");
    ResultTable &stok = *grid->table();
    ana.resize(1400, 700);
    ana.show();
    QSignalSpy bitti(c.ekran, &StokListesiSayfasi::aramaBitti);
    QTest::keyClick(c.bul<QLineEdit>("araedit"), Qt::Key_Return);
    bitti.wait(20000);
    int satir = -1;
    for (int r = 0; r < stok.recordCount() && satir < 0; ++r)
        if (AlanTamsayi(stok, r, "K") > 0 && AlanTamsayi(stok, r, "RESIM") == 1)
            satir = r;
    if (satir < 0)
        return 2;
    grid->focusRow(satir);
    QCoreApplication::processEvents();
    ana.grab().save(klasor + "/stok_listesi_genis.png");
    ana.resize(1100, 700);   // the grid's resize runs the layout rule: narrow
    QCoreApplication::processEvents();
    grid->focusRow(satir);
    QCoreApplication::processEvents();
    ana.grab().save(klasor + "/stok_listesi_dar.png");

    Tstokayarinti d(&ana, AlanTamsayi(stok, satir, "STOK_STOKNO"));
    d.Doldur(stok, satir, Kaynak::StokListesi, c.oturum.MusteriTipi());
    QSignalSpy resim(d.AsyncResim1, &TAsyncResim::yuklemeBitti);
    d.show();
    resim.wait(10000);
    QCoreApplication::processEvents();
    d.grab().save(klasor + "/stokayarinti_kampanyali.png");
    return 0;
}
