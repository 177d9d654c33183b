// The grids read at 1366 and 1600 pixels: under the weight rule a 13-character part
// code, an amount up to 999.999,99 and a date fit their columns with the font and
// padding the cells are drawn with; a caption too long for its column wraps onto a
// second line inside the 40-pixel header before it is cut; a footer sum shows every
// digit; and after another customer is chosen the emptied stock grid has the layout
// of a fresh start.
#include "app/anaform.h"
#include "tests/app/anaformgiris.h"

#include "account/odeme.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"
#include "account/seccari.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridheader.h"
#include "common/grid/gridfooter.h"
#include "common/grid/gridstyle.h"
#include "login/ayardosyasi.h"
#include "ordering/sepetsayfasi.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace dorvanto;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

namespace {

const QString ParcaKodu = QStringLiteral("FRD-AY-001245");
const QString Tutar = QStringLiteral("999.999,99");
const QString Tarih = QStringLiteral("30.11.2026");

// The stock grid follows the window's width and the basket's rule is given the window
// as its screen; the new-parts and campaign grids go by the screen itself, which the
// offscreen platform fixes at 800 pixels (best fit), so they are not in this table.
struct Hucre {
    const char *sayfa;   // tab page
    const char *grid;    // the grid's objectName inside it
    const char *kolon;   // column key
    QString ornek;       // what it must show whole
};

const QList<Hucre> &Hucreler()
{
    static const QList<Hucre> l = {
        {"sstoklistesi", "cxGrid1", "BARKOD", ParcaKodu},
        {"sstoklistesi", "cxGrid1", "LISTEFIYAT1", Tutar},
        {"sstoklistesi", "cxGrid1", "KAMPFIYAT", Tutar},
        {"sstoklistesi", "cxGrid1", "NETFIYAT", Tutar},
        {"sstoklistesi", "cxGrid1", "KDVDAHIL", Tutar},
        {"ssepet", "cxGrid2", "VERILISTARIHI", Tarih},
        {"ssepet", "cxGrid2", "BARKOD", ParcaKodu},
        {"ssepet", "cxGrid2", "BIRIMFIYAT", Tutar},
        {"ssepet", "cxGrid2", "TUTAR", Tutar},
        {"ssepet", "cxGrid2", "NETBIRIMFIYAT", Tutar},
        {"ssepet", "cxGrid2", "VERGITUTARI", Tutar},
        {"ssepet", "cxGrid2", "NETTUTAR", Tutar},
    };
    return l;
}

} // namespace

class IzgaraOkunurTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;

    std::unique_ptr<TForm1> Ac(int genislik)
    {
        auto f = dorvanto::test::AnaFormuAc(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true,
                                            QSize(genislik, 900));
        if (!f)
            return f;
        // the basket's rule goes by the screen: here the screen is the window
        TForm1 *p = f.get();
        f->findChild<TSepetSayfasi *>()->setEkranGenisligi([p] { return p->width(); });
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        if (!bitti.wait(30000) && bitti.isEmpty())
            qWarning("start-up did not end");
        return f;
    }
    static void SekmeyeTikla(TForm1 &f, const char *sayfaAdi)
    {
        auto *sekmeler = f.findChild<RozetliSekmeler *>(QStringLiteral("sPageControl1"));
        QWidget *sayfa = f.findChild<QWidget *>(QLatin1String(sayfaAdi));
        QTabBar *cubuk = sekmeler->tabBar();
        QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(sekmeler->indexOf(sayfa)).center());
        QTRY_COMPARE(sekmeler->currentWidget(), sayfa);
    }

private slots:
    void initTestCase()
    {
        QString hata;
        sunucu = dorvanto::test::AnaFormOrtami(hata);
        QVERIFY2(sunucu, qPrintable(hata));
    }
    void init()
    {
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
    }

    void metinlerKolonlaraSigar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::newRow("1366") << 1366;
        QTest::newRow("1600") << 1600;
    }
    void metinlerKolonlaraSigar()
    {
        QFETCH(int, genislik);
        auto f = Ac(genislik);
        QVERIFY(f);
        QStringList hatalar;
        for (const Hucre &h : Hucreler()) {
            SekmeyeTikla(*f, h.sayfa);
            QTest::qWait(20);
            QWidget *sayfa = f->findChild<QWidget *>(QLatin1String(h.sayfa));
            auto *grid = sayfa->findChild<DataGrid *>(QLatin1String(h.grid));
            QVERIFY2(grid, h.grid);
            const QString kolon = QLatin1String(h.kolon);
            if (!grid->isColumnVisible(kolon)) {
                hatalar << QStringLiteral("%1.%2 görünmüyor").arg(QLatin1String(h.grid), kolon);
                continue;
            }
            // as the cells are drawn: the view's font, the padding on both sides
            const QFontMetrics fm(grid->view()->font());
            const int alan = grid->columnWidth(kolon) - 2 * gridstyle::kCellPadding;
            if (fm.elidedText(h.ornek, Qt::ElideRight, alan) != h.ornek)
                hatalar << QStringLiteral("%1.%2: \"%3\" %4 piksel, kolonda %5")
                               .arg(QLatin1String(h.grid), kolon, h.ornek)
                               .arg(fm.horizontalAdvance(h.ornek))
                               .arg(alan);
        }
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
    }

    // A caption wraps at its blanks onto a second line before anything is elided;
    // only what two lines cannot hold is cut.
    void baslikIkiSatiraSarar()
    {
        QFont f;
        f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
        f.setPointSize(9);
        f.setBold(true);
        const QFontMetrics fm(f);
        const QString baslik = QStringLiteral("Kampanyalı Fiyat");
        const int tam = fm.horizontalAdvance(baslik);
        const int kelime = std::max(fm.horizontalAdvance(QStringLiteral("Kampanyalı")), fm.horizontalAdvance(QStringLiteral("Fiyat")));
        const QChar uc(0x2026);
        struct Durum { QString metin; int genislik; int satir; QStringList beklenen; bool kesik; };
        const QList<Durum> durumlar = {
            {baslik, tam, 2, {baslik}, false},                                                  // fits: one line
            {baslik, tam - 1, 2, {QStringLiteral("Kampanyalı"), QStringLiteral("Fiyat")}, false}, // wraps, whole
            {baslik, kelime, 2, {QStringLiteral("Kampanyalı"), QStringLiteral("Fiyat")}, false},
            {baslik, tam - 1, 1, {}, true},                                                     // one line only: cut
            {QStringLiteral("Sipariş Tarihi Saati Bilgisi"), kelime, 2, {}, true},             // four words, two lines
            {QStringLiteral("Kampanyalı"), kelime / 2, 2, {}, true},                              // one word too long
        };
        for (const Durum &d : durumlar) {
            const QStringList satirlar = wrapCaption(fm, d.metin, d.genislik, d.satir);
            QVERIFY2(satirlar.size() <= d.satir, qPrintable(satirlar.join(QLatin1Char('|'))));
            for (const QString &s : satirlar)
                QVERIFY2(fm.horizontalAdvance(s) <= d.genislik, qPrintable(s));
            QVERIFY2(satirlar.join(QString()).contains(uc) == d.kesik, qPrintable(satirlar.join(QLatin1Char('|')) + QString::number(d.genislik)));
            if (!d.beklenen.isEmpty())
                QCOMPARE(satirlar, d.beklenen);
        }
        // the 40-pixel header of the grids holds two lines of its font
        auto f1 = Ac(1366);
        QVERIFY(f1);
        auto *grid = f1->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        QHeaderView *baslikSatiri = grid->view()->horizontalHeader();
        QCOMPARE(baslikSatiri->height(), 40);
        QVERIFY(2 * baslikSatiri->fontMetrics().lineSpacing() <= baslikSatiri->height() - 4);
    }

    // A footer sum shows every digit: a sum wider than its cell is drawn smaller, never cut.
    void altToplamKesilmez_data()
    {
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<int>("eksik");   // how many pixels the cell lacks at the grid's size
        QTest::newRow("sigar") << QStringLiteral("12.345,67") << 0;
        QTest::newRow("az dar") << QStringLiteral("1.234.567,89") << 8;
        QTest::newRow("cok dar") << QStringLiteral("123.456.789,01") << 30;
    }
    void altToplamKesilmez()
    {
        QFETCH(QString, toplam);
        QFETCH(int, eksik);
        QFont f;
        f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
        f.setPointSize(9);
        f.setBold(true);
        const int genislik = QFontMetrics(f).horizontalAdvance(toplam) - eksik;
        const QFont secilen = footerFont(f, toplam, genislik);
        QVERIFY(QFontMetrics(secilen).horizontalAdvance(toplam) <= genislik);
        QCOMPARE(secilen.pointSizeF() < f.pointSizeF(), eksik > 0);
        QCOMPARE(secilen.family(), f.family());
    }

    // After another customer is chosen the emptied stock grid shows the columns of a
    // fresh start: the same columns, the same widths, the wide layout.
    void cariDegisinceIlkDuzen()
    {
        auto f = Ac(1366);
        QVERIFY(f);
        auto *grid = f->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        auto *stok = f->findChild<StokListesiSayfasi *>();
        auto duzen = [grid] {
            QStringList l;
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString k = grid->column(c).key();
                l << (grid->isColumnVisible(k) ? QStringLiteral("%1=%2").arg(k).arg(grid->columnWidth(k)) : k + QStringLiteral("=-"));
            }
            return l.join(QLatin1Char(' '));
        };
        const QString ilk = duzen();
        // a search, then the window narrowed and widened again while the list is full
        QSignalSpy bitti(stok, &StokListesiSayfasi::aramaBitti);
        auto *araedit = f->findChild<QLineEdit *>(QStringLiteral("araedit"));
        QTest::keyClicks(araedit, QStringLiteral("FRD"));
        QTest::keyClick(araedit, Qt::Key_Return);
        QVERIFY(bitti.wait(10000));
        QVERIFY(bitti.last().at(0).toBool());
        f->resize(1100, 900);
        QTest::qWait(30);
        f->resize(1366, 900);
        QTest::qWait(30);
        // the customer is changed from another tab
        SekmeyeTikla(*f, "ssepet");
        ModalIsle<Tseccari>([](Tseccari *s) {
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);
            QTest::qWait(50);
            s->findChild<QPushButton *>(QStringLiteral("secbtn"))->click();
        });
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("musteritus")), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(grid->table()->recordCount(), 0);
        QVERIFY(stok->genisDuzen());
        QCOMPARE(duzen(), ilk);
    }
};

QTEST_MAIN(IzgaraOkunurTesti)
#include "test_izgara_okunur.moc"
