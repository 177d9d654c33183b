// Times the grid over a 100,000-row result table: opening it (attach and first paint),
// scrolling a page, best fit of every column, and for reference the header filter,
// sorting, grouping and the spreadsheet export. Prints milliseconds and memory.
//
//   QT_QPA_PLATFORM=offscreen ./bench_grid [rows]
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>

using namespace dorvanto;

namespace {

// Reads the VmRSS line of /proc/self/status and returns its number in KiB, e.g. "VmRSS:   123456
// kB" becomes "   123456 kB" after mid(6), then "123456" after trimming and splitting. Returns -1
// when the file cannot be opened or has no such line.
long rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Builds 24 columns: five ints, then 14 strings of width 50, then five floats. set() below
// addresses cells by index, so the ints must stay at 0–4, the texts at 5–18 and the floats at
// 19–23. A fixed seed gives the same rows on every run.
TableData stockTable(int rows)
{
    TableData d;
    const char *texts[] = {"OEM1", "OEM2", "OEM3", "BARKOD", "ADI", "OEM4", "FINISHKOD", "URETICIKODU", "DIGERADI", "MARKA", "MODEL", "ANAGRUP", "BIRIM", "INDIRIMYAZI"};
    d.addColumn(FieldDef("DURUM", FieldType::Int));
    d.addColumn(FieldDef("STOK_STOKNO", FieldType::Int));
    d.addColumn(FieldDef("RESIM", FieldType::Int));
    d.addColumn(FieldDef("Y", FieldType::Int));
    d.addColumn(FieldDef("K", FieldType::Int));
    for (const char *t : texts)
        d.addColumn(FieldDef(QString::fromLatin1(t), FieldType::String, 50));
    for (const char *f : {"LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL", "KALAN"})
        d.addColumn(FieldDef(QString::fromLatin1(f), FieldType::Float));
    for (auto &c : d.columns)
        c.reserve(std::size_t(rows));
    const char *makes[] = {"FORD", "FIAT", "RENAULT", "TOYOTA", "VOLKSWAGEN", "HYUNDAI", "OPEL", "PEUGEOT"};
    const char *words[] = {"FREN BALATASI", "YAĞ FİLTRESİ", "HAVA FİLTRESİ", "AMORTİSÖR", "DEBRİYAJ SETİ", "RADYATÖR", "SİLECEK", "ALTERNATÖR"};
    quint32 seed = 12345;
    // Steps the generator and keeps 24 bits of the state (shifted down 8, masked with 0xFFFFFF),
    // so every draw is below 16,777,216.
    auto rnd = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xFFFFFF; };
    for (int r = 0; r < rows; ++r) {
        const int row = d.appendRow();
        d.set(row, 0, int(rnd() % 6));
        d.set(row, 1, 100000 + r);
        d.set(row, 2, int(rnd() % 2));
        d.set(row, 3, int(rnd() % 2));
        d.set(row, 4, int(rnd() % 2));
        int c = 5;
        // i walks texts[] while c is the matching table column, starting at 5. Case 4 is ADI, 9 is
        // MARKA, 12 is BIRIM and 13 is INDIRIMYAZI. The other cases get a zero-padded code, e.g.
        // draws 42 and 7 give "00042-7".
        for (int i = 0; i < 14; ++i, ++c) {
            QString v;
            switch (i) {
            // The two string arguments fill %1 and %2 and the last arg fills %3, e.g. "FREN
            // BALATASI FORD 512".
            case 4: v = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(words[rnd() % 8]), QString::fromLatin1(makes[rnd() % 8])).arg(rnd() % 1000); break;
            case 9: v = QString::fromLatin1(makes[rnd() % 8]); break;
            case 12: v = QStringLiteral("ADET"); break;
            case 13: v = QStringLiteral("%%1 + %%2").arg(rnd() % 40).arg(rnd() % 10); break;
            default: v = QStringLiteral("%1-%2").arg(rnd() % 100000, 5, 10, QLatin1Char('0')).arg(rnd() % 1000); break;
            }
            d.set(row, c, v);
        }
        // Each of the five float columns gets a value from 0.00 to 99,999.99, since the draw is
        // taken modulo 10,000,000 and divided by 100.
        for (int i = 0; i < 5; ++i, ++c)
            d.set(row, c, double(rnd() % 10000000) / 100.0);
    }
    return d;
}

std::size_t tableBytes(const TableData &d) { return d.baytlar(); }

// The grid lists 17 of the 24 table columns in its own order. OEM2, OEM3, OEM4, URETICIKODU,
// DIGERADI, ANAGRUP and BIRIM get no grid column.
std::vector<GridColumn> stockColumns()
{
    return {
        GridColumn("DURUM", "Durum", 1).status(),
        GridColumn("OEM1", "Oem1", 2).countInFooter(),
        GridColumn("BARKOD", "Barkod", 2),
        GridColumn("ADI", "Açıklama", 4),
        GridColumn("STOK_STOKNO").hidden().notOffered(),
        GridColumn("FINISHKOD", "Finish Kod", 2),
        GridColumn("RESIM", "Resim", 1).yesNo(YesNoIcon::Picture),
        GridColumn("MARKA", "Marka", 2),
        GridColumn("MODEL", "Model", 2),
        GridColumn("KALAN", "KALAN", 1).sumInFooter(),
        GridColumn("LISTEFIYAT1", "Liste Fiyatı", 2),
        GridColumn("KAMPFIYAT", "Kampanyalı Fiyat", 2),
        GridColumn("Y", "Yeni", 1).yesNo(YesNoIcon::New),
        GridColumn("K", "Kampanyalı", 1).yesNo(YesNoIcon::Campaign),
        GridColumn("INDIRIMYAZI", "İndirim Oran", 2),
        GridColumn("NETFIYAT", "Net Fiyatı", 2),
        GridColumn("KDVDAHIL", "KDV Dahil Fiyat", 3).sumInFooter(),
    };
}

// Works from nanoseconds, so steps under a millisecond still print with a fraction instead of 0.
double ms(QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // toInt gives 0 for text that is not a number; the per-row memory line guards that case.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    std::printf("grid benchmark, %d rows\n", rows);

    ResultTable table;
    QElapsedTimer t;
    t.start();
    TableData data = stockTable(rows);
    const std::size_t bytes = tableBytes(data);
    table.assign(std::move(data));
    applyMoneyFormat(table);
    std::printf("  %-34s %9.1f ms (table data about %.1f MiB)\n", "build the table (not the grid)", ms(t), bytes / 1048576.0);

    DataGrid grid;
    grid.setColumns(stockColumns());
    grid.setRowHeight(60);
    grid.setHeaderHeight(40);
    grid.setRowIndicator(true);
    grid.setFilterButtons(true);
    grid.setFooterVisible(true);
    grid.resize(1280, 800);
    grid.show();
    // Lets the empty grid lay out and paint before anything is timed, so the open measurement
    // covers binding alone.
    app.processEvents();

    const long rssBefore = rssKiB();
    // The bind sits between detach and attach. repaint() paints synchronously, so the timed span
    // includes the first paint of viewport and footer instead of leaving it to a later event.
    grid.detach();
    t.restart();
    grid.bind(&table);
    grid.attach();
    grid.view()->viewport()->repaint();
    grid.footer()->repaint();
    const double open = ms(t);
    std::printf("  %-34s %9.1f ms\n", "open (attach + first paint)", open);
    const long rssAfter = rssKiB();
    // KiB difference × 1024 / rows, e.g. 2,048 KiB over 100,000 rows is about 21.0 bytes per row.
    // Zero rows print 0.
    std::printf("  %-34s %9.1f KiB (%.1f bytes per row; the grid model itself keeps none)\n", "memory of binding the grid",
                double(rssAfter - rssBefore), rows ? double(rssAfter - rssBefore) * 1024.0 / rows : 0.0);

    QScrollBar *bar = grid.view()->verticalScrollBar();
    double worstScroll = 0, sumScroll = 0;
    // Each step scrolls one page and repaints synchronously. The worst and the mean of the 20
    // steps are printed.
    const int pages = 20;
    for (int i = 0; i < pages; ++i) {
        t.restart();
        bar->setValue(bar->value() + bar->pageStep());
        grid.view()->viewport()->repaint();
        const double s = ms(t);
        worstScroll = std::max(worstScroll, s);
        sumScroll += s;
    }
    std::printf("  %-34s %9.1f ms (worst of %d, mean %.1f)\n", "scroll a page and paint", worstScroll, pages, sumScroll / pages);

    t.restart();
    bar->setValue(bar->maximum());
    grid.view()->viewport()->repaint();
    std::printf("  %-34s %9.1f ms\n", "jump to the end and paint", ms(t));

    t.restart();
    grid.bestFit();
    grid.view()->viewport()->repaint();
    std::printf("  %-34s %9.1f ms\n", "best fit of every column", ms(t));

    t.restart();
    grid.applyWeights();
    std::printf("  %-34s %9.1f ms\n", "weights layout rule", ms(t));

    t.restart();
    // MARKA is drawn from eight makes, so at most 8 values come back.
    const QStringList values = grid.gridModel()->distinctValues(grid.columnIndex("MARKA"));
    std::printf("  %-34s %9.1f ms (%lld values)\n", "filter popup values (Marka)", ms(t), (long long)values.size());

    t.restart();
    // value(0) yields an empty string if the list is empty. clearFilter afterwards gives the later
    // steps every row again.
    grid.setColumnFilter("MARKA", values.value(0));
    grid.view()->viewport()->repaint();
    std::printf("  %-34s %9.1f ms (%d rows)\n", "filter by a value", ms(t), grid.rowCount());
    grid.clearFilter();

    t.restart();
    // BARKOD holds codes whose first part is a zero-padded draw below 100,000, so the prefix 99999
    // matches few or no rows.
    const int found = grid.gridModel()->findPrefix(grid.columnIndex("BARKOD"), QStringLiteral("99999"));
    std::printf("  %-34s %9.1f ms (row %d)\n", "incremental search, worst case", ms(t), found);

    t.restart();
    grid.gridModel()->sort(grid.columnIndex("NETFIYAT"), Qt::DescendingOrder);
    grid.view()->viewport()->repaint();
    std::printf("  %-34s %9.1f ms\n", "sort by a money column", ms(t));
    grid.gridModel()->sort(-1);

    t.restart();
    grid.groupBy(QStringLiteral("MARKA"));
    grid.view()->viewport()->repaint();
    std::printf("  %-34s %9.1f ms (%d groups)\n", "group by Marka", ms(t), grid.gridModel()->groupCount());
    grid.groupBy(QString());

    const QString file = QDir::temp().filePath(QStringLiteral("bench_grid.xlsx"));
    t.restart();
    QString error;
    // If the export fails, QFileInfo reports size 0 for the missing file.
    const bool ok = GridExcelYaz(&grid, file, &error);
    std::printf("  %-34s %9.1f ms (%s, %.1f MiB)\n", "export to xlsx", ms(t), ok ? "ok" : qPrintable(error),
                QFileInfo(file).size() / 1048576.0);
    QFile::remove(file);
    return 0;
}
