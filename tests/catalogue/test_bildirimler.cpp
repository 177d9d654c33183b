// The notices against the stand-in server: the ticker step (HTML, blanks, failures,
// smooth and cheap scrolling), the advertisement count, the badges (the five captions,
// the general number format of the balances, the last writer winning, a short answer),
// and the opening-advertisement slideshow (bounds, keys, loads one at a time, the tag
// on a click, a failed fetch, closing during a load, no slideshow for a count of 0).
#include "catalogue/acilisreklam.h"
#include "catalogue/bildirimkurallari.h"
#include "catalogue/bildirimler.h"
#include "app/beklesin.h"
#include "app/gorunum.h"
#include "app/kayanserit.h"
#include "app/mesajgoster.h"
#include "server/sonuctablosu.h"
#include "tests/catalogue/bildirimortami.h"
#include "tests/login/modalbekle.h"
#include "tests/server/sahtesunucu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <sys/resource.h>

using namespace dorvanto;

namespace {
// Runs a start-up step on a worker, as the start-up task does; answers the error's
// text ("" when none), with the GUI thread serving the step's calls meanwhile.
QString adimCalistir(const std::function<void()> &adim)
{
    // Runs the step on a pool thread. Any exception is caught there and turned into text by
    // HataMetni, so the caller gets an error string instead of an exception escaping the worker.
    QFuture<QString> f = QtConcurrent::run([adim]() -> QString {
        try {
            adim();
            return {};
        } catch (...) {
            return HataMetni(std::current_exception());
        }
    });
    // Polls the future with qWait instead of blocking on it, so the GUI thread's event loop keeps
    // turning while the worker runs. After 30 s it answers a non-empty text, so a comparison with
    // an empty string fails rather than hanging.
    QElapsedTimer saat;
    saat.start();
    while (!f.isFinished() && saat.elapsed() < 30000)
        QTest::qWait(5);
    return f.isFinished() ? f.result() : QStringLiteral("zaman aşımı");
}

// Adds user and system CPU time of the whole process, in seconds. For example, 1 s 200000 µs of
// user time and 0 s 300000 µs of system time give 1.5.
double islemciSaniyesi()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}
} // namespace

// Each test function gets a fresh session that is logged in during init. The server's call log,
// the message records and the badge writes are cleared after that login, so only the test's own
// activity is seen.
class TestBildirimler : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    // Every badge write, in call order. The writer fails the test if it runs on any thread other
    // than the GUI thread, so a step must hand its writes back to that thread.
    QList<SekmeYazisi> yazilanlar;
    SekmeBasligiYazici yazici = [this](const QString &s, const QString &b) {
        QVERIFY(QThread::currentThread() == qApp->thread());
        yazilanlar << SekmeYazisi{s, b};
    };

    // Picks the calls of one method from the server's log. The log was reset in init, so the
    // login's calls are not among them.
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray s;
        for (const auto &c : sunucu->calls())
            if (c.toObject().value("method").toString() == yontem)
                s.append(c);
        return s;
    }
    // Creates the spy before checking yukleniyor. A load that ends between the two then shows up
    // either as not loading or as a recorded signal, and neither case is missed.
    static bool bekle(Tacilisreklam &d)
    {
        QSignalSpy bitti(&d, &Tacilisreklam::yuklemeBitti);
        return !d.yukleniyor() || bitti.wait(20000);
    }
    static QString konum(Tacilisreklam &d) { return d.findChild<QLabel *>("konum")->text(); }

private slots:
    void initTestCase()
    {
        // The Turkish default locale is what turns the balance badge into "1234,5" in balonlar.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        MesajSinama::Ac();
        SetBaglantiBeklemesiMs(5);
        BaglantiMesajKancasiniKur();
        sunucu = std::make_unique<test::TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    }
    void init()
    {
        oturum = std::make_unique<Oturum>();
        // Logs in first and resets afterwards, so the login's server calls, messages and badge
        // writes never reach the assertions.
        QVERIFY(test::OturumAc(*oturum, *sunucu, "DEMO-BAYI"));
        sunucu->reset();
        MesajSinama::Temizle();
        yazilanlar.clear();
    }

    // ---- rules ----

    void genelSayi_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("metin");
        QTest::newRow("whole") << 3.0 << "tr_TR" << "3";
        QTest::newRow("fraction tr") << 1234.5 << "tr_TR" << "1234,5";
        QTest::newRow("fraction en") << 1234.5 << "en_US" << "1234.5";
        QTest::newRow("no grouping") << 1234567.25 << "tr_TR" << "1234567,25";
        // 0.1 + 0.2 is 0.30000000000000004 in binary, yet the expected text is "0,3". The number
        // is cut to 15 significant digits before formatting.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "tr_TR" << "0,3";
        // At 15 significant digits, 123456789012345.67 rounds to 123456789012346 and loses its
        // fraction. The NaN row below gives "0".
        QTest::newRow("15 digits") << 123456789012345.67 << "en_US" << "123456789012346";
        QTest::newRow("negative") << -42.75 << "tr_TR" << "-42,75";
        QTest::newRow("zero") << 0.0 << "tr_TR" << "0";
        QTest::newRow("not a number") << std::nan("") << "tr_TR" << "0";
    }
    void genelSayi()
    {
        QFETCH(double, deger);
        QFETCH(QString, dil);
        QFETCH(QString, metin);
        QCOMPARE(GenelSayiMetni(deger, QLocale(dil)), metin);
    }

    // ---- ticker ----

    void kayanYazi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("duz");   // the accessible name; empty: no item
        QTest::newRow("demo HTML") << QString() << QString::fromUtf8("Dorvanto Otomotiv B2B sistemine hoş geldiniz. "
                                                                     "Kış kampanyası başladı: seçili fren ve süspansiyon "
                                                                     "parçalarında %15 indirim!");
        QTest::newRow("blanks") << "    " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plain with blanks around") << "  Duyuru  " << "Duyuru";
    }
    void kayanYazi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, duz);
        // The demo HTML row keeps the setting already in the database. The other rows overwrite
        // the kayanyazi setting, and the UPDATE at the end puts the demo HTML back for later rows
        // and tests.
        if (!QTest::currentDataTag() || QByteArray(QTest::currentDataTag()) != "demo HTML")
            QVERIFY(test::VtCalistir(*sunucu, "UPDATE ayar SET deger = ? WHERE anahtar = 'kayanyazi'", {metin}));
        QWidget ana;
        auto *k = new KayanYazi(&ana);
        // The old item shows that the step replaces what the ticker held: blank text ends with
        // zero items, not with "eski".
        k->Ekle("eski");
        ana.resize(1366, 40);
        ana.show();
        // The step receives a guarded pointer, so it can tell whether the ticker still exists when
        // it writes.
        QPointer<KayanYazi> hedef(k);
        const ServerConnection &bagc = oturum->bagc;
        QCOMPARE(adimCalistir([&] { KayanYaziAl(bagc, hedef); }), QString());
        QVERIFY(k->calisiyor());                   // running, empty or not
        QCOMPARE(k->ogeSayisi(), duz.isEmpty() ? 0 : 1);
        QCOMPARE(k->metin(), duz);
        QCOMPARE(k->accessibleName(), duz);
        if (!duz.isEmpty()) {
            QVERIFY(k->hareketli());
            if (!metin.isEmpty())
                QCOMPARE(k->html(), metin);         // untrimmed
        } else {
            QVERIFY(!k->hareketli());               // nothing to move
        }
        QCOMPARE(k->height(), 40);
        QCOMPARE(k->font().pixelSize(), 24);
        QCOMPARE(k->palette().color(QPalette::Window), QColor("#FDFDFD"));
        QVERIFY(test::VtCalistir(*sunucu,
                                 "UPDATE ayar SET deger = '<b>Dorvanto Otomotiv</b> B2B sistemine hoş geldiniz. "
                                 "<font color=\"#d00000\">Kış kampanyası</font> başladı: seçili fren ve süspansiyon "
                                 "parçalarında <b>%15</b> indirim!' WHERE anahtar = 'kayanyazi'"));
    }

    // Failures: a connection that cannot be opened shows the check's message and
    // leaves the ticker alone; an error of the call is raised by the step.
    void kayanYaziHata_data()
    {
        QTest::addColumn<QString>("tur");
        for (const char *f : {"error", "drop", "garbage", "closed port"})
            QTest::newRow(f) << QString(f);
    }
    void kayanYaziHata()
    {
        QFETCH(QString, tur);
        if (tur == "closed port")
            oturum->bagc.setPort(KapaliPort());
        else
            QVERIFY(sunucu->fault("KayanYaziGetir", tur, 1));
        QWidget ana;
        auto *k = new KayanYazi(&ana);
        k->Ekle("eski");
        ana.show();
        QPointer<KayanYazi> hedef(k);
        const ServerConnection &bagc = oturum->bagc;
        const QString hata = adimCalistir([&] { KayanYaziAl(bagc, hedef); });
        // The ticker keeps "eski" and stays stopped for every failure kind, whether or not a
        // message or an error came out.
        QCOMPARE(k->metin(), QString("eski"));
        QVERIFY(!k->calisiyor());
        if (tur == "closed port") {
            QCOMPARE(hata, QString());
            QCOMPARE(MesajSinama::Kayitlar().size(), 1);
            QCOMPARE(MesajSinama::Kayitlar()[0].metin, QString::fromUtf8("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
        } else {
            QVERIFY(!hata.isEmpty());
            QVERIFY(MesajSinama::Kayitlar().isEmpty());
        }
    }

    // The ticker moves smoothly (by time, about 50 pixels a second) and cheaply.
    void kayanYaziAkici()
    {
        QWidget ana;
        auto *k = new KayanYazi(&ana);
        ana.resize(1366, 40);
        k->resize(1366, 40);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        k->Ekle(QString::fromUtf8("<b>Dorvanto</b> kayan yazı <font color=\"#d00000\">deneme</font>"));
        k->Baslat();
        // Speed is the distance moved over wall time. For example, 100 px in 2 s is 50 px/s,
        // inside the allowed 35 to 70.
        const int ilk = k->konum();
        const double cpu0 = islemciSaniyesi();
        QElapsedTimer saat;
        saat.start();
        int kare = 0, enBuyukAdim = 0, onceki = k->konum();
        while (saat.elapsed() < 2000) {
            QTest::qWait(16);
            const int simdi = k->konum();
            enBuyukAdim = qMax(enBuyukAdim, simdi - onceki);
            kare += simdi != onceki ? 1 : 0;
            onceki = simdi;
        }
        const double gecen = saat.elapsed() / 1000.0;
        // CPU seconds divided by wall seconds, as a percentage. For example, 0.2 s over 2 s is 10
        // %, under the 15 % limit.
        const double cpu = (islemciSaniyesi() - cpu0) / gecen * 100;
        const double hiz = (k->konum() - ilk) / gecen;
        qInfo("ticker: %.0f px/s, %d moving frames in %.1f s, largest step %d px, %.1f %% of one core", hiz, kare,
              gecen, enBuyukAdim, cpu);
        QVERIFY(hiz > 35 && hiz < 70);
        // Samples come about every 16 ms for 2 s, roughly 125 of them. More than 40 must show a
        // change of position.
        QVERIFY(kare > 40);
        QVERIFY(cpu < 15);
        k->Durdur();
        QVERIFY(!k->hareketli());
        // After Durdur the position must not change over 100 ms.
        const int dur = k->konum();
        QTest::qWait(100);
        QCOMPARE(k->konum(), dur);
    }

    // ---- advertisement count ----

    void reklamAdedi_data()
    {
        QTest::addColumn<QString>("tur");
        // The empty fault name is the success row, tagged "ok".
        for (const char *f : {"", "error", "drop", "garbage", "closed port"})
            QTest::newRow(*f ? f : "ok") << QString(f);
    }
    void reklamAdedi()
    {
        QFETCH(QString, tur);
        if (tur == "closed port")
            oturum->bagc.setPort(KapaliPort());
        else if (!tur.isEmpty())
            QVERIFY(sunucu->fault("AcilisReklamAdet", tur, 1));
        // Starts at 7, so the reset to 0 on a failure is visible. Success stores 3 and writes a
        // single announcements badge with that count.
        std::atomic<int> adet{7};
        const ServerConnection &bagc = oturum->bagc;
        QCOMPARE(adimCalistir([&] { AcilisReklamAdetAl(bagc, adet, yazici); }), QString());   // swallowed
        if (tur.isEmpty()) {
            QCOMPARE(adet.load(), 3);
            QCOMPARE(yazilanlar, QList<SekmeYazisi>({{"sTabSheetduyuru", "3=Duyurular"}}));
        } else {
            QCOMPARE(adet.load(), 0);
            QVERIFY(yazilanlar.isEmpty());
        }
        // Only the closed port raises a user message. The server-side faults stay silent.
        QCOMPARE(MesajSinama::Kayitlar().size(), tur == "closed port" ? 1 : 0);
    }

    // ---- badges ----

    void balonlar()
    {
        // the balances come from the open order lines; a fractional total
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE siparissatir SET bakiye = 0"));
        // After the zeroing, exactly one open line of the current customer carries 1234.5. The
        // balance badge must therefore read "1234,5" under the Turkish default.
        QVERIFY(test::VtCalistir(*sunucu,
                                 "UPDATE siparissatir SET bakiye = 1234.5 WHERE rowid = (SELECT ss.rowid FROM siparissatir ss"
                                 " JOIN siparis sp ON sp.idno = ss.idno WHERE sp.carino = ? LIMIT 1)",
                                 {oturum->Carino()}));
        // Reads BalonGetir directly to learn the counts the step should write. The client lives
        // only inside this block, and the connection is closed before the step runs.
        TableData beklenen;
        {
            QVERIFY(BaglantiAc(oturum->bagc, false));
            TServerMethods1Client c(oturum->bagc);
            beklenen = c.BalonGetir(oturum->BilgiKopyasi())->data;
        }
        oturum->bagc.Close();
        QCOMPARE(beklenen.rowCount, 1);
        // Clears the log so that only the step's own BalonGetir call is counted below.
        sunucu->reset();
        const ServerConnection &bagc = oturum->bagc;
        const TSonucBilgisi &sbilgi = oturum->sbilgi;
        QCOMPARE(adimCalistir([&] { BalonYaz(bagc, sbilgi, yazici); }), QString());
        // Formats column c of the single expected row as an integer caption prefix.
        auto tam = [&](int c) { return QString::number(beklenen.asInt64(0, c)); };
        QCOMPARE(yazilanlar, QList<SekmeYazisi>({{"ssepet", tam(0) + "=Sepet"},
                                                 {"syeniler", tam(1) + "=Yeni Stoklar"},
                                                 {"skampanyali", tam(2) + QString::fromUtf8("=Kampanyalı")},
                                                 {"sTabSheetduyuru", tam(3) + "=Duyurular"},
                                                 {"sTabbakiyeler", "1234,5=Bakiyeler"}}));
        // The new-parts count is positive, so its caption is not an empty zero case.
        QVERIFY(beklenen.asInt64(0, 1) > 0);
        // the record went as a copy with the current customer
        const QJsonArray c = cagrilar("BalonGetir");
        QCOMPARE(c.size(), 1);
        // The first parameter's FCARINO field must be the session's customer number.
        QCOMPARE(c[0].toObject()["params"].toArray()[0].toObject()["fields"].toObject()["FCARINO"].toInt(),
                 oturum->Carino());
    }

    // Rows are written in order, so the last row's values stand; fewer than five
    // values is an error of the step, like a failed call.
    void balonCevaplari_data()
    {
        QTest::addColumn<QByteArray>("tablo");
        QTest::addColumn<QStringList>("sonBasliklar");   // empty: the step fails
        // Shared prefix with four integer columns. Each row appends its own closing, with or
        // without the float column E.
        const QByteArray s = R"({"columns":[{"name":"A","type":"int"},{"name":"B","type":"int"},{"name":"C","type":"int"},)"
                             R"({"name":"D","type":"int"})";
        // The second row is written last, so its values stand. Its float 3 is written as "3".
        QTest::newRow("two rows") << QByteArray(s + R"(,{"name":"E","type":"float"}],"rows":[[1,2,3,4,5.5],[6,0,8,9,3]]})")
                                  << QStringList{"6=Sepet", "0=Yeni Stoklar", QString::fromUtf8("8=Kampanyalı"),
                                                 "9=Duyurular", "3=Bakiyeler"};
        // With only four columns the step raises an error before any badge is written.
        QTest::newRow("four values") << QByteArray(s + R"(],"rows":[[1,2,3,4]]})") << QStringList();
        // With no rows the step writes nothing and raises no error, so the expected list is empty.
        QTest::newRow("no rows") << QByteArray(s + R"(,{"name":"E","type":"float"}],"rows":[]})") << QStringList{};
    }
    void balonCevaplari()
    {
        QFETCH(QByteArray, tablo);
        QFETCH(QStringList, sonBasliklar);
        SahteSunucu es;
        es.cevapla("BalonGetir", R"({"result":[)" + tablo + "]}");
        oturum->bagc.setPort(es.port());
        const ServerConnection &bagc = oturum->bagc;
        const TSonucBilgisi &sbilgi = oturum->sbilgi;
        const QString hata = adimCalistir([&] { BalonYaz(bagc, sbilgi, yazici); });
        if (QByteArray(QTest::currentDataTag()) == "four values") {
            QVERIFY(!hata.isEmpty());
            QVERIFY(yazilanlar.isEmpty());
            return;
        }
        QCOMPARE(hata, QString());
        // Keeps the last caption per tab, then reads them out in the fixed tab order. Tabs never
        // written are skipped, which is how "no rows" gives an empty list.
        QMap<QString, QString> son;   // tab → caption, the last writer winning
        for (const SekmeYazisi &y : std::as_const(yazilanlar))
            son[y.sayfa] = y.baslik;
        QStringList gorulen;
        for (const char *s : {"ssepet", "syeniler", "skampanyali", "sTabSheetduyuru", "sTabbakiyeler"})
            if (son.contains(s))
                gorulen << son[s];
        QCOMPARE(gorulen, sonBasliklar);
    }

    void balonHata_data()
    {
        QTest::addColumn<QString>("tur");
        for (const char *f : {"error", "drop", "garbage"})
            QTest::newRow(f) << QString(f);
    }
    // Each injected fault must surface as an error text from the step and leave no badge written.
    void balonHata()
    {
        QFETCH(QString, tur);
        QVERIFY(sunucu->fault("BalonGetir", tur, 1));
        const ServerConnection &bagc = oturum->bagc;
        const TSonucBilgisi &sbilgi = oturum->sbilgi;
        QVERIFY(!adimCalistir([&] { BalonYaz(bagc, sbilgi, yazici); }).isEmpty());
        QVERIFY(yazilanlar.isEmpty());
    }

    // ---- slideshow ----

    void slaytSinirlari()
    {
        QWidget sahip;
        sahip.resize(1000, 700);
        sahip.show();
        // The dialog takes 606×480 whatever the size of its 1000×700 owner, and it starts loading
        // the first ad when shown.
        Tacilisreklam d(&sahip, oturum->bagc, oturum->sbilgi);
        QCOMPARE(d.size(), QSize(606, 480));
        d.show();
        QVERIFY(bekle(d));
        QCOMPARE(konum(d), QString("1 / 3"));
        QCOMPARE(d.findChild<QLabel *>("baslik")->text(), QString::fromUtf8("Dorvanto B2B'ye Hoş Geldiniz"));
        QVERIFY(!d.findChild<QLabel *>("resim")->pixmap().isNull());
        // Left at 1: nothing
        QTest::keyClick(&d, Qt::Key_Left);
        QVERIFY(!d.yukleniyor());
        QCOMPARE(d.sirasi(), 1);
        QTest::keyClick(&d, Qt::Key_Right);
        // While a load runs, the position label already shows the new ad, both arrows are disabled
        // and the animated busy widget is visible.
        QCOMPARE(konum(d), QString("2 / 3"));   // at once
        QVERIFY(d.yukleniyor());
        QVERIFY(!d.findChild<QToolButton *>("geritus")->isEnabled());
        QVERIFY(!d.findChild<QToolButton *>("ileritus")->isEnabled());
        QVERIFY(d.findChild<QWidget *>("gifreklam")->isVisible());
        QTest::keyClick(&d, Qt::Key_Right);     // during the load: nothing
        QCOMPARE(d.sirasi(), 2);
        QVERIFY(bekle(d));
        // The tag of the ad now shown is what a confirming click would hand over.
        QCOMPARE(d.arama(), QString("#KAMPANYA#"));
        // the next button, on a key of a child: the window sees it first
        QTest::mouseClick(d.findChild<QToolButton *>("ileritus"), Qt::LeftButton);
        QVERIFY(bekle(d));
        QCOMPARE(konum(d), QString("3 / 3"));
        QCOMPARE(d.arama(), QString::fromUtf8("#YENİ#"));
        // At the last ad, Right does nothing and starts no load, even when it arrives through the
        // close button.
        QTest::keyClick(d.findChild<QPushButton *>("Kapat"), Qt::Key_Right);
        QVERIFY(!d.yukleniyor());
        QCOMPARE(d.sirasi(), 3);
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Left);
        QVERIFY(bekle(d));
        QCOMPARE(konum(d), QString("2 / 3"));
        // three ads shown, each fetched with the count
        QCOMPARE(cagrilar("AcilisREklamVer").size(), 4);
        // The fetch order was 1, 2, 3 and back to 2, which makes four of each call.
        QCOMPARE(cagrilar("AcilisReklamAdet").size(), 4);
        QVERIFY(d.findChild<QToolButton *>("ileritus")->isEnabled());
        // Once the load ends, the arrows come back and the busy widget hides.
        QVERIFY(d.findChild<QWidget *>("gifreklam")->isHidden());
    }

    // A click on the picture: confirmed with a tag, cancelled with an empty one. Any
    // key but the arrows (and a modifier alone) closes cancelled.
    void slaytKapanis_data()
    {
        QTest::addColumn<int>("ileri");       // Right presses before
        QTest::addColumn<QString>("eylem");   // "click" or a key name
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("arama");
        // The first ad carries an empty tag, so a click on it rejects. The later ads carry the
        // campaign and new-parts tags.
        QTest::newRow("click, empty tag") << 0 << "click" << int(QDialog::Rejected) << "";
        QTest::newRow("click, campaign tag") << 1 << "click" << int(QDialog::Accepted) << "#KAMPANYA#";
        QTest::newRow("click, new tag") << 2 << "click" << int(QDialog::Accepted) << QString::fromUtf8("#YENİ#");
        QTest::newRow("key A") << 1 << "A" << int(QDialog::Rejected) << "#KAMPANYA#";
        QTest::newRow("key Escape") << 1 << "Escape" << int(QDialog::Rejected) << "#KAMPANYA#";
        QTest::newRow("key Space") << 1 << "Space" << int(QDialog::Rejected) << "#KAMPANYA#";
        QTest::newRow("key Up") << 1 << "Up" << int(QDialog::Rejected) << "#KAMPANYA#";
        QTest::newRow("Kapat") << 2 << "Kapat" << int(QDialog::Rejected) << QString::fromUtf8("#YENİ#");
    }
    void slaytKapanis()
    {
        QFETCH(int, ileri);
        QFETCH(QString, eylem);
        QFETCH(int, sonuc);
        QFETCH(QString, arama);
        Tacilisreklam d(nullptr, oturum->bagc, oturum->sbilgi);
        d.show();
        QVERIFY(bekle(d));
        for (int i = 0; i < ileri; ++i) {
            QTest::keyClick(&d, Qt::Key_Right);
            QVERIFY(bekle(d));
        }
        QTest::keyClick(&d, Qt::Key_Shift);   // a modifier alone closes nothing
        QVERIFY(d.isVisible());
        // finished must fire exactly once, whichever way the dialog closes.
        QSignalSpy bitti(&d, &QDialog::finished);
        if (eylem == "click")
            QTest::mouseClick(d.findChild<QLabel *>("resim"), Qt::LeftButton);
        else if (eylem == "Kapat")
            QTest::mouseClick(d.findChild<QPushButton *>("Kapat"), Qt::LeftButton);
        else if (eylem == "A")
            QTest::keyClick(d.findChild<QLabel *>("resim"), Qt::Key_A);
        else
            QTest::keyClick(&d, eylem == "Escape" ? Qt::Key_Escape : eylem == "Space" ? Qt::Key_Space : Qt::Key_Up);
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(d.result(), sonuc);
        QVERIFY(!d.isVisible());
        // Closing by key or by Kapat still leaves the current ad's tag in arama. Only the result
        // tells a confirmation apart.
        QCOMPARE(d.arama(), arama);
    }

    // A fetch that fails keeps the picture and the title, enables both buttons and
    // leaves no tag, so a click closes cancelled.
    void slaytBasarisiz_data()
    {
        QTest::addColumn<QString>("tur");
        for (const char *f : {"error", "drop", "garbage"})
            QTest::newRow(f) << QString(f);
    }
    void slaytBasarisiz()
    {
        QFETCH(QString, tur);
        Tacilisreklam d(nullptr, oturum->bagc, oturum->sbilgi);
        d.show();
        QVERIFY(bekle(d));
        // Snapshots of the first ad, compared after the failed fetch to show that both were kept.
        const QString baslik = d.findChild<QLabel *>("baslik")->text();
        const QImage resim = d.findChild<QLabel *>("resim")->pixmap().toImage();
        // The fault hits only the next fetch, the one for ad 2.
        QVERIFY(sunucu->fault("AcilisREklamVer", tur, 1));
        QTest::keyClick(&d, Qt::Key_Right);
        QVERIFY(bekle(d));
        QCOMPARE(d.findChild<QLabel *>("baslik")->text(), baslik);
        QCOMPARE(d.findChild<QLabel *>("resim")->pixmap().toImage(), resim);
        QCOMPARE(konum(d), QString("2 / 3"));
        QCOMPARE(d.arama(), QString());
        QVERIFY(d.findChild<QToolButton *>("geritus")->isEnabled());
        QVERIFY(d.findChild<QToolButton *>("ileritus")->isEnabled());
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        QTest::mouseClick(d.findChild<QLabel *>("resim"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // A load still running when the slideshow closes touches nothing.
    void slaytYuklemedeKapanir()
    {
        // Delays one fetch by 500 ms. Escape closes the dialog mid-load, and the dialog is
        // destroyed when the block ends.
        QVERIFY(sunucu->fault("AcilisREklamVer", "delay", 1, 500));
        {
            Tacilisreklam d(nullptr, oturum->bagc, oturum->sbilgi);
            d.show();
            QVERIFY(d.yukleniyor());
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        // Waits past the delay so the late reply has time to arrive. It must cause no second call
        // and no message.
        QTest::qWait(1000);
        QCOMPARE(cagrilar("AcilisREklamVer").size(), 1);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // After the start: no slideshow for a count of 0; with one, the chosen tag is
    // handed over once the slideshow is gone.
    void reklamGoster()
    {
        int eylemler = 0;
        // A count of 0 opens nothing, fetches nothing and never calls back.
        AcilisReklamGoster(nullptr, oturum->bagc, oturum->sbilgi, 0, [&](const EtiketEylemi &) { ++eylemler; });
        QCOMPARE(cagrilar("AcilisREklamVer").size(), 0);
        QCOMPARE(eylemler, 0);

        // Handles the modal slideshow when it appears. Every 20 ms, once no load is running, it
        // steps Right up to the third ad and then clicks the picture, confirming with that ad's
        // tag.
        test::ModalIsle<Tacilisreklam>([](Tacilisreklam *d) {
            auto *t = new QTimer(d);
            QObject::connect(t, &QTimer::timeout, d, [d, t] {
                if (d->yukleniyor())
                    return;
                if (d->sirasi() < 3) {
                    QTest::keyClick(d, Qt::Key_Right);
                    return;
                }
                t->stop();
                QTest::mouseClick(d->findChild<QLabel *>("resim"), Qt::LeftButton);
            });
            t->start(20);
        });
        EtiketEylemi gelen;
        bool pencereVar = true;
        // The callback records the action and checks that no slideshow window is left among the
        // top-level widgets at the moment it runs.
        AcilisReklamGoster(nullptr, oturum->bagc, oturum->sbilgi, 3, [&](const EtiketEylemi &e) {
            ++eylemler;
            gelen = e;
            pencereVar = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                pencereVar = pencereVar || qobject_cast<Tacilisreklam *>(w);
        });
        QCOMPARE(eylemler, 1);
        // The third ad's tag becomes a tab action for the new-parts tab.
        QCOMPARE(int(gelen.tur), int(EtiketEylemi::Sekme));
        QCOMPARE(gelen.sayfa, QString("syeniler"));
        QVERIFY(!pencereVar);
    }
};

DORVANTO_IKI_EKRANLI_TEST(TestBildirimler)
#include "test_bildirimler.moc"
