// The quick order's rules against the stand-in server: the input forms and files
// (text encodings, a workbook made here), the exact match by each code column, the
// arguments of the basket calls compared with the add-to-basket dialog's road, a part
// already in the basket, and a server that fails in the middle of the sending.
#include "catalogue/hizlisepet.h"
#include "catalogue/hizlisiparis.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "app/mesajgoster.h"
#include "ordering/sepetislemleri.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/catalogue/ortakoem.h"
#include "tests/support/bellekzip.h"
#include "tests/support/testsunucusu.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <xlsxwriter.h>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

namespace {

// A workbook of one member, the first sheet `xml`, built in memory.
QByteArray tekSayfalikKitap(const QByteArray &xml)
{
    // Only the sheet member is put into the archive, with no workbook or shared-strings part
    // beside it, and xlsxElYazisi expects XlsxIlkIkiSutunVeri to read such a book without failing.
    return dorvanto::test::BellekteZip({{"xl/worksheets/sheet1.xml", xml}});
}

// One expected parsed line: the code, the quantity text as written, whether that text is a usable
// quantity, and the quantity taken from it (0 when unusable, 1 when the text is empty, as the data
// rows show).
struct Beklenen {
    QString kod;
    QString miktarMetni;
    bool gecerli;
    int miktar;
};

// Flattens parsed lines into one string of "[kod|miktarMetni|gecerli|miktar]" groups so a failing
// QCOMPARE prints every line at once; the overload for Beklenen must keep the same format, or
// equal lists would compare unequal.
QString ozet(const QVector<HizliGirdi> &g)
{
    QStringList s;
    for (const HizliGirdi &x : g)
        s << QStringLiteral("[%1|%2|%3|%4]").arg(x.kod, x.miktarMetni).arg(x.miktarGecerli).arg(x.miktar);
    return s.join(u' ');
}

// Same format as the HizliGirdi overload, field for field, so the two summaries can be compared as
// strings.
QString ozet(const QVector<Beklenen> &b)
{
    QStringList s;
    for (const Beklenen &x : b)
        s << QStringLiteral("[%1|%2|%3|%4]").arg(x.kod, x.miktarMetni).arg(x.gecerli).arg(x.miktar);
    return s.join(u' ');
}

} // namespace

// Lets QTest::addColumn and QFETCH carry QVector<Beklenen> through the data rows.
Q_DECLARE_METATYPE(QVector<Beklenen>)

class TestHizliSiparis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed English (US) default locale keeps the parsing results below independent of the
        // machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Installs a connection-waiting hook that does nothing with its int argument.
        SetBaglantiBekleyicisi([](int) {});
    }
    // Each test gets a new server and a session aimed at it, dealer 1001, customer type 3, with an
    // empty basket table and the basket operations built over them.
    void init()
    {
        sunucu = std::make_unique<TestSunucusu>();
        // A server that did not start fails the test here with the server's own error text.
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        oturum = std::make_unique<Oturum>();
        oturum->bagc.setHostName(sunucu->host());
        oturum->bagc.setPort(sunucu->port());
        // A one-second connect timeout makes a missing server show up quickly instead of holding
        // the test.
        oturum->bagc.connectTimeoutMs = 1000;
        oturum->sbilgi.SetCARINO(1001);
        oturum->sbilgi.SetSirano(1);
        oturum->sbilgi.SetADI(QStringLiteral("BAYI"));
        oturum->sbilgi.SetMusteriTipi(3);
        sepet = std::make_unique<ResultTable>();
        // islem is built over the session's connection and info and over *sepet, so those must
        // outlive it.
        islem = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepet);
    }
    void cleanup()
    {
        // Clears the stock-detail dialog hook that some tests set, so a later test's dialog is not
        // clicked by a stale lambda.
        SetStokAyrintiKancasi({});
        // Torn down in reverse order of construction: islem first, since it was built over sepet
        // and oturum, and the server last.
        islem.reset();
        sepet.reset();
        oturum.reset();
        sunucu.reset();
    }

    void ayirma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVector<Beklenen>>("beklenen");
        // A header line without digits is dropped; CRLF ends lines; tab separates code from
        // quantity.
        QTest::newRow("tab, header row") << QStringLiteral("Parça Kodu\tAdet\r\nTY-MTR-001001\t3\r\nF213013\t12\r\n")
                                         << QVector<Beklenen>{{"TY-MTR-001001", "3", true, 3}, {"F213013", "12", true, 12}};
        // Semicolon-separated quoted fields: a ';' inside quotes stays in the code and a doubled
        // quote "" becomes one quote.
        QTest::newRow("quoted csv ;") << QStringLiteral("\"AB;01\";\"4\"\n\"X \"\"Y\"\"\";2\n")
                                      << QVector<Beklenen>{{"AB;01", "4", true, 4}, {"X \"Y\"", "2", true, 2}};
        // Comma-separated: the quoted code keeps its spaces, and the quoted "12,5" keeps its comma
        // as the quantity text, which is then rejected as not whole.
        QTest::newRow("quoted csv ,") << QStringLiteral("\"123 456 7890\",5\nK1,\"12,5\"\n")
                                      << QVector<Beklenen>{{"123 456 7890", "5", true, 5}, {"K1", "12,5", false, 0}};
        // A fractional quantity is never valid, whatever the separator; "K3,12,5" splits at the
        // first comma, giving code K3 and text "12,5".
        QTest::newRow("decimal comma") << QStringLiteral("K1;12,5\nK2 12,5\nK3,12,5\nK4\t1.5\n")
                                       << QVector<Beklenen>{{"K1", "12,5", false, 0}, {"K2", "12,5", false, 0},
                                                            {"K3", "12,5", false, 0}, {"K4", "1.5", false, 0}};
        // A space also separates; a code alone is valid with quantity 1 and empty text; letters,
        // zero and a negative number are invalid with quantity 0.
        QTest::newRow("space, alone, bad") << QStringLiteral("K1 7\nK2\nK3 abc\nK4;0\nK5;-2\n")
                                           << QVector<Beklenen>{{"K1", "7", true, 7}, {"K2", "", true, 1},
                                                                {"K3", "abc", false, 0}, {"K4", "0", false, 0},
                                                                {"K5", "-2", false, 0}};
        // Empty and whitespace-only lines give no entry at all.
        QTest::newRow("blank lines") << QStringLiteral("\n\nK1;2\n   \n\t\nK2;3\n\n")
                                     << QVector<Beklenen>{{"K1", "2", true, 2}, {"K2", "3", true, 3}};
        // "K1" holds a digit, so the first line is taken as data, not as a header, and "Adet"
        // becomes an invalid quantity.
        QTest::newRow("first line with digits is data") << QStringLiteral("K1\tAdet\nK2\t2\n")
                                                        << QVector<Beklenen>{{"K1", "Adet", false, 0}, {"K2", "2", true, 2}};
        // The semicolon is taken as the separator, so the space inside "ÇĞİÖŞÜ-ığ 1" stays part of
        // the code and the Turkish letters are kept unchanged.
        QTest::newRow("Turkish letters") << QStringLiteral("ÇĞİÖŞÜ-ığ 1;4\n")
                                         << QVector<Beklenen>{{"ÇĞİÖŞÜ-ığ 1", "4", true, 4}};
    }
    // Compares the parsed lines with the expected ones through their summaries.
    void ayirma()
    {
        QFETCH(QString, metin);
        QFETCH(QVector<Beklenen>, beklenen);
        QCOMPARE(ozet(HizliMetniAyir(metin)), ozet(beklenen));
    }

    // A thousand lines, checking size and order on a long input.
    void binSatir()
    {
        QString metin;
        QVector<Beklenen> beklenen;
        for (int i = 0; i < 1000; ++i) {
            // 7919 shares no factor with 100000, so the codes are all distinct for i below 1000;
            // e.g. i = 13 gives 102947 % 100000 = 2947, "P-2947".
            const QString kod = QStringLiteral("P-%1").arg(i * 7919 % 100000);
            // Quantities cycle through 1 to 13, so none is zero.
            const int m = i % 13 + 1;
            metin += kod + u'\t' + QString::number(m) + QStringLiteral("\r\n");
            // Blank lines go after i = 50, 150, … 950, ten in all; they must produce no entries,
            // so the count stays 1000.
            if (i % 100 == 50)
                metin += QStringLiteral("\r\n");
            beklenen.append({kod, QString::number(m), true, m});
        }
        const QVector<HizliGirdi> g = HizliMetniAyir(metin);
        QCOMPARE(g.size(), 1000);
        QCOMPARE(ozet(g), ozet(beklenen));
    }

    // The same one-line list as raw bytes in three encodings; each must read back to the same code
    // and quantity.
    void kodlamalar_data()
    {
        QTest::addColumn<QByteArray>("ham");
        const QString metin = QStringLiteral("ŞĞÜİÖÇ-ışğüöç;2\n");
        QTest::newRow("utf-8") << metin.toUtf8();
        // UTF-8 preceded by its byte order mark, which must not end up in the code.
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + metin.toUtf8();
        // the same text in Windows-1254, byte by byte
        QTest::newRow("windows-1254") << QByteArray("\xDE\xD0\xDC\xDD\xD6\xC7-\xFD\xFE\xF0\xFC\xF6\xE7;2\n");
    }
    // Writes the bytes to a .csv file so HizliDosyaOku has to find the encoding from the file
    // alone.
    void kodlamalar()
    {
        QFETCH(QByteArray, ham);
        // The temporary directory and the file in it are removed when the test returns.
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("liste.csv"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ham);
        f.close();
        QVector<HizliGirdi> g;
        QString hata;
        QVERIFY2(HizliDosyaOku(yol, g, hata), qPrintable(hata));
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].kod, QStringLiteral("ŞĞÜİÖÇ-ışğüöç"));
        QCOMPARE(g[0].miktar, 2);
    }

    // Builds a real workbook with libxlsxwriter: a header, a numeric code, a fractional quantity,
    // an empty row, a code alone, a third column, a repeated string, and a second sheet.
    void xlsx()
    {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("liste.xlsx"));
        {
            // libxlsxwriter takes a narrow path, so the path is passed as UTF-8 bytes.
            lxw_workbook *kitap = workbook_new(yol.toUtf8().constData());
            lxw_worksheet *ilk = workbook_add_worksheet(kitap, "Liste");
            lxw_worksheet *ikinci = workbook_add_worksheet(kitap, "Başka");
            worksheet_write_string(ilk, 0, 0, "Parça Kodu", nullptr);
            worksheet_write_string(ilk, 0, 1, "Adet", nullptr);
            worksheet_write_string(ilk, 1, 0, "TY-MTR-001001", nullptr);
            worksheet_write_number(ilk, 1, 1, 3, nullptr);
            // Written as a number, this code must come back as "4512345" with no decimal part.
            worksheet_write_number(ilk, 2, 0, 4512345, nullptr);   // a numeric code
            worksheet_write_number(ilk, 2, 1, 2, nullptr);
            // row 3 empty
            worksheet_write_string(ilk, 4, 0, "ŞÖK-Ğ1", nullptr);
            // A fractional number cell becomes the text "12.5" and an invalid quantity.
            worksheet_write_number(ilk, 4, 1, 12.5, nullptr);
            worksheet_write_string(ilk, 5, 0, "K9", nullptr);      // code alone
            worksheet_write_string(ilk, 5, 2, "not", nullptr);     // third column ignored
            worksheet_write_string(ilk, 6, 0, "TY-MTR-001001", nullptr);   // shared string again
            worksheet_write_string(ilk, 6, 1, "5", nullptr);
            // On the second sheet; only the first sheet is read, so "YANLIS" must not show up.
            worksheet_write_string(ikinci, 0, 0, "YANLIS", nullptr);
            // workbook_close is what writes the file to disk, so it has to succeed before the file
            // is read.
            QCOMPARE(workbook_close(kitap), LXW_NO_ERROR);
        }
        QVector<HizliGirdi> g;
        QString hata;
        QVERIFY2(HizliDosyaOku(yol, g, hata), qPrintable(hata));
        // The header row gives no entry, the empty row gives none, and "not" in the third column
        // is not read.
        QCOMPARE(ozet(g), ozet(QVector<Beklenen>{{"TY-MTR-001001", "3", true, 3},
                                                 {"4512345", "2", true, 2},
                                                 {"ŞÖK-Ğ1", "12.5", false, 0},
                                                 {"K9", "", true, 1},
                                                 {"TY-MTR-001001", "5", true, 5}}));
        // the line numbers are the sheet's rows, the empty one counted
        QVector<int> satirNolari;
        for (const HizliGirdi &x : g)
            satirNolari << x.satirNo;
        QCOMPARE(satirNolari, QVector<int>({2, 3, 5, 6, 7}));

        // a file that is no workbook
        const QString bozuk = dizin.filePath(QStringLiteral("bozuk.xlsx"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Starts with the zip signature letters but is no archive, so opening it must fail with an
        // error text.
        f.write("PK not a zip");
        f.close();
        // Reuses g and hata from the first read; only the result and a non-empty error matter
        // here.
        QVERIFY(!HizliDosyaOku(bozuk, g, hata));
        QVERIFY(!hata.isEmpty());
    }

    // Sheets written by hand (what another program might save), read from memory: the
    // cells that land in the first two columns and the rows they stand in.
    void xlsxElYazisi_data()
    {
        // Each expected row is [first column, second column] as read, in the order of the list the
        // reader returns.
        QTest::addColumn<QByteArray>("sayfa");
        QTest::addColumn<QVector<QStringList>>("beklenen");
        // A code K1 written inline in A1 and the quantity 2 in B1, reused by several rows.
        const QByteArray k1 = "<c r=\"A1\" t=\"inlineStr\"><is><t>K1</t></is></c><c r=\"B1\"><v>2</v></c>";
        // MWLQKWX is 2^32 + 2 in column letters: counted in a 32-bit int it would wrap
        // round to column B and overwrite the quantity
        QTest::newRow("column past the last") << QByteArray("<row r=\"1\">" + k1 + "<c r=\"MWLQKWX1\"><v>999</v></c></row>")
                                               << QVector<QStringList>{{"K1", "2"}};
        // A column reference of 300 letters lies far past any real column and must be dropped
        // without disturbing A and B.
        QTest::newRow("many column letters") << QByteArray("<row r=\"1\">" + k1 + "<c r=\"" + QByteArray(300, 'Z') + "1\"><v>9</v></c></row>")
                                             << QVector<QStringList>{{"K1", "2"}};
        // Cells with no reference take the next column after the previous cell, so 7 falls in
        // column C and is not read; row 2 goes second, after an empty row 1.
        QTest::newRow("cells without references follow on")
            << QByteArray("<row r=\"2\"><c t=\"inlineStr\"><is><t>K2</t></is></c><c><v>3</v></c><c><v>7</v></c></row>")
            << QVector<QStringList>{{"", ""}, {"K2", "3"}};
        // None of 0, -4 or 99999999 is used as a position; each row comes out once, in document
        // order.
        QTest::newRow("row numbers out of range")
            << QByteArray("<row r=\"0\">" + k1 + "</row><row r=\"-4\">" + k1 + "</row><row r=\"99999999\">" + k1 + "</row>")
            << QVector<QStringList>{{"K1", "2"}, {"K1", "2"}, {"K1", "2"}};
        // Shared-string indexes 7 and -1 have no table to point into, and a row with no readable
        // cell gives no entry at all.
        QTest::newRow("shared string out of range")
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c><c r=\"B1\" t=\"s\"><v>-1</v></c></row>")
            << QVector<QStringList>{};
    }
    void xlsxElYazisi()
    {
        QFETCH(QByteArray, sayfa);
        QFETCH(QVector<QStringList>, beklenen);
        // Wraps the given rows in a minimal worksheet in the spreadsheetml namespace.
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                               + sayfa + "</sheetData></worksheet>";
        const QByteArray kitap = tekSayfalikKitap(xml);
        // An empty archive would mean the zip helper failed, which would make the comparison
        // meaningless.
        QVERIFY(!kitap.isEmpty());
        QVector<QStringList> okunan;
        QString hata;
        QVERIFY2(XlsxIlkIkiSutunVeri(kitap, okunan, hata), qPrintable(hata));
        QCOMPARE(okunan, beklenen);
    }

    // Each code column: a code taken from a part, typed in lower case with Turkish
    // letters where the folding allows, finds that part and only it.
    void kodKolonlari_data()
    {
        // One data row per field name from HizliKodAlanlari, named after the field.
        QTest::addColumn<QString>("alan");
        for (const QString &a : HizliKodAlanlari())
            QTest::newRow(qPrintable(a)) << a;
    }
    void kodKolonlari()
    {
        QFETCH(QString, alan);
        TableData hepsi;
        // An empty search text returns the whole stock list, from which a sample value is taken.
        QVERIFY(StokListesiGetir(oturum->bagc, QString(), oturum->BilgiKopyasi(), hepsi));
        const int k = hepsi.indexOf(alan), no = hepsi.indexOf(QStringLiteral("STOK_STOKNO"));
        QVERIFY(k >= 0);
        int satir = -1;
        // Takes the first row whose value in this field is not blank; the field must have one
        // somewhere.
        for (int r = 0; r < hepsi.rowCount && satir < 0; ++r)
            if (!hepsi.asString(r, k).trimmed().isEmpty())
                satir = r;
        QVERIFY(satir >= 0);
        const QString deger = hepsi.asString(satir, k);
        const qint64 stokno = hepsi.asInt64(satir, no);
        // Typed the way a dealer might: two leading spaces, lower case, each 'i' turned into
        // dotless ı, a trailing space; "F213013" gives "  f213013 ", and a code with "KIT" gives
        // "kıt".
        const QString yazilan = QStringLiteral("  ") + deger.toLower().replace(u'i', QChar(0x0131)) + u' ';
        TableData cevap;
        // HizliAramaMetni turns the typed text into the server's search text, and
        // HizliEslesenSatirlar keeps only exact matches from the answer.
        QVERIFY(StokListesiGetir(oturum->bagc, HizliAramaMetni(yazilan), oturum->BilgiKopyasi(), cevap));
        const QVector<int> eslesen = HizliEslesenSatirlar(cevap, yazilan);
        QCOMPARE(eslesen.size(), 1);
        QCOMPARE(cevap.asInt64(eslesen[0], cevap.indexOf(QStringLiteral("STOK_STOKNO"))), stokno);
        // a part of the code is no exact match
        QVERIFY(HizliEslesenSatirlar(cevap, deger.left(deger.size() - 1)).isEmpty());
    }

    // Two parts that share an OEM number are "several parts"; picking one makes the
    // line go as that part.
    void birdenFazlaParca()
    {
        // Sets the server up with two parts sharing one OEM number and returns that number, empty
        // on failure.
        const QString oem = dorvanto::test::OrtakOemKur(*sunucu);
        QVERIFY(!oem.isEmpty());
        QVector<HizliSatir> satirlar(1);
        satirlar[0].girdi = HizliMetniAyir(oem + QStringLiteral(";2")).first();
        // HizliSonucuUygula stores the search table, the state and the candidate rows in the line.
        HizliSonucuUygula(satirlar[0], ara(oem));
        QCOMPARE(satirlar[0].durum, HizliDurum::BirdenFazla);
        QCOMPARE(satirlar[0].adaylar.size(), 2);
        QSet<int> nolar;
        for (int r : satirlar[0].adaylar)
            nolar.insert(AlanTamsayi(*satirlar[0].stok, r, QStringLiteral("STOK_STOKNO")));
        // The two candidates are the stock numbers the shared-OEM setup gives, in either order.
        QCOMPARE(nolar, QSet<int>({1001, 1005}));
        // nothing goes before a pick
        QVERIFY(HizliGonderimleriKur(satirlar, ResultTable(), oturum->sbilgi, 3).isEmpty());
        // Choosing the second candidate is all the window's chooser does to the line.
        satirlar[0].secilen = satirlar[0].adaylar[1];
        const QVector<HizliGonderim> g = HizliGonderimleriKur(satirlar, ResultTable(), oturum->sbilgi, 3);
        QCOMPARE(g.size(), 1);
        // The sending carries the chosen candidate's stock number, not the first candidate's.
        QCOMPARE(g[0].ekle.stokno, AlanTamsayi(*satirlar[0].stok, satirlar[0].adaylar[1], QStringLiteral("STOK_STOKNO")));
    }

    // The arguments of SepetEkle2 for a row and a quantity are those the add-to-basket
    // dialog's road sends for the same row and quantity.
    void diyalogIleAyniArgumanlar_data()
    {
        // satir is the stock row to add; miktar the quantity set in the dialog.
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("miktar");
        QTest::newRow("first row, 1") << 0 << 1;
        QTest::newRow("campaign row, 7") << -1 << 7;   // -1: the first campaign row (K > 0)
        QTest::newRow("row 12, 250") << 12 << 250;
    }
    void diyalogIleAyniArgumanlar()
    {
        QFETCH(int, satir);
        QFETCH(int, miktar);
        // Both roads start from an empty basket, so each sends an add, not an update.
        sepetiBosalt();
        ResultTable stok;
        {
            TableData t;
            QVERIFY(StokListesiGetir(oturum->bagc, QString(), oturum->BilgiKopyasi(), t));
            stok.assign(std::move(t));
        }
        // Replaces -1 with the first row KampanyaliSatir accepts.
        if (satir < 0)
            for (int r = 0; r < stok.recordCount() && satir < 0; ++r)
                if (KampanyaliSatir(stok, r))
                    satir = r;
        QVERIFY(satir >= 0);
        // The barcode is the code the quick road will be given for the same row.
        const QString barkod = AlanMetin(stok, satir, QStringLiteral("BARKOD"));

        // the dialog's road
        stok.setRecNo(satir);
        // The hook runs when the stock-detail dialog is built; singleShot(0, d, …) waits until the
        // dialog is running, then sets the quantity and presses the button, and is dropped if d
        // goes away first.
        SetStokAyrintiKancasi([miktar](Tstokayarinti *d) {
            QTimer::singleShot(0, d, [d, miktar] {
                d->adet->setValue(miktar);
                d->ParcaliTus1->click();
            });
        });
        // Starts a new call log, so cagrilar counts only the dialog's calls.
        QVERIFY(sunucu->reset());
        QVERIFY(SatirdanSepeteEkle(nullptr, stok, Kaynak::StokListesi, oturum->sbilgi, *islem));
        const QJsonArray diyalog = cagrilar(QStringLiteral("SepetEkle2"));
        QCOMPARE(diyalog.size(), 1);

        // the quick order's road, from the code as a dealer types it
        sepetiBosalt();
        QVector<HizliSatir> satirlar(1);
        // The barcode in lower case with a space and the quantity, e.g. "abc123 7".
        satirlar[0].girdi = HizliMetniAyir(barkod.toLower() + u' ' + QString::number(miktar)).first();
        HizliSonucuUygula(satirlar[0], ara(satirlar[0].girdi.kod));
        QCOMPARE(satirlar[0].durum, HizliDurum::Bulundu);
        // The freshly emptied basket is loaded so HizliGonderimleriKur sees it as it is on the
        // server.
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        const QVector<HizliGonderim> g = HizliGonderimleriKur(satirlar, *sepet, oturum->sbilgi, 3);
        QCOMPARE(g.size(), 1);
        // A new call log again, so the comparison below sees only the quick road's call.
        QVERIFY(sunucu->reset());
        // HizliGonder works on a copy of the session.
        auto klon = oturum->Klon();
        const auto sonuc = HizliGonder(*klon, oturum->sbilgi, g);
        QVERIFY(sonuc[0].tamam);
        const QJsonArray hizli = cagrilar(QStringLiteral("SepetEkle2"));
        QCOMPARE(hizli.size(), 1);
        // The whole parameter arrays must be equal, element by element.
        QCOMPARE(hizli[0].toObject().value(QStringLiteral("params")), diyalog[0].toObject().value(QStringLiteral("params")));
    }

    // A part the basket holds already: its line is changed to the sum, no second line.
    void sepettekiParca()
    {
        // The server's starting data must hold at least one basket line.
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        QVERIFY(sepet->recordCount() > 0);
        const int stokno = AlanTamsayi(*sepet, 0, QStringLiteral("STOKNO"));
        const int sirano = AlanTamsayi(*sepet, 0, QStringLiteral("SIRANO"));
        const double onceki = AlanReel(*sepet, 0, QStringLiteral("MIKTAR"));
        const int satirSayisi = sepet->recordCount();
        const QString barkod = AlanMetin(*sepet, 0, QStringLiteral("BARKOD"));

        QVector<HizliSatir> satirlar(2);
        // The same barcode on two lines, 2 and 3: both fold into one update of the existing line.
        satirlar[0].girdi = HizliMetniAyir(barkod + QStringLiteral("\t2")).first();
        satirlar[1].girdi = HizliMetniAyir(barkod + QStringLiteral("\t3")).first();
        const auto cevap = ara(barkod);
        for (HizliSatir &s : satirlar)
            HizliSonucuUygula(s, cevap);
        const QVector<HizliGonderim> g = HizliGonderimleriKur(satirlar, *sepet, oturum->sbilgi, 3);
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].tur, HizliGonderim::Tur::Guncelle);
        // The one sending covers both input lines, in their order.
        QCOMPARE(g[0].satirlar, QVector<int>({0, 1}));
        QVERIFY(sunucu->reset());
        auto klon = oturum->Klon();
        // The basket's stock numbers before sending; HizliSonuclariUygula uses them to judge lines
        // whose answer may be missing.
        const QSet<int> oncekiStoklar = HizliSepetStoklari(*sepet);
        const auto sonuc = HizliGonder(*klon, oturum->sbilgi, g);
        QVERIFY(sonuc[0].tamam);
        QCOMPARE(cagrilar(QStringLiteral("SepetEkle2")).size(), 0);
        const QJsonArray guncelle = cagrilar(QStringLiteral("SepetGuncelle2"));
        QCOMPARE(guncelle.size(), 1);
        // Element 10 of the update's parameters is the basket line number of the changed line.
        QCOMPARE(guncelle[0].toObject()[QStringLiteral("params")].toArray()[10].toInt(), sirano);

        // The basket is reloaded before the results are applied, so the new quantity can be seen.
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        HizliSonuclariUygula(satirlar, g, sonuc, oncekiStoklar, *sepet);
        // An update adds no line, so the count stays the same.
        QCOMPARE(sepet->recordCount(), satirSayisi);
        QVERIFY(sepet->locate(QStringLiteral("STOKNO"), stokno));
        // The stored quantity is the old one plus 2 + 3.
        QCOMPARE(sepet->fieldByName(QStringLiteral("MIKTAR")).asFloat(), onceki + 5);
        QCOMPARE(satirlar[0].durum, HizliDurum::Eklendi);
        QCOMPARE(satirlar[1].durum, HizliDurum::Eklendi);
        // added lines never go again
        QVERIFY(HizliGonderimleriKur(satirlar, *sepet, oturum->sbilgi, 3).isEmpty());

        // the change dialog of the line, confirmed with the same quantity, sends the same
        QVERIFY(sunucu->reset());
        // The dialog is set to the same total the quick road sent.
        const int toplam = int(onceki + 5);
        SetStokAyrintiKancasi([toplam](Tstokayarinti *d) {
            QTimer::singleShot(0, d, [d, toplam] {
                d->adet->setValue(toplam);
                d->ParcaliTus1->click();
            });
        });
        // Opens the change dialog for basket line sirano; the hook sets the quantity and confirms
        // it.
        QVERIFY(SepetSatiriDegistir(nullptr, sirano, oturum->sbilgi, *islem));
        const QJsonArray diyalog = cagrilar(QStringLiteral("SepetGuncelle2"));
        QCOMPARE(diyalog.size(), 1);
        QCOMPARE(diyalog[0].toObject().value(QStringLiteral("params")),
                 guncelle[0].toObject().value(QStringLiteral("params")));
    }

    // The server fails at the 10th of 20 lines: the first nine are in the basket, the
    // rest keep their reason, and a retry adds only those, each once.
    void onuncuSatirdaHata()
    {
        // An empty basket makes each of the 20 parts a new add.
        sepetiBosalt();
        TableData hepsi;
        QVERIFY(StokListesiGetir(oturum->bagc, QString(), oturum->BilgiKopyasi(), hepsi));
        // Twenty distinct stock rows are needed for twenty separate sendings.
        QVERIFY(hepsi.rowCount >= 20);
        const int b = hepsi.indexOf(QStringLiteral("BARKOD")), no = hepsi.indexOf(QStringLiteral("STOK_STOKNO"));
        QString metin;
        QVector<int> stoknolar;
        for (int r = 0; r < 20; ++r) {
            // Line r asks for r + 1, so each part's final basket quantity identifies its line.
            metin += hepsi.asString(r, b) + u'\t' + QString::number(r + 1) + u'\n';
            stoknolar << int(hepsi.asInt64(r, no));
        }
        QVector<HizliSatir> satirlar;
        for (const HizliGirdi &g : HizliMetniAyir(metin)) {
            HizliSatir s;
            s.girdi = g;
            HizliSonucuUygula(s, ara(g.kod));
            QCOMPARE(s.durum, HizliDurum::Bulundu);
            satirlar << s;
        }
        QCOMPARE(satirlar.size(), 20);

        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        QVERIFY(sunucu->reset());
        // The error fault on SepetEkle2 as set up here; the checks below expect the tenth call to
        // fail and no call after it.
        QVERIFY(sunucu->fault(QStringLiteral("SepetEkle2"), QStringLiteral("error"), 1, 0, 9));
        QSet<int> onceki = HizliSepetStoklari(*sepet);
        QVector<HizliGonderim> g = HizliGonderimleriKur(satirlar, *sepet, oturum->sbilgi, 3);
        // Twenty distinct parts not in the basket give one add each.
        QCOMPARE(g.size(), 20);
        auto klon = oturum->Klon();
        auto sonuc = HizliGonder(*klon, oturum->sbilgi, g);
        // The basket is reloaded before results are applied; HizliSonuclariUygula reads it.
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        HizliSonuclariUygula(satirlar, g, sonuc, onceki, *sepet);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(satirlar[i].durum, i < 9 ? HizliDurum::Eklendi : HizliDurum::EklenemeDi);
            QCOMPARE(HizliSepetStoklari(*sepet).contains(stoknolar[i]), i < 9);
        }
        // The failing line keeps the server's reason; every line after it gets the fixed not-sent
        // text.
        QVERIFY(!satirlar[9].neden.isEmpty());
        QVERIFY(satirlar[9].neden != QString::fromUtf8(HizliGonderilmediMesaji));
        for (int i = 10; i < 20; ++i)
            QCOMPARE(satirlar[i].neden, QString::fromUtf8(HizliGonderilmediMesaji));
        // Nine that went in plus the failing one.
        QCOMPARE(cagrilar(QStringLiteral("SepetEkle2")).size(), 10);   // nothing sent after the failure

        // the retry
        QVERIFY(sunucu->reset());
        // A new snapshot, since the first nine parts are now in the basket.
        onceki = HizliSepetStoklari(*sepet);
        g = HizliGonderimleriKur(satirlar, *sepet, oturum->sbilgi, 3);
        // The eleven lines that did not go in, the failing tenth included; the nine added ones are
        // left out.
        QCOMPARE(g.size(), 11);
        sonuc = HizliGonder(*klon, oturum->sbilgi, g);
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        HizliSonuclariUygula(satirlar, g, sonuc, onceki, *sepet);
        QCOMPARE(cagrilar(QStringLiteral("SepetEkle2")).size(), 11);
        // Twenty lines, each part once, at quantity i + 1: the retry added no duplicate.
        QCOMPARE(sepet->recordCount(), 20);
        const int sk = sepet->fieldIndex(QStringLiteral("STOKNO")), mk = sepet->fieldIndex(QStringLiteral("MIKTAR"));
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(satirlar[i].durum, HizliDurum::Eklendi);
            int adet = 0;
            for (int r = 0; r < sepet->recordCount(); ++r)
                if (sepet->asInteger(r, sk) == stoknolar[i]) {
                    ++adet;
                    QCOMPARE(sepet->asFloat(r, mk), double(i + 1));
                }
            QCOMPARE(adet, 1);
        }
    }

    // A call whose answer was lost: the line counts as added only when the reloaded
    // basket shows it went in (a new part now there, a changed line at its new quantity).
    void cevabiKaybolanCagri_data()
    {
        // guncelle picks an update over an add; oncedenVardi puts the part in the basket snapshot
        // taken before sending.
        QTest::addColumn<bool>("guncelle");
        QTest::addColumn<bool>("oncedenVardi");
        QTest::addColumn<double>("sonrakiMiktar");   // 0: the part is not in the basket afterwards
        QTest::addColumn<bool>("eklendi");
        // A new part now in the basket went in.
        QTest::newRow("new part, there now") << false << false << 2.0 << true;
        // A new part still absent did not.
        QTest::newRow("new part, not there") << false << false << 0.0 << false;
        // The part was already there, so its presence afterwards proves nothing.
        QTest::newRow("new part, was there before") << false << true << 2.0 << false;
        // The update's target quantity 7 is what the reloaded basket holds.
        QTest::newRow("change, new quantity") << true << true << 7.0 << true;
        // The quantity is still the old 5, not the target 7.
        QTest::newRow("change, old quantity") << true << true << 5.0 << false;
    }
    void cevabiKaybolanCagri()
    {
        QFETCH(bool, guncelle);
        QFETCH(bool, oncedenVardi);
        QFETCH(double, sonrakiMiktar);
        QFETCH(bool, eklendi);
        // An arbitrary stock number for the one line.
        const int stokno = 4242;
        QVector<HizliSatir> satirlar(1);
        HizliGonderim g;
        g.stokno = stokno;
        g.satirlar = {0};
        g.tur = guncelle ? HizliGonderim::Tur::Guncelle : HizliGonderim::Tur::Ekle;
        g.guncelle.miktar = 7;
        // A result with only a reason set, standing for a call whose answer never came.
        HizliGonderimSonucu kayip;
        kayip.neden = QStringLiteral("bağlantı koptu");
        ResultTable sonra;
        {
            // The reloaded basket built by hand with just STOKNO and MIKTAR, holding the part only
            // when sonrakiMiktar is positive.
            TableData d;
            d.addColumn({QStringLiteral("STOKNO"), FieldType::Int});
            d.addColumn({QStringLiteral("MIKTAR"), FieldType::Float});
            if (sonrakiMiktar > 0) {
                const int r = d.appendRow();
                d.set(r, 0, stokno);
                d.set(r, 1, sonrakiMiktar);
            }
            sonra.assign(std::move(d));
        }
        const QSet<int> onceki = oncedenVardi ? QSet<int>{stokno} : QSet<int>{};
        HizliSonuclariUygula(satirlar, {g}, {kayip}, onceki, sonra);
        QCOMPARE(satirlar[0].durum, eklendi ? HizliDurum::Eklendi : HizliDurum::EklenemeDi);
        // A line judged added loses its reason; otherwise it keeps the lost call's reason.
        QCOMPARE(satirlar[0].neden, eklendi ? QString() : kayip.neden);
    }

private:
    // Filters the server's call log by method name; each entry is an object with "method" and
    // "params".
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray s;
        for (const QJsonValue v : sunucu->calls())
            if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
                s.append(v);
        return s;
    }
    // Searches the server with the folded code and wraps the answer; nullptr when the search
    // fails, which HizliSonucuUygula then receives.
    std::shared_ptr<ResultTable> ara(const QString &kod)
    {
        TableData t;
        if (!StokListesiGetir(oturum->bagc, HizliAramaMetni(kod), oturum->BilgiKopyasi(), t))
            return nullptr;
        auto r = std::make_shared<ResultTable>();
        r->assign(std::move(t));
        return r;
    }
    void sepetiBosalt()
    {
        // A failing QVERIFY returns only from this helper; the calling test goes on, and its later
        // checks fail instead.
        QVERIFY(islem->HepsiniSilSunucuda());
    }
    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepet;
    std::unique_ptr<SepetIslemleri> islem;
};

QTEST_MAIN(TestHizliSiparis)
#include "test_hizlisiparis.moc"
