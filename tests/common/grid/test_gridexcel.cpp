/*
 * Tests the grid's spreadsheet export from start to finish. Each test builds a grid over the
 * basket test data, answers the save dialog through an injected callback, runs the export and
 * reads the written workbook back. The Xlsx helper pulls the sheet, shared strings and styles
 * parts out of the archive with the external unzip program and parses them with QXmlStreamReader,
 * so checks can ask for a cell's text, whether it is a number and its number format. The dialog
 * and error hooks are installed once in initTestCase and removed in cleanupTestCase, while init
 * and cleanup make and delete a fresh temporary folder, table and grid for every test.
 */
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "tests/common/grid/gridtestdata.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace dorvanto;
using namespace gridtest;

namespace {

// A reader of the parts of an .xlsx the export writes, through unzip.
struct Xlsx {
    // One parsed c element: its t attribute, its s style index (0 when the attribute is absent,
    // since toInt of an empty value gives 0) and the text of its v child.
    struct Cell {
        QString type;   // "s" shared string, "" number, ...
        int style = 0;
        QString value;
    };
    // Only cells present in the sheet are inserted, so contains() tells whether the export wrote a
    // cell at all.
    QMap<QString, Cell> cells;          // "A1" -> cell
    QStringList strings;                // shared strings
    // Indexed by a cell's style number, in the order the xf elements appear inside cellXfs.
    QList<int> xfNumFmt;                // numFmtId per cell style
    // Holds only formats declared by numFmt elements; built-in ids such as 0 and 4 never appear
    // here, which is why numberFormat maps them by hand.
    QMap<int, QString> numFmts;         // custom number formats

    // Prints one archive member to standard output with unzip -p; a run longer than 30 seconds or
    // a nonzero exit code gives an empty array.
    static QByteArray part(const QString &file, const QString &name)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            return {};
        return unzip.readAllStandardOutput();
    }

    // Only the sheet part is required: an empty shared strings or styles part just leaves strings,
    // numFmts and xfNumFmt empty and still returns true.
    bool read(const QString &file)
    {
        const QByteArray sheet = part(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        if (sheet.isEmpty())
            return false;
        QXmlStreamReader x(sheet);
        // Kept across iterations because a v element comes after its c start tag, so its text
        // belongs to the cell opened last.
        QString ref;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("c")) {
                ref = x.attributes().value("r").toString();
                Cell c;
                c.type = x.attributes().value("t").toString();
                c.style = x.attributes().value("s").toInt();
                cells.insert(ref, c);
            } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
                cells[ref].value = x.readElementText();
            }
        }
        QXmlStreamReader s(part(file, QStringLiteral("xl/sharedStrings.xml")));
        while (!s.atEnd()) {
            s.readNext();
            // Every t element is appended in document order, so a list index equals the shared
            // string index stored in a cell of type s.
            if (s.isStartElement() && s.name() == QLatin1String("t"))
                strings << s.readElementText();
        }
        QXmlStreamReader st(part(file, QStringLiteral("xl/styles.xml")));
        // xf elements also occur outside cellXfs; the flag keeps only those under cellXfs, which
        // is the list a cell's s attribute indexes.
        bool inXfs = false;
        while (!st.atEnd()) {
            st.readNext();
            if (st.isStartElement() && st.name() == QLatin1String("numFmt"))
                numFmts.insert(st.attributes().value("numFmtId").toInt(), st.attributes().value("formatCode").toString());
            if (st.isStartElement() && st.name() == QLatin1String("cellXfs"))
                inXfs = true;
            if (st.isEndElement() && st.name() == QLatin1String("cellXfs"))
                inXfs = false;
            if (inXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
                xfNumFmt << st.attributes().value("numFmtId").toInt();
        }
        return true;
    }
    // A shared string cell stores an index, so value "3" returns strings[3]; other cells return
    // the raw value, and an unknown reference returns an empty string.
    QString text(const QString &ref) const
    {
        const Cell c = cells.value(ref);
        if (c.type == QLatin1String("s"))
            return strings.value(c.value.toInt());
        return c.value;
    }
    // A number cell is one that exists and carries no t attribute.
    bool isNumber(const QString &ref) const { return cells.contains(ref) && cells.value(ref).type.isEmpty(); }
    QString numberFormat(const QString &ref) const
    {
        // A style index past the end of xfNumFmt yields 0, which reports as General.
        const int id = xfNumFmt.value(cells.value(ref).style);
        if (id == 4)
            return QStringLiteral("#,##0.00"); // built-in
        if (id == 0)
            return QStringLiteral("General");
        return numFmts.value(id);
    }
};

} // namespace

class TestGridExcel : public QObject {
    Q_OBJECT
private:
    ResultTable *table = nullptr;
    DataGrid *grid = nullptr;
    QTemporaryDir *dir = nullptr;
    // Messages caught by the error display hook; cleared in init so each test sees only its own.
    QStringList errors;
    // One entry per dialog call, so its size also counts how often the dialog opened.
    QStringList filters;
    // Path the fake save dialog returns; an empty value stands for a cancelled dialog.
    QString answer;

    // Sets the dialog answer to a file in the temporary folder, or to empty for a cancel, runs the
    // export and returns the path the export should have written, e.g. "sepet.xls" gives the
    // folder's "sepet.xlsx"; a cancel returns an empty string.
    QString exportNamed(const QString &name)
    {
        answer = name.isEmpty() ? QString() : dir->filePath(name);
        GridExcelKaydet(grid, grid);
        return answer.isEmpty() ? QString() : ExcelDosyaAdi(answer);
    }

private slots:
    void initTestCase()
    {
        // Set before any grid or table is built, so every test runs under the same default locale.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Both lambdas capture this; they are cleared in cleanupTestCase so no hook outlives the
        // test object.
        SetKaydetDiyalogu([this](QWidget *, const QString &filter) {
            filters << filter;
            return answer;
        });
        SetVarsayilanHataGosterici([this](QWidget *, const QString &message) { errors << message; });
    }
    void cleanupTestCase()
    {
        SetKaydetDiyalogu({});
        SetVarsayilanHataGosterici({});
    }
    void init()
    {
        errors.clear();
        filters.clear();
        // A fresh folder per test lets the cancel test prove nothing was written by finding the
        // folder empty.
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        table = new ResultTable;
        loadBasket(*table);
        grid = new DataGrid;
        grid->setColumns(basketColumns());
        // The export tests read the count and sum row under the data, which needs the footer
        // shown.
        grid->setFooterVisible(true);
        grid->bind(table);
        grid->resize(900, 300);
    }
    void cleanup()
    {
        // The grid goes before the table it is bound to.
        delete grid;
        delete table;
        delete dir;
    }

    // Each row pairs the path the dialog returns with the path ExcelDosyaAdi must give. Only the
    // part after the last dot of the file name is replaced, so a dot in a folder name ("a.b") or
    // an earlier dot in the name ("rapor.2024") stays.
    void fileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("xls becomes xlsx") << "/tmp/a/sepet.xls" << "/tmp/a/sepet.xlsx";
        QTest::newRow("xlsx stays") << "/tmp/a/sepet.xlsx" << "/tmp/a/sepet.xlsx";
        QTest::newRow("other extension replaced") << "/tmp/a/sepet.txt" << "/tmp/a/sepet.xlsx";
        QTest::newRow("no extension") << "/tmp/a.b/sepet" << "/tmp/a.b/sepet.xlsx";
        QTest::newRow("last extension only") << "/tmp/rapor.2024.xls" << "/tmp/rapor.2024.xlsx";
        QTest::newRow("trailing dot") << "/tmp/sepet." << "/tmp/sepet.xlsx";
    }
    void fileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(ExcelDosyaAdi(chosen), written);
    }

    void exportWritesNumbersFormatsAndCaptions()
    {
        const QString file = exportNamed(QStringLiteral("sepet.xls"));
        // The dialog is opened once, with the filter the export passes.
        QCOMPARE(filters, QStringList{"Excel|*.xls*"});
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(QFile::exists(file));
        // The .xls name picked in the dialog is never written; only the .xlsx variant is.
        QVERIFY(!QFile::exists(dir->filePath("sepet.xls")));
        Xlsx x;
        QVERIFY(x.read(file));
        // captions of the visible columns in order, the hidden SIRANO left out
        const QStringList header = {"Seç", "Durum", "Resim", "Barkod", "Stok Açıklama", "Miktar", "Net Tutar", "Veren"};
        // 'A' + i gives the letters A to H for the eight captions; this form only covers
        // single-letter columns.
        for (int i = 0; i < header.size(); ++i)
            QCOMPARE(x.text(QString(QChar('A' + i)) + "1"), header.at(i));
        // A ninth caption cell would mean the hidden SIRANO column had been exported.
        QVERIFY(!x.cells.contains("I1"));
        // numbers are numbers, money carries the money number format
        QVERIFY(x.isNumber("A2"));
        // Row 1 holds the captions, so the four records fill rows 2 to 5.
        QCOMPARE(x.text("A2"), QString("1"));
        QVERIFY(x.isNumber("B4"));
        QCOMPARE(x.text("B4"), QString("3"));
        QVERIFY(x.isNumber("G2"));
        QCOMPARE(x.text("G2").toDouble(), 1234.5);
        QCOMPARE(x.numberFormat("G2"), QString("#,##0.00"));
        // Quantity cells resolve to numFmtId 0 or to no style, which reads as General.
        QCOMPARE(x.numberFormat("F2"), QString("General"));
        QCOMPARE(x.text("D2"), QString("AB100"));
        QCOMPARE(x.text("E3"), QString("YAĞ FİLTRESİ"));
        QCOMPARE(x.cells.value("E3").type, QString("s"));
        // a null value leaves its cell empty
        QVERIFY(!x.cells.contains("C5"));
        // the footer: count and sums
        QCOMPARE(x.text("D6"), QString("4"));
        // The footer comes straight after the records, in row 6, and holds the sum of the
        // quantities.
        QCOMPARE(x.text("F6"), QString("11"));
        // 1234.5 + 99.99 + 2500.0 + 45.1 = 3879.59, written as a number, not as display text.
        QCOMPARE(x.text("G6").toDouble(), 1234.5 + 99.99 + 2500.0 + 45.1);
        QCOMPARE(x.numberFormat("G6"), QString("#,##0.00"));
        // Nothing is written below the footer row.
        QVERIFY(!x.cells.contains("A7"));
    }

    void exportFollowsFilterAndColumnOrder()
    {
        // The filter keeps two records, and hiding DURUM moves each later column one letter left:
        // Resim from C to B, Barkod from D to C.
        grid->setColumnFilter("VEREN", "ALİ");
        grid->setColumnVisible("DURUM", false);
        const QString file = exportNamed(QStringLiteral("ali.xlsx"));
        Xlsx x;
        QVERIFY(x.read(file));
        QCOMPARE(x.text("B1"), QString("Resim"));
        QCOMPARE(x.text("C2"), QString("AB100"));
        QCOMPARE(x.text("C3"), QString("CD300"));
        // With two records in rows 2 and 3, the footer lands in row 4 and counts only the filtered
        // records.
        QCOMPARE(x.text("C4"), QString("2")); // footer count
    }

    void exportExpandsGroups()
    {
        grid->groupBy("VEREN"); // groups start collapsed
        // Collapsed groups show only a header and a footer each, three groups giving six rows, yet
        // the export below still writes every record.
        QCOMPARE(grid->rowCount(), 6);
        const QString file = exportNamed(QStringLiteral("gruplu.xls"));
        Xlsx x;
        QVERIFY(x.read(file));
        // The layout is: captions in row 1, then per group a header, its records and a footer. ALİ
        // takes rows 2 to 5, AYŞE rows 6 to 8, VELİ rows 9 to 11, and the grand footer is row 12.
        QCOMPARE(x.text("A2"), QString("Veren : ALİ"));
        QCOMPARE(x.text("D3"), QString("AB100"));
        QCOMPARE(x.text("D4"), QString("CD300"));
        QCOMPARE(x.text("D5"), QString("2"));          // group footer count
        // The two ALİ records: 1234.5 + 2500.0 = 3734.5.
        QCOMPARE(x.text("G5").toDouble(), 3734.5);     // group footer sum
        QCOMPARE(x.text("A6"), QString("Veren : AYŞE"));
        QCOMPARE(x.text("D7"), QString("AB210"));
        QCOMPARE(x.text("A9"), QString("Veren : VELİ"));
        QCOMPARE(x.text("D10"), QString("AB200"));
        QCOMPARE(x.text("D12"), QString("4"));         // grand footer
    }

    void cancelWritesNothing()
    {
        exportNamed(QString());
        // A cancel still opens the dialog exactly once but shows no error.
        QCOMPARE(filters.size(), 1);
        QVERIFY(errors.isEmpty());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }

    void failureReachesTheErrorDisplay()
    {
        // The folders in this path do not exist, so writing the file fails.
        answer = dir->filePath(QStringLiteral("yok/klasor/sepet.xls"));
        GridExcelKaydet(grid, grid);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.at(0).contains(QStringLiteral("kaydedilemedi")));
        // The message names the .xlsx path that was attempted, not the .xls one chosen.
        QVERIFY(errors.at(0).contains(QStringLiteral("sepet.xlsx")));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("yok/klasor/sepet.xlsx"))));
    }
};

// QTEST_MAIN provides the application object the DataGrid widget needs.
QTEST_MAIN(TestGridExcel)
#include "test_gridexcel.moc"
