/*
 * Tests ServerConnection and the TServerMethods1Client proxy over loopback HTTP. Each test gets a
 * fresh SahteSunucu from init, sets canned answers with cevapla, opens a connection with
 * baglantiAc and calls proxy methods. It then checks both what the proxy returned and the path and
 * body the server recorded. HamSunucu supplies dropped, silent and truncated answers, KapaliPort
 * supplies refused connects, and test::TestSunucusu supplies large real answers. cleanup destroys
 * the server and clears the connection wait and message hooks, since the lambdas tests install
 * there capture their locals by reference.
 */
#include "server/servermethods.h"
#include "tests/server/sahtesunucu.h"
#include "tests/support/testsunucusu.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

using namespace dorvanto;

namespace {
// JSON written with single quotes, for readability.
QByteArray J(const char *s) { return QByteArray(s).replace(char(39), char(34)); }

// Two columns and two rows. The table answers StokAraGetir and OncekiSiparisler, and the tests'
// rowCount of 2 and cell (1,1) "Yağ filtresi" come from it.
const char *kTablo = "{'columns':[{'name':'STOKNO','type':'int'},{'name':'ADI','type':'string','size':40}],"
                     "'rows':[[1,'Fren balatası'],[2,'Yağ filtresi']]}";

// A device that counts its reads, to see whether the transfer rule touched it.
class SayanAygit : public QBuffer {
public:
    using QBuffer::QBuffer;
    // Counts readData calls. akisiOku resets it after its seek, so only the reads made by AkisiOku
    // are counted.
    int okumalar = 0;

protected:
    // Counts each call, then delegates, so the data read is unchanged.
    qint64 readData(char *data, qint64 maxlen) override
    {
        ++okumalar;
        return QBuffer::readData(data, maxlen);
    }
};

// Open throws ServerError on failure, so a test using this helper stops at that exception instead
// of running against a closed connection.
std::unique_ptr<ServerConnection> baglantiAc(int port)
{
    auto b = std::make_unique<ServerConnection>();
    b->setHostName("127.0.0.1");
    b->setPort(port);
    b->Open();
    return b;
}
} // namespace

class TestServerMethods : public QObject {
    Q_OBJECT
private slots:
    // A new server per test keeps recorded calls and answers from one test out of the next.
    void init() { sunucu = std::make_unique<SahteSunucu>(); }
    void cleanup()
    {
        // The server goes first, then both hooks are reset to empty, so no captured test local is
        // reached later.
        sunucu.reset();
        SetBaglantiBekleyicisi({});
        SetBaglantiMesajKancasi({});
    }

    // Pins the connection's default parameters: host empty, no login prompt, not connected, and a
    // 60000 ms read timeout.
    void connectionSettings()
    {
        ServerConnection b;
        QCOMPARE(b.params().value("ConnectionName"), QString("DataSnapCONNECTION"));
        QCOMPARE(b.params().value("DriverName"), QString("DataSnap"));
        QCOMPARE(b.params().value("CommunicationProtocol"), QString("tcp/ip"));
        QCOMPARE(b.params().value("Port"), QString("9090"));
        QCOMPARE(b.params().value("DatasnapContext"), QString("datasnap/"));
        QCOMPARE(b.params().value("DSProxyPort"), QString("8090"));
        QCOMPARE(b.params().value("Filters"), QString("{}"));
        QVERIFY(b.params().contains("HostName"));
        QVERIFY(b.hostName().isEmpty());
        QVERIFY(!b.loginPrompt());
        QVERIFY(!b.Connected());
        QCOMPARE(b.readTimeoutMs, 60000);
    }

    // Connected follows Open and Close against a live loopback server.
    void openAndClose()
    {
        ServerConnection b;
        b.setHostName("127.0.0.1");
        b.setPort(sunucu->port());
        b.Open();
        QVERIFY(b.Connected());
        b.Close();
        QVERIFY(!b.Connected());
    }

    // Three ways Open must throw: a refused port, an empty host name, and port 0.
    void openFails_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("closed port") << "127.0.0.1" << KapaliPort();
        QTest::newRow("no host") << "" << 9090;
        QTest::newRow("bad port") << "127.0.0.1" << 0;
    }
    void openFails()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        ServerConnection b;
        b.setHostName(host);
        b.setPort(port);
        QVERIFY_THROWS_EXCEPTION(ServerError, b.Open());
        QVERIFY(!b.Connected());
    }

    // Clone copies params, including an edited DSProxyPort, and readTimeoutMs.
    void cloneKeepsSettingsAndOpens()
    {
        auto b = baglantiAc(sunucu->port());
        b->params()["DSProxyPort"] = "8091";
        b->readTimeoutMs = 1234;
        auto k = b->Clone();
        QCOMPARE(k->params(), b->params());
        QCOMPARE(k->readTimeoutMs, 1234);
        // A clone of an open source is opened on its own socket, so closing the source leaves it
        // connected.
        QVERIFY(k->Connected());
        b->Close();
        QVERIFY(k->Connected()); // its own socket
        auto k2 = b->Clone();
        QVERIFY(!k2->Connected()); // a closed source gives a closed clone
    }

    // The proxy refuses a closed connection in its constructor, with this exact message.
    void proxyNeedsOpenConnection()
    {
        ServerConnection b;
        try {
            TServerMethods1Client p(b);
            QFAIL("the proxy was created on a closed connection");
        } catch (const ServerError &e) {
            QCOMPARE(e.message(), QString("Connection cannot be nil.  Make sure the connection has been opened."));
        }
    }

    // preparedCount counts preparations per method. Two calls prepare once but still send two
    // requests, and a method with no inputs sends an empty _parameters array.
    void prepareOnce()
    {
        sunucu->cevapla("KayanYaziGetir", J("{'result':['Hoş geldiniz']}"));
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        QCOMPARE(p.preparedCount("KayanYaziGetir"), 0);
        QCOMPARE(p.KayanYaziGetir(), QString("Hoş geldiniz"));
        QCOMPARE(p.KayanYaziGetir(), QString("Hoş geldiniz"));
        QCOMPARE(p.preparedCount("KayanYaziGetir"), 1);
        QCOMPARE(p.preparedCount("CariDurumVer"), 0);
        QCOMPARE(sunucu->cagrilar().size(), 2);
        QCOMPARE(sunucu->sonGovde(), QByteArray("{\"_parameters\":[]}"));
    }

    // The path carries the method's name exactly; the body holds the inputs only.
    void requestText_data()
    {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("AcilisREklamVer") << "AcilisREklamVer" << J("{'result':[null]}") << J("{'_parameters':[3]}");
        QTest::newRow("SAnalPosPdfVer") << "SAnalPosPdfVer" << J("{'result':[0,'']}") << J("{'_parameters':[77]}");
        QTest::newRow("SiparisAytintisiDip") << "SiparisAytintisiDip" << J("{'result':[null]}")
                                             << J("{'_parameters':[0,15]}");
        QTest::newRow("RaporGetir") << "RaporGetir" << J("{'result':[0,'']}")
                                    << J("{'_parameters':[1,2,3,4,'Ayşe',45000.5,45010]}");
        QTest::newRow("SepetSecimGuncelle") << "SepetSecimGuncelle" << J("{'result':[]}")
                                            << J("{'_parameters':[12,1]}");
        QTest::newRow("MailGonserCari") << "MailGonserCari" << J("{'result':[1]}")
                                        << J("{'_parameters':['id','','','','','','','','','','','','','','','son']}");
        QTest::newRow("CariVadeGunGecmismiBul") << "CariVadeGunGecmismiBul" << J("{'result':['']}")
                                                << J("{'_parameters':[-5]}");
    }
    // Dispatches on the row's name to the matching proxy call; boy receives the stream size where
    // a method returns one.
    void requestText()
    {
        QFETCH(QString, metot);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, govde);
        sunucu->cevapla(metot, cevap);
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        qint64 boy = -1;
        if (metot == "AcilisREklamVer")
            QVERIFY(!p.AcilisREklamVer(3));
        else if (metot == "SAnalPosPdfVer")
            p.SAnalPosPdfVer(77, boy);
        else if (metot == "SiparisAytintisiDip")
            QVERIFY(!p.SiparisAytintisiDip(0, 15));
        else if (metot == "RaporGetir")
            p.RaporGetir(1, 2, 3, 4, "Ayşe", 45000.5, 45010.0, boy);
        else if (metot == "SepetSecimGuncelle")
            p.SepetSecimGuncelle(12, 1);
        else if (metot == "MailGonserCari")
            QCOMPARE(p.MailGonserCari("id", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "son"), 1);
        else if (metot == "CariVadeGunGecmismiBul")
            QCOMPARE(p.CariVadeGunGecmismiBul(-5), QString(""));
        // The path is compared exactly, so names with odd letter case such as AcilisREklamVer must
        // travel unchanged.
        QCOMPARE(sunucu->sonYol(), "/datasnap/rest/TServerMethods1/" + metot);
        QCOMPARE(QString::fromUtf8(sunucu->sonGovde()), QString::fromUtf8(govde));
    }

    // SepetEkle2 takes the record by std::move. The body then holds the record's JSON first, then
    // the scalars in order, with inner quotes escaped and 2.0 written as 2.
    void objectArgumentIsConsumedAndOrdered()
    {
        sunucu->cevapla("SepetEkle2", J("{'result':[1]}"));
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        TSonucBilgisi sbilgi;
        sbilgi.SetCARINO(42);
        sbilgi.SetADI("ayşe");
        auto kopya = sbilgi.Kopya();
        QCOMPARE(p.SepetEkle2(std::move(kopya), 42, 1001, "AB-1", "Fren \"ön\"", 2.0, 20.0, 10.5, 5.0, 7, 0, 0.0,
                              0.0, 0.0),
                 1);
        // An empty pointer after the call shows the proxy took the record.
        QVERIFY(!kopya);
        QByteArray nesne;
        // The original record is serialised with id 1 to rebuild the expected first parameter,
        // since it holds the same fields as the copy that was sent.
        sbilgi.JsonYaz(nesne, 1);
        QCOMPARE(sunucu->sonGovde(), "{\"_parameters\":[" + nesne
                                         + ",42,1001,\"AB-1\",\"Fren \\\"ön\\\"\",2,20,10.5,5,7,0,0,0,0]}");
        // empty strings travel as "" and the record's fields keep declaration order
        QVERIFY(nesne.startsWith(J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FBILGISAYARID':'',"
                                   "'FSaticiMail':'','FSirano':0,")));
        QVERIFY(nesne.contains(J("'FVarmi':false")));
        QVERIFY(nesne.endsWith(J("'FMusteriTipi':1,'FVersion':1}}")));
    }

    // A null object argument travels as JSON null, and a table result comes back as a DataPacket
    // with its rows.
    void nullObjectArgument()
    {
        sunucu->cevapla("StokAraGetir", "{\"result\":[" + QByteArray(J(kTablo)) + "]}");
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        DataPacket *paket = p.StokAraGetir("fren", nullptr);
        QVERIFY(paket);
        QCOMPARE(paket->data.rowCount, 2);
        QCOMPARE(sunucu->sonGovde(), J("{'_parameters':['fren',null]}"));
    }

    // Object results are rebuilt from type, id and fields.
    void objectResults()
    {
        sunucu->cevapla("BuyukGetir",
                        J("{'result':[{'type':'baglantiu.TSonucBilgisi','id':1,'fields':"
                          "{'FADI':'mehmet','FCARINO':7,'FVarmi':true,'FBilinmeyen':[1,2]}}]}"));
        sunucu->cevapla("TusSonuclariVer", J("{'result':[{'type':'baglantiu.TTusSonuclari','id':1,'fields':"
                                             "{'FAlindi':3,'FGoruldu':9}}]}"));
        sunucu->cevapla("AcilisEkranlarVer2",
                        J("{'result':[{'type':'mobilstokunit.TAcilisEkranlariki','id':1,'fields':{'FEkranlar':["
                          "{'type':'mobilstokunit.TAcilisEkran','id':2,'fields':{'FSiraNo':1,'FArama':'#YENİ#'}},"
                          "{'type':'mobilstokunit.TAcilisEkran','id':3,'fields':{'FSiraNo':2}}]}}]}"));
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        // FBilinmeyen is not a field of the record, yet the answer is accepted.
        const TSonucBilgisi *s = p.BuyukGetir("ABC-123");
        QVERIFY(s);
        QCOMPARE(s->ADI(), QString("mehmet"));
        QCOMPARE(s->CARINO(), 7);
        QVERIFY(s->Varmi());
        QCOMPARE(s->MusteriTipi(), 1); // missing fields keep the defaults
        QCOMPARE(s->Version(), 1);
        QCOMPARE(sunucu->sonGovde(), J("{'_parameters':['ABC-123']}"));
        // TTusSonuclari has no Onaylandi in the answer, so it reads as 0.
        const TTusSonuclari *t = p.TusSonuclariVer(std::make_unique<TSonucBilgisi>());
        QVERIFY(t);
        QCOMPARE(t->Alindi(), 3);
        QCOMPARE(t->Goruldu(), 9);
        QCOMPARE(t->Onaylandi(), 0);
        // A field holding an array of objects becomes a list; the second entry lacks FArama and
        // still parses.
        const TAcilisEkranlariki *e = p.AcilisEkranlarVer2();
        QVERIFY(e);
        QCOMPARE(e->Ekranlar().size(), 2);
        QCOMPARE(e->Ekranlar()[0].Arama(), QString("#YENİ#"));
        QCOMPARE(e->Ekranlar()[1].SiraNo(), 2);
    }

    // A null object result comes back as nullptr rather than as an error.
    void nullObjectResult()
    {
        sunucu->cevapla("MobilCariBilgisiGetir", J("{'result':[null]}"));
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        QCOMPARE(p.MobilCariBilgisiGetir(0, "X"), nullptr);
    }

    // Boolean, negative integer and string results, each from a one-value result array.
    void plainResults()
    {
        sunucu->cevapla("SiparisKaydet", J("{'result':[true]}"));
        sunucu->cevapla("SepetSayisi", J("{'result':[-3]}"));
        sunucu->cevapla("CariDurumVer", J("{'result':['Bakiye: 1.250,00 TL']}"));
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        QVERIFY(p.SiparisKaydet(std::make_unique<TSonucBilgisi>(), 1, 2, 3, "", 4, 5));
        QCOMPARE(p.SepetSayisi(std::make_unique<TSonucBilgisi>()), -3);
        QCOMPARE(p.CariDurumVer(1), QString("Bakiye: 1.250,00 TL"));
    }

    // Returned streams and readers stay owned by the proxy until the next call of the same method
    // or the proxy's end. QPointer turns null when the QIODevice is deleted, which makes the
    // release visible.
    void ownershipUntilNextCall()
    {
        sunucu->cevapla("BannerResimVer", J("{'result':[3,'AQID']}"));
        sunucu->cevapla("OncekiSiparisler", "{\"result\":[" + QByteArray(J(kTablo)) + "]}");
        auto b = baglantiAc(sunucu->port());
        QPointer<QIODevice> ilk, ikinci;
        {
            TServerMethods1Client p(*b);
            qint64 boy = 0;
            ilk = p.BannerResimVer(boy);
            QVERIFY(ilk);
            QCOMPARE(boy, 3);
            ikinci = p.BannerResimVer(boy);
            QVERIFY(!ilk);          // the first call's stream went with the second call
            QVERIFY(ikinci);
            QByteArray veri;
            // AkisiOku takes the size reported alongside the stream, here 3, and must read exactly
            // that many bytes.
            QVERIFY(AkisiOku(ikinci, boy, veri));
            QCOMPARE(veri, QByteArray("\x01\x02\x03"));
            TableReader *r1 = p.OncekiSiparisler(5);
            QCOMPARE(r1->data.rowCount, 2);
            QVERIFY(ikinci); // another method's call leaves it alone
            // r1 is not used after this second call, which frees what the first one returned.
            TableReader *r2 = p.OncekiSiparisler(5);
            QCOMPARE(r2->data.asString(1, 1), QString("Yağ filtresi"));
        }
        QVERIFY(!ikinci); // freeing the proxy frees what it still owned
    }

    // With a JSON error member the message is taken from it; otherwise the message is the generic
    // text with the HTTP status.
    void serverErrors_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("500 with message") << 500 << J("{'error':'Kayıt bulunamadı'}") << "Kayıt bulunamadı";
        QTest::newRow("400 with message") << 400 << J("{'error':'Parametre sayısı yanlış'}")
                                          << "Parametre sayısı yanlış";
        QTest::newRow("404 plain text") << 404 << QByteArray("Not Found") << "Sunucu hatası (HTTP 404)";
        QTest::newRow("500 no error member") << 500 << J("{'hata':1}") << "Sunucu hatası (HTTP 500)";
    }
    void serverErrors()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, mesaj);
        sunucu->cevapla("CariDurumVer", govde, durum);
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        try {
            p.CariDurumVer(1);
            QFAIL("the failure was not raised");
        } catch (const ServerError &e) {
            QCOMPARE(e.message(), mesaj);
        }
    }

    // Each row is a malformed answer and a fragment its ServerError message must contain.
    // KayanYaziGetir expects one value and BannerResimVer two (size, then base64 stream), hence
    // the count rows. 4294967296 is 2^32, beyond a 32-bit int. In the bad table, row 2 has 2
    // values for 1 column.
    void badAnswers_data()
    {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("parca");
        QTest::newRow("not json") << "KayanYaziGetir" << QByteArray("<html>") << "JSON değil";
        QTest::newRow("empty body") << "KayanYaziGetir" << QByteArray() << "JSON değil";
        QTest::newRow("no result") << "KayanYaziGetir" << J("{'sonuc':['a']}") << "\"result\" yok";
        QTest::newRow("result not array") << "KayanYaziGetir" << J("{'result':'a'}") << "dizi değil";
        QTest::newRow("too few values") << "KayanYaziGetir" << J("{'result':[]}") << "0 değer var, 1 bekleniyordu";
        QTest::newRow("too many values") << "KayanYaziGetir" << J("{'result':['a','b']}") << "2 değer var";
        QTest::newRow("number for string") << "KayanYaziGetir" << J("{'result':[5]}") << "metin olmalı";
        QTest::newRow("string for int") << "SepetSayisi" << J("{'result':['5']}") << "tamsayı olmalı";
        QTest::newRow("fraction for int") << "SepetSayisi" << J("{'result':[1.5]}") << "tamsayı olmalı";
        QTest::newRow("int overflow") << "SepetSayisi" << J("{'result':[4294967296]}") << "32 bitlik";
        QTest::newRow("number for bool") << "SiparisKaydet" << J("{'result':[1]}") << "mantıksal olmalı";
        QTest::newRow("string for table") << "TeslimVer" << J("{'result':['tablo']}") << "tablo olmalı";
        QTest::newRow("bad table") << "TeslimVer" << J("{'result':[{'columns':[{'name':'A','type':'int'}],"
                                                       "'rows':[[1],[2,3]]}]}")
                                   << "2. satırda 2 değer var";
        QTest::newRow("bad cell") << "TeslimVer" << J("{'result':[{'columns':[{'name':'ID','type':'int'}],"
                                                      "'rows':[['bir']]}]}")
                                  << "ID";
        QTest::newRow("wrong object type") << "BuyukGetir"
                                           << J("{'result':[{'type':'baglantiu.TTusSonuclari','id':1,'fields':{}}]}")
                                           << "baglantiu.TSonucBilgisi bekleniyordu";
        QTest::newRow("wrong field kind") << "BuyukGetir"
                                          << J("{'result':[{'type':'baglantiu.TSonucBilgisi','id':1,"
                                               "'fields':{'FCARINO':'7'}}]}")
                                          << "FCARINO";
        QTest::newRow("array for object") << "BuyukGetir" << J("{'result':[[]]}") << "nesne olmalı";
        QTest::newRow("bad base64") << "BannerResimVer" << J("{'result':[3,'!!!']}") << "base64";
        QTest::newRow("number for stream") << "BannerResimVer" << J("{'result':[3,5]}") << "base64 metin olmalı";
        QTest::newRow("stream without size") << "BannerResimVer" << J("{'result':['AQID']}") << "1 değer var, 2";
    }
    // Only a fragment of the message is checked; QVERIFY2 prints the full message when the
    // fragment is missing.
    void badAnswers()
    {
        QFETCH(QString, metot);
        QFETCH(QByteArray, govde);
        QFETCH(QString, parca);
        sunucu->cevapla(metot, govde);
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        qint64 boy = 0;
        try {
            if (metot == "KayanYaziGetir")
                p.KayanYaziGetir();
            else if (metot == "SepetSayisi")
                p.SepetSayisi(nullptr);
            else if (metot == "SiparisKaydet")
                p.SiparisKaydet(nullptr, 0, 0, 0, "", 0, 0);
            else if (metot == "TeslimVer")
                p.TeslimVer();
            else if (metot == "BuyukGetir")
                p.BuyukGetir("x");
            else if (metot == "BannerResimVer")
                p.BannerResimVer(boy);
            // Reached only if the call accepted the bad answer without throwing.
            QFAIL("the bad answer was accepted");
        } catch (const ServerError &e) {
            QVERIFY2(e.message().contains(parca), qPrintable(e.message()));
        }
    }

    // Kopar reads the request and closes without answering, which must surface as ServerError, not
    // as an empty answer.
    void droppedConnection()
    {
        HamSunucu ham(HamSunucu::Kopar);
        auto b = baglantiAc(ham.port());
        TServerMethods1Client p(*b);
        QVERIFY_THROWS_EXCEPTION(ServerError, p.KayanYaziGetir());
    }

    // A body cut short after its head announced more is a failed call: nothing of it is
    // handed over as an answer, and the connection starts afresh on the next call.
    void answerCutShort()
    {
        HamSunucu ham(HamSunucu::Yarida);
        auto b = baglantiAc(ham.port());
        // The output buffer starts non-empty so the test can see that a failed Post clears it.
        QByteArray cevap = "önceki";
        try {
            b->Post(QStringLiteral("/datasnap/rest/TServerMethods1/StokAraGetir"), "{\"_parameters\":[]}", cevap);
            QFAIL("a body cut short was taken as an answer");
        } catch (const ServerError &e) {
            QVERIFY2(e.message().contains("cevap okunamadı"), qPrintable(e.message()));
        }
        QVERIFY(cevap.isEmpty());
        // the next call opens a new socket and meets the same end
        QVERIFY_THROWS_EXCEPTION(ServerError, b->Post(QStringLiteral("/datasnap/rest/TServerMethods1/X"), "{}", cevap));
        // Two accepts prove the second call opened a new socket rather than reusing the cut one.
        QCOMPARE(ham.kabulSayisi(), 2);
    }

    // Large answers of the stand-in server arrive in many pieces: the connection hands
    // over exactly the bytes a plain HTTP read of the same call gets, for answers of
    // several sizes one after another on one connection (the buffer is set aside from
    // the announced length each time, and nothing of an earlier answer stays).
    void largeAnswersArriveWhole()
    {
        // basladi reports whether the server came up; hata explains why not.
        test::TestSunucusu s;
        QVERIFY2(s.basladi(), qPrintable(s.hata()));
        auto b = baglantiAc(s.port());
        const QJsonObject bilgi = TSonucBilgisi().Json();
        // The empty code is asked twice, around a different one, so a repeated answer must match
        // after another answer has passed through the same connection.
        for (const QString &kod : {QString(), QStringLiteral("FREN"), QString(), QStringLiteral("zzzyok")}) {
            const QJsonArray parametreler{kod, bilgi};
            // cagir gives the reference bytes for the same call, which Post must reproduce.
            const test::TestSunucusu::Cevap ham = s.cagir(QStringLiteral("StokAraGetir"), parametreler);
            QCOMPARE(ham.durum, 200);
            QByteArray cevap;
            const int durum = b->Post(QStringLiteral("/datasnap/rest/TServerMethods1/StokAraGetir"),
                                      QJsonDocument(QJsonObject{{"_parameters", parametreler}}).toJson(QJsonDocument::Compact),
                                      cevap);
            QCOMPARE(durum, 200);
            // Sizes are compared first so a mismatch reports the two lengths rather than only a
            // failed equality.
            QCOMPARE(cevap.size(), ham.govde.size());
            QVERIFY(cevap == ham.govde);
        }
    }

    void serverThatNeverAnswers()
    {
        HamSunucu ham(HamSunucu::Sustur);
        auto b = baglantiAc(ham.port());
        // 200 ms bounds the wait for an answer that never comes; the 60000 ms default would stall
        // the test.
        b->readTimeoutMs = 200;
        TServerMethods1Client p(*b);
        try {
            p.KayanYaziGetir();
            QFAIL("a call without an answer returned");
        } catch (const ServerError &e) {
            QVERIFY2(e.message().contains("cevap"), qPrintable(e.message()));
        }
    }

    void baglantiAcClosedPort_data()
    {
        QTest::addColumn<bool>("mesajGoster");
        QTest::newRow("with message") << true;
        QTest::newRow("without message") << false;
    }
    // The wait and message hooks replace the real sleep and dialog, so a failing BaglantiAc
    // records its 500 ms waits without sleeping. The message appears only when mesajGoster is
    // true.
    void baglantiAcClosedPort()
    {
        QFETCH(bool, mesajGoster);
        QList<int> beklemeler;
        QStringList mesajlar;
        SetBaglantiBeklemesiMs(500);
        SetBaglantiBekleyicisi([&](int ms) { beklemeler.append(ms); });
        SetBaglantiMesajKancasi([&](const QString &m) { mesajlar.append(m); });
        ServerConnection b;
        b.setHostName("127.0.0.1");
        b.setPort(KapaliPort());
        QVERIFY(!BaglantiAc(b, mesajGoster));
        QVERIFY(!b.Connected());
        QCOMPARE(beklemeler, QList<int>(11, 500)); // a wait after each of the 11 failures
        if (mesajGoster)
            QCOMPARE(mesajlar, QStringList{"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"});
        else
            QVERIFY(mesajlar.isEmpty());
    }

    // Real waits of 1 ms each keep the retry loop short, with no message hook installed.
    void baglantiAcWithRealWaits()
    {
        SetBaglantiBeklemesiMs(1);
        ServerConnection b;
        b.setHostName("127.0.0.1");
        b.setPort(KapaliPort());
        QVERIFY(!BaglantiAc(b, true)); // no hook installed: nothing to show, no crash
        // cleanup does not reset the wait, so it is restored to 500 here.
        SetBaglantiBeklemesiMs(500);
    }

    // A successful first attempt makes no wait and shows no message.
    void baglantiAcOpens()
    {
        int beklemeler = 0;
        int mesajlar = 0;
        SetBaglantiBekleyicisi([&](int) { ++beklemeler; });
        SetBaglantiMesajKancasi([&](const QString &) { ++mesajlar; });
        ServerConnection b;
        b.setHostName("127.0.0.1");
        b.setPort(sunucu->port());
        QVERIFY(BaglantiAc(b, true));
        QVERIFY(b.Connected());
        QCOMPARE(beklemeler, 0);
        QCOMPARE(mesajlar, 0);
        QVERIFY(BaglantiAc(b, true)); // closes and opens again
        QVERIFY(b.Connected());
    }

    // After a 500 from one method, the same connection and proxy still complete a later call.
    void connectionUsableAfterFailure()
    {
        sunucu->cevapla("KayanYaziGetir", J("{'result':['a']}"), 200);
        sunucu->cevapla("CariDurumVer", J("{'error':'x'}"), 500);
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        QVERIFY_THROWS_EXCEPTION(ServerError, p.CariDurumVer(1));
        QCOMPARE(p.KayanYaziGetir(), QString("a"));
    }

    // okumalar is the number of readData calls expected. A size of 0 or below is refused before
    // any read, and a stream longer or shorter than its size fails after one read.
    void akisiOku_data()
    {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<qint64>("boy");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<int>("okumalar");
        QTest::newRow("exact") << QByteArray(1500, 'x') << qint64(1500) << true << 2;
        QTest::newRow("block boundary") << QByteArray(2048, 'y') << qint64(2048) << true << 3;
        QTest::newRow("short stream dropped") << QByteArray(5, 'z') << qint64(10) << false << 1;
        QTest::newRow("long stream dropped") << QByteArray(3000, 'z') << qint64(1000) << false << 1;
        QTest::newRow("size 0 not read") << QByteArray(100, 'q') << qint64(0) << false << 0;
        QTest::newRow("negative size") << QByteArray(100, 'q') << qint64(-1) << false << 0;
    }
    void akisiOku()
    {
        QFETCH(QByteArray, veri);
        QFETCH(qint64, boy);
        QFETCH(bool, tamam);
        QFETCH(int, okumalar);
        SayanAygit aygit;
        aygit.setData(veri);
        aygit.open(QIODevice::ReadOnly);
        // The read must start from 0, so AkisiOku seeks back to the start itself.
        aygit.seek(veri.size() / 2); // the rule starts from position 0
        aygit.okumalar = 0;
        // Preset text shows that the target is replaced on success and emptied on failure.
        QByteArray hedef = "eski";
        QCOMPARE(AkisiOku(&aygit, boy, hedef), tamam);
        QCOMPARE(hedef, tamam ? veri : QByteArray());
        QCOMPARE(aygit.okumalar, okumalar);
    }

    // A null stream fails and leaves the target empty.
    void akisiOkuNullStream()
    {
        QByteArray hedef;
        QVERIFY(!AkisiOku(nullptr, 10, hedef));
        QVERIFY(hedef.isEmpty());
    }

    // RaporGetir announces the true size and reads back whole. SAnalPosPdfVer announces 10 bytes
    // more than it sends, so the read fails and the target ends empty.
    void streamThroughProxy()
    {
        const QByteArray pdf = "%PDF-1.4 " + QByteArray(3000, 'p');
        sunucu->cevapla("RaporGetir", "{\"result\":[" + QByteArray::number(pdf.size()) + ",\"" + pdf.toBase64() + "\"]}");
        sunucu->cevapla("SAnalPosPdfVer", "{\"result\":[" + QByteArray::number(pdf.size() + 10) + ",\"" + pdf.toBase64() + "\"]}");
        auto b = baglantiAc(sunucu->port());
        TServerMethods1Client p(*b);
        qint64 boy = 0;
        QIODevice *akis = p.RaporGetir(1, 0, 0, 5, "", 0, 0, boy);
        QCOMPARE(boy, pdf.size());
        QByteArray hedef;
        QVERIFY(AkisiOku(akis, boy, hedef));
        QCOMPARE(hedef, pdf);
        akis = p.SAnalPosPdfVer(3, boy); // announced more than it sent: dropped
        QVERIFY(!AkisiOku(akis, boy, hedef));
        QVERIFY(hedef.isEmpty());
    }

private:
    // Recreated by init and destroyed by cleanup around every test function.
    std::unique_ptr<SahteSunucu> sunucu;
};

// No widgets are used, so a QCoreApplication is enough to run the tests.
QTEST_GUILESS_MAIN(TestServerMethods)
#include "test_servermethods.moc"
