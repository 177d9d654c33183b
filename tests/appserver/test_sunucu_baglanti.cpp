// The stand-in server's connections, with real sockets against the real server: a new
// client is answered while a room of clients keeps idle keep-alive connections and
// others wait on slow calls; idle time and requests per connection are bounded, and
// the client's own connection goes on over a connection the server has closed; a
// POST without a body; the bounded call log.
#include "tests/appserver/hamhttp.h"
#include "tests/support/testsunucusu.h"

#include "server/baglanti.h"
#include "server/servermethods.h"
#include "server/tablodata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using dorvanto::test::HamBaglanti;
using dorvanto::test::TestSunucusu;

namespace {

int cagriSayisi(TestSunucusu &s, const QString &yontem)
{
    int n = 0;
    for (const QJsonValue &c : s.calls())
        n += c.toObject().value(QStringLiteral("method")).toString() == yontem;
    return n;
}

} // namespace

class TestSunucuBaglanti : public QObject {
    Q_OBJECT

private slots:
    void yeniIstemciAclikCekmez()
    {
        TestSunucusu s;
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        constexpr int Bosta = 100, Mesgul = 32, GecikmeMs = 8000;
        QVERIFY(s.fault(QStringLiteral("KayanYaziGetir"), QStringLiteral("delay"), Mesgul, GecikmeMs));

        // a room of clients on keep-alive connections, each after one call
        std::vector<std::unique_ptr<HamBaglanti>> bostakiler;
        for (int i = 0; i < Bosta; ++i) {
            auto b = std::make_unique<HamBaglanti>();
            QVERIFY(b->baglan(s.port()));
            QVERIFY(b->cagriGonder("EchoString", "[\"bosta\"]"));
            bostakiler.push_back(std::move(b));
        }
        for (auto &b : bostakiler)
            QCOMPARE(b->oku(20000).durum, 200);
        // and clients each waiting on a slow call
        std::vector<std::unique_ptr<HamBaglanti>> mesguller;
        for (int i = 0; i < Mesgul; ++i) {
            auto b = std::make_unique<HamBaglanti>();
            QVERIFY(b->baglan(s.port()));
            QVERIFY(b->cagriGonder("KayanYaziGetir", "[]"));
            mesguller.push_back(std::move(b));
        }
        QElapsedTimer bekleme;
        bekleme.start();
        while (cagriSayisi(s, QStringLiteral("KayanYaziGetir")) < Mesgul && bekleme.elapsed() < 20000)
            QThread::msleep(50);
        QCOMPARE(cagriSayisi(s, QStringLiteral("KayanYaziGetir")), Mesgul);

        // a new client is answered at once: neither the idle nor the busy hold it up
        QElapsedTimer t;
        t.start();
        HamBaglanti yeni;
        QVERIFY(yeni.baglan(s.port()));
        QVERIFY(yeni.cagriGonder("EchoString", "[\"yeni\"]"));
        const HamBaglanti::Cevap c = yeni.oku(30000);
        const qint64 ms = t.elapsed();
        qInfo("new client answered in %lld ms beside %d idle and %d busy connections", static_cast<long long>(ms), Bosta,
              Mesgul);
        QCOMPARE(c.durum, 200);
        QCOMPARE(c.govde, QByteArray("{\"result\":[\"yeni\"]}"));
        // a generous bound, well inside the slow calls' 8 s: they were still under way
        QVERIFY2(ms < 3000, qPrintable(QStringLiteral("%1 ms").arg(ms)));

        // the idle connections are still there and serve their next call
        for (auto &b : bostakiler) {
            QVERIFY(b->cagriGonder("EchoString", "[\"yine\"]"));
            QCOMPARE(b->oku(20000).govde, QByteArray("{\"result\":[\"yine\"]}"));
        }
        // and every slow call is answered
        for (auto &b : mesguller)
            QCOMPARE(b->oku(30000).durum, 200);
    }

    void bostaBaglantiSureyleKapanir()
    {
        TestSunucusu s({QStringLiteral("--keep-alive-timeout"), QStringLiteral("1")});
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        HamBaglanti b;
        QVERIFY(b.baglan(s.port()));
        QVERIFY(b.cagriGonder("EchoString", "[\"a\"]"));
        const HamBaglanti::Cevap c = b.oku(10000);
        QCOMPARE(c.durum, 200);
        QVERIFY2(c.baslik("Keep-Alive", "timeout=1, max=1000"), c.basliklar.constData());
        // a pause shorter than the limit keeps the connection
        QThread::msleep(400);
        QVERIFY(b.cagriGonder("EchoString", "[\"b\"]"));
        QCOMPARE(b.oku(10000).govde, QByteArray("{\"result\":[\"b\"]}"));
        // idle beyond it, the server closes the connection
        QElapsedTimer t;
        t.start();
        QVERIFY(b.kapandiMi(5000));
        QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));

        // a connection that never sends a request is closed the same way
        HamBaglanti sessiz;
        QVERIFY(sessiz.baglan(s.port()));
        QVERIFY(sessiz.kapandiMi(5000));
    }

    void baglantiBasinaIstekSiniri()
    {
        TestSunucusu s({QStringLiteral("--keep-alive-requests"), QStringLiteral("3")});
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        HamBaglanti b;
        QVERIFY(b.baglan(s.port()));
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(b.cagriGonder("EchoString", "[\"" + QByteArray::number(i) + "\"]"));
            const HamBaglanti::Cevap c = b.oku(10000);
            QCOMPARE(c.durum, 200);
            QCOMPARE(c.govde, "{\"result\":[\"" + QByteArray::number(i) + "\"]}");
            // the last answer the connection may carry says so, and the server closes it
            QCOMPARE(c.baslik("Connection", "close"), i == 3);
            QCOMPARE(c.baslik("Keep-Alive", "timeout=30, max=3"), i < 3);
        }
        QVERIFY(b.kapandiMi(5000));
    }

    // The client's connection is kept open between calls. When the server has closed
    // it (idle too long, or its last allowed request), the next call goes out on a new
    // one: the dealer sees no error.
    void istemciKapananBaglantidaDevamEder_data()
    {
        QTest::addColumn<QStringList>("ekler");
        QTest::addColumn<int>("beklemeMs");
        QTest::newRow("idle time over") << QStringList{"--keep-alive-timeout", "1"} << 1700;
        QTest::newRow("request limit reached") << QStringList{"--keep-alive-requests", "2"} << 0;
    }
    void istemciKapananBaglantidaDevamEder()
    {
        QFETCH(QStringList, ekler);
        QFETCH(int, beklemeMs);
        TestSunucusu s(ekler);
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        dorvanto::ServerConnection b;
        b.setHostName(s.host());
        b.setPort(s.port());
        b.Open();
        dorvanto::TServerMethods1Client v(b);
        for (int i = 0; i < 5; ++i) {
            try {
                QCOMPARE(v.TeslimVer()->data.rowCount, 3);
            } catch (const dorvanto::ServerError &e) {
                QFAIL(qPrintable(QStringLiteral("call %1: %2").arg(i).arg(e.message())));
            }
            QThread::msleep(beklemeMs);
        }
        QVERIFY(b.Connected());
    }

    void govdesizPost()
    {
        TestSunucusu s;
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        QCOMPARE(s.cagir(QStringLiteral("TeslimVer"), {}).durum, 200);
        QCOMPARE(s.calls().size(), 1);
        HamBaglanti b;
        QVERIFY(b.baglan(s.port()));
        // no Content-Length at all, on a connection the client keeps open
        QElapsedTimer t;
        t.start();
        QVERIFY(b.gonder("POST /__control/reset HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        HamBaglanti::Cevap c = b.oku(10000);
        QCOMPARE(c.durum, 200);
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(s.calls().size(), 0);
        // an empty body with its length given, on the same connection
        QCOMPARE(s.cagir(QStringLiteral("TeslimVer"), {}).durum, 200);
        QVERIFY(b.gonder("POST /__control/reset HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n"));
        QCOMPARE(b.oku(10000).durum, 200);
        QCOMPARE(s.calls().size(), 0);
        // a method call without a body is refused at once, not after a read time-out
        t.restart();
        QVERIFY(b.gonder("POST /datasnap/rest/TServerMethods1/TeslimVer HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        c = b.oku(10000);
        QCOMPARE(c.durum, 400);
        QVERIFY(t.elapsed() < 2000);
    }

    void cagriKaydiSinirli()
    {
        TestSunucusu s({QStringLiteral("--call-log-limit"), QStringLiteral("5")});
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(s.cagir(QStringLiteral("EchoString"), {QString::number(i)}).durum, 200);
        // the newest five, oldest first
        const QJsonArray k = s.calls();
        QCOMPARE(k.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(k.at(i).toObject().value(QStringLiteral("params")).toArray(), QJsonArray({QString::number(i + 4)}));
        QVERIFY(s.reset());
        QCOMPARE(s.cagir(QStringLiteral("EchoString"), {QStringLiteral("9")}).durum, 200);
        QCOMPARE(s.calls().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSunucuBaglanti)
#include "test_sunucu_baglanti.moc"
