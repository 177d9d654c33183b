// The tabs "Yeni Stoklar" and "Kampanyalı Stoklar" against the stand-in server: a load
// on every showing with its caption, a showing during a load queued, the empty answer,
// the failures (connection, server error, dropped and garbled answers, a stalled
// server, a screen closed during its load), the layout boundary at a screen width of
// 1152, the customer-type columns and the double click that opens the change dialog
// of a part already in the basket.
#include "catalogue/parcalistesi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/yenikolonlari.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "app/sekmebasligi.h"
#include "common/grid/datagrid.h"
#include "ordering/sepetislemleri.h"
#include "server/sonuctablosu.h"
#include "tests/catalogue/bildirimortami.h"
#include "tests/server/sahtesunucu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonObject>
#include <QScreen>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace dorvanto;
using Tur = ParcaListesiSayfasi::Tur;
// Registers Tur as a metatype so QTest::addColumn<Tur> and QFETCH can carry the list type in data
// rows.
Q_DECLARE_METATYPE(ParcaListesiSayfasi::Tur)

namespace {

// The page control of the main window in small: a stock tab and the screen's tab,
// whose showing calls the screen's goster() as the main window does.
struct Kabuk {
    // The widgets made here get ana as their Qt parent, and the tab widget takes the page over as
    // a child, so resetting a Kabuk deletes all of them; the pointer fields do not own.
    QWidget ana;
    QTabWidget *sekmeler;
    // Its visibility follows the page's mesgul signal, so the tests read gif->isHidden() or
    // isVisible() as the page's busy state.
    MesgulGostergesi *gif;
    ParcaListesiSayfasi *sayfa;
    // Every caption the page emits is appended in order, so a test can check how many captions
    // came as well as the last one.
    QStringList basliklar;

    // Tab 0 is an empty placeholder and tab 1 is the screen. Adding the first tab makes it current
    // before any connection exists, so building the shell never calls goster(); the first load
    // only comes from a test's click.
    Kabuk(Tur tur, Oturum &oturum, SepetIslemleri &sepet)
    {
        auto *l = new QVBoxLayout(&ana);
        gif = new MesgulGostergesi(&ana);
        gif->hide();
        sekmeler = new QTabWidget(&ana);
        sekmeler->addTab(new QWidget, QStringLiteral("Stok Listesi"));
        sayfa = new ParcaListesiSayfasi(tur, oturum, sepet);
        sekmeler->addTab(sayfa, tur == Tur::Yeniler ? QStringLiteral("Yeni Stoklar") : QStringLiteral("Kampanyalı Stoklar"));
        l->addWidget(gif);
        l->addWidget(sekmeler, 1);
        // Connected with sayfa as context, so the link goes away when the page is deleted, as in
        // yuklemeSirasindaKapanir.
        QObject::connect(sekmeler, &QTabWidget::currentChanged, sayfa, [this](int i) {
            if (sekmeler->widget(i) == sayfa)
                sayfa->goster();
        });
        // The caption is written to tab 1 and recorded. basliklar stays empty if the page never
        // emits.
        QObject::connect(sayfa, &SekmeEkrani::baslikDegisti, &ana, [this](const QString &b) {
            sekmeler->setTabText(1, b);
            basliklar << b;
        });
        // The page's busy flag shows or hides the indicator directly, with no other logic between
        // them.
        QObject::connect(sayfa, &SekmeEkrani::mesgul, gif, &QWidget::setVisible);
        ana.resize(1100, 700);
    }
    // A click on the screen's tab (from the other tab).
    void sekmeyeTikla()
    {
        QTabBar *b = sekmeler->tabBar();
        // Clicking a tab that is already current does not emit currentChanged. When tab 1 is
        // current, the first click leaves it through tab 0 so that the second click counts as a
        // new showing.
        if (sekmeler->currentIndex() == 1)
            QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(0).center());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(1).center());
    }
    // Takes the first DataGrid found below the page, so each test assumes the page holds exactly
    // one grid.
    DataGrid *grid() const { return sayfa->findChild<DataGrid *>(); }
    QString baslik() const { return sekmeler->tabText(1); }
};

} // namespace

class TestParcaListesi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepetTablo;
    std::unique_ptr<SepetIslemleri> sepet;
    std::unique_ptr<Kabuk> k;

    // Keeps the server's recorded calls whose "method" matches, in their recorded order. The
    // counts the tests compare are taken after sunucu->reset().
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray s;
        for (const auto &c : sunucu->calls())
            if (c.toObject().value("method").toString() == yontem)
                s.append(c);
        return s;
    }
    // The remote method each list calls. It is used both to filter the call log and to arm a fault
    // on the right method.
    static QString yontem(Tur t) { return t == Tur::Yeniler ? "YenilerVer2" : "KampanyaliVer2"; }
    // Expected caption for n rows of the given list. In bosCevap, for example, 0 new parts gives
    // "0=Yeni Stoklar".
    static QString baslikOf(Tur t, int n)
    {
        return t == Tur::Yeniler ? YeniStoklarSayiBasligi(n) : KampanyaliSayiBasligi(n);
    }
    // Shows the tab and waits for the completion step.
    bool goster(bool *basarili = nullptr)
    {
        // The spy exists before the click, so a completion emitted during the click itself is
        // still caught.
        QSignalSpy bitti(k->sayfa, &ParcaListesiSayfasi::yuklemeBitti);
        k->sekmeyeTikla();
        // Returns false after 20 s with no completion. The first argument of yuklemeBitti is read
        // as the load's success flag.
        if (!bitti.wait(20000))
            return false;
        if (basarili)
            *basarili = bitti.first().first().toBool();
        return true;
    }
    // The order matters. The shell's page holds the basket, and the basket is built from the
    // session's members, so they are torn down shell first and rebuilt in reverse. Resetting the
    // server and the message log at the end keeps the login's calls and messages out of every
    // test's counts.
    void kur(Tur tur, const QString &makine = "DEMO-BAYI")
    {
        k.reset();
        sepet.reset();
        oturum = std::make_unique<Oturum>();
        QVERIFY(test::OturumAc(*oturum, *sunucu, makine));
        sepetTablo = std::make_unique<ResultTable>();
        sepet = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepetTablo);
        k = std::make_unique<Kabuk>(tur, *oturum, *sepet);
        // The customer type is applied before the first showing, so the column rules are already
        // in place when the first load arrives.
        k->sayfa->MusteriTipiUygula(oturum->MusteriTipi());
        k->ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k->ana));
        sunucu->reset();
        MesajSinama::Temizle();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        MesajSinama::Ac();
        SetBaglantiBeklemesiMs(5);
        sunucu = std::make_unique<test::TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    }
    void cleanup()
    {
        // The hook set in ciftTiklama captures that test's locals by reference. Clearing it here
        // keeps a later dialog from calling into a dead stack frame.
        SetStokAyrintiKancasi({});
        k.reset();
        sepet.reset();
        // Tests hide rows from the new-parts list by setting yeni = 2. This puts them back so
        // every test starts from the same list.
        test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 1 WHERE stokno IN (SELECT stokno FROM stok WHERE yeni = 2)");
    }

    void gosterimYukler_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::newRow("new parts") << Tur::Yeniler;
        QTest::newRow("campaign") << Tur::Kampanyali;
    }
    // Every showing loads; the caption is the count of the last load.
    void gosterimYukler()
    {
        QFETCH(Tur, tur);
        kur(tur);
        bool basarili = false;
        QVERIFY(goster(&basarili));
        QVERIFY(basarili);
        // The table pointer is taken once. The reload is expected to refill this same object, so
        // the later count is read through it.
        ResultTable *t = k->grid()->table();
        const int ilk = t->recordCount();
        QVERIFY(ilk > 0);
        QCOMPARE(k->baslik(), baslikOf(tur, ilk));
        QCOMPARE(k->grid()->rowCount(), ilk);
        // The OEM1 column's footer shows the row count.
        QCOMPARE(k->grid()->footerText("OEM1"), QString::number(ilk));
        QCOMPARE(t->fieldDef(t->fieldIndex("NETFIYAT")).displayFormat, QString("#,###,##0.00"));
        QVERIFY(k->grid()->isEnabled());
        QVERIFY(k->grid()->isAttached());
        QVERIFY(!k->grid()->inUpdate());
        QVERIFY(k->gif->isHidden());
        // the server's list changes between the showings: the second caption counts it
        if (tur == Tur::Yeniler)
            QVERIFY(test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 2 WHERE stokno IN (SELECT stokno FROM stok WHERE yeni = 1 LIMIT 7)"));
        else
            QVERIFY(test::VtCalistir(*sunucu, "UPDATE stok SET kampfiyat = 0 WHERE stokno IN (SELECT stokno FROM stok WHERE kampfiyat > 0 LIMIT 7)"));
        QVERIFY(goster(&basarili));
        QVERIFY(basarili);
        QCOMPARE(t->recordCount(), ilk - 7);
        QCOMPARE(k->basliklar, QStringList({baslikOf(tur, ilk), baslikOf(tur, ilk - 7)}));
        const QJsonArray c = cagrilar(yontem(tur));
        QCOMPARE(c.size(), 2);
        // The second call's parameters: the first is the customer number, and only the campaign
        // list also sends the customer type as the second.
        const QJsonArray p = c[1].toObject()["params"].toArray();
        QCOMPARE(p[0].toInt(), oturum->Carino());
        if (tur == Tur::Kampanyali)
            QCOMPARE(p[1].toInt(), oturum->MusteriTipi());
        // A successful load shows no message.
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // Showings during a load are queued into one more load; the caption is the last one's.
    void yuklemeSirasindaGosterim()
    {
        kur(Tur::Yeniler);
        QVERIFY(goster());
        const int ilk = k->grid()->table()->recordCount();
        sunucu->reset();
        // The delay keeps the first load pending, so the clicks below fall inside it.
        QVERIFY(sunucu->fault("YenilerVer2", "delay", 1, 600));
        QSignalSpy bitti(k->sayfa, &ParcaListesiSayfasi::yuklemeBitti);
        k->sekmeyeTikla();
        // Right after the click the load is in progress: the grid is disabled and the busy
        // indicator is shown.
        QVERIFY(k->sayfa->yukleniyor());
        QVERIFY(!k->grid()->isEnabled());
        QVERIFY(k->gif->isVisible());
        // The change is made after the first call is already on its way, so only the queued second
        // load can see it. That is why the final caption is for ilk - 3.
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 2 WHERE stokno IN (SELECT stokno FROM stok WHERE yeni = 1 LIMIT 3)"));
        k->sekmeyeTikla();   // two more showings during the load
        k->sekmeyeTikla();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 2, 20000);
        // The extra wait checks that no third load starts after the queued one; both extra
        // showings collapse into one.
        QTest::qWait(300);
        QCOMPARE(bitti.size(), 2);
        QCOMPARE(cagrilar("YenilerVer2").size(), 2);
        QVERIFY(!k->sayfa->yukleniyor());
        QCOMPARE(k->baslik(), YeniStoklarSayiBasligi(ilk - 3));
    }

    void bosCevap()
    {
        kur(Tur::Yeniler);
        // Every new part is hidden, so the server answers with an empty list. That still counts as
        // a successful load.
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 2 WHERE yeni = 1"));
        bool basarili = false;
        QVERIFY(goster(&basarili));
        QVERIFY(basarili);
        QCOMPARE(k->grid()->table()->recordCount(), 0);
        QCOMPARE(k->baslik(), QString("0=Yeni Stoklar"));
        // Splitting the caption "0=Yeni Stoklar" gives the title and an empty badge, so a count of
        // zero shows no badge.
        const TSonuc s = SekmeBasligiCoz(k->baslik());
        QCOMPARE(s.baslik, QString("Yeni Stoklar"));
        QCOMPARE(s.rozet, QString());   // no badge
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // `tur`: a fault of the server, "closed port" or "stall" (the answer comes after
    // the connection's read time-out).
    void basarisizYukleme_data()
    {
        QTest::addColumn<Tur>("liste");
        // Here "tur" is the fault kind, while "liste" carries the list type.
        QTest::addColumn<QString>("tur");
        for (Tur t : {Tur::Yeniler, Tur::Kampanyali}) {
            const char *ad = t == Tur::Yeniler ? "new" : "campaign";
            // Each list type gets the same five faults, ten rows in all.
            for (const char *f : {"error", "drop", "garbage", "closed port", "stall"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(ad, f))) << t << QString(f);
        }
    }
    void basarisizYukleme()
    {
        QFETCH(Tur, liste);
        QFETCH(QString, tur);
        kur(liste);
        // The successful first load sets the baseline that a failed load must leave untouched: the
        // row count, the grid's rows and the caption.
        QVERIFY(goster());
        const int satir = k->grid()->table()->recordCount();
        const QString baslik = k->baslik();
        MesajSinama::Temizle();
        if (tur == "closed port")
            oturum->bagc.setPort(KapaliPort());
        else if (tur == "stall") {
            // The read time-out is shorter than the server's delay, so the call times out before
            // the answer comes.
            oturum->bagc.readTimeoutMs = 700;
            QVERIFY(sunucu->fault(yontem(liste), "delay", 1, 4000));
        } else
            QVERIFY(sunucu->fault(yontem(liste), tur, 1));
        QSignalSpy bitti(k->sayfa, &ParcaListesiSayfasi::yuklemeBitti);
        k->sekmeyeTikla();
        // the window keeps working while the load waits
        QElapsedTimer saat;
        saat.start();
        // qWait runs the event loop. A load that blocked the loop for its wait would push the
        // elapsed time past one second.
        QTest::qWait(50);
        QVERIFY(saat.elapsed() < 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!bitti.isEmpty(), 20000);
        QVERIFY(!bitti.first().first().toBool());
        // Lets steps queued after the completion signal run before the grid's state is checked.
        QCoreApplication::processEvents();
        QCOMPARE(k->grid()->table()->recordCount(), satir);
        QCOMPARE(k->grid()->rowCount(), satir);
        QCOMPARE(k->baslik(), baslik);
        QVERIFY(k->grid()->isEnabled());
        QVERIFY(k->grid()->isAttached());
        QVERIFY(!k->grid()->inUpdate());
        QVERIFY(k->gif->isHidden());
        const auto m = MesajSinama::Kayitlar();
        QCOMPARE(m.size(), 1);
        // A connection failure gets its own fixed text, with the "Hata" title and a single "Tamam"
        // button. Every other fault goes to the standard error display with the error's own text.
        if (tur == "closed port") {
            QCOMPARE(m[0].metin, QString::fromUtf8("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
            QCOMPARE(m[0].baslik, QString("Hata"));
            QCOMPARE(m[0].dugmeler, QStringList{"Tamam"});
        } else {
            // the error's own text in the default error display
            QVERIFY(m[0].standart);
            QVERIFY(!m[0].metin.isEmpty());
            QVERIFY(!m[0].metin.contains(QString::fromUtf8("Bağlantı Kurulamıyor")));
        }
        // the next showing works again
        oturum->bagc.setPort(sunucu->port());
        oturum->bagc.readTimeoutMs = 60000;
        sunucu->reset();
        bool basarili = false;
        QVERIFY(goster(&basarili));
        QVERIFY(basarili);
        QCOMPARE(k->grid()->table()->recordCount(), satir);
    }

    // A screen closed during its load: no continuation, no crash, no message.
    void yuklemeSirasindaKapanir()
    {
        kur(Tur::Kampanyali);
        QVERIFY(sunucu->fault("KampanyaliVer2", "delay", 1, 500));
        k->sekmeyeTikla();
        QVERIFY(k->sayfa->yukleniyor());
        // The page is deleted directly. The tab widget drops a deleted page, and k->sayfa is not
        // touched again in this test.
        delete k->sayfa;
        // Waits longer than the server's delay, so the answer arrives after the page is gone. The
        // checks then show that nothing happened with it.
        QTest::qWait(1200);
        QCOMPARE(cagrilar("KampanyaliVer2").size(), 1);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        QCOMPARE(k->basliklar, QStringList());
    }

    // Screen 1152 wide: best fit; 1153: the width by weights.
    void duzenSiniri_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<int>("ekran");
        QTest::addColumn<bool>("agirlik");
        // The int column is the screen's index in QGuiApplication::screens(). Screen 0 is expected
        // to be 1152 wide and screen 1 to be 1153.
        QTest::newRow("new 1152") << Tur::Yeniler << 0 << false;
        QTest::newRow("new 1153") << Tur::Yeniler << 1 << true;
        QTest::newRow("campaign 1152") << Tur::Kampanyali << 0 << false;
        QTest::newRow("campaign 1153") << Tur::Kampanyali << 1 << true;
    }
    void duzenSiniri()
    {
        QFETCH(Tur, tur);
        QFETCH(int, ekran);
        QFETCH(bool, agirlik);
        kur(tur);
        QScreen *e = QGuiApplication::screens().at(ekran);
        k->ana.setScreen(e);
        // The window is moved inside the chosen screen's geometry so the page measures that
        // screen.
        k->ana.move(e->geometry().topLeft() + QPoint(10, 10));
        QVERIFY(goster());
        QCOMPARE(k->sayfa->EkranGenisligi(), ekran == 0 ? 1152 : 1153);
        k->ana.resize(1120, 700);   // the grid's resize runs the rule
        DataGrid *g = k->grid();
        QTRY_COMPARE(k->sayfa->agirlikDuzeni(), agirlik);
        const QVector<StokKolonu> &kl = tur == Tur::Yeniler ? YeniStokKolonlari() : KampanyaliKolonlari();
        int toplam = 0;
        for (const StokKolonu &c : kl)
            if (g->isColumnVisible(c.alan))
                toplam += c.agirlik;
        // Only visible columns count toward the total weight. If the total were 20 and
        // AgirlikBirimi gave 50, for example, a column of weight 3 would have to be exactly 150
        // wide under the weight layout.
        const int birim = AgirlikBirimi(g->width(), toplam);
        QVERIFY(birim > 0);
        int agirlikla = 0;
        for (const StokKolonu &c : kl)
            if (g->isColumnVisible(c.alan) && g->columnWidth(c.alan) == c.agirlik * birim)
                ++agirlikla;
        int gorunur = 0;
        for (const StokKolonu &c : kl)
            gorunur += g->isColumnVisible(c.alan) ? 1 : 0;
        // Under weights every visible column matches its weight times the unit. Under best fit at
        // least one does not.
        if (agirlik) {
            QCOMPARE(agirlikla, gorunur);
        } else {
            QVERIFY(agirlikla < gorunur);
            // best fit: the description is as wide as its text
            const QString adi = g->table()->fieldByName("ADI").asString();
            // fieldByName reads the current record, so ADI must be at least as wide as that row's
            // description drawn in the view's font.
            QVERIFY(g->columnWidth("ADI") >= g->view()->fontMetrics().horizontalAdvance(adi));
        }
    }

    void musteriTipleri_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<QString>("makine");
        QTest::newRow("new type 1") << Tur::Yeniler << "DEMO-SATICI";
        QTest::newRow("campaign type 1") << Tur::Kampanyali << "DEMO-SATICI";
        QTest::newRow("new type 4") << Tur::Yeniler << "DEMO-BAYI4";
        QTest::newRow("new type 3") << Tur::Yeniler << "DEMO-BAYI";
    }
    void musteriTipleri()
    {
        QFETCH(Tur, tur);
        QFETCH(QString, makine);
        // The machine name given at login decides the session's customer type, which the test
        // reads back through MusteriTipi().
        kur(tur, makine);
        QVERIFY(goster());
        DataGrid *g = k->grid();
        const int tip = oturum->MusteriTipi();
        for (const char *a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
            // The stock columns are shown, and offered, only to customer types 1 and 2.
            QCOMPARE(g->isColumnVisible(a), tip == 1 || tip == 2);
            QCOMPARE(g->isColumnOffered(a), tip == 1 || tip == 2);
        }
        if (tur == Tur::Yeniler)
            for (const char *a : {"K", "KAMPFIYAT"}) {
                QCOMPARE(g->isColumnVisible(a), tip != 4);
                QCOMPARE(g->isColumnOffered(a), tip != 4);
            }
        // The stock number column is never offered. OEM1 starts hidden but is offered, so a user
        // can switch it on.
        QVERIFY(!g->isColumnOffered("STOK_STOKNO"));
        QVERIFY(!g->isColumnVisible("OEM1"));
        QVERIFY(g->isColumnOffered("OEM1"));
    }

    // A double click on a part that is already in the basket opens the change dialog
    // of its line; on another part the add-to-basket dialog.
    void ciftTiklama_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<bool>("sepette");
        QTest::newRow("new, in the basket") << Tur::Yeniler << true;
        QTest::newRow("new, not in the basket") << Tur::Yeniler << false;
        QTest::newRow("campaign, in the basket") << Tur::Kampanyali << true;
    }
    void ciftTiklama()
    {
        QFETCH(Tur, tur);
        QFETCH(bool, sepette);
        kur(tur);
        QVERIFY(goster());
        ResultTable *t = k->grid()->table();
        // The first row's stock number is the part the double click below is aimed at.
        const int stokno = t->asInteger(0, t->fieldIndex("STOK_STOKNO"));
        {
            // A separate client prepares the basket on the server: it empties it and, for the "in
            // the basket" rows, adds this part with quantity 3.
            QVERIFY(BaglantiAc(oturum->bagc, false));
            TServerMethods1Client c(oturum->bagc);
            c.SepetHepsiniSil(oturum->BilgiKopyasi());
            if (sepette)
                c.SepetEkle2(oturum->BilgiKopyasi(), oturum->Carino(), stokno, t->asString(0, t->fieldIndex("BARKOD")),
                             t->asString(0, t->fieldIndex("ADI")), 3, 18, t->asFloat(0, t->fieldIndex("FIYAT")), 0,
                             oturum->sbilgi.Sirano(), 0, 0, 0, 0);
        }
        // Closes this test's own connection and clears the call log, so only the page's calls are
        // counted after this point.
        oturum->bagc.Close();
        sunucu->reset();
        int adet = -1, acilan = 0, dialogStokno = 0;
        // Instead of the real dialog run, the hook records how many dialogs opened, the quantity
        // and the stock number, then cancels. Because of that, neither SepetEkle2 nor
        // SepetGuncelle2 may be called.
        SetStokAyrintiKancasi([&](Tstokayarinti *d) {
            ++acilan;
            adet = d->adet->value();
            dialogStokno = d->stokno();
            // The Vazgeç click is put off to the event loop, so it runs only after the hook has
            // returned.
            QTimer::singleShot(0, d, [d] { d->ParcaliTus2->click(); });
        });
        QTableView *v = k->grid()->view();
        const QRect r = v->visualRect(v->model()->index(0, k->grid()->columnIndex("BARKOD")));
        // A single click first selects row 0, and the double click then lands on that row's BARKOD
        // cell.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_COMPARE(acilan, 1);
        QCOMPARE(dialogStokno, stokno);
        QCOMPARE(cagrilar("SepetVer2").size(), 1);   // the basket was loaded first
        // the change dialog shows the line's quantity, the add dialog starts at 1
        QCOMPARE(adet, sepette ? 3 : 1);
        QCOMPARE(cagrilar("SepetEkle2").size(), 0);
        QCOMPARE(cagrilar("SepetGuncelle2").size(), 0);
    }
};

// duzenSiniri uses QGuiApplication::screens().at(1), so this run needs a second screen.
DORVANTO_IKI_EKRANLI_TEST(TestParcaListesi)
#include "test_parcalistesi.moc"
