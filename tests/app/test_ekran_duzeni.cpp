// The main window on the screens dealers have: from 1024×768 to 1920×1080 every tab,
// shown through the tab bar, keeps its working controls on screen (inside the window,
// not squeezed below what they need); the narrow stock layout and its price block at
// 1024, the wide one at 1366.
#include "app/anaform.h"
#include "tests/app/anaformgiris.h"

#include "account/odeme.h"
#include "account/seccari.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"
#include "app/gorunum.h"
#include "catalogue/stokkolonlari.h"
#include "ordering/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "login/ayardosyasi.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace dorvanto;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

namespace {

struct SekmeDenetimi {
    const char *sayfa;               // the tab page
    QStringList kontroller;          // working controls inside the page
};

// Controls of the window itself that every tab keeps on screen.
const QStringList PencereKontrolleri = {"araedit", "SpeedButton2", "SpeedButton1", "musteritus", "sSpeedButton1"};

const QList<SekmeDenetimi> &Sekmeler()
{
    static const QList<SekmeDenetimi> l = {
        {"sstoklistesi", {"cxGrid1"}},
        {"ssepet",
         {"cxGrid2", "Button4", "Button5", "teslimbox", "boxkargo", "kargocombo", "aciklamagir", "aratoplaml", "indiriml",
          "nettutarl", "vergil", "geneltoplaml", "Button1", "Button2"}},
        {"sonceki", {"cxGrid3"}},
        {"sccariekstre", {"cxGrid4", "bakiyegrafigibtn", "ekstreexcelbtn"}},
        {"syeniler", {"cxGrid6"}},
        {"skampanyali", {"cxkampanyali"}},
        {"sTabSheetduyuru", {"cxGridduyuru"}},
        {"sTabbakiyeler", {"cxGrid2", "Button2", "geneltoplaml"}},
        {"ss", {}},
    };
    return l;
}

// Empty when `w` is visible, lies inside `alan` (window coordinates) and has at least
// the size its contents need; otherwise what is wrong.
QString Yerlesim(const QWidget *w, const QWidget *pencere, const QRect &alan)
{
    if (!w->isVisible())
        return QStringLiteral("görünmüyor");
    const QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
    if (!alan.contains(r))
        return QStringLiteral("pencerenin dışında: %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    const QSize en = w->minimumSizeHint();
    if (en.isValid() && (r.width() < en.width() || r.height() < en.height()))
        return QStringLiteral("sıkışmış: %1x%2 < %3x%4").arg(r.width()).arg(r.height()).arg(en.width()).arg(en.height());
    return {};
}

} // namespace

class EkranDuzeniTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;

private slots:
    void initTestCase()
    {
        QString hata;
        sunucu = dorvanto::test::AnaFormOrtami(hata);
        QVERIFY2(sunucu, qPrintable(hata));
        // the payment tab finds no browser: it shows its message and opens nothing
        SetTarayiciBulucu([] { return QString(); });
    }
    void init()
    {
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
    }
    void cleanupTestCase() { SetTarayiciBulucu({}); }

    void sekmelerEkranaSigar_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void sekmelerEkranaSigar()
    {
        QFETCH(QSize, boyut);
        // a sales representative: "Başka Cari Seç" shows too
        auto f = dorvanto::test::AnaFormuAc(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true, boyut);
        QVERIFY(f);
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        QTRY_VERIFY_WITH_TIMEOUT(bitti.count() > 0, 30000);
        // the basket's width rule goes by the screen: here the screen is the window
        TForm1 *pencere = f.get();
        f->findChild<TSepetSayfasi *>()->setEkranGenisligi([pencere] { return pencere->width(); });
        f->resize(boyut);
        QTest::qWait(50);
        QCOMPARE(f->size(), boyut);
        const QRect alan(QPoint(0, 0), boyut);

        const bool resimli = !qEnvironmentVariableIsEmpty("DORVANTO_EKRAN_DIZINI");
        const QString boyutAdi = QStringLiteral("%1x%2").arg(boyut.width()).arg(boyut.height());
        // a search first: the stock grid shows rows in every picture
        auto *stokSayfasi = f->findChild<StokListesiSayfasi *>();
        QSignalSpy arandi(stokSayfasi, &StokListesiSayfasi::aramaBitti);
        auto *araedit = f->findChild<QLineEdit *>(QStringLiteral("araedit"));
        QTest::keyClicks(araedit, QStringLiteral("FRD"));
        QTest::keyClick(araedit, Qt::Key_Return);
        QVERIFY(arandi.wait(10000));

        auto *sekmeler = f->findChild<RozetliSekmeler *>(QStringLiteral("sPageControl1"));
        QVERIFY(sekmeler);
        QTabBar *cubuk = sekmeler->tabBar();
        QStringList hatalar;
        for (const SekmeDenetimi &d : Sekmeler()) {
            QWidget *sayfa = f->findChild<QWidget *>(QLatin1String(d.sayfa));
            QVERIFY2(sayfa, d.sayfa);
            const int i = sekmeler->indexOf(sayfa);
            const QRect sekme(cubuk->mapTo(f.get(), cubuk->tabRect(i).topLeft()), cubuk->tabRect(i).size());
            if (!alan.contains(sekme)) {
                hatalar << QStringLiteral("%1: sekme pencerenin dışında").arg(QLatin1String(d.sayfa));
                continue;
            }
            QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(i).center());
            QTRY_COMPARE(sekmeler->currentWidget(), sayfa);
            QTest::qWait(resimli ? 600 : 30);   // a picture shows the tab's rows
            QApplication::processEvents();
            const QByteArray resim = QStringLiteral("duzen-%1-%2").arg(boyutAdi, QLatin1String(d.sayfa)).toUtf8();
            QVERIFY(dorvanto::test::EkranKaydet(f.get(), resim.constData()));
            // one status legend under every tab, the balances tab's embedded window included
            int lejant = 0;
            for (QWidget *w : f->findChildren<QWidget *>(QStringLiteral("durumpanel")))
                lejant += w->isVisible() ? 1 : 0;
            if (lejant != 1)
                hatalar << QStringLiteral("%1: %2 durum açıklaması görünüyor").arg(QLatin1String(d.sayfa)).arg(lejant);
            // a tab never widens or heightens the window beyond the screen
            if (f->size() != boyut)
                hatalar << QStringLiteral("%1: pencere %2x%3 oldu").arg(QLatin1String(d.sayfa)).arg(f->width()).arg(f->height());
            for (const QString &ad : d.kontroller) {
                QWidget *w = sayfa->findChild<QWidget *>(ad);
                if (!w)
                    hatalar << QStringLiteral("%1/%2: yok").arg(QLatin1String(d.sayfa), ad);
                else if (const QString h = Yerlesim(w, f.get(), alan); !h.isEmpty())
                    hatalar << QStringLiteral("%1/%2: %3").arg(QLatin1String(d.sayfa), ad, h);
            }
            for (const QString &ad : PencereKontrolleri) {
                QWidget *w = f->findChild<QWidget *>(ad);
                if (!w)
                    hatalar << QStringLiteral("%1: yok").arg(ad);
                else if (const QString h = Yerlesim(w, f.get(), alan); !h.isEmpty())
                    hatalar << QStringLiteral("%1 (%2 sekmesinde): %3").arg(ad, QLatin1String(d.sayfa), h);
            }
        }
        hatalar.removeDuplicates();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));

        // the stock layout by the window's width: narrow with its price block and row
        // height 100 up to 1152, wide with the four price columns above
        sekmeler->setCurrentIndex(0);
        auto *stok = f->findChild<StokListesiSayfasi *>();
        auto *grid = f->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        const bool genis = boyut.width() > 1152;
        QTRY_COMPARE(stok->genisDuzen(), genis);
        QCOMPARE(grid->isColumnVisible(QLatin1String(FiyatBilgisiKolonu)), !genis);
        QCOMPARE(grid->isColumnVisible(QStringLiteral("NETFIYAT")), genis);
        QCOMPARE(grid->rowHeight(), genis ? GenisSatirYuksekligi : DarSatirYuksekligi);

        // the customer selection opens inside the screen's work area less 50 pixels on
        // every side: what it needs fits into that on this screen
        int secimGenisligi = 0;
        ModalIsle<Tseccari>([&](Tseccari *s) {
            secimGenisligi = s->minimumSizeHint().width();
            s->reject();
        });
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("musteritus")), Qt::LeftButton);
        QTRY_VERIFY(secimGenisligi > 0);
        QVERIFY2(secimGenisligi <= boyut.width() - 100, qPrintable(QString::number(secimGenisligi)));

        // the add-to-basket dialog of the first row, at this window size
        if (resimli) {
            // "Başka Cari Seç" emptied the list: search again for a row to open
            araedit->selectAll();
            QTest::keyClicks(araedit, QStringLiteral("FRD"));
            QTest::keyClick(araedit, Qt::Key_Return);
            QVERIFY(arandi.wait(10000));
            QTRY_VERIFY(grid->view()->model()->rowCount() > 0);
            bool acildi = false;
            ModalIsle<Tstokayarinti>([&](Tstokayarinti *d) {
                QTest::qWait(300);
                acildi = dorvanto::test::EkranKaydet(d, QStringLiteral("sepete-ekle-%1").arg(boyutAdi).toUtf8().constData());
                d->reject();
            });
            QTableView *v = grid->view();
            const QPoint hucre = v->visualRect(v->model()->index(0, grid->columnIndex(QStringLiteral("ADI")))).center();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, hucre);
            QTRY_VERIFY(acildi);
        }
    }
};

QTEST_MAIN(EkranDuzeniTesti)
#include "test_ekran_duzeni.moc"
