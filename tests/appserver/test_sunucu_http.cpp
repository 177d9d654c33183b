// The stand-in server over plain HTTP: login record, bad requests, the web
// endpoints, the test control (call log, reset, faults) and a call of every method
// of the table.
#include "appserver/yontemler.h"

#include "tests/appserver/hamhttp.h"
#include "tests/support/testsunucusu.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>

using dorvanto::test::TestSunucusu;

namespace {
// An invalid or non-object body gives an empty object, so the lookups below yield undefined values
// and the comparisons fail instead of crashing.
QJsonObject govdeNesnesi(const TestSunucusu::Cevap &c) { return QJsonDocument::fromJson(c.govde).object(); }
// The i-th element of the "result" array; an index past its end gives an undefined value.
QJsonValue sonuc(const TestSunucusu::Cevap &c, int i = 0)
{
    return govdeNesnesi(c).value(QStringLiteral("result")).toArray().at(i);
}
} // namespace

// All slots share one server, started once in initTestCase, and init resets it before each test
// function and each data row.
class TestSunucuHttp : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> s;

private slots:
    void initTestCase()
    {
        s = std::make_unique<TestSunucusu>();
        // basladi() false means the server did not come up; hata() carries the reason into the
        // failure message.
        QVERIFY2(s->basladi(), qPrintable(s->hata()));
    }
    // Clears the call log and armed faults before every test, so counts such as calls().size()
    // start from zero.
    void init() { QVERIFY(s->reset()); }

    void bilinenMakine()
    {
        const auto c = s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("DEMO-BAYI")});
        QCOMPARE(c.durum, 200);
        const QJsonObject o = sonuc(c).toObject();
        QCOMPARE(o.value(QStringLiteral("type")).toString(), QStringLiteral("baglantiu.TSonucBilgisi"));
        const QJsonObject f = o.value(QStringLiteral("fields")).toObject();
        QCOMPARE(f.value(QStringLiteral("FVarmi")).toBool(), true);
        QCOMPARE(f.value(QStringLiteral("FADI")).toString(), QStringLiteral("BAYI"));
        QCOMPARE(f.value(QStringLiteral("FSIFRE")).toString(), QStringLiteral("1234"));
        QCOMPARE(f.value(QStringLiteral("FMusteriTipi")).toInt(), 3);
        QCOMPARE(f.value(QStringLiteral("FVersion")).toInt(), 4);
        QCOMPARE(f.value(QStringLiteral("FAKTIF")).toInt(), 1);
        QCOMPARE(f.value(QStringLiteral("FCARINO")).toInt(), 1001);
        QVERIFY(!f.value(QStringLiteral("FCariAdi")).toString().isEmpty());
        // the fields travel in declaration order
        const QByteArray g = c.govde;
        // Byte offsets in the raw body, because a QJsonObject does not keep the order of its keys.
        QVERIFY(g.indexOf("\"FBILGISAYARID\"") < g.indexOf("\"FSaticiMail\""));
        QVERIFY(g.indexOf("\"FMusteriTipi\"") < g.indexOf("\"FVersion\""));
    }

    void bilinmeyenMakine()
    {
        const auto c = s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("YOK-BOYLE-BIR-MAKINE")});
        QCOMPARE(c.durum, 200);
        const QJsonObject f = sonuc(c).toObject().value(QStringLiteral("fields")).toObject();
        QCOMPARE(f.value(QStringLiteral("FVarmi")).toBool(), false);
        // version 4 so that the login goes on to the request form, not to the self-update
        QCOMPARE(f.value(QStringLiteral("FVersion")).toInt(), 4);
    }

    void kayitCalisirkenYapilir()
    {
        // No customer number is given here, so the server creates a dealer for the machine; the
        // second registration below passes customer 1003 and version 5 explicitly.
        QVERIFY(s->registerMachine(QStringLiteral("TEST-MAKINE-1"), QStringLiteral("YENI"), QStringLiteral("GIZLI"), 4));
        auto f = sonuc(s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("TEST-MAKINE-1")}))
                     .toObject().value(QStringLiteral("fields")).toObject();
        QCOMPARE(f.value(QStringLiteral("FVarmi")).toBool(), true);
        QCOMPARE(f.value(QStringLiteral("FADI")).toString(), QStringLiteral("YENI"));
        QCOMPARE(f.value(QStringLiteral("FMusteriTipi")).toInt(), 4);
        const int kendiCarisi = f.value(QStringLiteral("FCARINO")).toInt();
        QVERIFY(kendiCarisi > 1060);  // a dealer of its own
        // registering again replaces the record
        QVERIFY(s->registerMachine(QStringLiteral("TEST-MAKINE-1"), QStringLiteral("YENI2"), QStringLiteral("X"), 1, 1003, 5));
        f = sonuc(s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("TEST-MAKINE-1")}))
                .toObject().value(QStringLiteral("fields")).toObject();
        QCOMPARE(f.value(QStringLiteral("FADI")).toString(), QStringLiteral("YENI2"));
        QCOMPARE(f.value(QStringLiteral("FMusteriTipi")).toInt(), 1);
        QCOMPARE(f.value(QStringLiteral("FCARINO")).toInt(), 1003);
        QCOMPARE(f.value(QStringLiteral("FVersion")).toInt(), 5);
        // an unknown customer is refused
        QVERIFY(!s->registerMachine(QStringLiteral("TEST-MAKINE-2"), QStringLiteral("A"), QStringLiteral("B"), 3, 999999));
        // A customer type of 7 is refused in the same way as the unknown customer 999,999 just
        // above.
        QVERIFY(!s->registerMachine(QStringLiteral("TEST-MAKINE-2"), QStringLiteral("A"), QStringLiteral("B"), 7));
    }

    void hataliIstekler_data()
    {
        // Each row gives a path, a raw body, the expected status and a fragment that the JSON
        // error text must contain.
        QTest::addColumn<QByteArray>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesajParcasi");
        const QByteArray y = "/datasnap/rest/TServerMethods1/";
        QTest::newRow("bilinmeyen yöntem") << y + "YokBoyle" << QByteArray("{\"_parameters\":[]}") << 404 << "YokBoyle";
        QTest::newRow("eksik parametre") << y + "SepetVer2" << QByteArray("{\"_parameters\":[]}") << 400 << "1 parametre";
        QTest::newRow("fazla parametre") << y + "SepetVer2" << QByteArray("{\"_parameters\":[1,2]}") << 400 << "2 parametre";
        QTest::newRow("metin yerine sayı") << y + "BuyukGetir" << QByteArray("{\"_parameters\":[5]}") << 400 << "idsi";
        QTest::newRow("sayı yerine metin") << y + "SepetVer2" << QByteArray("{\"_parameters\":[\"1001\"]}") << 400 << "carino";
        QTest::newRow("kesirli tamsayı") << y + "SepetVer2" << QByteArray("{\"_parameters\":[1001.5]}") << 400 << "tamsayı";
        // 99999999999 is above the 32-bit range, so it is refused like the fraction above it.
        QTest::newRow("taşan tamsayı") << y + "SepetVer2" << QByteArray("{\"_parameters\":[99999999999]}") << 400 << "tamsayı";
        QTest::newRow("nesne yerine metin") << y + "SepetHepsiniSil" << QByteArray("{\"_parameters\":[\"x\"]}") << 400 << "TSonucBilgisi";
        QTest::newRow("yanlış nesne türü")
            << y + "SepetHepsiniSil"
            << QByteArray("{\"_parameters\":[{\"type\":\"baglantiu.TTusSonuclari\",\"id\":1,\"fields\":{}}]}") << 400
            << "TSonucBilgisi";
        QTest::newRow("alan türü yanlış")
            << y + "SepetHepsiniSil"
            << QByteArray("{\"_parameters\":[{\"type\":\"baglantiu.TSonucBilgisi\",\"id\":1,\"fields\":{\"FCARINO\":\"1001\"}}]}")
            << 400 << "FCARINO";
        QTest::newRow("JSON değil") << y + "SepetVer2" << QByteArray("SELECT * FROM sepet") << 400 << "JSON";
        QTest::newRow("parametre dizisi yok") << y + "SepetVer2" << QByteArray("{\"params\":[1001]}") << 400 << "_parameters";
        // An array is valid JSON but not an object, so it gets the same refusal as a body that is
        // not JSON at all.
        QTest::newRow("dizi gövde") << y + "SepetVer2" << QByteArray("[1001]") << 400 << "JSON";
        QTest::newRow("seçim 0/1 değil") << y + "SepetSecimGuncelle" << QByteArray("{\"_parameters\":[1,7]}") << 400 << "secim";
    }
    void hataliIstekler()
    {
        QFETCH(QByteArray, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QString, mesajParcasi);
        // istek sends the body exactly as given, so malformed JSON reaches the server unchanged.
        const auto c = s->istek("POST", yol, govde);
        QCOMPARE(c.durum, durum);
        // Error answers are JSON too, so the error field can be read below.
        QVERIFY(c.icerikTuru.startsWith("application/json"));
        const QString m = govdeNesnesi(c).value(QStringLiteral("error")).toString();
        QVERIFY2(m.contains(mesajParcasi), qPrintable(m));
        // the server keeps serving
        QCOMPARE(s->cagir(QStringLiteral("TeslimVer"), {}).durum, 200);
    }

    // Every error text of the server itself, provoked one by one: the Turkish letters
    // arrive as UTF-8, never as the bytes of UTF-8 read as Latin-1 ("Ã", "Ä", "Å"),
    // and no character was lost on the way (U+FFFD).
    void hataMetinleriTurkce_data()
    {
        QTest::addColumn<QByteArray>("istek");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("metin");
        const QByteArray y = "POST /datasnap/rest/TServerMethods1/";
        // Content-Length is computed from the body's byte size, so each request is complete on its
        // own and the server answers without waiting for more bytes.
        auto post = [](const QByteArray &bas, const QByteArray &govde) {
            return bas + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde;
        };
        QTest::newRow("unknown method") << post(y + "YokBoyle", "{\"_parameters\":[]}") << 404
                                        << QStringLiteral("Bilinmeyen sunucu yöntemi: TServerMethods1.YokBoyle");
        QTest::newRow("argument count") << post(y + "SepetVer2", "{\"_parameters\":[]}") << 400
                                        << QStringLiteral("SepetVer2 yöntemi 1 parametre bekler, 0 parametre geldi");
        QTest::newRow("argument kind") << post(y + "SepetVer2", "{\"_parameters\":[\"x\"]}") << 400
                                       << QStringLiteral("SepetVer2 yönteminin 0. parametresi (carino) 32 bitlik tamsayı olmalı");
        QTest::newRow("record field kind")
            << post(y + "SepetHepsiniSil",
                    "{\"_parameters\":[{\"type\":\"baglantiu.TSonucBilgisi\",\"id\":1,\"fields\":{\"FCARINO\":\"1\"}}]}")
            << 400 << QStringLiteral("SepetHepsiniSil yönteminin 0. parametresi (bilgi): ");
        QTest::newRow("not JSON") << post(y + "SepetVer2", "{") << 400
                                  << QStringLiteral("İstek gövdesi geçerli bir JSON nesnesi değil");
        QTest::newRow("no _parameters") << post(y + "SepetVer2", "{}") << 400
                                        << QStringLiteral("İstek gövdesinde \"_parameters\" dizisi yok");
        QTest::newRow("handler check") << post(y + "SepetSecimGuncelle", "{\"_parameters\":[1,7]}") << 400
                                       << QStringLiteral("SepetSecimGuncelle: secim 0 ya da 1 olmalı, gelen: 7");
        QTest::newRow("unknown report") << post(y + "RaporGetir", "{\"_parameters\":[99,0,0,1001,\"\",0,0]}") << 500
                                        << QStringLiteral("Bilinmeyen rapor numarası: 99");
        QTest::newRow("unknown customer") << post(y + "RaporGetir", "{\"_parameters\":[6,0,0,999999,\"Şükrü\",0,0]}")
                                          << 500 << QStringLiteral("Cari bulunamadı");
        // An empty object lacks every field the fault request needs.
        QTest::newRow("fault request") << post("POST /__control/fault", "{}") << 400
                                       << QStringLiteral("Arıza isteği {\"method\", \"kind\", \"count\", \"ms\", \"after\"} biçiminde olmalı");
        // 9 MiB against a limit of 8 × 1024 × 1024 = 8,388,608 bytes, so the size check refuses
        // the body before it is parsed.
        QTest::newRow("body too large") << post(y + "BuyukGetir", QByteArray(9 * 1024 * 1024, 'x')) << 413
                                        << QStringLiteral("İstek gövdesi çok büyük (en fazla 8388608 bayt)");
        // The path is percent-encoded UTF-8; the error must quote it decoded.
        QTest::newRow("unknown path") << QByteArray("GET /yok/%C5%9Fehir%C4%B1 HTTP/1.1\r\nHost: x\r\n\r\n") << 404
                                      << QStringLiteral("Bulunamadı: /yok/şehirı");
        // A request line with no path and no version, so nothing past the basic parse can answer
        // it.
        QTest::newRow("bad request line") << QByteArray("BOZUK\r\n\r\n") << 400
                                          << QStringLiteral("İstek işlenemedi (HTTP 400)");
    }
    void hataMetinleriTurkce()
    {
        QFETCH(QByteArray, istek);
        QFETCH(int, durum);
        QFETCH(QString, metin);
        // A raw socket, so the test sees the headers and the body bytes exactly as the server sent
        // them, with no client library decoding them first.
        dorvanto::test::HamBaglanti b;
        QVERIFY(b.baglan(s->port()));
        QVERIFY(b.gonder(istek));
        const auto c = b.oku(20000);
        QCOMPARE(c.durum, durum);
        // The header must name the charset exactly, not only the JSON type.
        QVERIFY2(c.baslik("Content-Type", "application/json; charset=utf-8"), c.basliklar.constData());
        const QString m = QJsonDocument::fromJson(c.govde).object().value(QStringLiteral("error")).toString();
        QVERIFY2(m.startsWith(metin), qPrintable(m));
        // the bytes are UTF-8 and say what they meant to say
        QCOMPARE(QString::fromUtf8(c.govde).toUtf8(), c.govde);
        for (const QString &bozuk : {QStringLiteral("Ã"), QStringLiteral("Ä"), QStringLiteral("Å"), QStringLiteral("Â"),
                                     QString(QChar(0xFFFD))})
            QVERIFY2(!m.contains(bozuk), qPrintable(m));
    }

    // The same for the error handler of an unexpected failure: one armed fault.
    void arizaMetniTurkce()
    {
        // With no count given, the test expects exactly one call to fail.
        QVERIFY(s->fault(QStringLiteral("TeslimVer"), QStringLiteral("error")));
        const auto c = s->cagir(QStringLiteral("TeslimVer"), {});
        QCOMPARE(c.durum, 500);
        QCOMPARE(govdeNesnesi(c).value(QStringLiteral("error")).toString(),
                 QStringLiteral("Sunucu hatası (sınama): TeslimVer çağrısı başarısız oldu"));
    }

    void cokBuyukGovde()
    {
        // The 9 MiB sits inside a JSON string, so the body is well formed and only its size can
        // cause the 413.
        QByteArray g = "{\"_parameters\":[\"" + QByteArray(9 * 1024 * 1024, 'A') + "\"]}";
        const auto c = s->istek("POST", "/datasnap/rest/TServerMethods1/BuyukGetir", g);
        QCOMPARE(c.durum, 413);
        QVERIFY(govdeNesnesi(c).value(QStringLiteral("error")).toString().contains(QStringLiteral("büyük")));
        // After refusing the large body, the server still answers a normal call.
        QCOMPARE(s->cagir(QStringLiteral("TeslimVer"), {}).durum, 200);
    }

    void sqlMetniVeriyiBozmaz()
    {
        // The basket of customer 1001 before the SQL-like texts; the last line compares it byte
        // for byte to show that no data changed.
        const auto once = s->cagir(QStringLiteral("SepetVer2"), {1001});
        const QString kotu = QStringLiteral("'; DROP TABLE sepet; --");
        auto c = s->cagir(QStringLiteral("StokAraGetir"),
                          {kotu, QJsonDocument::fromJson(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":1001}})").object()});
        QCOMPARE(c.durum, 200);
        // The text is compared as plain data, so no part matches and no rows come back.
        QCOMPARE(sonuc(c).toObject().value(QStringLiteral("rows")).toArray().size(), 0);
        c = s->cagir(QStringLiteral("CariAra"),
                     {QJsonDocument::fromJson(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FMusteriTipi":2}})").object(),
                      QStringLiteral("%' OR 1=1 --")});
        QCOMPARE(c.durum, 200);
        QCOMPARE(sonuc(c).toObject().value(QStringLiteral("rows")).toArray().size(), 0);
        c = s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("x' OR '1'='1")});
        // The quoted text finds no machine, the same as any unknown identifier.
        QCOMPARE(sonuc(c).toObject().value(QStringLiteral("fields")).toObject().value(QStringLiteral("FVarmi")).toBool(), false);
        QCOMPARE(s->cagir(QStringLiteral("SepetVer2"), {1001}).govde, once.govde);
    }

    void resimler_data()
    {
        QTest::addColumn<int>("stokno");
        QTest::addColumn<QByteArray>("tur");
        QTest::addColumn<QByteArray>("imza");
        // parts with a picture: stock numbers 1001 + i where i % 5 < 3
        QTest::newRow("jpeg") << 1002 << QByteArray("image/jpeg") << QByteArray("\xFF\xD8\xFF", 3);
        QTest::newRow("png") << 1001 << QByteArray("image/png") << QByteArray("\x89PNG", 4);
        // 1017 is i = 16, and 16 % 5 = 1 < 3, so it has a picture too.
        QTest::newRow("bmp") << 1017 << QByteArray("image/bmp") << QByteArray("BM");
    }
    void resimler()
    {
        QFETCH(int, stokno);
        QFETCH(QByteArray, tur);
        QFETCH(QByteArray, imza);
        const auto c = s->istek("GET", "/resimgoster.ashx?id=" + QByteArray::number(stokno));
        QCOMPARE(c.durum, 200);
        QCOMPARE(c.icerikTuru, tur);
        QVERIFY(c.govde.startsWith(imza));
        QImage img;
        // Beyond the signature, the whole body must decode as an image with a real width.
        QVERIFY(img.loadFromData(c.govde));
        QVERIFY(img.width() > 0);
    }
    void resimYok()
    {
        QCOMPARE(s->istek("GET", "/resimgoster.ashx?id=1004").durum, 404);  // 1004: i = 3, no picture
        // An unknown part, and an identifier that is not a number, both give 404, not 400.
        QCOMPARE(s->istek("GET", "/resimgoster.ashx?id=99999999").durum, 404);
        QCOMPARE(s->istek("GET", "/resimgoster.ashx?id=abc").durum, 404);
    }

    void webSayfalari()
    {
        // The id carries percent-encoded angle brackets; the page must show them as HTML entities.
        auto c = s->istek("GET", "/formmailgonder.aspx?carino=0&kullanici=&id=ABC%3Cb%3E123");
        QCOMPARE(c.durum, 200);
        QVERIFY(c.icerikTuru.startsWith("text/html"));
        QVERIFY(c.govde.contains("<form"));
        QVERIFY(c.govde.contains("ABC&lt;b&gt;123"));  // the ID is shown escaped
        // A POST with its fields in the query string and no body still gets the confirmation page.
        c = s->istek("POST", "/formmailgonder.aspx?id=ABC123&firmaadi=DENEME%20OTO", {});
        QCOMPARE(c.durum, 200);
        QVERIFY(c.govde.contains("alındı"));
        // The query values come back decoded on the page: %20 becomes a space.
        c = s->istek("GET", "/pelyaro.html?carino=1001&sube=MERKEZ&firmasi=ANKARA%20YILDIZ&bakiye=1.234,00%20TL");
        QCOMPARE(c.durum, 200);
        QVERIFY(c.govde.contains("ANKARA YILDIZ"));
        QVERIFY(c.govde.contains("1.234,00 TL"));
        c = s->istek("GET", "/exe/DorvantoSetup.exe");
        QCOMPARE(c.durum, 200);
        QVERIFY(c.govde.startsWith("#!/bin/sh"));
        QVERIFY(c.govde.contains("/silent"));
        // Over loopback the address seen by the server is 127.0.0.1.
        c = s->istek("GET", "/ip");
        QCOMPARE(c.durum, 200);
        QCOMPARE(c.govde, QByteArray("127.0.0.1"));
    }

    void cagriKaydi()
    {
        // init has just emptied the log, so these two calls are its entries 0 and 1, oldest first.
        s->cagir(QStringLiteral("SepetVer2"), {1001});
        s->cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("DEMO-BAYI")});
        const QJsonArray k = s->calls();
        QCOMPARE(k.size(), 2);
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("method")).toString(), QStringLiteral("SepetVer2"));
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("params")).toArray(), QJsonArray({1001}));
        QCOMPARE(k.at(1).toObject().value(QStringLiteral("params")).toArray(), QJsonArray({QStringLiteral("DEMO-BAYI")}));
        // beside the array, the same arguments by the names of the method table
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("named")).toObject(), QJsonObject({{QStringLiteral("carino"), 1001}}));
        QCOMPARE(k.at(1).toObject().value(QStringLiteral("named")).toObject(),
                 QJsonObject({{QStringLiteral("idsi"), QStringLiteral("DEMO-BAYI")}}));
        // a call with a wrong count of arguments, or of an unknown method, is logged without names
        QCOMPARE(s->cagir(QStringLiteral("SepetVer2"), {1001, 2}).durum, 400);
        QCOMPARE(s->cagir(QStringLiteral("YokBoyle"), {1}).durum, 404);
        const QJsonArray k2 = s->calls();
        QCOMPARE(k2.size(), 4);
        QCOMPARE(k2.at(2).toObject().value(QStringLiteral("params")).toArray(), QJsonArray({1001, 2}));
        QVERIFY(!k2.at(2).toObject().contains(QStringLiteral("named")));
        QVERIFY(!k2.at(3).toObject().contains(QStringLiteral("named")));
        QVERIFY(s->reset());
        QCOMPARE(s->calls().size(), 0);
    }

    void arizalar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("drop") << QStringLiteral("drop");
        QTest::newRow("garbage") << QStringLiteral("garbage");
    }
    void arizalar()
    {
        QFETCH(QString, tur);
        // The fault applies to the next 2 TeslimVer calls only; its kind decides what the client
        // gets back.
        QVERIFY(s->fault(QStringLiteral("TeslimVer"), tur, 2));
        for (int i = 0; i < 2; ++i) {
            const auto c = s->cagir(QStringLiteral("TeslimVer"), {});
            if (tur == QLatin1String("error")) {
                QCOMPARE(c.durum, 500);
                QVERIFY(!govdeNesnesi(c).value(QStringLiteral("error")).toString().isEmpty());
            } else if (tur == QLatin1String("drop")) {
                // Status 0 is what the helper reports when no answer arrives.
                QCOMPARE(c.durum, 0);  // no answer at all
            } else {
                QCOMPARE(c.durum, 200);
                // The server sends a 200 whose body is not JSON.
                QVERIFY(QJsonDocument::fromJson(c.govde).isNull());
            }
        }
        // other methods are untouched, and the third call succeeds again
        QCOMPARE(s->cagir(QStringLiteral("KargoVer"), {}).durum, 200);
        const auto c = s->cagir(QStringLiteral("TeslimVer"), {});
        QCOMPARE(c.durum, 200);
        QCOMPARE(sonuc(c).toObject().value(QStringLiteral("rows")).toArray().size(), 3);
    }
    // A fault armed after a number of calls: those calls pass, the next `count` fail,
    // then the method answers again.
    void arizaSonraki()
    {
        // The fields are method, kind, count, ms and after: the first 3 calls pass, the next 2
        // fail, and the method then answers again, giving 200, 200, 200, 500, 500, 200.
        QVERIFY(s->fault(QStringLiteral("TeslimVer"), QStringLiteral("error"), 2, 0, 3));
        QVector<int> durumlar;
        for (int i = 0; i < 6; ++i)
            durumlar << s->cagir(QStringLiteral("TeslimVer"), {}).durum;
        QCOMPARE(durumlar, QVector<int>({200, 200, 200, 500, 500, 200}));
    }
    void gecikme()
    {
        // One call is delayed by 1,500 ms.
        QVERIFY(s->fault(QStringLiteral("TeslimVer"), QStringLiteral("delay"), 1, 1500));
        // a read time-out shorter than the delay sees no answer; the call after it is normal
        QCOMPARE(s->istek("POST", "/datasnap/rest/TServerMethods1/TeslimVer", "{\"_parameters\":[]}", 300).durum, 0);
        QCOMPARE(s->cagir(QStringLiteral("TeslimVer"), {}).durum, 200);
    }
    void kesikAkis()
    {
        QVERIFY(s->fault(QStringLiteral("BannerResimVer"), QStringLiteral("truncate")));
        auto c = s->cagir(QStringLiteral("BannerResimVer"), {});
        QCOMPARE(c.durum, 200);
        // The result is [size, base64 stream]: under the truncate fault the stream is shorter than
        // the size it declares.
        qint64 boy = sonuc(c, 0).toInteger();
        QByteArray akis = QByteArray::fromBase64(sonuc(c, 1).toString().toLatin1());
        QVERIFY(boy > 0);
        QVERIFY(akis.size() < boy);
        c = s->cagir(QStringLiteral("BannerResimVer"), {});
        boy = sonuc(c, 0).toInteger();
        akis = QByteArray::fromBase64(sonuc(c, 1).toString().toLatin1());
        // The fault armed one call only; this one is whole, and its stream begins with the GIF
        // header.
        QCOMPARE(akis.size(), boy);
        QVERIFY(akis.startsWith("GIF89a"));
    }
    void resetArizalariSiler()
    {
        // "*" arms every method at once, so KargoVer fails as well.
        QVERIFY(s->fault(QStringLiteral("*"), QStringLiteral("error"), 5));
        QCOMPARE(s->cagir(QStringLiteral("KargoVer"), {}).durum, 500);
        QVERIFY(s->reset());
        QCOMPARE(s->cagir(QStringLiteral("KargoVer"), {}).durum, 200);
        // A kind the server does not know is refused, and fault() returns false.
        QVERIFY(!s->fault(QStringLiteral("KargoVer"), QStringLiteral("patlat")));
    }
    // Every method of the table answers a call with its count and kinds of arguments, so
    // no handler asks for a name its table lacks; the call log names each argument.
    void herYontemCagrilir()
    {
        using namespace dorvanto::appserver;
        TestSunucusu t;  // its own copy of the demo data: the calls change baskets and balances
        QVERIFY2(t.basladi(), qPrintable(t.hata()));
        // A real record of the demo dealer, passed wherever a method expects a record argument.
        const QJsonValue kayit = sonuc(t.cagir(QStringLiteral("BuyukGetir"), {QStringLiteral("DEMO-BAYI")}));
        QVERIFY(kayit.isObject());
        // Clears the log, so after n calls it holds exactly n entries and its last entry is the
        // call just made.
        QVERIFY(t.reset());
        // values the demo data accepts; handlers that change data read every argument
        // before their first check, so any accepted value reaches all the reads
        const QJsonObject ozel{{QStringLiteral("raporno"), 6}, {QStringLiteral("secim"), 1}};
        int sayi = 0;
        // The arguments are built from each method's own input table, so a new method in the table
        // is called here without any change to the test.
        for (const Yontem &y : Yontemler()) {
            QJsonArray p;
            for (const Girdi &g : y.girdiler) {
                if (ozel.contains(QLatin1String(g.ad))) {
                    p.append(ozel.value(QLatin1String(g.ad)));
                    continue;
                }
                switch (g.tur) {
                case PTur::Metin: p.append(QStringLiteral("DEMO-BAYI")); break;
                case PTur::Tam: p.append(1001); break;
                case PTur::Reel: p.append(1.0); break;
                case PTur::Bilgi: p.append(kayit); break;
                }
            }
            const auto c = t.cagir(QLatin1String(y.ad), p);
            QVERIFY2(c.durum == 200, qPrintable(QStringLiteral("%1: %2 %3").arg(y.ad).arg(c.durum).arg(QString::fromUtf8(c.govde))));
            const QJsonArray sonuclar = govdeNesnesi(c).value(QStringLiteral("result")).toArray();
            // Stream methods answer with the size and then the base64 stream; the size must equal
            // the decoded byte count.
            if (y.akisli) {
                // [size, stream] with the size of the stream
                QCOMPARE(sonuclar.size(), 2);
                QCOMPARE(sonuclar.at(0).toInteger(),
                         QByteArray::fromBase64(sonuclar.at(1).toString().toLatin1()).size());
            }
            ++sayi;
            const QJsonArray log = t.calls();
            QCOMPARE(log.size(), sayi);
            const QJsonObject son = log.last().toObject();
            QCOMPARE(son.value(QStringLiteral("method")).toString(), QLatin1String(y.ad));
            QCOMPARE(son.value(QStringLiteral("params")).toArray(), p);
            // One named entry per input, each equal to the positional argument at the same index.
            const QJsonObject adli = son.value(QStringLiteral("named")).toObject();
            QCOMPARE(adli.size(), qsizetype(y.girdiler.size()));
            for (int i = 0; i < int(p.size()); ++i)
                QCOMPARE(adli.value(QLatin1String(y.girdiler[size_t(i)].ad)), p.at(i));
        }
        // A minimum count, so an emptied or shortened table fails the test.
        QVERIFY(sayi >= 48);
    }

    void denetimYoksa404()
    {
        // a server started without --test-control has no control paths
        QTemporaryDir d;
        // A copy of the demo database, so this process writes to its own file.
        const QString db = d.filePath(QStringLiteral("x.db"));
        QVERIFY(QFile::copy(TestSunucusu::demoVeritabani(), db));
        QProcess p;
        p.start(TestSunucusu::sunucuProgrami(), {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), db});
        QVERIFY(p.waitForReadyRead(20000));
        // The test expects the listening line to be the first line on standard output and takes
        // the port from it.
        const QByteArray satir = p.readLine();
        QVERIFY2(satir.startsWith("dorvanto-appserver: listening on 127.0.0.1:"), satir.constData());
        // The port is the text after the last colon, for example "...:41235" gives 41235.
        const int port = satir.mid(satir.lastIndexOf(':') + 1).trimmed().toInt();
        QTcpSocket t;
        t.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(t.waitForConnected(5000));
        // Connection: close makes the server end the stream after its answer, so the read loop
        // stops at that close or after 5 s of silence.
        t.write("GET /__control/calls HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QByteArray g;
        while (t.waitForReadyRead(5000))
            g += t.readAll();
        QVERIFY2(g.startsWith("HTTP/1.1 404"), g.constData());
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        // After terminate the server must shut down normally with exit code 0.
        QCOMPARE(p.exitCode(), 0);
    }
    void uzakAdresReddedilir()
    {
        QProcess p;
        p.start(TestSunucusu::sunucuProgrami(), {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0"), QStringLiteral("--db"),
                                                 QDir::temp().filePath(QStringLiteral("dorvanto-uzak-%1.db").arg(QCoreApplication::applicationPid()))});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 2);
        // The message must name the option that would allow the remote address.
        QVERIFY(p.readAllStandardError().contains("--allow-remote"));
        QFile::remove(QDir::temp().filePath(QStringLiteral("dorvanto-uzak-%1.db").arg(QCoreApplication::applicationPid())));
    }
    void ayniAndaCokIstemci()
    {
        // eight clients at once, each with several calls on its own connection
        QList<QThread *> isler;
        // Atomic, because all eight threads add to this counter at the same time.
        QAtomicInt basarili = 0;
        for (int i = 0; i < 8; ++i) {
            // The lambda captures by reference; basarili and s outlive the threads because each
            // thread is waited for below.
            isler << QThread::create([&] {
                // Customers 1001 to 1010, ten calls per thread.
                for (int j = 0; j < 10; ++j)
                    if (s->cagir(QStringLiteral("SepetVer2"), {1001 + j}).durum == 200)
                        basarili.fetchAndAddRelaxed(1);
            });
            isler.last()->start();
        }
        for (QThread *t : isler) {
            // Each thread gets up to 60 s and is deleted only after it has finished.
            QVERIFY(t->wait(60000));
            delete t;
        }
        // 8 threads × 10 calls = 80, and every call must have returned 200.
        QCOMPARE(basarili.loadRelaxed(), 80);
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSunucuHttp)
#include "test_sunucu_http.moc"
