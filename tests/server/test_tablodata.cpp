// The text store of the result table: what goes in comes out (through the decoder,
// the reads and the writer), repeated values are stored once without leaking into
// each other, comparisons agree with QString's, and a grid bound to a table keeps
// reading right while the table is replaced under it.
#include "common/grid/datagrid.h"
#include "server/sonuctablosu.h"
#include "server/sunucucevabi.h"
#include "server/tablojson.h"
#include "tests/support/testsunucusu.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

using namespace dorvanto;

Q_DECLARE_METATYPE(QVariantList)

namespace {

std::string_view gorunum(const QByteArray &b) { return {b.constData(), std::size_t(b.size())}; }

// One text column holding `degerler` (an invalid QVariant is a null).
TableData metinTablosu(const QVariantList &degerler, FieldType tur = FieldType::String)
{
    TableData t;
    t.addColumn({"METIN", tur});
    for (const QVariant &v : degerler)
        t.set(t.appendRow(), 0, v);
    return t;
}

QVariantList sirali(int adet, const std::function<QVariant(int)> &uret)
{
    QVariantList l;
    for (int i = 0; i < adet; ++i)
        l << uret(i);
    return l;
}

// Every row of column 0 reads back as `degerler` says, through each way of reading.
void degerleriDenetle(const TableData &t, const QVariantList &degerler)
{
    QCOMPARE(t.rowCount, int(degerler.size()));
    const ColumnData &c = t.columns[0];
    for (int r = 0; r < t.rowCount; ++r) {
        const QVariant &v = degerler[r];
        const QString beklenen = v.isValid() ? v.toString() : QString();
        QCOMPARE(t.isNull(r, 0), !v.isValid());
        QCOMPARE(t.asString(r, 0), beklenen);
        QCOMPARE(c.metin(std::size_t(r)), beklenen);
        QCOMPARE(c.metinGorunumu(std::size_t(r)).toString(), beklenen);
        QCOMPARE(c.uzunluk(std::size_t(r)), beklenen.size());
        if (v.isValid()) {
            QCOMPARE(t.value(r, 0).toString(), beklenen);
            QCOMPARE(t.value(r, 0).typeId(), int(QMetaType::QString));
        } else {
            QVERIFY(!t.value(r, 0).isValid());
        }
    }
}

QString uzunMetin(int uzunluk)
{
    QString s;
    for (int i = 0; i < uzunluk; ++i)
        s.append(QChar(u'a' + i % 26));
    return s;
}

} // namespace

class TestTabloData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Values set, written as protocol text, decoded and written again: the same cells
    // at each step, the same text both times, and what Qt's own JSON reader finds in
    // that text.
    void metinlerGidipGelir_data()
    {
        QTest::addColumn<QVariantList>("degerler");
        QTest::newRow("empty texts and nulls") << QVariantList{QString(""), QVariant(), QString(""), QVariant(), QString("A")};
        QTest::newRow("beyond the BMP") << QVariantList{QString::fromUtf8("🔧 fren balatası"), QString::fromUtf8("𠀀𠀁 nadir"),
                                                         QString::fromUtf8("a😀b"), QString::fromUtf8("😀"),
                                                         QString::fromUtf8("ŞİĞÜÖÇ ışığüöç")};
        QTest::newRow("escapes") << QVariantList{QString("\"tırnak\" \\ ters"), QString("satır\nsekme\t\x01\x1f"),
                                                 QString(QChar(0)) + QString("sonra")};
        QTest::newRow("every value differs")
            << sirali(3000, [](int i) { return QVariant(QString("869%1-ÖZ").arg(i * 7919)); });
        QTest::newRow("one value") << sirali(3000, [](int) { return QVariant(QString("ADET")); });
        QTest::newRow("one value with nulls")
            << sirali(3000, [](int i) { return i % 3 ? QVariant(QString("YEDEK PARÇA")) : QVariant(); });
        // unique at first (the sharing gives up on them), the same values again later
        QTest::newRow("unique, then repeated")
            << sirali(6000, [](int i) { return QVariant(QString("kod %1").arg(i % 2500)); });
        QTest::newRow("few values, then unique")
            << sirali(6000, [](int i) { return QVariant(i < 3000 ? QString("MARKA %1").arg(i % 7) : QString("tek %1").arg(i)); });
        // lengths around the steps of the length prefix
        QTest::newRow("long texts") << QVariantList{uzunMetin(127), uzunMetin(128), uzunMetin(16383), uzunMetin(16384),
                                                    uzunMetin(200000), uzunMetin(127)};
    }
    void metinlerGidipGelir()
    {
        QFETCH(QVariantList, degerler);
        for (const FieldType tur : {FieldType::String, FieldType::Memo}) {
            const TableData t = metinTablosu(degerler, tur);
            degerleriDenetle(t, degerler);
            const QByteArray yazi = TabloJsonYaz(t);
            const TableData u = TabloJsonOku(gorunum(yazi));
            degerleriDenetle(u, degerler);
            QCOMPARE(TabloJsonYaz(u), yazi);

            const QJsonArray satirlar = QJsonDocument::fromJson(yazi).object().value("rows").toArray();
            QCOMPARE(satirlar.size(), degerler.size());
            for (int r = 0; r < satirlar.size(); ++r) {
                const QJsonValue h = satirlar[r].toArray().at(0);
                QCOMPARE(h.isNull(), !degerler[r].isValid());
                if (!h.isNull())
                    QCOMPARE(h.toString(), degerler[r].toString());
            }
        }
    }

    // Decoded columns share a stored value between equal texts only, and a column of
    // one value costs its offsets and little more.
    void paylasim()
    {
        TableData t;
        t.addColumn({"BIRIM", FieldType::String});
        t.addColumn({"BARKOD", FieldType::String});
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            t.set(t.appendRow(), 0, QString("ADET"));
            t.set(i, 1, QString("869%1").arg(1000000 + i));
        }
        const QByteArray yazi = TabloJsonYaz(t);
        const TableData u = TabloJsonOku(gorunum(yazi));
        const ColumnData &birim = u.columns[0], &barkod = u.columns[1];
        std::set<std::uint32_t> birimKonumlari, barkodKonumlari;
        for (int r = 0; r < n; ++r) {
            birimKonumlari.insert(birim.metinler.konum(std::size_t(r)));
            barkodKonumlari.insert(barkod.metinler.konum(std::size_t(r)));
        }
        QCOMPARE(birimKonumlari.size(), std::size_t(1));
        QCOMPARE(barkodKonumlari.size(), std::size_t(n));
        QVERIFY2(birim.baytlar() < std::size_t(n) * 5 + 64, qPrintable(QString::number(birim.baytlar())));
        // every barcode's 10 bytes, a prefix byte, the offset, a byte of null flags
        QVERIFY(barkod.baytlar() >= std::size_t(n) * 16);
        QVERIFY2(barkod.baytlar() < std::size_t(n) * 16 * 5 / 4, qPrintable(QString::number(barkod.baytlar())));
    }

    // Changing one row's value leaves the rows that shared it alone.
    void degerDegisirPaylasanlarKalir()
    {
        const QVariantList degerler = sirali(10, [](int) { return QVariant(QString("0")); });
        TableData u = TabloJsonOku(gorunum(TabloJsonYaz(metinTablosu(degerler))));
        u.set(3, 0, QString("1"));
        u.set(4, 0, QString(""));
        u.set(5, 0, QVariant());
        QVariantList beklenen = degerler;
        beklenen[3] = QString("1");
        beklenen[4] = QString("");
        beklenen[5] = QVariant();
        degerleriDenetle(u, beklenen);
        u.set(5, 0, QString::fromUtf8("😀 yeni"));
        beklenen[5] = QString::fromUtf8("😀 yeni");
        degerleriDenetle(u, beklenen);
    }

    // Two rows compare as their QStrings do: case folded or not, characters beyond the
    // BMP by their UTF-16 form, a prefix before the longer text.
    void karsilastirma_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("case") << "abc" << "ABD";
        QTest::newRow("equal but case") << "Fren" << "fREN";
        QTest::newRow("dotted capital I") << QString::fromUtf8("İstanbul") << "istanbul";
        QTest::newRow("dotless i") << QString::fromUtf8("ışık") << QString::fromUtf8("IŞIK");
        QTest::newRow("Turkish letters") << QString::fromUtf8("ŞAHİN") << QString::fromUtf8("şahin");
        QTest::newRow("prefix") << "fren" << QString::fromUtf8("fren balatası");
        QTest::newRow("empty") << "" << "a";
        QTest::newRow("surrogates below U+FFFD") << QString::fromUtf8("\xEF\xBF\xBD") << QString::fromUtf8("😀");
        QTest::newRow("U+E000 against rare CJK") << QString(QChar(0xE000)) << QString::fromUtf8("𠀀");
        QTest::newRow("two emoji") << QString::fromUtf8("😀") << QString::fromUtf8("😁");
        QTest::newRow("Greek") << QString::fromUtf8("Ωmega") << QString::fromUtf8("ωMEGA");
        QTest::newRow("letter and accent") << "z" << QString::fromUtf8("é");
        QTest::newRow("ASCII then non-ASCII") << QString::fromUtf8("abcÇ") << QString::fromUtf8("ABCç");
    }
    void karsilastirma()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        auto isaret = [](int x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); };
        const TableData t = metinTablosu({a, b});
        const TableData u = TabloJsonOku(gorunum(TabloJsonYaz(t)));
        for (const TableData *d : {&t, &u}) {
            const ColumnData &c = d->columns[0];
            for (const auto cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
                QCOMPARE(isaret(c.metinKarsilastir(0, 1, cs)), isaret(a.compare(b, cs)));
                QCOMPARE(isaret(c.metinKarsilastir(1, 0, cs)), isaret(b.compare(a, cs)));
                QCOMPARE(c.metinKarsilastir(0, 0, cs), 0);
            }
        }
    }

    // locate and the cursor over shared values: the first row of the value, never a
    // null for an empty text, and the cursor stays where it was when nothing matches.
    void konumlaVeImlec()
    {
        const QStringList markalar{"BOSCH", "VALEO", QString::fromUtf8("MANN-FİLTER"), QString::fromUtf8("😀 MARKA")};
        QVariantList degerler;
        for (int i = 0; i < 4000; ++i)
            degerler << (i == 1 ? QVariant() : i == 2 ? QVariant(QString()) : QVariant(markalar[(i / 7) % 4]));
        ResultTable tablo;
        tablo.assign(TabloJsonOku(gorunum(TabloJsonYaz(metinTablosu(degerler)))));
        struct Durum {
            QVariant aranan;
            int satir;   // -1: not found
        };
        const Durum durumlar[] = {{markalar[0], 0}, {markalar[1], 7}, {markalar[2], 14}, {markalar[3], 21},
                                  {QString(""), 2}, {QString("bosch"), -1}, {QString("BOSC"), -1},
                                  {QString::fromUtf8("MANN-FILTER"), -1}};
        for (const Durum &d : durumlar) {
            tablo.setRecNo(100);
            QCOMPARE(tablo.locate("METIN", d.aranan), d.satir >= 0);
            QCOMPARE(tablo.recNo(), d.satir >= 0 ? d.satir : 100);
        }
        const Field f = tablo.fieldByName("METIN");
        int r = 0;
        for (tablo.first(); !tablo.eof(); tablo.next(), ++r) {
            QCOMPARE(tablo.recNo(), r);
            QCOMPARE(f.isNull(), !degerler[r].isValid());
            QCOMPARE(f.asString(), degerler[r].toString());
        }
        QCOMPARE(r, 4000);
    }

    // A grid bound to a table: sorting by a text column by clicking its header orders
    // the rows as QString does; a filter and the type-ahead find interned values; then
    // the table is replaced under the grid and every cell reads the new rows.
    void gridAltindaTabloDegisir()
    {
        const QStringList markalar{"valeo", "BOSCH", QString::fromUtf8("İSKRA"), QString::fromUtf8("ışık"), "Mahle",
                                   QString::fromUtf8("😀 emoji"), "", QString::fromUtf8("𠀀 CJK")};
        TableData ilk;
        ilk.addColumn({"STOKNO", FieldType::Int});
        ilk.addColumn({"MARKA", FieldType::String});
        const int n = 3000;
        for (int i = 0; i < n; ++i) {
            ilk.set(ilk.appendRow(), 0, i);
            ilk.set(i, 1, i % 11 == 5 ? QVariant() : QVariant(markalar[(i * 5) % markalar.size()]));
        }
        ResultTable tablo;
        tablo.assign(TabloJsonOku(gorunum(TabloJsonYaz(ilk))));
        DataGrid grid;
        grid.setColumns({GridColumn("STOKNO", "No", 1), GridColumn("MARKA", "Marka", 2)});
        grid.setRowHeight(24);
        grid.setHeaderHeight(30);
        grid.bind(&tablo);
        grid.resize(500, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTableView *view = grid.view();
        QHeaderView *header = view->horizontalHeader();

        const int marka = grid.columnIndex("MARKA");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(marka) + 10, header->height() / 2));
        QCOMPARE(grid.gridModel()->sortColumn(), marka);
        // expected: nulls first, then by QString::compare case-insensitively, stable
        std::vector<int> beklenen(static_cast<std::size_t>(n));
        std::iota(beklenen.begin(), beklenen.end(), 0);
        std::stable_sort(beklenen.begin(), beklenen.end(), [&](int a, int b) {
            const bool na = ilk.isNull(a, 1), nb = ilk.isNull(b, 1);
            if (na || nb)
                return na && !nb;
            return ilk.asString(a, 1).compare(ilk.asString(b, 1), Qt::CaseInsensitive) < 0;
        });
        GridModel *m = grid.gridModel();
        const bool artan = ilk.isNull(m->tableRow(0), 1);   // nulls come first going up
        if (!artan)
            std::reverse(beklenen.begin(), beklenen.end());
        QCOMPARE(m->rowCount(), n);
        for (int g = 0; g < n; ++g) {
            const int tr = m->tableRow(g);
            if (artan)
                QCOMPARE(tr, beklenen[std::size_t(g)]);
            else
                QCOMPARE(ilk.asString(tr, 1), ilk.asString(beklenen[std::size_t(g)], 1));
            QCOMPARE(m->index(g, marka).data().toString(), ilk.asString(tr, 1));
        }

        // type-ahead on the Marka column: the first grid row whose text starts so
        view->setFocus();
        grid.focusRow(0);
        grid.setFocusedColumn("MARKA");
        QTest::keyClicks(view, "mah");
        int ilkMahle = -1;
        for (int g = 0; g < n && ilkMahle < 0; ++g)
            if (ilk.asString(m->tableRow(g), 1) == QLatin1String("Mahle"))
                ilkMahle = m->tableRow(g);
        QCOMPARE(tablo.recNo(), ilkMahle);
        QCOMPARE(grid.focusedRow(), ilkMahle);
        QTest::keyClick(view, Qt::Key_Escape);

        // a filter by a value beyond the BMP
        m->setFilter(marka, markalar[5]);
        int beklenenAdet = 0;
        for (int i = 0; i < n; ++i)
            beklenenAdet += !ilk.isNull(i, 1) && ilk.asString(i, 1) == markalar[5];
        QCOMPARE(m->rowCount(), beklenenAdet);
        for (int g = 0; g < m->rowCount(); ++g)
            QCOMPARE(m->index(g, marka).data().toString(), markalar[5]);
        m->clearFilters();

        // the table is replaced while the grid shows it: fewer rows, other texts
        TableData ikinci;
        ikinci.addColumn({"STOKNO", FieldType::Int});
        ikinci.addColumn({"MARKA", FieldType::String});
        for (int i = 0; i < 40; ++i) {
            ikinci.set(ikinci.appendRow(), 0, 5000 + i);
            ikinci.set(i, 1, QString::fromUtf8("YENİ 🔧 %1").arg(39 - i));
        }
        {
            TableData gelen = TabloJsonOku(gorunum(TabloJsonYaz(ikinci)));
            tablo.assign(std::move(gelen));
        }   // the previous rows are gone here
        QCOMPARE(m->rowCount(), 40);
        QVERIFY(!grid.grab().isNull());   // paints the new rows
        for (int g = 0; g < 40; ++g) {
            const int tr = m->tableRow(g);
            QCOMPARE(m->index(g, marka).data().toString(), ikinci.asString(tr, 1));
        }
        QVERIFY(tablo.locate("MARKA", QString::fromUtf8("YENİ 🔧 0")));
        QCOMPARE(tablo.recNo(), 39);
    }

    // A real answer of the stand-in server: every cell the decoder stores is what Qt's
    // JSON reader finds in the same body.
    void sunucununCevabiAyni()
    {
        test::TestSunucusu sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.hata()));
        const QJsonObject bilgi =
            QJsonDocument::fromJson(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":1001}})").object();
        const auto c = sunucu.cagir(QStringLiteral("StokAraGetir"), {QString(), bilgi});
        QCOMPARE(c.durum, 200);
        const SunucuCevabi cevap(c.govde, "StokAraGetir", 1);
        const TableData t = cevap.tablo(0);
        const QJsonObject beklenen = QJsonDocument::fromJson(c.govde).object().value("result").toArray().at(0).toObject();
        const QJsonArray satirlar = beklenen.value("rows").toArray();
        QVERIFY(satirlar.size() > 10);
        QCOMPARE(t.rowCount, int(satirlar.size()));
        int metinSutunu = 0;
        for (int k = 0; k < t.columnCount(); ++k) {
            const ColumnData &col = t.columns[std::size_t(k)];
            if (!col.isText())
                continue;
            ++metinSutunu;
            for (int r = 0; r < t.rowCount; ++r) {
                const QJsonValue h = satirlar[r].toArray().at(k);
                QCOMPARE(t.isNull(r, k), h.isNull());
                QCOMPARE(t.asString(r, k), h.toString());
                QCOMPARE(col.uzunluk(std::size_t(r)), h.toString().size());
            }
        }
        QVERIFY(metinSutunu > 3);
    }
};

QTEST_MAIN(TestTabloData)
#include "test_tablodata.moc"
