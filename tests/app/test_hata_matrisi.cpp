// Every main screen's load under every fault the stand-in server can inject: the main
// window, logged in once, is driven through its tabs and the search box. For each
// screen and fault: no crash, a Turkish message, the rows kept or emptied as the
// screen does it, and the next load works again.
#include "tests/app/anaformgiris.h"

#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "login/ayardosyasi.h"
#include "server/baglanti.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::AnaFormuAc;
using dorvanto::test::Kayitci;
using dorvanto::test::TestSunucusu;

namespace {

// Words of the English texts of the HTTP and JSON layers and of Qt, which a dealer
// must never read (the format's name "JSON" is no such word).
bool IngilizceMi(const QString &metin)
{
    static const QRegularExpression ingilizce(
        QStringLiteral("\\b(error|connection|refused|timed out|not found|document|improper|unexpected|"
                       "failed|server replied|cannot|invalid|field)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ingilizce.match(metin).hasMatch();
}

} // namespace

class TestHataMatrisi : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<TForm1> form;
    QTabWidget *sekmeler = nullptr;
    Kayitci kayit;

    int CagriSayisi(const QString &yontem)
    {
        int n = 0;
        for (const QJsonValue v : sunucu->calls())
            n += v.toObject().value(QStringLiteral("method")).toString() == yontem;
        return n;
    }

    QWidget *Sayfa(const QString &ad) const { return form->findChild<QWidget *>(ad); }

    void SekmeyeTikla(QWidget *sayfa) const
    {
        QTabBar *cubuk = sekmeler->tabBar();
        QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(sekmeler->indexOf(sayfa)).center());
    }

    // The screen's load as the dealer starts it: the search typed and Enter for the
    // stock list, else a click on another tab and back on the screen's tab.
    void Yukle(const QString &sekme)
    {
        if (sekme == QLatin1String("sstoklistesi")) {
            SekmeyeTikla(Sayfa(QStringLiteral("sstoklistesi")));
            auto *kutu = form->findChild<QLineEdit *>(QStringLiteral("araedit"));
            QVERIFY(kutu);
            kutu->setFocus();
            kutu->selectAll();
            QTest::keyClicks(kutu, QStringLiteral("FRD"));
            QTest::keyClick(kutu, Qt::Key_Return);
            return;
        }
        // the stock tab loads nothing by being shown
        const QString baska = QStringLiteral("sstoklistesi");
        SekmeyeTikla(Sayfa(baska));
        QCOMPARE(sekmeler->currentWidget(), Sayfa(baska));
        SekmeyeTikla(Sayfa(sekme));
        QCOMPARE(sekmeler->currentWidget(), Sayfa(sekme));
    }

    // Waits until the screen's call has been made and its grid takes input again;
    // answers the grid's rows.
    int Bekle(const QString &sekme, const QString &izgara, const QString &yontem, int oncekiCagri)
    {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(CagriSayisi(yontem) > oncekiCagri, 10000); }();
        DataGrid *g = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((g = Sayfa(sekme)->findChild<DataGrid *>(izgara)) && g->isEnabled() &&
                                         !BekleyerekCalisiyorMu(),
                                     10000);
        }();
        QTest::qWait(300);   // the continuation and its message
        g = Sayfa(sekme)->findChild<DataGrid *>(izgara);
        return g ? g->rowCount() : -1;
    }

    static bool BekleyerekCalisiyorMu() { return QApplication::overrideCursor() != nullptr; }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        GorunumUygula(*qApp);
        SetBaglantiBekleyicisi([](int) {});
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        dorvanto::test::SunucuOrtami(*sunucu);
        kayit.Kur();
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
        form = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false, {1350, 900});
        QVERIFY(form);
        QSignalSpy baslangic(form.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.count() > 0 || baslangic.wait(10000));
        sekmeler = form->findChild<QTabWidget *>(QStringLiteral("sPageControl1"));
        QVERIFY(sekmeler);
    }
    void cleanupTestCase()
    {
        form.reset();
        MesajSinama::Kapat();
        sunucu.reset();
    }

    void yuklemeHatalari_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("izgara");
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<bool>("satirlarKalir");   // the screen's rule on a failed load
        struct Ekran {
            const char *ad, *sekme, *izgara, *yontem;
            bool kalir;
        };
        const Ekran ekranlar[] = {
            {"stok arama", "sstoklistesi", "cxGrid1", "StokAraGetir", false},
            {"sepet", "ssepet", "cxGrid2", "SepetVer2", true},
            {"önceki siparişler", "sonceki", "cxGrid3", "OncekiSiparisler", true},
            {"cari ekstre", "sccariekstre", "cxGrid4", "CariEkstreVer", true},
            {"yeni stoklar", "syeniler", "cxGrid6", "YenilerVer2", true},
            {"duyurular", "sTabSheetduyuru", "cxGridduyuru", "AcilisEkranlarVer2", true},
            {"bakiyeler", "sTabbakiyeler", "cxGrid2", "BakiyelerVer2", false},
        };
        for (const Ekran &e : ekranlar)
            for (const char *ariza : {"error", "drop", "truncate", "garbage"})
                QTest::addRow("%s, %s", e.ad, ariza) << QString::fromLatin1(e.sekme) << QString::fromLatin1(e.izgara)
                                                     << QString::fromLatin1(e.yontem) << QString::fromLatin1(ariza)
                                                     << e.kalir;
    }

    void yuklemeHatalari()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, izgara);
        QFETCH(QString, yontem);
        QFETCH(QString, ariza);
        QFETCH(bool, satirlarKalir);

        // a clean load first: the rows the screen shows
        sunucu->reset();
        MesajSinama::Temizle();
        Yukle(sekme);
        const int satir = Bekle(sekme, izgara, yontem, 0);
        QVERIFY2(satir > 0, qPrintable(QStringLiteral("%1: no rows on a clean load").arg(sekme)));
        QVERIFY2(MesajSinama::Kayitlar().isEmpty(), qPrintable(MesajSinama::Kayitlar().value(0).metin));

        // the failed load
        QVERIFY(sunucu->fault(yontem, ariza, 1));
        const int cagri = CagriSayisi(yontem);
        // the GUI thread's longest gap meanwhile, by a timer that ticks every 20 ms
        QElapsedTimer saat;
        qint64 son = 0, enUzun = 0;
        QTimer tik;
        tik.setInterval(20);
        connect(&tik, &QTimer::timeout, this, [&] {
            enUzun = std::max(enUzun, saat.elapsed() - son);
            son = saat.elapsed();
        });
        saat.start();
        tik.start();
        Yukle(sekme);
        const int sonra = Bekle(sekme, izgara, yontem, cagri);
        tik.stop();
        QStringList mesajlar;
        for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
            mesajlar << m.metin;
        qInfo("%s %s: %d satır → %d, en uzun GUI boşluğu %lld ms; %s", qPrintable(yontem), qPrintable(ariza), satir,
              sonra, enUzun, qPrintable(mesajlar.join(QStringLiteral(" | "))));
        // (the message itself is answered at once by the test's seam; a real one would
        // run its own event loop)
        QVERIFY2(enUzun < 1000, qPrintable(QString::number(enUzun)));
        QVERIFY2(!mesajlar.isEmpty(), "no message for a failed load");
        for (const QString &m : mesajlar)
            QVERIFY2(!IngilizceMi(m), qPrintable(m));
        QCOMPARE(sonra, satirlarKalir ? satir : 0);

        // usable afterwards: the next load brings the rows again, without a message
        MesajSinama::Temizle();
        const int cagri2 = CagriSayisi(yontem);
        Yukle(sekme);
        QCOMPARE(Bekle(sekme, izgara, yontem, cagri2), satir);
        QVERIFY2(MesajSinama::Kayitlar().isEmpty(), qPrintable(MesajSinama::Kayitlar().value(0).metin));
    }
};

QTEST_MAIN(TestHataMatrisi)
#include "test_hata_matrisi.moc"
