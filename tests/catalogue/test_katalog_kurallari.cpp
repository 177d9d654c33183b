// The catalogue's rules without a display: search folding, the price block, the
// dialog's price presentation per source, rounding and totals, the content-type rule,
// HexCoz, the banner decisions and the stock grid's layout arithmetic.
#include "catalogue/aramakatlama.h"
#include "catalogue/fiyatsunumu.h"
#include "catalogue/resimkurallari.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokkolonlari.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtTest>

using namespace dorvanto;

namespace {

// A one-row stock-type table with the given values (name → value); floats as Float,
// ints as Int, texts as String.
TableData satirTablosu(const QVariantMap &degerler)
{
    // Builds the table with columns in the map's iteration order; QVariantMap is sorted by key, so
    // column indices follow alphabetical key order and not the order written in the initializer
    // list.
    TableData t;
    for (auto it = degerler.begin(); it != degerler.end(); ++it) {
        // Doubles become Float and ints become Int. Every other type, including a string, a bool
        // or an invalid variant, stays String.
        FieldType tur = FieldType::String;
        if (it.value().typeId() == QMetaType::Double)
            tur = FieldType::Float;
        else if (it.value().typeId() == QMetaType::Int)
            tur = FieldType::Int;
        t.addColumn(FieldDef(it.key(), tur));
    }
    // appendRow returns the new row's index. The table has exactly one row, so callers read row 0.
    const int r = t.appendRow();
    int c = 0;
    // Walks the map again in the same key order as the first loop, so c is always the index of the
    // column that was added for this key. Invalid values are skipped and leave their cell unset.
    for (auto it = degerler.begin(); it != degerler.end(); ++it, ++c)
        if (it.value().isValid())
            t.set(r, c, it.value());
    return t;
}

// Encodes a red image of the given size into bytes in the named format through an in-memory
// QBuffer. The writer's result is not checked, and the bytes are returned as written.
QByteArray resimBaytlari(const char *bicim, QSize boy = QSize(4, 3))
{
    QImage img(boy, QImage::Format_RGB32);
    // Fills the pixels so the encoder writes a defined image and not uninitialised memory.
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    // The buffer must be open for writing before QImageWriter can write into the byte array behind
    // it.
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, bicim);
    w.write(img);
    return b;
}

} // namespace

// Each slot named X_data adds rows with QTest::newRow, and the slot named X runs once per row,
// reading the row's values with QFETCH in the declared column types.
class TestKatalogKurallari : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot. It fixes the default locale to en_US so that any code
    // which falls back to the default QLocale formats and parses the same way on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- search folding ----
    void katlama_data()
    {
        // Both Turkish i forms fold to plain I: dotless ı and dotted İ give 'I'. The cedilla and
        // breve letters lose their marks, and everything is upper-cased.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kutu");
        QTest::newRow("s g dotless i dotted I") << QString::fromUtf8("şğıİ") << "SGII";
        QTest::newRow("all lower") << QString::fromUtf8("ğüşöçı") << "GUSOCI";
        QTest::newRow("all upper") << QString::fromUtf8("ĞÜŞİÖÇ") << "GUSIOC";
        // Letters outside the Turkish set are upper-cased, while digits, the hyphen and spaces
        // come through as they are.
        QTest::newRow("plain latin upper-cased") << "abc-12 xi" << "ABC-12 XI";
        QTest::newRow("empty") << "" << "";
        // Leading and trailing blanks are kept, because folding does not trim.
        QTest::newRow("blanks kept") << "  ab " << "  AB ";
    }
    void katlama()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, kutu);
        // Compares exact strings, so even a changed space or case fails the row.
        QCOMPARE(AramaMetniKatla(yazilan), kutu);
    }
    void tekKarakter()
    {
        // Unlike the whole-text fold, the single-character fold does not upper-case: ğ gives
        // lower-case 'g' and 'x' stays 'x'. Only the two i forms come out as upper-case 'I'.
        QCOMPARE(AramaKarakteriKatla(QChar(0x0131)), QChar('I'));
        QCOMPARE(AramaKarakteriKatla(QChar(0x0130)), QChar('I'));
        QCOMPARE(AramaKarakteriKatla(QChar(0x011F)), QChar('g'));
        QCOMPARE(AramaKarakteriKatla(QChar('x')), QChar('x'));
        // A letter with a mark outside the Turkish set, such as é, is returned unchanged.
        QCOMPARE(AramaKarakteriKatla(QChar(0x00E9)), QChar(0x00E9));  // é passes
    }

    // ---- price block ----
    void fiyatBloku_data()
    {
        // Each row gives a locale name, a campaign price and the exact expected block. Every line,
        // the last one included, ends in CRLF, and amounts are shown with two decimals and group
        // separators.
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<double>("kamp");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no campaign: three lines") << "en_US" << 0.0
            << QString::fromUtf8("Liste Fiyatı: 1,234.50\r\nNetFiyat: 1,000.00\r\nKDV li Fiyat: 1,180.00\r\n");
        QTest::newRow("campaign 12.5: four lines") << "en_US" << 12.5
            << QString::fromUtf8("Liste Fiyatı: 1,234.50\r\nKampanyalı Fiyat: 12.50\r\nNetFiyat: 1,000.00\r\n"
                                 "KDV li Fiyat: 1,180.00\r\n");
        // With tr_TR the separators swap: 1234.5 becomes 1.234,50 and 12.5 becomes 12,50.
        QTest::newRow("turkish separators") << "tr_TR" << 12.5
            << QString::fromUtf8("Liste Fiyatı: 1.234,50\r\nKampanyalı Fiyat: 12,50\r\nNetFiyat: 1.000,00\r\n"
                                 "KDV li Fiyat: 1.180,00\r\n");
        // The campaign line appears only for 12.5. Both 0 and −3 leave it out, giving three lines.
        QTest::newRow("negative campaign is none") << "en_US" << -3.0
            << QString::fromUtf8("Liste Fiyatı: 1,234.50\r\nNetFiyat: 1,000.00\r\nKDV li Fiyat: 1,180.00\r\n");
    }
    void fiyatBloku()
    {
        QFETCH(QString, yerel);
        QFETCH(double, kamp);
        QFETCH(QString, metin);
        // Passes list price 1234.5, the row's campaign price, net 1000 and tax-inclusive 1180,
        // with an explicit locale, so the default locale set in initTestCase plays no part.
        QCOMPARE(FiyatBilgisiMetni(1234.5, kamp, 1000.0, 1180.0, QLocale(yerel)), metin);
    }
    void fiyatBlokuTablodan()
    {
        // The table overload reads the row's LISTEFIYAT1, KAMPFIYAT, NETFIYAT and KDVDAHIL fields.
        // Here KAMPFIYAT holds a default-constructed Double variant, and no campaign line comes
        // out.
        ResultTable t;
        t.loadFromPacket(satirTablosu({{"LISTEFIYAT1", 10.0}, {"KAMPFIYAT", QVariant(QMetaType(QMetaType::Double))},
                                       {"NETFIYAT", 8.0}, {"KDVDAHIL", 9.44}}));
        // A null campaign price is no campaign; a missing table row gives label-only lines.
        QCOMPARE(FiyatBilgisiMetni(t, 0, QLocale("en_US")),
                 QString::fromUtf8("Liste Fiyatı: 10.00\r\nNetFiyat: 8.00\r\nKDV li Fiyat: 9.44\r\n"));
        // Row 5 does not exist in this one-row table. The three labels are still written with
        // empty values and no campaign line, so a bad row index yields blanks and no error.
        QCOMPARE(FiyatBilgisiMetni(t, 5, QLocale("en_US")),
                 QString::fromUtf8("Liste Fiyatı: \r\nNetFiyat: \r\nKDV li Fiyat: \r\n"));
    }
    void satirRenkleri()
    {
        // Without the flag, rows alternate between two shades by parity: rows 0 and 2 share one
        // colour and row 1 has the other. With the flag set, rows 0 and 7 both get a third colour
        // whatever their parity.
        QCOMPARE(FiyatHucreRengi(0, false), QColor("#FCF6FE"));
        QCOMPARE(FiyatHucreRengi(1, false), QColor("#F4F9FF"));
        QCOMPARE(FiyatHucreRengi(2, false), QColor("#FCF6FE"));
        QCOMPARE(FiyatHucreRengi(0, true), QColor("#D2F0F9"));
        QCOMPARE(FiyatHucreRengi(7, true), QColor("#D2F0F9"));
    }

    // ---- rounding and totals ----
    void kdvDahil_data()
    {
        // Columns are the net price, the tax percent and the expected price including tax, rounded
        // to two places: 33.33 × 1.18 = 39.3294 gives 39.33, and 10 at 8 percent gives 10.8.
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("100 at 18") << 100.0 << 18.0 << 118.0;
        QTest::newRow("33.33 at 18") << 33.33 << 18.0 << 39.33;
        // Even at zero tax the net is rounded to two places: 12.345 comes back as 12.35.
        QTest::newRow("zero tax") << 12.345 << 0.0 << 12.35;
        QTest::newRow("8 percent") << 10.0 << 8.0 << 10.8;
    }
    void kdvDahil()
    {
        QFETCH(double, net);
        QFETCH(double, kdv);
        QFETCH(double, sonuc);
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so tiny binary differences do not fail a
        // row, but a one-cent difference does.
        QCOMPARE(KdvDahilFiyat(net, kdv), sonuc);
    }
    void toplam_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("taban");
        QTest::addColumn<double>("toplam");
        // The line total is quantity × base rounded to two places: 4 × 118 = 472 and 3 × 39.33 =
        // 117.99.
        QTest::newRow("4 x 118") << 4.0 << 118.0 << 472.0;
        QTest::newRow("3 x 39.33") << 3.0 << 39.33 << 117.99;
        // The rounding works on the stored binary value. 1.005 is held just below the half, so it
        // rounds down to 1.00, while 2.345 is held just above and rounds up to 2.35.
        QTest::newRow("below the half") << 1.0 << 1.005 << 1.0;  // 1.005 stored below the half
        QTest::newRow("above the half") << 1.0 << 2.345 << 2.35; // 2.345 stored above the half
    }
    void toplam()
    {
        QFETCH(double, miktar);
        QFETCH(double, taban);
        QFETCH(double, toplam);
        QCOMPARE(SatirToplami(miktar, taban), toplam);
    }
    // Parses a quantity with the given locale. In tr_TR the dot is the group separator, so
    // "12.000" reads as 12000. Empty, all-blank or non-numeric text fails.
    void miktarOku_data()
    {
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("miktar");
        QTest::newRow("plain") << "en_US" << "4" << true << 4.0;
        QTest::newRow("grouped tr") << "tr_TR" << "12.000" << true << 12000.0;
        QTest::newRow("empty") << "en_US" << "" << false << 0.0;
        QTest::newRow("blank") << "en_US" << "  " << false << 0.0;
        QTest::newRow("letters") << "en_US" << "abc" << false << 0.0;
    }
    void miktarOku()
    {
        QFETCH(QString, yerel);
        QFETCH(QString, metin);
        QFETCH(bool, ok);
        QFETCH(double, miktar);
        double m = 0;
        QCOMPARE(MiktarOku(metin, m, QLocale(yerel)), ok);
        // The output value is checked only on success; after a failed parse its content is not
        // tested.
        if (ok)
            QCOMPARE(m, miktar);
    }

    // ---- dialog price presentation per source ----
    void sunum_data()
    {
        // Each row gives the source, the K campaign flag, the user type, and the expected unit
        // price, tax-inclusive price, total base, discount label, price label and whether the unit
        // price may be edited.
        QTest::addColumn<int>("kaynak");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("birim");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<double>("taban");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("fiyatEtiketi");
        QTest::addColumn<bool>("duzenlenir");
        // Matches the INDIRIMYAZI value put into the table in sunum, so every expected discount
        // label ends in this text.
        const QString yazi = "10+5";
        // Row: FIYAT 50, NETFIYAT 33.33, KDV 18, KDVDAHIL 39.34 (server's, one digit off)
        QTest::newRow("stock K0 type 3") << int(Kaynak::StokListesi) << 0 << 3 << 50.0 << 39.34 << 39.34
                                         << QString::fromUtf8("İndirim: %") + yazi << "Fiyat:" << false;
        // In the stock list with K 0, user type 1 may edit the unit price but type 3 may not. The
        // labels stay "İndirim: %" and "Fiyat:".
        QTest::newRow("stock K0 type 1 editable") << int(Kaynak::StokListesi) << 0 << 1 << 50.0 << 39.34 << 39.34
                                                  << QString::fromUtf8("İndirim: %") + yazi << "Fiyat:" << true;
        // With K 1 the labels switch to the campaign forms, and in this row type 2 may edit.
        QTest::newRow("stock K1 type 2") << int(Kaynak::StokListesi) << 1 << 2 << 50.0 << 39.34 << 39.34
                                         << QString::fromUtf8("Kampanyalı ") + yazi
                                         << QString::fromUtf8("Kampanyalı Fiyat:") << true;
        QTest::newRow("stock K negative is none") << int(Kaynak::StokListesi) << -1 << 3 << 50.0 << 39.34 << 39.34
                                                  << QString::fromUtf8("İndirim: %") + yazi << "Fiyat:" << false;
        // For new stocks the tax-inclusive price is computed from NETFIYAT and KDV: 33.33 × 1.18 =
        // 39.3294 gives 39.33, one cent below the row's 39.34. The total base still uses 39.34.
        // The discount label has two spaces and a spaced "%".
        QTest::newRow("new K0: client's tax-inclusive") << int(Kaynak::YeniStoklar) << 0 << 3 << 50.0 << 39.33
                                                        << 39.34 << QString::fromUtf8("İndirim:  % ") + yazi
                                                        << "Fiyat:" << false;
        QTest::newRow("new K0 type 2 editable") << int(Kaynak::YeniStoklar) << 0 << 2 << 50.0 << 39.33 << 39.34
                                                << QString::fromUtf8("İndirim:  % ") + yazi << "Fiyat:" << true;
        // New stocks with K 1 take the campaign labels, and here type 4 may not edit.
        QTest::newRow("new K1") << int(Kaynak::YeniStoklar) << 1 << 4 << 50.0 << 39.34 << 39.34
                                << QString::fromUtf8("Kampanyalı ") + yazi << QString::fromUtf8("Kampanyalı Fiyat:")
                                << false;
        // Rows from the campaign list always show the campaign labels, even with K 0, and in
        // neither row may the unit price be edited.
        QTest::newRow("campaign K0 type 1 read-only") << int(Kaynak::KampanyaListesi) << 0 << 1 << 50.0 << 39.34
                                                      << 39.34 << QString::fromUtf8("Kampanyalı ") + yazi
                                                      << QString::fromUtf8("Kampanyalı Fiyat:") << false;
        QTest::newRow("campaign K1 type 2 read-only") << int(Kaynak::KampanyaListesi) << 1 << 2 << 50.0 << 39.34
                                                      << 39.34 << QString::fromUtf8("Kampanyalı ") + yazi
                                                      << QString::fromUtf8("Kampanyalı Fiyat:") << false;
    }
    void sunum()
    {
        QFETCH(int, kaynak);
        QFETCH(int, k);
        QFETCH(int, tip);
        QFETCH(double, birim);
        QFETCH(double, kdvDahil);
        QFETCH(double, taban);
        QFETCH(QString, indirim);
        QFETCH(QString, fiyatEtiketi);
        QFETCH(bool, duzenlenir);
        ResultTable t;
        // K takes the fetched int, so its column is Int, and the other values fix the prices
        // checked against each row.
        t.loadFromPacket(satirTablosu({{"FIYAT", 50.0}, {"NETFIYAT", 33.33}, {"KDV", 18.0}, {"KDVDAHIL", 39.34},
                                       {"INDIRIMYAZI", "10+5"}, {"K", k}}));
        // The source travels through the data table as an int and is cast back to Kaynak for the
        // call.
        const FiyatSunumu f = FiyatSunumuHesapla(t, 0, Kaynak(kaynak), tip);
        QCOMPARE(f.birimFiyat, birim);
        // Every row expects the net price as the row's NETFIYAT, whatever the source or type.
        QCOMPARE(f.netFiyat, 33.33);
        QCOMPARE(f.kdvDahil, kdvDahil);
        QCOMPARE(f.toplamTabani, taban);
        QCOMPARE(f.indirimEtiketi, indirim);
        QCOMPARE(f.fiyatEtiketi, fiyatEtiketi);
        QCOMPARE(f.birimFiyatDuzenlenir, duzenlenir);
    }
    void sunumSepetSatiri()
    {
        ResultTable t;
        // A basket row uses BIRIMFIYAT and NETBIRIMFIYAT. KDV is an Int column here, and 18 on net
        // 100 still gives 118.
        t.loadFromPacket(satirTablosu({{"BIRIMFIYAT", 120.0}, {"NETBIRIMFIYAT", 100.0}, {"KDV", 18},
                                       {"MIKTAR", 3.0}, {"INDIRIMYAZI", "x"}}));
        // For every user type from 1 to 4 the basket row presents the same result. The
        // tax-inclusive price and the total base are both 118, the labels carry no INDIRIMYAZI
        // text, and the price is never editable.
        for (int tip : {1, 2, 3, 4}) {
            const FiyatSunumu f = FiyatSunumuHesapla(t, 0, Kaynak::SepetSatiri, tip);
            QCOMPARE(f.birimFiyat, 120.0);
            QCOMPARE(f.netFiyat, 100.0);
            QCOMPARE(f.kdvDahil, 118.0);
            QCOMPARE(f.toplamTabani, 118.0);
            QCOMPARE(f.indirimEtiketi, QString::fromUtf8("İndirim:"));
            QCOMPARE(f.fiyatEtiketi, QString("Fiyat:"));
            QVERIFY(!f.birimFiyatDuzenlenir);
        }
        // The line total for quantity 3 is 3 × 118 = 354. The quantity is passed in here, not read
        // from the row's MIKTAR.
        QCOMPARE(SatirToplami(3, FiyatSunumuHesapla(t, 0, Kaynak::SepetSatiri, 3).toplamTabani), 354.0);
    }
    void kampanyaBayragi_data()
    {
        // K counts as campaign when it is 1 or 2, and not when it is 0 or −1. A float 1.0 and the
        // text "1" also count, so the value is read as a number whatever its stored type.
        QTest::addColumn<QVariant>("k");
        QTest::addColumn<bool>("kampanya");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("2") << QVariant(2) << true;
        QTest::newRow("-1") << QVariant(-1) << false;
        QTest::newRow("float 1") << QVariant(1.0) << true;
        QTest::newRow("text 1") << QVariant(QString("1")) << true;
    }
    void kampanyaBayragi()
    {
        QFETCH(QVariant, k);
        QFETCH(bool, kampanya);
        ResultTable t;
        t.loadFromPacket(satirTablosu({{"K", k}}));
        QCOMPARE(KampanyaliSatir(t, 0), kampanya);
        ResultTable bos;
        bos.loadFromPacket(satirTablosu({{"FIYAT", 1.0}}));
        // A table without a K column gives no campaign, not an error.
        QVERIFY(!KampanyaliSatir(bos, 0));  // no K field: no campaign
    }

    // ---- content types and decoding ----
    void icerikTuru_data()
    {
        // Maps a content-type header to a Qt image decoder name. Matching ignores case, and "jpg"
        // maps to "jpeg".
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QByteArray>("cozucu");
        QTest::newRow("jpeg") << "image/jpeg" << QByteArray("jpeg");
        QTest::newRow("JPEG capitals") << "image/JPEG" << QByteArray("jpeg");
        QTest::newRow("jpg") << "image/jpg" << QByteArray("jpeg");
        QTest::newRow("png") << "image/png" << QByteArray("png");
        QTest::newRow("bmp") << "image/bmp" << QByteArray("bmp");
        // A header carrying parameters after the type gets no decoder. So do gif and the "x-png"
        // form.
        QTest::newRow("parameter") << "image/jpeg; charset=binary" << QByteArray();
        QTest::newRow("gif") << "image/gif" << QByteArray();
        QTest::newRow("x-png") << "image/x-png" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
        // "video/" has six characters, like "image/", and still maps to png, so those first six
        // characters are not checked.
        QTest::newRow("other prefix of six") << "video/png" << QByteArray("png");
    }
    void icerikTuru()
    {
        QFETCH(QString, baslik);
        QFETCH(QByteArray, cozucu);
        QCOMPARE(ResimCozucuBul(baslik), cozucu);
    }
    void resimCoz()
    {
        // Round-trips a 4×3 picture through each supported format. The size check proves the bytes
        // were really decoded.
        QCOMPARE(ResimCoz(resimBaytlari("png"), "png").size(), QSize(4, 3));
        QCOMPARE(ResimCoz(resimBaytlari("jpeg"), "jpeg").size(), QSize(4, 3));
        QCOMPARE(ResimCoz(resimBaytlari("bmp"), "bmp").size(), QSize(4, 3));
        // Decoding uses only the named decoder, with no sniffing: PNG bytes given to the jpeg
        // decoder give a null image.
        QVERIFY(ResimCoz(resimBaytlari("png"), "jpeg").isNull());   // named decoder only
        QVERIFY(ResimCoz("not a picture", "png").isNull());
        // An empty decoder name also gives a null image rather than a guess.
        QVERIFY(ResimCoz(resimBaytlari("png"), QByteArray()).isNull());
    }

    // ---- HexCoz ----
    void hexCoz_data()
    {
        // Each pair of hex digits becomes one byte, upper or lower case. With an odd count, the
        // last lone digit becomes its own byte: "4A4" gives 0x4A then 0x04, and "F" gives 0x0F.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("baytlar");
        QTest::newRow("FFD8") << "FFD8" << QByteArray("\xFF\xD8", 2);
        QTest::newRow("lower case") << "ffd8" << QByteArray("\xFF\xD8", 2);
        QTest::newRow("odd 4A4") << "4A4" << QByteArray("\x4A\x04", 2);
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("zero bytes") << "0000" << QByteArray(2, '\0');
        QTest::newRow("single") << "F" << QByteArray("\x0F", 1);
    }
    void hexCoz()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, baytlar);
        QCOMPARE(HexCozBaytlar(metin), baytlar);
        // The device form must come back already open at position 0 and hold the same bytes as the
        // array form.
        auto akis = HexCoz(metin);
        QVERIFY(akis->isOpen());
        QCOMPARE(akis->pos(), qint64(0));
        QCOMPARE(akis->readAll(), baytlar);
    }
    void hexCozHata_data()
    {
        // A non-hex character, a blank between digits, a "0x" prefix and a bad lone final digit
        // each make the decoder throw HexHatasi.
        QTest::addColumn<QString>("metin");
        QTest::newRow("G1") << "G1";
        QTest::newRow("blank inside") << "FF D8";
        QTest::newRow("prefix") << "0xFF";
        QTest::newRow("odd bad last") << "FFZ";
    }
    void hexCozHata()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(HexHatasi, HexCozBaytlar(metin));
    }

    // ---- banners ----
    void banner_data()
    {
        // Each row gives the banner kind, the declared size, the flag reporting a whole transfer,
        // the count of bytes received and the expected action.
        QTest::addColumn<int>("tur");
        QTest::addColumn<qint64>("boy");
        QTest::addColumn<bool>("tam");
        QTest::addColumn<int>("bayt");
        QTest::addColumn<int>("eylem");
        // With size 0 each kind has its own action: the header does nothing, the strip is cleared
        // and the bottom panel is reported empty.
        QTest::newRow("header size 0") << int(BannerTuru::Ust) << qint64(0) << false << 0 << int(BannerKarari::Hicbiri);
        QTest::newRow("strip size 0") << int(BannerTuru::Serit) << qint64(0) << false << 0
                                      << int(BannerKarari::SeritTemizle);
        QTest::newRow("bottom size 0") << int(BannerTuru::Alt) << qint64(0) << false << 0
                                       << int(BannerKarari::AltPanelBos);
        QTest::newRow("header whole") << int(BannerTuru::Ust) << qint64(500) << true << 500
                                      << int(BannerKarari::Goster);
        QTest::newRow("header short") << int(BannerTuru::Ust) << qint64(500) << false << 300
                                      << int(BannerKarari::Hicbiri);
        QTest::newRow("strip short") << int(BannerTuru::Serit) << qint64(2048) << false << 1024
                                     << int(BannerKarari::Hicbiri);
        // A bottom banner of 10 bytes is not shown even when complete; one of 11 bytes is.
        QTest::newRow("bottom 10 bytes") << int(BannerTuru::Alt) << qint64(10) << true << 10
                                         << int(BannerKarari::Hicbiri);
        QTest::newRow("bottom 11 bytes") << int(BannerTuru::Alt) << qint64(11) << true << 11
                                         << int(BannerKarari::Goster);
        // The flag alone is not enough: with a declared size of 20 and 19 bytes received, nothing
        // is shown.
        QTest::newRow("flag says whole, size differs") << int(BannerTuru::Ust) << qint64(20) << true << 19
                                                       << int(BannerKarari::Hicbiri);
    }
    void banner()
    {
        QFETCH(int, tur);
        QFETCH(qint64, boy);
        QFETCH(bool, tam);
        QFETCH(int, bayt);
        QFETCH(int, eylem);
        // The bytes are all 'x', because only their count matters to the decision.
        const BannerKarari k = BannerKarariVer(BannerTuru(tur), boy, tam, QByteArray(bayt, 'x'));
        QCOMPARE(int(k.eylem), eylem);
        // Bytes are carried only when the action is to show, and every other action must carry
        // none.
        if (k.eylem == BannerKarari::Goster)
            QCOMPARE(k.baytlar.size(), bayt);
        else
            QVERIFY(k.baytlar.isEmpty());
    }
    void altPanel()
    {
        // The panel height is 40 plus the given value, with a negative value treated as 0: −1 and
        // 0 give 40, and 25 gives 65.
        QCOMPARE(AltPanelYuksekligi(-1), 40);
        QCOMPARE(AltPanelYuksekligi(0), 40);
        QCOMPARE(AltPanelYuksekligi(25), 65);
    }

    // ---- stock grid columns and layout ----
    void kolonTablosu()
    {
        // The column table is returned by reference. It holds 34 columns, starts with DURUM, ends
        // with the "Fiyat Bilgisi" header, and its weights sum to 60.
        const auto &k = StokKolonlari();
        QCOMPARE(k.size(), 34);
        QCOMPARE(k.first().alan, QString("DURUM"));
        QCOMPARE(k.last().baslik, QString("Fiyat Bilgisi"));
        int toplam = 0;
        for (const auto &c : k)
            toplam += c.agirlik;
        QCOMPARE(toplam, 60);
    }
    void tipKurallari_data()
    {
        // Each row names a column field, a user type and the layout, then expects whether the
        // column starts visible and whether it is offered at all.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("genis");
        QTest::addColumn<bool>("gorunur");
        QTest::addColumn<bool>("teklif");
        QTest::newRow("KALAN type 1") << "KALAN" << 1 << true << true << true;
        QTest::newRow("KALAN type 3") << "KALAN" << 3 << true << false << false;
        QTest::newRow("ALINANSIPARIS type 2") << "ALINANSIPARIS" << 2 << true << true << true;
        // KAMPFIYAT is hidden at start for type 4. For type 3 it is offered, and starts visible
        // only in the wide layout.
        QTest::newRow("KAMPFIYAT type 4 wide") << "KAMPFIYAT" << 4 << true << false << false;
        QTest::newRow("KAMPFIYAT type 3 wide") << "KAMPFIYAT" << 3 << true << true << true;
        QTest::newRow("KAMPFIYAT type 3 narrow") << "KAMPFIYAT" << 3 << false << false << true;
        QTest::newRow("K type 4") << "K" << 4 << true << false << false;
        QTest::newRow("K type 1") << "K" << 1 << false << true << true;
        // The price block starts visible only in the narrow layout, but both layouts offer it.
        QTest::newRow("price block narrow") << "FiyatBilgisi" << 3 << false << true << true;
        QTest::newRow("price block wide") << "FiyatBilgisi" << 3 << true << false << true;
        // PKOD is neither shown nor offered, and OEM1 is offered to type 4 while starting hidden.
        QTest::newRow("PKOD never") << "PKOD" << 1 << true << false << false;
        QTest::newRow("OEM1 hidden offered") << "OEM1" << 4 << true << false << true;
    }
    void tipKurallari()
    {
        QFETCH(QString, alan);
        QFETCH(int, tip);
        QFETCH(bool, genis);
        QFETCH(bool, gorunur);
        QFETCH(bool, teklif);
        // Finds the column by field name and checks only the first match. If no column matches,
        // QFAIL makes the row fail instead of passing silently.
        for (const auto &c : StokKolonlari()) {
            if (c.alan != alan)
                continue;
            QCOMPARE(KolonBaslangictaGorunur(c, tip, genis), gorunur);
            QCOMPARE(KolonTeklifEdilir(c, tip), teklif);
            return;
        }
        QFAIL("no such column");
    }
    void duzenSiniri()
    {
        // The wide layout starts strictly above 1152: 1152 is narrow and 1153 is wide.
        QVERIFY(!GenisDuzenMi(1152));
        QVERIFY(GenisDuzenMi(1153));
        QVERIFY(!GenisDuzenMi(800));
    }
    void agirlikBirimi_data()
    {
        // The unit is trunc((grid − 30) ÷ summed weights): (1030 − 30) ÷ 20 = 50, and 1019 ÷ 20 =
        // 50.95 also gives 50.
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("birim");
        QTest::newRow("20 in 1030") << 1030 << 20 << 50;
        QTest::newRow("truncated") << 1049 << 20 << 50;
        // A zero weight sum, a grid narrower than 30 and a share below one unit (19 ÷ 20) all give
        // 0.
        QTest::newRow("nothing visible") << 1000 << 0 << 0;
        QTest::newRow("narrower than 30") << 20 << 5 << 0;
        QTest::newRow("one unit below") << 49 << 20 << 0;
    }
    void agirlikBirimi()
    {
        QFETCH(int, g);
        QFETCH(int, s);
        QFETCH(int, birim);
        QCOMPARE(AgirlikBirimi(g, s), birim);
    }
    void genislikler()
    {
        const auto &k = StokKolonlari();
        // Visible: the start columns of type 3 in the narrow layout + OEM1.
        QVector<bool> gorunur;
        int toplam = 0;
        for (const auto &c : k) {
            // Starts from type 3's narrow-layout columns and forces OEM1 visible as well. That
            // makes 20 weights, so at 1200 the unit is trunc(1170 ÷ 20) = 58.
            const bool g = KolonBaslangictaGorunur(c, 3, false) || c.alan == "OEM1";
            gorunur.append(g);
            if (g)
                toplam += c.agirlik;
        }
        const int birim = AgirlikBirimi(1200, toplam);
        // In the narrow layout a hidden column is 0 wide and OEM1 is fixed at 80. The price block
        // is fixed at 150, and the rest are weight × unit.
        const QVector<int> w = StokKolonGenislikleri(gorunur, 1200, false);
        for (int i = 0; i < k.size(); ++i) {
            if (!gorunur[i])
                QCOMPARE(w[i], 0);
            else if (k[i].alan == "OEM1")
                QCOMPARE(w[i], 80);
            else if (k[i].alan == "FiyatBilgisi")
                QCOMPARE(w[i], 150);
            else
                QCOMPARE(w[i], k[i].agirlik * birim);
        }
        // Wide: OEM1 keeps its weighted width.
        gorunur.clear();
        // Only OEM1 and ADI are shown, with 6 weights together, so at 1030 in the wide layout the
        // unit is trunc(1000 ÷ 6) = 166.
        for (const auto &c : k)
            gorunur.append(c.alan == "OEM1" || c.alan == "ADI");
        // In the wide layout OEM1 is weighted like any other column instead of getting the fixed
        // 80.
        const QVector<int> g2 = StokKolonGenislikleri(gorunur, 1030, true);
        QCOMPARE(g2[1], 2 * 166);  // trunc(1000 / 6) = 166
        QCOMPARE(g2[5], 4 * 166);
    }

    // The rule as it stands: weight × trunc((G − 30) / S) for every visible column, in
    // the narrow layout then 80 for OEM1–OEM3 and 150 for the price block, even where
    // the columns then need more room than the grid has; nothing else gives way.
    void kuralGenislikleri_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<bool>("genis");
        QTest::addColumn<QStringList>("ekler");    // shown besides type 3's start columns
        QTest::addColumn<QStringList>("eksikler"); // hidden of them
        QTest::addColumn<int>("birim");            // expected unit
        QTest::addColumn<int>("toplam");           // expected sum of the widths
        // the weights sum to 20: unit trunc(1000 / 20) = 50, "Açıklama" 200
        QTest::newRow("narrow, 20 weights in 1030") << 1030 << false << QStringList{"OEM1"} << QStringList{} << 50
                                                    << 16 * 50 + 80 + 150;
        // With LISTEFIYAT1 and KDVDAHIL hidden the wide start columns weigh 20, and every width is
        // weighted: 20 × 50 = 1000.
        QTest::newRow("wide, 20 weights in 1030") << 1030 << true << QStringList{}
                                                  << QStringList{"LISTEFIYAT1", "KDVDAHIL"} << 50 << 20 * 50;
        // 18 weights: unit trunc(1070 / 18) = 59; 16 × 59 + 150 = 1094, wider than 1070
        QTest::newRow("narrow 1100, wider than the grid") << 1100 << false << QStringList{} << QStringList{} << 59
                                                           << 16 * 59 + 150;
        // 18.0 per unit: trunc(1122 / 18) = 62 (62.33 truncated)
        QTest::newRow("narrow 1152") << 1152 << false << QStringList{} << QStringList{} << 62 << 16 * 62 + 150;
        // OEM1-3: 24 weights, unit trunc(1170 / 24) = 48
        QTest::newRow("narrow with OEM1-3") << 1200 << false << QStringList{"OEM1", "OEM2", "OEM3"} << QStringList{}
                                            << 48 << 16 * 48 + 3 * 80 + 150;
        // 14 weights without "Açıklama": trunc(1070 / 14) = 76; the price block still 150
        QTest::newRow("narrow without ADI") << 1100 << false << QStringList{} << QStringList{"ADI"} << 76
                                            << 12 * 76 + 150;
        // 25 weights: trunc(1370 / 25) = 54
        QTest::newRow("wide 1400") << 1400 << true << QStringList{} << QStringList{} << 54 << 25 * 54;
        // a negative share is no width: nothing below 0
        QTest::newRow("grid narrower than 30") << 20 << false << QStringList{} << QStringList{} << 0 << 150;
    }
    void kuralGenislikleri()
    {
        QFETCH(int, grid);
        QFETCH(bool, genis);
        QFETCH(QStringList, ekler);
        QFETCH(QStringList, eksikler);
        QFETCH(int, birim);
        QFETCH(int, toplam);
        const auto &k = StokKolonlari();
        QVector<bool> gorunur;
        int agirlik = 0;
        for (const auto &c : k) {
            // A column is visible if type 3 starts it visible or the row adds it. A name in the
            // hidden list always wins over both.
            const bool g = (KolonBaslangictaGorunur(c, 3, genis) || ekler.contains(c.alan)) && !eksikler.contains(c.alan);
            gorunur.append(g);
            if (g)
                agirlik += c.agirlik;
        }
        // Checks the unit on its own before the widths, so a wrong unit shows up apart from a
        // wrong width.
        QCOMPARE(AgirlikBirimi(grid, agirlik), birim);
        const QVector<int> w = StokKolonGenislikleri(gorunur, grid, genis);
        // The result has one width per column, hidden ones included, so indices line up with
        // StokKolonlari.
        QCOMPARE(w.size(), k.size());
        int toplamGenislik = 0;
        for (int i = 0; i < k.size(); ++i) {
            toplamGenislik += w[i];
            const bool oem = k[i].alan == "OEM1" || k[i].alan == "OEM2" || k[i].alan == "OEM3";
            // Hidden columns are checked first. The fixed widths apply only in the narrow layout,
            // and in the wide layout the OEM and price-block columns fall through to weight ×
            // unit.
            if (!gorunur[i])
                QCOMPARE(w[i], 0);
            else if (!genis && k[i].alan == "FiyatBilgisi")
                QCOMPARE(w[i], 150);
            else if (!genis && oem)
                QCOMPARE(w[i], 80);
            else
                QVERIFY2(w[i] == k[i].agirlik * birim, qPrintable(k[i].alan));
        }
        // The sum may exceed the grid: at 1100 narrow it is 16 × 59 + 150 = 1094 against 1070 of
        // room.
        QCOMPARE(toplamGenislik, toplam);
        // The unit is 50 only in the two 1030 rows. There ADI, with weight 4, must come out at 4 ×
        // 50 = 200.
        if (birim == 50) {
            // the rule's own example: a weight-4 column ("Açıklama") is 200 wide
            for (int i = 0; i < k.size(); ++i)
                if (k[i].alan == "ADI")
                    QCOMPARE(w[i], 200);
        }
    }
};

// Generates main with a QCoreApplication and no GUI application, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestKatalogKurallari)
#include "test_katalog_kurallari.moc"
