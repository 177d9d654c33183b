// The "Sanal Pos" tab against the stand-in server: the balance asked on every showing,
// the browser started with the encoded payment address, and each way it can fail. The
// tab is shown as the main window shows it, through goster(); what it did is read from
// its signals.
#include "account/odeme.h"

#include "server/baglanti.h"
#include "common/dagitimdegerleri.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"
#include "ordering/sepethesap.h"
#include "tests/support/testsunucusu.h"
#include "server/oturum.h"
#include "server/transfernesneleri.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <httplib.h>

#include <thread>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

namespace {

// A server that answers CariDurumVer with a fixed balance text, for texts the stand-in
// server never gives.
class BakiyeSunucusu {
public:
    // Builds the reply body once and serves it on a loopback port the system picks; the
    // constructor returns while a second thread keeps listening.
    explicit BakiyeSunucusu(const QString &bakiye)
    {
        // The reply is one compact JSON object whose "result" array holds only the balance text,
        // with no check of what the request sent.
        const std::string govde =
            QJsonDocument(QJsonObject{{QStringLiteral("result"), QJsonArray{bakiye}}}).toJson(QJsonDocument::Compact).toStdString();
        // The handler captures the body by value, so every POST to this one path gets the same
        // bytes.
        m_sunucu.Post("/datasnap/rest/TServerMethods1/CariDurumVer", [govde](const httplib::Request &, httplib::Response &res) {
            res.set_content(govde, "application/json; charset=utf-8");
        });
        // Binding comes before the thread starts, so port() is known as soon as the constructor
        // returns; httplib gives -1 here when it cannot bind, which the tests catch with port() >
        // 0.
        m_port = m_sunucu.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop(), so it runs on its own thread; the lambda captures
        // this, so the object must stay in place while it runs.
        m_iplik = std::thread([this] { m_sunucu.listen_after_bind(); });
    }
    ~BakiyeSunucusu()
    {
        // stop() has to come before join(): it makes listen_after_bind return, and joining first
        // would wait forever.
        m_sunucu.stop();
        m_iplik.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_sunucu;
    std::thread m_iplik;
    int m_port = 0;
};

} // namespace

class OdemeTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    // One session serves every case; bagc and sbilgi are references into it, so what init() sets
    // there is what each new tab reads.
    Oturum oturum;
    ServerConnection &bagc = oturum.bagc;
    TSonucBilgisi &sbilgi = oturum.sbilgi;
    QWidget sahip;
    // Each program start asked through the starter hook, as its path and arguments, in call order.
    QList<QPair<QString, QStringList>> baslatilan;
    // The starter hook's answer; only tarayiciBaslamazsaHata sets it to false.
    bool baslatmaBasarili = true;
    // The tabs the screen asked for ("sstoklistesi" after a balance it could not get).
    QStringList istenenSekmeler;

    // Shows the tab once; answers what it reported through odemeSayfasiAcildi, which
    // it must report exactly once.
    bool goster(TOdemeSekmesi &s)
    {
        // The spy is made before goster() so that an emission made during the call is counted.
        QSignalSpy acildi(&s, &TOdemeSekmesi::odemeSayfasiAcildi);
        s.goster();
        if (acildi.count() != 1) {
            QTest::qFail("odemeSayfasiAcildi was not reported exactly once", __FILE__, __LINE__);
            return false;
        }
        // The signal's first argument, read as a bool, tells whether the payment page was opened.
        return acildi[0][0].toBool();
    }
    std::unique_ptr<TOdemeSekmesi> sekme()
    {
        auto s = std::make_unique<TOdemeSekmesi>(oturum, &sahip);
        // Connected before any showing so that a tab request made during goster() is recorded.
        connect(s.get(), &SekmeEkrani::sekmeIstendi, this, [this](const QString &sayfa) { istenenSekmeler << sayfa; });
        return s;
    }
    // A new tab screen on `sahip`, shown once.
    bool sekmeyiGoster() { return goster(*sekme()); }

private slots:
    void initTestCase()
    {
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        // Both hooks are set once for the whole run; the starter records each call instead of
        // starting a program and answers with baslatmaBasarili.
        SetBaglantiBekleyicisi([](int) {});
        SetProgramBaslatici([this](const QString &p, const QStringList &a) {
            baslatilan << qMakePair(p, a);
            return baslatmaBasarili;
        });
        // The expected addresses are built from dagitim::OdemeTabani() rather than from this text,
        // so the comparisons hold whatever base that call returns.
        qputenv("DORVANTO_PAYMENT_BASE", "https://odeme.example/");
    }
    void init()
    {
        bagc.setHostName(sunucu->host());
        bagc.setPort(sunucu->port());
        bagc.connectTimeoutMs = 1000;
        // The session result is reset and refilled for each case; the customer number 1001 and
        // this name go into the payment address.
        sbilgi = TSonucBilgisi();
        sbilgi.SetCARINO(1001);
        sbilgi.SetCariAdi(QStringLiteral("Şahin Oto Yedek Parça & Ticaret"));
        baslatilan.clear();
        baslatmaBasarili = true;
        istenenSekmeler.clear();
        // A fixed browser path, so the first recorded start can be compared against it;
        // tarayiciYoksaUyari replaces it with an empty answer.
        SetTarayiciBulucu([] { return QStringLiteral("/opt/google/chrome/chrome"); });
        // Opens message recording for the case; cleanup() closes it, and each case reads what it
        // collected through Kayitlar().
        MesajSinama::Ac();
        sunucu->reset();
    }
    void cleanup()
    {
        SetTarayiciBulucu({});
        MesajSinama::Kapat();
    }

    void tarayiciAdresleAcilir()
    {
        QVERIFY(sekmeyiGoster());
        const QString bakiye = CariDurumuVer(bagc, 1001);
        QVERIFY(!bakiye.isEmpty());
        QCOMPARE(baslatilan.size(), 1);
        QCOMPARE(baslatilan[0].first, QStringLiteral("/opt/google/chrome/chrome"));
        const QStringList &a = baslatilan[0].second;
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0], QStringLiteral("--start-maximized"));
        QCOMPARE(a[1], KodluOdemeAdresi(dagitim::OdemeTabani(), 1001, sbilgi.CariAdi(), bakiye));
        // The address carries no raw blank or Turkish letter and decodes back to the values.
        QVERIFY(!a[1].contains(QLatin1Char(' ')));
        QVERIFY(!a[1].contains(QStringLiteral("Ş")));
        const QUrlQuery q{QUrl(a[1])};
        QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QStringLiteral("1001"));
        QCOMPARE(q.queryItemValue(QStringLiteral("sube")), QStringLiteral("MERKEZ"));
        // FullyDecoded is needed to get the name back with its Turkish letters, blanks and "&".
        QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), sbilgi.CariAdi());
        QCOMPARE(q.queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded), bakiye);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        QVERIFY(istenenSekmeler.isEmpty());
    }

    // One tab shown twice must ask for the balance twice; only the entries of the server's call
    // log named CariDurumVer are counted.
    void herGosteriteBakiyeYenidenSorulur()
    {
        auto s = sekme();
        QVERIFY(goster(*s));
        QVERIFY(goster(*s));
        int sayi = 0;
        for (const QJsonValue v : sunucu->calls())
            sayi += v.toObject().value(QStringLiteral("method")).toString() == QStringLiteral("CariDurumVer");
        QCOMPARE(sayi, 2);
        // Each showing also starts the browser, so two starts are recorded.
        QCOMPARE(baslatilan.size(), 2);
    }

    void bakiyeYoksaTarayiciAcilmaz_data()
    {
        // 0 is a customer with an empty balance text, 1 a server fault on CariDurumVer, 2 a port
        // with no server.
        QTest::addColumn<int>("durum");
        QTest::newRow("unknown customer: empty balance text") << 0;
        QTest::newRow("server error") << 1;
        QTest::newRow("server unreachable") << 2;
    }
    void bakiyeYoksaTarayiciAcilmaz()
    {
        QFETCH(int, durum);
        if (durum == 0)
            sbilgi.SetCARINO(987654);
        else if (durum == 1)
            QVERIFY(sunucu->fault(QStringLiteral("CariDurumVer"), QStringLiteral("error")));
        else
            bagc.setPort(1);
        QVERIFY(!sekmeyiGoster());
        QVERIFY(baslatilan.isEmpty());
        // After a balance it could not get, the tab asks once for "sstoklistesi".
        QCOMPARE(istenenSekmeler, QStringList{QStringLiteral("sstoklistesi")});
        // one message, the balance one; the connection check stays silent here
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].metin, QString::fromUtf8(BakiyeAlinamadiMesaji));
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtHata));
    }

    // Only an empty text counts as no balance; any other text, blanks included, goes
    // into the address as the server gave it.
    void bakiyeMetniOldugugibiGider_data()
    {
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one blank") << QStringLiteral(" ") << true;
        QTest::newRow("blanks and a tab") << QStringLiteral("  \t ") << true;
        QTest::newRow("text with blanks around it") << QStringLiteral(" 1.250,00 TL Borç ") << true;
    }
    void bakiyeMetniOldugugibiGider()
    {
        QFETCH(QString, bakiye);
        QFETCH(bool, acilir);
        BakiyeSunucusu sahte(bakiye);
        QVERIFY(sahte.port() > 0);
        bagc.setPort(sahte.port());
        QCOMPARE(sekmeyiGoster(), acilir);
        QCOMPARE(baslatilan.size(), acilir ? 1 : 0);
        QCOMPARE(istenenSekmeler.size(), acilir ? 0 : 1);
        if (acilir) {
            QVERIFY(MesajSinama::Kayitlar().isEmpty());
            // last() is the address, which comes after the "--start-maximized" flag.
            const QString adres = baslatilan[0].second.last();
            QCOMPARE(adres, KodluOdemeAdresi(dagitim::OdemeTabani(), 1001, sbilgi.CariAdi(), bakiye));
            QCOMPARE(QUrlQuery(QUrl(adres)).queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded), bakiye);
        } else {
            QCOMPARE(MesajSinama::Kayitlar().size(), 1);
            QCOMPARE(MesajSinama::Kayitlar()[0].metin, QString::fromUtf8(BakiyeAlinamadiMesaji));
        }
    }

    void tarayiciYoksaUyari()
    {
        // The finder returns an empty path, which counts as no browser: a warning (mtUyari) rather
        // than an error, and nothing is started.
        SetTarayiciBulucu([] { return QString(); });
        QVERIFY(!sekmeyiGoster());
        QVERIFY(baslatilan.isEmpty());
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].metin, QString::fromUtf8(TarayiciYokMesaji));
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtUyari));
        QVERIFY(istenenSekmeler.isEmpty());
    }

    void tarayiciBaslamazsaHata()
    {
        // The starter hook still records the attempt and then answers false, so exactly one start
        // is recorded, followed by an error message.
        baslatmaBasarili = false;
        QVERIFY(!sekmeyiGoster());
        QCOMPARE(baslatilan.size(), 1);
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QVERIFY(MesajSinama::Kayitlar()[0].metin.startsWith(QStringLiteral("Ödeme sayfası açılamadı !")));
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtHata));
    }
};

// QTEST_MAIN builds a full application object, which the QWidget members need.
QTEST_MAIN(OdemeTesti)
#include "test_odeme.moc"
