// The building blocks of the stand-in server without HTTP: the JSON writer against
// the client's own table decoder, the PDF writer (read back with pdftotext), the
// pictures, the money and search helpers, the schema, the demo seed and the reading
// of a call's arguments by name.
#include "appserver/belgeler.h"
#include "appserver/demoveri.h"
#include "appserver/httpsunucusu.h"
#include "appserver/jsonyazici.h"
#include "appserver/ortak.h"
#include "appserver/pdfyazici.h"
#include "appserver/resimler.h"
#include "appserver/sema.h"
#include "appserver/veritabani.h"
#include "appserver/yontemler.h"

#include "server/tablojson.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>

using namespace dorvanto;
using namespace dorvanto::appserver;

namespace {

// A method made for the tests of the argument reader; its handler asks for a name that
// is not in its table.
QByteArray adsizOkuyan(Baglam &, const Parametreler &p) { return Sonuc().tam(p.tam("sepetsirano")).govde(); }

// Four arguments whose ordinals follow this order: kod (text), adet (integer), fiyat (real) and
// bilgi (record). parametreAdlari reads them back by name and by kind against this table. The
// handler asks for "sepetsirano", which is not in the table, so any call through YontemCagir fails
// inside the handler rather than while the arguments are parsed.
const Yontem Deneme{"Deneme",
                    {{PTur::Metin, "kod"}, {PTur::Tam, "adet"}, {PTur::Reel, "fiyat"}, {PTur::Bilgi, "bilgi"}},
                    adsizOkuyan};

// Picks which typed reader parametreAdlari calls (metin, tam, reel or bilgi), so one data row can
// pair a name with the wrong kind.
enum class Okuma { Metin, Tam, Reel, Bilgi };

} // namespace

// Needed so that QTest::addColumn<Okuma> and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(Okuma)

class TestSunucuIc : public QObject {
    Q_OBJECT

    static QString pdfMetni(const QByteArray &pdf)
    {
        // A null QString means the tool is absent, and callers turn that into QSKIP. Any other
        // result, including the error marker below, is non-null, so a failing conversion makes the
        // contains checks fail instead of skipping.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return QString();
        QProcess p;
        // The two "-" arguments make pdftotext read the PDF from stdin and write the text to
        // stdout. That is why the bytes are written and the write channel is closed before
        // waiting.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
        p.waitForStarted();
        p.write(pdf);
        p.closeWriteChannel();
        // Waits up to 20 s. A PDF the tool rejects gives a non-zero exit code and yields the
        // marker text.
        p.waitForFinished(20000);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QStringLiteral("<pdftotext hatası>");
    }

    // Reduces a query's whole result to one SHA-256 hex digest, so two databases can be compared
    // by a short value. Row order therefore matters, and the callers' queries use ORDER BY where
    // they need a fixed order.
    static QByteArray tabloOzeti(Vt &vt, const char *sql)
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        auto k = vt.hazirla(sql);
        while (k.adim())
            for (int i = 0; i < k.sutunSayisi(); ++i)
                h.addData(k.bosMu(i) ? QByteArray("\x01") : k.blob(i) + '\x00');
        return h.result().toHex();
    }

private slots:
    // Round trip from the server's table writer to the client's own decoder, covering every column
    // type, escapes, NULLs and binary data.
    void tabloIstemcininCozucusuyleOkunur()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("t.db")));
        // Row one needs escaping of a quote, a backslash, a newline and a tab, and it holds a blob
        // with a zero byte. Row two is mostly NULLs, to check what each type does with NULL.
        vt.calistir("CREATE TABLE t(a, b, c, d, e, f, g);"
                    "INSERT INTO t VALUES (1, 'Çağrı \"tırnak\" \\ ters\nsatır\t', 2.5, 46000.75, NULL, x'00FF10', 'uzun metin');"
                    "INSERT INTO t VALUES (-7, NULL, NULL, 46001, 1, NULL, NULL);");
        auto k = vt.hazirla("SELECT a, b, c, d, e, f, g FROM t ORDER BY rowid");
        // The 40 given to B is a declared size that must reach the client (checked below as
        // columns[1].def.size).
        Tablo t({{"A", Tur::Tam}, {"B", Tur::Metin, 40}, {"C", Tur::Reel}, {"D", Tur::Tarih}, {"E", Tur::Mantik},
                 {"F", Tur::Blob}, {"G", Tur::Memo}});
        // doldur steps the prepared statement to the end and returns the number of rows it took: 2
        // here.
        QCOMPARE(t.doldur(k), 2);
        const QByteArray json = t.json();
        TableData td;
        try {
            // The decoder throws ServerError on malformed input. The failure message then carries
            // both the error and the raw JSON.
            td = TabloJsonOku(std::string_view(json.constData(), size_t(json.size())));
        } catch (const ServerError &e) {
            QFAIL(qPrintable(e.message() + QStringLiteral(" / ") + QString::fromUtf8(json)));
        }
        QCOMPARE(td.rowCount, 2);
        QCOMPARE(td.columnCount(), 7);
        QCOMPARE(td.columns[1].def.size, 40);
        QVERIFY(td.columns[3].def.type == FieldType::Date);
        QCOMPARE(td.asInt64(0, 0), 1);
        QCOMPARE(td.asString(0, 1), QStringLiteral("Çağrı \"tırnak\" \\ ters\nsatır\t"));
        QCOMPARE(td.asFloat(0, 2), 2.5);
        // 46000.75 was stored, but a Tarih column sends only the day part.
        QCOMPARE(td.asFloat(0, 3), 46000.0);  // a date is a whole day
        QVERIFY(td.isNull(0, 4));
        QCOMPARE(td.value(0, 5).toByteArray(), QByteArray("\x00\xFF\x10", 3));
        QCOMPARE(td.asInt64(1, 0), -7);
        QVERIFY(!td.isNull(1, 1));  // texts are never null on the wire
        QCOMPARE(td.asString(1, 1), QString());
        QVERIFY(td.isNull(1, 2));
        QCOMPARE(td.asInt64(1, 4), 1);
    }

    // Non-finite doubles must still give valid JSON, and control characters must be escaped.
    void sayilarJsonaUygun()
    {
        QByteArray c;
        jsonReelYaz(c, std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(c, QByteArray("0"));
        c.clear();
        jsonReelYaz(c, std::numeric_limits<double>::infinity());
        QCOMPARE(c, QByteArray("0"));
        c.clear();
        jsonReelYaz(c, 0.1);
        QCOMPARE(c, QByteArray("0.1"));
        c.clear();
        jsonMetinYaz(c, QStringLiteral("a\x01" "b"));
        QCOMPARE(c, QByteArray("\"a\\u0001b\""));
        // A stream value (akis) is sent as base64: "ab" becomes "YWI=". Values appear in the
        // result array in the order they were added.
        QCOMPARE(Sonuc().tam(3).akis("ab").govde(), QByteArray("{\"result\":[3,\"YWI=\"]}"));
        QCOMPARE(Sonuc().govde(), QByteArray("{\"result\":[]}"));
        QCOMPARE(hataGovdesi(QStringLiteral("Hata \"x\"")), QByteArray("{\"error\":\"Hata \\\"x\\\"\"}"));
    }

    // AramaBicimi must fold Turkish letters to plain ASCII capitals. Both İ and ı become I, and ğ,
    // ş, ç and ö lose their marks.
    void yardimcilar_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("katlama") << QStringLiteral("şoför çığ İĞNE ılık") << QStringLiteral("SOFOR CIG IGNE ILIK");
        QTest::newRow("ascii") << QStringLiteral("fiat doblo") << QStringLiteral("FIAT DOBLO");
    }
    void yardimcilar()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(AramaBicimi(girdi), beklenen);
    }
    void paraVeIndirim()
    {
        // Money text uses dots as thousands separators and a comma as the decimal mark, rounded to
        // two places.
        QCOMPARE(ParaYazisi(1234567.891), QStringLiteral("1.234.567,89"));
        QCOMPARE(ParaYazisi(0), QStringLiteral("0,00"));
        QCOMPARE(ParaYazisi(-5.5), QStringLiteral("-5,50"));
        // 999.995 rounds up to 1000.00, and the carry must also create the new thousands group:
        // "1.000,00".
        QCOMPARE(ParaYazisi(999.995), QStringLiteral("1.000,00"));
        // Discounts are joined with '+', and zero steps are left out ("25+10", not "25+10+0+0").
        // All zeros give "0".
        QCOMPARE(IndirimYazisi(25, 10, 0, 0), QStringLiteral("25+10"));
        QCOMPARE(IndirimYazisi(0, 0, 0, 0), QStringLiteral("0"));
        // Unlike ParaYazisi, a fractional percent keeps a dot: 12.5.
        QCOMPARE(IndirimYazisi(12.5, 0, 2, 0), QStringLiteral("12.5+2"));
        // Discounts compound rather than add: 100 × 0.75 × 0.90 = 67.5, not 100 × 0.65.
        QCOMPARE(NetFiyat(100, 25, 10, 0, 0), 67.5);
        QCOMPARE(NetFiyat(547.8, 25, 10, 0, 0), 369.77);  // 369.765: half a cent rounds up
        // In binary, -1.005 is stored a hair closer to zero than -1.005. Yuvarla2 must still round
        // half away from zero to -1.01 rather than give -1.00.
        QCOMPARE(Yuvarla2(-1.005), -1.01);
        QCOMPARE(GundenTarih(GunSayisi(QDate(2026, 12, 1))), QDate(2026, 12, 1));
        // Day numbers count from 1899-12-30 as day 0, so 1899-12-31 is 1. GundenTarih must invert
        // GunSayisi exactly.
        QCOMPARE(GunSayisi(QDate(1899, 12, 31)), 1.0);
    }

    void pdfTurkceMetin()
    {
        PdfBelge pdf;
        // The first line mixes every Turkish letter, to check that the PDF's text can be extracted
        // back as the same Unicode.
        pdf.yazi(50, 780, 14, QStringLiteral("Çağrı Şişli İğdır Öğün Üzüm ışık"), true);
        // Parentheses and backslash delimit and escape PDF literal strings, so the writer must
        // escape them for the text to survive.
        pdf.yazi(50, 760, 10, QStringLiteral("Parantez (içi) ve \\ ters bölü"));
        pdf.yeniSayfa();
        pdf.yazi(50, 780, 10, QStringLiteral("İkinci sayfa"));
        const QByteArray b = pdf.bitir();
        QVERIFY(b.startsWith("%PDF-1.4"));
        // sayfaSayisi is read after bitir and counts the page opened by yeniSayfa.
        QCOMPARE(pdf.sayfaSayisi(), 2);
        const QString metin = pdfMetni(b);
        if (metin.isNull())
            QSKIP("pdftotext yok");
        QVERIFY2(metin.contains(QStringLiteral("Çağrı Şişli İğdır Öğün Üzüm ışık")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("Parantez (içi) ve \\ ters bölü")));
        QVERIFY(metin.contains(QStringLiteral("İkinci sayfa")));
    }

    // Seeds a demo database and checks that receipts and reports are built from its rows. The
    // texts are read back only when pdftotext is present.
    void belgelerVeridenYapilir()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("demo.db")));
        SemayiKur(vt);
        DemoVeriYukle(vt, TohumAyari{300});
        // The smallest positive sanalpos value is some movement paid by virtual POS. Its customer
        // code is then expected on the receipt.
        const int pos = int(vt.hazirla("SELECT MIN(sanalpos) FROM hareket WHERE sanalpos > 0").tekTam());
        QVERIFY(pos > 0);
        const QString carikod = vt.hazirla("SELECT c.carikod FROM hareket h JOIN cari c ON c.carino = h.carino WHERE h.sanalpos = ?")
                                    .bagla(1, pos).tekMetin();
        const QByteArray makbuz = SanalPosMakbuzu(vt, pos);
        QVERIFY(makbuz.startsWith("%PDF"));
        // 0 and a number with no movement both give an empty body rather than a PDF.
        QVERIFY(SanalPosMakbuzu(vt, 0).isEmpty());
        QVERIFY(SanalPosMakbuzu(vt, 424242).isEmpty());
        // Report 6 with a customer number gives that customer's summary. With customer 0 and user
        // name "." it gives the collective due-dates report, which serves here as the full list.
        const QByteArray ozet = RaporPdf(vt, 6, 1001, QStringLiteral("MEHMET YILMAZ"), GunSayisi(DemoGunu()), GunSayisi(DemoGunu()));
        const QByteArray toplu = RaporPdf(vt, 6, 0, QStringLiteral("."), GunSayisi(DemoGunu()), GunSayisi(DemoGunu()));
        const QByteArray tablo = RaporPdf(vt, 7, 1001, QStringLiteral("MEHMET YILMAZ"), 0, GunSayisi(DemoGunu()));
        // Asking for report kind 3 raises VtHatasi.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, RaporPdf(vt, 3, 1001, {}, 0, 0));
        const QString m = pdfMetni(makbuz);
        if (m.isNull())
            QSKIP("pdftotext yok");
        QVERIFY2(m.contains(QStringLiteral("Sanal POS Tahsilat Makbuzu")), qPrintable(m));
        QVERIFY(m.contains(carikod));
        QVERIFY(m.contains(QStringLiteral("Kredi Kartı")));
        QVERIFY(pdfMetni(ozet).contains(QStringLiteral("Cari Özeti")));
        QVERIFY(pdfMetni(ozet).contains(QStringLiteral("Devir Bakiyesi")));
        QVERIFY(pdfMetni(toplu).contains(QStringLiteral("Cari Toplu Alacak Vadeleri")));
        // a representative's user name selects that representative's customers only
        const QString kendi = pdfMetni(RaporPdf(vt, 6, 0, QStringLiteral("SATICI"), GunSayisi(DemoGunu()), GunSayisi(DemoGunu())));
        const QString ad = pdfMetni(RaporPdf(vt, 6, 0, QStringLiteral("MEHMET YILMAZ"), GunSayisi(DemoGunu()), GunSayisi(DemoGunu())));
        const QString tumu = pdfMetni(toplu);
        // representative 1 has the customers with odd numbers
        static const QRegularExpression kod(QStringLiteral("120\\.01\\.(\\d{4})"));
        int kendiSayisi = 0;
        for (auto it = kod.globalMatch(kendi); it.hasNext();) {
            QVERIFY(it.next().captured(1).toInt() % 2 == 1);
            ++kendiSayisi;
        }
        QVERIFY(kendiSayisi > 0);
        // The filtered report must be a strict subset of the full one, otherwise the odd-number
        // check proves nothing.
        QVERIFY(tumu.count(QStringLiteral("120.01.")) > kendiSayisi);
        QCOMPARE(ad.count(QStringLiteral("120.01.")), kendiSayisi);
        QVERIFY(pdfMetni(tablo).contains(QStringLiteral("Toplam Satış")));
    }

    void resimler()
    {
        QString tur;
        // The picture format depends on the stock number: 1017 gives BMP, other odd numbers PNG
        // and even numbers JPEG. tur receives the MIME type, and every picture is 320×240.
        for (int stokno : {1001, 1002, 1017}) {
            const QByteArray b = ParcaResmi(stokno, QStringLiteral("FIA-FR-001001"), QStringLiteral("FREN BALATASI"), tur);
            QImage img;
            QVERIFY(img.loadFromData(b));
            QCOMPARE(img.size(), QSize(320, 240));
            QCOMPARE(tur, stokno == 1017 ? QStringLiteral("image/bmp") : stokno % 2 ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
        }
        // Arguments as the checks read them: width 409, height 100 and 4 frames. The reader must
        // see an animated GIF of that size.
        const QByteArray gif = GifAfis(409, 100, 4, QStringLiteral("DORVANTO"));
        QBuffer buf;
        buf.setData(gif);
        QImageReader r(&buf, "gif");
        QVERIFY(r.canRead());
        QCOMPARE(r.imageCount(), 4);
        QVERIFY(r.supportsAnimation());
        QImage kare = r.read();
        QCOMPARE(kare.size(), QSize(409, 100));
        const QImage bmp = QImage::fromData(BmpAfis(600, 60, QStringLiteral("x")), "BMP");
        QCOMPARE(bmp.size(), QSize(600, 60));
        QCOMPARE(QImage::fromData(DuyuruResmi(1, QStringLiteral("a"), QStringLiteral("b")), "JPEG").size(), QSize(600, 400));
    }

    // Schema creation must be repeatable, must upgrade an older file and must refuse a file of a
    // newer version.
    void semaSurumu()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("s.db"));
        {
            Vt vt(yol);
            SemayiKur(vt);
            // A second run on a current file changes nothing and must not throw.
            SemayiKur(vt);  // again: nothing to do
            QCOMPARE(vt.hazirla("PRAGMA user_version").tekTam(), qint64(SemaSurumu));
            // a file of version 1 is brought up to date
            vt.calistir("DROP INDEX stok_barkod; PRAGMA user_version=1");
            SemayiKur(vt);
            QCOMPARE(vt.hazirla("PRAGMA user_version").tekTam(), qint64(SemaSurumu));
            QCOMPARE(vt.hazirla("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name='stok_barkod'").tekTam(), 1);
            // A version newer than SemaSurumu. The block then closes, so the file is reopened by a
            // fresh connection, which SemayiKur must reject.
            vt.calistir("PRAGMA user_version=99");
        }
        Vt vt(yol);
        QVERIFY_THROWS_EXCEPTION(VtHatasi, SemayiKur(vt));
    }

    // Two separate databases seeded with the same setting must hold byte-identical tables, so the
    // demo data does not depend on time or on a random source.
    void tohumHerMakinedeAyni()
    {
        QTemporaryDir d;
        QByteArray ozet[2];
        for (int i = 0; i < 2; ++i) {
            Vt vt(d.filePath(QStringLiteral("t%1.db").arg(i)));
            SemayiKur(vt);
            DemoVeriYukle(vt, TohumAyari{500});
            for (const char *sql : {"SELECT * FROM stok ORDER BY stokno", "SELECT * FROM cari ORDER BY carino",
                                    "SELECT * FROM sepet ORDER BY sirano", "SELECT * FROM siparis ORDER BY idno",
                                    "SELECT * FROM siparissatir ORDER BY sirano", "SELECT * FROM hareket ORDER BY idno",
                                    "SELECT * FROM faturasatir ORDER BY sirano", "SELECT sirano, tur, baslik, arama FROM duyuru",
                                    "SELECT * FROM kullanici ORDER BY sirano"})
                ozet[i] += tabloOzeti(vt, sql);
            // Seeding a database that already has data throws.
            QVERIFY_THROWS_EXCEPTION(VtHatasi, DemoVeriYukle(vt, TohumAyari{500}));  // only into an empty database
        }
        QCOMPARE(ozet[0], ozet[1]);
    }

    // A value read by its name comes from its ordinal; a name the method does not have,
    // or a kind other than the table's, is an error naming method and argument.
    void parametreAdlari_data()
    {
        // The beklenen column holds either the exact value text or a fragment that the error
        // message must contain, depending on hataMi.
        QTest::addColumn<Okuma>("okuma");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");  // the value read, or a part of the error
        QTest::addColumn<bool>("hataMi");
        QTest::newRow("metin") << Okuma::Metin << "kod" << "FREN ğüş" << false;
        QTest::newRow("tamsayı") << Okuma::Tam << "adet" << "7" << false;
        QTest::newRow("sayı") << Okuma::Reel << "fiyat" << "2.5" << false;
        QTest::newRow("kayıt") << Okuma::Bilgi << "bilgi" << "1001" << false;
        QTest::newRow("tabloda olmayan ad") << Okuma::Tam << "adetler" << "Deneme yönteminin \"adetler\" adında bir parametresi yok" << true;
        // Names match case-sensitively: "Adet" does not find "adet".
        QTest::newRow("harfleri farklı ad") << Okuma::Tam << "Adet" << "\"Adet\" adında bir parametresi yok" << true;
        // A name that exists but is read as another kind is also an error, and the message names
        // both the method and the parameter.
        QTest::newRow("tamsayı sayı diye") << Okuma::Reel << "adet" << "Deneme yönteminin \"adet\" parametresi" << true;
        QTest::newRow("sayı tamsayı diye") << Okuma::Tam << "fiyat" << "\"fiyat\" parametresi" << true;
        QTest::newRow("kayıt metin diye") << Okuma::Metin << "bilgi" << "\"bilgi\" parametresi" << true;
    }
    void parametreAdlari()
    {
        QFETCH(Okuma, okuma);
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QFETCH(bool, hataMi);
        const QJsonObject bilgi{{QStringLiteral("type"), QStringLiteral("baglantiu.TSonucBilgisi")},
                                {QStringLiteral("id"), 1},
                                {QStringLiteral("fields"), QJsonObject{{QStringLiteral("FCARINO"), 1001}}}};
        // Values are given by position in the same order as Deneme's table. The record's FCARINO
        // field of 1001 is what p.bilgi(...).CARINO() returns.
        const Parametreler p = ParametreleriOku(Deneme, {QStringLiteral("FREN ğüş"), 7, 2.5, bilgi});
        const QByteArray adUtf8 = ad.toUtf8();
        // a points into adUtf8's buffer, which stays alive for the whole try block.
        const char *a = adUtf8.constData();
        try {
            QString okunan;
            switch (okuma) {
            case Okuma::Metin: okunan = p.metin(a); break;
            case Okuma::Tam: okunan = QString::number(p.tam(a)); break;
            case Okuma::Reel: okunan = QString::number(p.reel(a)); break;
            case Okuma::Bilgi: okunan = QString::number(p.bilgi(a).CARINO()); break;
            }
            // Reaching this line with hataMi set means the read returned a value where an error
            // was expected. The value is then shown.
            QVERIFY2(!hataMi, qPrintable(okunan));
            QCOMPARE(okunan, beklenen);
        } catch (const CagriHatasi &e) {
            QVERIFY2(hataMi, qPrintable(e.mesaj()));
            // Name and kind errors are call errors with HTTP status 400.
            QCOMPARE(e.durum(), 400);
            QVERIFY2(e.mesaj().contains(beklenen), qPrintable(e.mesaj()));
        }
    }

    // A handler that asks for a name outside its table fails the call with 400 through
    // the same path the server takes, instead of answering or crashing.
    void isleyiciTablodaOlmayanAdiSorar()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("a.db")));
        Baglam b{vt};
        try {
            // The four values do match Deneme's table. The error can only come from the handler's
            // own lookup of "sepetsirano".
            YontemCagir(b, Deneme, {QStringLiteral("x"), 1, 1.0, QJsonValue()});
            QFAIL("the call answered");
        } catch (const CagriHatasi &e) {
            QCOMPARE(e.durum(), 400);
            QCOMPARE(e.mesaj(), QStringLiteral("Deneme yönteminin \"sepetsirano\" adında bir parametresi yok"));
        }
    }

    // Method names are unique and so are the parameter names of each method, so a name
    // always means one ordinal.
    void tablodaAdlarTekil()
    {
        QSet<QString> yontemler;
        for (const Yontem &y : Yontemler()) {
            // Method names are compared as Latin-1 strings. A duplicate fails with the method's
            // name, and a duplicate parameter fails with "method.parameter".
            QVERIFY2(!yontemler.contains(QLatin1String(y.ad)), y.ad);
            yontemler.insert(QLatin1String(y.ad));
            QSet<QString> adlar;
            for (const Girdi &g : y.girdiler) {
                QVERIFY2(!adlar.contains(QLatin1String(g.ad)), qPrintable(QStringLiteral("%1.%2").arg(y.ad, g.ad)));
                adlar.insert(QLatin1String(g.ad));
            }
        }
        // The exact count also catches a method dropped from or added to Yontemler().
        QCOMPARE(yontemler.size(), 50);  // the 48 methods the client calls, EchoString and ReverseString
    }

    // Numbers are written as the shortest text that reads back as the same double, as
    // std::to_chars writes it; prices and quantities take a shorter way to the same text.
    void reelSayilarToCharsIleAyni()
    {
        // Fixed edge cases: signed zero, powers of ten around the switch to exponent form, halves
        // that binary cannot hold (2.675, 1.005), extremes such as 1e300 and 1e-7, and sums with
        // rounding error (0.1 + 0.2).
        std::vector<double> degerler = {0.0, -0.0, 1, -1, 0.5, 0.05, 0.01, 0.1, 0.3, 12.3, 12.34, 99999.99, 100000, 99999.995,
                                        1e5, 1e6, 1234567.5, 1e-7, 0.125, 0.015, 369.77, -1.005, 20, 450.10, 1e300, -7.25e-5,
                                        46357.4166, 2.675, 1.0 / 3, 0.1 + 0.2};
        // A fixed seed, so every run checks the same 600 000 values.
        std::mt19937_64 r(7);
        for (int i = 0; i < 200000; ++i) {
            // two-decimal values as prices are, and arbitrary doubles
            degerler.push_back(double(std::int64_t(r() % 20000000) - 10000000) / 100.0);
            degerler.push_back(double(r() % 100000000) / 1000.0);
            // Random 64-bit patterns read as doubles reach subnormals and every exponent.
            // Non-finite ones are dropped, because jsonReelYaz writes those as "0" while to_chars
            // would not.
            std::uint64_t bit = r();
            double d;
            std::memcpy(&d, &bit, sizeof d);
            if (std::isfinite(d))
                degerler.push_back(d);
        }
        for (double v : degerler) {
            QByteArray c;
            jsonReelYaz(c, v);
            char beklenen[40];
            // to_chars with no format gives the shortest text that reads back as the same double.
            // 40 bytes is more than any such text needs.
            const auto son = std::to_chars(beklenen, beklenen + sizeof beklenen, v).ptr;
            QCOMPARE(c, QByteArray(beklenen, son - beklenen));
        }
    }

    // The text writer against QJsonDocument's reading: every byte value, long runs without
    // an escape and escapes at every position of an eight-byte block.
    void metinKacislari()
    {
        QList<QByteArray> metinler;
        QByteArray hepsi;
        // Bytes 1 to 127, every ASCII value except NUL, so each control character, the quote and
        // the backslash appear once.
        for (int b = 1; b < 128; ++b)
            hepsi.append(char(b));
        metinler << hepsi << QByteArray("Çağrı ŞİŞLİ öğün ığdır") << QByteArray(1000, 'x');
        // The total length is always 18. The special character moves from offset 0 to offset 16,
        // landing at each position within an eight-byte block and on both sides of a block
        // boundary.
        for (int i = 0; i < 17; ++i)
            for (const char k : {'"', '\\', '\n', '\x01', '\x1f'})
                metinler << QByteArray(i, 'a') + k + QByteArray(17 - i, 'b');
        for (const QByteArray &m : metinler) {
            // The string is wrapped in an array because QJsonDocument reads only an object or an
            // array at the top level.
            QByteArray c("[");
            // This overload takes a pointer and a byte count, so the UTF-8 bytes are written as
            // given.
            jsonMetinYaz(c, m.constData(), m.size());
            c.append(']');
            QJsonParseError e{};
            const QJsonDocument d = QJsonDocument::fromJson(c, &e);
            QVERIFY2(e.error == QJsonParseError::NoError, c.constData());
            QCOMPARE(d.array().at(0).toString(), QString::fromUtf8(m));
        }
    }

    // The statements of a connection are prepared once and reused with nothing left
    // from the last use; the same text twice at a time still works.
    void komutOnbellegi()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("o.db")));
        vt.calistir("CREATE TABLE t(a); INSERT INTO t VALUES (1), (2), (3);");
        const char *sql = "SELECT COUNT(*), ?1 FROM t WHERE a >= ?2";
        // The number of cached statements before the first use of sql. It must grow by exactly one
        // by the end.
        const int once = vt.onbellektekiKomutlar();
        {
            auto k = vt.hazirla(sql);
            // ?1 = "x" and ?2 = 2. Rows with a >= 2 number two.
            k.bagla(1, QStringLiteral("x")).bagla(2, 2);
            QVERIFY(k.adim());
            QCOMPARE(k.tam(0), 2);
            // the same text while the first is still in use
            auto k2 = vt.hazirla(sql);
            k2.bagla(2, 3);
            QVERIFY(k2.adim());
            QCOMPARE(k2.tam(0), 1);
            QVERIFY(k2.bosMu(1));
        }
        auto k = vt.hazirla(sql);
        QVERIFY(k.adim());
        // The cached statement comes back with its bindings cleared. ?2 is NULL, and since a >=
        // NULL is NULL for every row, COUNT(*) is 0.
        QVERIFY(k.bosMu(1));  // no binding left from the last use
        QCOMPARE(k.tam(0), 0);  // a >= NULL
        QCOMPARE(vt.onbellektekiKomutlar(), once + 1);
    }

    // The stock search gives the rows of the plain substring test over the folded search
    // text, whether the trigram index names the candidates (words of three letters or
    // more) or not; the index follows inserts, changes and deletes of parts.
    void aramaDiziniDuzTaramaIleAyni()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("a.db")));
        SemayiKur(vt);
        DemoVeriYukle(vt, TohumAyari{600});
        const Yontem *y = YontemBul(QStringLiteral("StokAraGetir"));
        QVERIFY(y);
        Baglam b{vt};
        // Calls StokAraGetir with only a search text and no record. It then cuts the table out of
        // the body: 11 bytes for {"result":[ at the start and 2 for ]} at the end (hence size -
        // 13). It returns the stock numbers in the server's order.
        auto ara = [&](const QString &kod) {
            const QByteArray govde = YontemCagir(b, *y, {kod, QJsonValue()});
            const TableData t = TabloJsonOku(std::string_view(govde.constData() + 11, size_t(govde.size() - 13)));
            QList<qint64> nolar;
            const int no = t.indexOf(QStringLiteral("STOK_STOKNO"));
            for (int r = 0; r < t.rowCount; ++r)
                nolar << t.asInt64(r, no);
            return nolar;
        };
        // The reference result is a plain scan of stok in the order barkod, stokno. It keeps rows
        // whose folded search text contains every one of the first eight folded words, matching
        // the server's limit of eight.
        auto duz = [&](const QString &kod) {
            const QStringList kelimeler = AramaBicimi(kod).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            QList<qint64> nolar;
            auto k = vt.hazirla("SELECT stokno, aranan FROM stok ORDER BY barkod, stokno");
            while (k.adim()) {
                const QString aranan = k.metin(1);
                if (std::all_of(kelimeler.begin(), kelimeler.begin() + std::min<qsizetype>(8, kelimeler.size()),
                                [&](const QString &w) { return aranan.contains(w); }))
                    nolar << k.tam(0);
            }
            return nolar;
        };
        // Short words (F, FR, OR, E A), words that look like search-syntax operators (quotes, OR,
        // NOT, *), a query of ten words past the eight-word limit, a word that is absent, and the
        // empty text. Each must give exactly the scan's rows.
        const QStringList aramalar = {QStringLiteral("FREN"), QStringLiteral("fren balatası"), QStringLiteral("SÜSPANSİYON"),
                                      QStringLiteral("F"), QStringLiteral("FR"), QStringLiteral("FR-0"),
                                      QStringLiteral("FIA-FR-001001"), QStringLiteral("ZZZYOK"), QStringLiteral("\""),
                                      QStringLiteral("\"FREN\" BAL"), QStringLiteral("OR"), QStringLiteral("NOT FREN"),
                                      QStringLiteral("FRE*"), QStringLiteral("MOTOR TAKOZU FIAT"), QStringLiteral("E A"),
                                      QStringLiteral("a b c d e f g h i j"), QStringLiteral("N F"), QStringLiteral("1001"),
                                      QStringLiteral("LEMFÖRDER"), QStringLiteral("ÜRÜN"), QString()};
        for (const QString &a : aramalar)
            QVERIFY2(ara(a) == duz(a), qPrintable(a));

        // a new part is found, a changed search text follows, a deleted part is gone
        vt.calistir("INSERT INTO stok(stokno, barkod, adi, fiyat, aranan) VALUES (99001, 'YENI-01', 'KARBÜRATÖR', 10,"
                    " 'YENI-01 KARBURATOR')");
        // The search text is folded, so "karbüratör" finds the stored "KARBURATOR". This works
        // only if the index picked up the new row on insert.
        QCOMPARE(ara(QStringLiteral("karbüratör")), QList<qint64>{99001});
        vt.calistir("UPDATE stok SET aranan = 'YENI-01 ENJEKTOR' WHERE stokno = 99001");
        // After the update the old word must no longer match, so the index entry was replaced and
        // not just added to.
        QCOMPARE(ara(QStringLiteral("KARBURATOR")), QList<qint64>{});
        QCOMPARE(ara(QStringLiteral("ENJEKTOR")), QList<qint64>{99001});
        vt.calistir("DELETE FROM stok WHERE stokno = 99001");
        QCOMPARE(ara(QStringLiteral("ENJEKTOR")), QList<qint64>{});
        QCOMPARE(ara(QStringLiteral("FREN BALATASI")), duz(QStringLiteral("FREN BALATASI")));
    }

    // The stock list's discount text, its price with tax and its part-number text are
    // written by the server itself, and come out as SQL gives them: a campaign's percent
    // rounded half away from zero, a list price of 0 as an empty text, saturation at the
    // 64-bit limits, the customer's discounts for the other rows; the price with tax
    // rounded to two decimals as SQLite's ROUND does it (halves, negative zero, large
    // values); the part number as its decimal text.
    void stokHucreleriSqlIleAyni()
    {
        // Fills stok with hand-picked and random rows, then compares three cells of StokAraGetir's
        // table with the same cells computed by SQL.
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("h.db")));
        SemayiKur(vt);
        // Customer 7's four discounts 10, 2.5, 0 and 5. With the zero left out they give the text
        // "10+2.5+5", which is expected for rows without a campaign price.
        vt.calistir("INSERT INTO cari(carino, carikod, cariadi, ind1, ind2, ind3, ind4) VALUES (7, 'C7', 'Cari', 10, 2.5, 0, 5)");
        struct Satir {
            double fiyat, kamp;
            qint64 barkodno;
            int kdv = 20;
        };
        // Examples, with the percent as (1 - kamp / fiyat) × 100. {100, 85} gives 15, so "%15".
        // {100, 87.5} gives 12.5, rounded away from zero to "%13". {200, 225} gives -12.5, so
        // "%-13". {-10, 5} gives 150. {0, 5} divides by zero, which SQLite makes NULL, so the text
        // is empty. {1e-300, 1} and {1e-20, 1e300} fall far outside 64 bits and saturate. {-0.01,
        // 0, 14, -60} gives a tax-included price that rounds to negative zero.
        std::vector<Satir> satirlar = {
            {100, 85, 0},          {100, 87.5, -5},       {200, 225, 9223372036854775807LL},
            {0, 5, -9223372036854775807LL - 1},           {-10, 5, 1234567890123LL},
            {1e-300, 1, 42},       {3, 1, 1},             {100, 0, 2},
            {7, 3.5, 3},           {0.3, 0.1, 4},         {1, 0.995, 5},
            {1, 0.005, 6},         {100, -5, 7},          {1e-20, 1e300, 8}, {-1e-300, 1, 12},
            {50, 49.75, 9},        {8, 9, 10},            {0.07, 0.035, 11},
            {1.25, 0, 13, 0},      {-0.01, 0, 14, -60},    {0.005, 0, 15, 0},
            {4503599627370497.0, 0, 16, 0},               {1e300, 0, 17, 1},
            {2.675, 0, 18, 0},     {1.005, 0, 19, 0},     {1234567.125, 0, 20, 18},
        };
        std::mt19937_64 rnd(16);
        std::uniform_int_distribution<int> kurus(1, 5000000);
        for (int i = 0; i < 4000; ++i) {
            // A list price of 0.01 to 50000.00 in whole cents.
            const double f = kurus(rnd) / 100.0;
            // near every half percent too
            const double k = i % 2 ? kurus(rnd) / 100.0 : f * (1 - (std::uniform_int_distribution<int>(0, 200)(rnd) + 0.5) / 100.0);
            // Every third row (i divisible by 3) has no campaign price. barkodno is a non-negative
            // 63-bit number, and the tax rate is 0 to 25.
            satirlar.push_back({f, i % 3 ? k : 0, qint64(rnd() >> 1), int(rnd() % 26)});
        }
        {
            auto ekle = vt.hazirla("INSERT INTO stok(stokno, barkod, adi, fiyat, kampfiyat, barkodno, kdv, aranan)"
                                   " VALUES (?, ?, 'P', ?, ?, ?, ?, 'P')");
            for (size_t i = 0; i < satirlar.size(); ++i) {
                // Zero-padded barcodes sort in insertion order. The reference query orders by
                // barkod, so its r-th row belongs to the r-th row of the answer.
                ekle.bagla(1, qint64(i + 1)).bagla(2, QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')));
                ekle.bagla(3, satirlar[i].fiyat).bagla(4, satirlar[i].kamp).bagla(5, satirlar[i].barkodno);
                ekle.bagla(6, satirlar[i].kdv);
                ekle.calistir();
                // Resetting after each run lets the one prepared insert be stepped again with new
                // bindings.
                ekle.sifirla();
            }
        }
        const Yontem *y = YontemBul(QStringLiteral("StokAraGetir"));
        QVERIFY(y);
        Baglam b{vt};
        const QJsonValue bilgi =
            QJsonDocument::fromJson(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":7,"FMusteriTipi":3}})")
                .object();
        // An empty search text returns every part. The row count must equal the number of rows
        // inserted.
        const QByteArray govde = YontemCagir(b, *y, {QString(), bilgi});
        const TableData t = TabloJsonOku(std::string_view(govde.constData() + 11, size_t(govde.size() - 13)));
        QCOMPARE(t.rowCount, int(satirlar.size()));
        // The reference cells are the campaign percent or the customer's discount text, the
        // barcode number as text, and the tax-included net price rounded by SQLite's ROUND with
        // stoknet given customer 7's discounts.
        auto sql = vt.hazirla("SELECT CASE WHEN kampfiyat > 0 THEN '%' || CAST(ROUND((1 - kampfiyat / fiyat) * 100) AS INTEGER)"
                              " ELSE ?1 END, CAST(barkodno AS TEXT),"
                              " ROUND(stoknet(fiyat, kampfiyat, 10, 2.5, 0, 5) * (1 + kdv / 100.0), 2) FROM stok ORDER BY barkod");
        sql.bagla(1, QStringLiteral("10+2.5+5"));
        const int yazi = t.indexOf(QStringLiteral("INDIRIMYAZI")), no = t.indexOf(QStringLiteral("BARKOD_BARKODNO"));
        const int kdvli = t.indexOf(QStringLiteral("KDVDAHIL"));
        int negatifSifir = 0;
        QSet<QString> gorulen;
        for (int r = 0; r < t.rowCount; ++r) {
            QVERIFY(sql.adim());
            // A NULL percent, from a list price of 0, is expected as an empty text.
            const QString beklenen = sql.bosMu(0) ? QString() : sql.metin(0);
            QCOMPARE(t.asString(r, yazi), beklenen);
            QCOMPARE(t.asString(r, no), sql.metin(1));
            // the same double (an infinity goes on the wire as 0; the sign of a zero is
            // checked in the text below, the table reads "-0" as 0)
            const double sqlDegeri = std::isfinite(sql.reel(2)) ? sql.reel(2) : 0.0;
            const double cevapDegeri = t.asFloat(r, kdvli);
            QVERIFY2(sqlDegeri == cevapDegeri,
                     qPrintable(QStringLiteral("%1: %2 / %3").arg(r).arg(cevapDegeri, 0, 'g', 17).arg(sqlDegeri, 0, 'g', 17)));
            // Counts the rows whose SQL value is negative zero. The body must write exactly that
            // many as "-0".
            negatifSifir += sqlDegeri == 0 && std::signbit(sqlDegeri);
            gorulen << beklenen;
        }
        // the table reached the cases it is made of
        for (const char *e : {"%15", "%13", "%-13", "", "%150", "%9223372036854775807", "%-9223372036854775808", "10+2.5+5"})
            QVERIFY2(gorulen.contains(QString::fromUtf8(e)), e);
        QVERIFY(negatifSifir > 0);
        // a negative zero is written as one, followed by the row's discounts IND1..IND4
        QCOMPARE(int(govde.count(",-0,10,2.5,0,5]")), negatifSifir);
    }

    // A database of schema 2 gets the search index over the parts it already has.
    void aramaDiziniEskiVeritabaninaKurulur()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("e.db")));
        SemayiKur(vt);
        DemoVeriYukle(vt, TohumAyari{200});
        // Removing the full-text table, its three triggers and the list index, then setting
        // user_version to 2, imitates a file from schema 2. The parts are still in stok.
        vt.calistir("DROP TABLE stok_ara; DROP TRIGGER IF EXISTS stok_ara_ekle; DROP TRIGGER IF EXISTS stok_ara_sil;"
                    " DROP TRIGGER IF EXISTS stok_ara_degis; DROP INDEX stok_liste; PRAGMA user_version=2");
        SemayiKur(vt);
        QCOMPARE(vt.hazirla("PRAGMA user_version").tekTam(), qint64(SemaSurumu));
        const qint64 bulunan =
            vt.hazirla("SELECT COUNT(*) FROM stok_ara WHERE stok_ara MATCH '\"FREN\"'").tekTam();
        QCOMPARE(bulunan, vt.hazirla("SELECT COUNT(*) FROM stok WHERE instr(aranan, 'FREN') > 0").tekTam());
        QVERIFY(bulunan > 0);
        // and parts added later are indexed too
        vt.calistir("INSERT INTO stok(stokno, barkod, adi, fiyat, aranan) VALUES (99002, 'X', 'Y', 1, 'QQQWWW')");
        // The recreated triggers must index rows inserted after the upgrade.
        QCOMPARE(vt.hazirla("SELECT COUNT(*) FROM stok_ara WHERE stok_ara MATCH '\"QQQWWW\"'").tekTam(), 1);
    }

    // The worker pool grows while every worker is busy, up to its limit, runs what is
    // queued beyond it in order, and ends the extra workers when they stay idle.
    void isHavuzu()
    {
        // As the checks read it, the pool has 2 workers at the start and at most 6, and a worker
        // above 2 ends after 300 ms idle.
        IsHavuzu h(2, 6, std::chrono::milliseconds(300));
        QCOMPARE(h.isciSayisi(), 2);
        std::mutex m;
        std::condition_variable cv;
        bool birak = false;
        std::atomic<int> basladi{0}, bitti{0};
        // Every job blocks on cv until birak is set. Six jobs start and two stay queued, so the
        // pool cannot finish anything before reaching its limit.
        for (int i = 0; i < 8; ++i)
            h.enqueue([&] {
                ++basladi;
                std::unique_lock<std::mutex> l(m);
                cv.wait(l, [&] { return birak; });
                ++bitti;
            });
        // Exactly six jobs start, and the worker count is then 6, not 8.
        QTRY_COMPARE(basladi.load(), 6);
        QCOMPARE(h.isciSayisi(), 6);
        {
            std::lock_guard<std::mutex> l(m);
            birak = true;
        }
        cv.notify_all();
        // The two queued jobs run once workers are freed, so all eight finish.
        QTRY_COMPARE(bitti.load(), 8);
        // Waits up to 5 s for the idle extra workers to end, back to the minimum of 2.
        QTRY_COMPARE_WITH_TIMEOUT(h.isciSayisi(), 2, 5000);
        // a job after the workers went back to two still runs
        std::atomic<bool> calisti{false};
        h.enqueue([&] { calisti = true; });
        QTRY_VERIFY(calisti.load());
        h.shutdown();
        // After shutdown, ekle refuses new work by returning false.
        QVERIFY(!h.ekle([] {}));
    }

    void kayitKurallari()
    {
        QTemporaryDir d;
        Vt vt(d.filePath(QStringLiteral("k.db")));
        SemayiKur(vt);
        DemoVeriYukle(vt, TohumAyari{100});
        // Registers machine "M1" and returns a row number above 0. With 0 as the fifth value, the
        // stored carino comes out above 1060.
        const int a = MakineyiKaydet(vt, {QStringLiteral("M1"), QStringLiteral("ALİ"), QStringLiteral("şifre"), 3, 0, 4});
        QVERIFY(a > 0);
        // names and passwords are stored as given
        auto k = vt.hazirla("SELECT adi, sifre, carino FROM kullanici WHERE sirano = ?");
        k.bagla(1, a);
        QVERIFY(k.adim());
        QCOMPARE(k.metin(0), QStringLiteral("ALİ"));
        QCOMPARE(k.metin(1), QStringLiteral("şifre"));
        QVERIFY(k.tam(2) > 1060);
        // Registering "M1" again with other values returns the same row, so the machine name
        // identifies the registration.
        QCOMPARE(MakineyiKaydet(vt, {QStringLiteral("M1"), QStringLiteral("VELİ"), QStringLiteral("x"), 2, 1005, 4}), a);
        // Each call below changes one value of a valid registration, and each must throw VtHatasi:
        // a blank machine name, an empty user name, 0 as the fourth value, and 5 as the fifth
        // value.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, MakineyiKaydet(vt, {QStringLiteral("  "), QStringLiteral("A"), QStringLiteral("B"), 3, 0, 4}));
        QVERIFY_THROWS_EXCEPTION(VtHatasi, MakineyiKaydet(vt, {QStringLiteral("M2"), QString(), QStringLiteral("B"), 3, 0, 4}));
        QVERIFY_THROWS_EXCEPTION(VtHatasi, MakineyiKaydet(vt, {QStringLiteral("M2"), QStringLiteral("A"), QStringLiteral("B"), 0, 0, 4}));
        QVERIFY_THROWS_EXCEPTION(VtHatasi, MakineyiKaydet(vt, {QStringLiteral("M2"), QStringLiteral("A"), QStringLiteral("B"), 3, 5, 4}));
    }
};

// QTEST_MAIN supplies main(), which creates the application object that QImage and the image
// plugins need and runs every private slot in turn.
QTEST_MAIN(TestSunucuIc)
#include "test_sunucu_ic.moc"
