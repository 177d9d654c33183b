/*
 * Tests GridModel, which maps grid columns onto a ResultTable's fields through a ResultTableModel
 * and adds display text, icons, footer summaries, filters, sorting, grouping and prefix search.
 * init reloads the basket data into the one table member and wraps it in a new source model and
 * grid model for each test; cleanup deletes the grid model before its source. Grid rows and table
 * rows differ once filters or groups apply: tableRow and gridRow translate between them and give
 * -1 for a group header or footer row, or for a table row that is filtered out. col turns a column
 * key into the model's column number.
 */
#include "common/grid/gridmodel.h"
#include "common/grid/gridsimgeleri.h"
#include "tests/common/grid/gridtestdata.h"

#include <QtTest>

using namespace dorvanto;
using namespace gridtest;

class TestGridModel : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object; loadBasket in init replaces whatever a previous test
    // changed.
    ResultTable table;
    ResultTableModel *source = nullptr;
    GridModel *model = nullptr;
    int col(const char *key) const { return model->columnOf(QString::fromLatin1(key)); }

private slots:
    // Display texts such as "1.234,50" depend on this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void init()
    {
        loadBasket(table);
        source = new ResultTableModel(&table);
        model = new GridModel;
        model->setColumns(basketColumns());
        model->setSource(source);
    }
    void cleanup()
    {
        delete model;
        delete source;
    }

    void columnsMapToFieldsByName()
    {
        // Nine columns: the hidden SIRANO is still a model column.
        QCOMPARE(model->columnCount(), 9);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->headerData(col("STOKADI"), Qt::Horizontal).toString(), QString("Stok Açıklama"));
        QCOMPARE(model->headerData(col("SIRANO"), Qt::Horizontal).toString(), QString("SIRANO")); // no caption: field name
        // A grid column number need not equal the table's field index; tableColumn translates it
        // by field name.
        QCOMPARE(model->tableColumn(col("NETTUTAR")), table.fieldIndex("NETTUTAR"));
    }

    void textCellsUseTheDisplayFormat()
    {
        QCOMPARE(model->index(0, col("NETTUTAR")).data().toString(), QString("1.234,50"));
        QCOMPARE(model->index(1, col("STOKADI")).data().toString(), QString("YAĞ FİLTRESİ"));
        // Numeric fields align right and text fields align left.
        QCOMPARE(Qt::Alignment(model->index(0, col("NETTUTAR")).data(Qt::TextAlignmentRole).toInt()),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(Qt::Alignment(model->index(0, col("BARKOD")).data(Qt::TextAlignmentRole).toInt()),
                 Qt::AlignLeft | Qt::AlignVCenter);
    }

    void iconCellsShowIconsOnly_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<QString>("tip");
        // Icon cells never show text; the tooltip carries the description of the stored value.
        QTest::newRow("status 1") << 0 << "DURUM" << true << "Var";
        QTest::newRow("status 0") << 1 << "DURUM" << true << "Yok";
        QTest::newRow("status 5") << 3 << "DURUM" << true << "Tedarik Sürecinde";
        QTest::newRow("picture yes") << 0 << "RESIM" << true << "Var";
        // A stored 0 gives no icon but still the "Yok" tooltip, while a null value gives neither.
        QTest::newRow("picture no") << 1 << "RESIM" << false << "Yok";
        QTest::newRow("picture null") << 3 << "RESIM" << false << "";
    }
    void iconCellsShowIconsOnly()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(bool, icon);
        QFETCH(QString, tip);
        const QModelIndex i = model->index(row, model->columnOf(key));
        QVERIFY(i.data(Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(!i.data(Qt::DecorationRole).value<QPixmap>().isNull(), icon);
        QCOMPARE(i.data(Qt::ToolTipRole).toString(), tip);
    }

    // Renders status icons 0 to 5 at 18 pixels and keeps their raw bytes in a set; six entries
    // prove that no two statuses share a picture. Codes outside 0 to 5 give a null pixmap.
    void statusIconsAreDistinct()
    {
        QSet<QByteArray> seen;
        for (int d = 0; d <= 5; ++d) {
            const QImage img = DurumSimgesi(d, 18).toImage();
            QVERIFY(!img.isNull());
            seen.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(seen.size(), 6);
        QVERIFY(DurumSimgesi(6).isNull());
        QVERIFY(DurumSimgesi(-1).isNull());
        QCOMPARE(DurumAciklamasi(2), QString("Telefon Açınız"));
        QCOMPARE(DurumAciklamasi(4), QString("Özel Sipariş"));
    }

    // SEC shows its check state from the table value but is neither editable nor user-checkable:
    // setData refuses both roles, emits no dataChanged and leaves the table value at 0.
    void checkBoxIsDrawnNeverEdited()
    {
        const QModelIndex on = model->index(0, col("SEC"));
        const QModelIndex off = model->index(1, col("SEC"));
        QCOMPARE(on.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(off.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!(model->flags(on) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(on) & Qt::ItemIsUserCheckable));
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model->setData(off, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!model->setData(off, 1, Qt::EditRole));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(table.asInteger(1, table.fieldIndex("SEC")), 0);
    }

    // A change made directly in the table reaches the model: dataChanged fires for the cell, but
    // summariesChanged fires only for a column with a footer summary. Setting row 1's quantity to
    // 15 moves the sum from 11 to 21, so the old value was 5.
    void localChangeReachesCellAndFooter()
    {
        QCOMPARE(model->summaryText(col("MIKTAR")), QString("11"));
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy sums(model, &GridModel::summariesChanged);
        table.setValue(1, table.fieldIndex("SEC"), 1);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(model->index(1, col("SEC")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(sums.count(), 0); // SEC carries no summary
        table.setValue(1, table.fieldIndex("MIKTAR"), 15);
        QCOMPARE(sums.count(), 1);
        QCOMPARE(model->summaryText(col("MIKTAR")), QString("21"));
    }

    // BARKOD counts records (4), MIKTAR and NETTUTAR sum their values, and STOKADI has no summary;
    // summaryValue gives the unformatted double.
    void footerSummaries()
    {
        QCOMPARE(model->summaryText(col("BARKOD")), QString("4"));
        QCOMPARE(model->summaryText(col("MIKTAR")), QString("11"));
        QCOMPARE(model->summaryText(col("NETTUTAR")), QString("3.879,59"));
        QVERIFY(model->summaryText(col("STOKADI")).isEmpty());
        QCOMPARE(model->summaryValue(col("NETTUTAR")), 1234.5 + 99.99 + 2500.0 + 45.1);
    }

    void filterByDisplayText()
    {
        // The match is made on display text: the ALİ filter keeps table rows 0 and 2, so
        // gridRow(1) is -1 because table row 1 is filtered out.
        model->setFilter(col("VEREN"), "ALİ");
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->tableRow(0), 0);
        QCOMPARE(model->tableRow(1), 2);
        QCOMPARE(model->gridRow(2), 1);
        QCOMPARE(model->gridRow(1), -1);
        // the footer follows the filter
        QCOMPARE(model->summaryText(col("BARKOD")), QString("2"));
        // The footer sum covers only the filtered records: 1234.5 + 2500.0 = 3734.5.
        QCOMPARE(model->summaryText(col("NETTUTAR")), QString("3.734,50"));
        // icon columns filter by their description
        model->setFilter(col("DURUM"), "Yolda");
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->tableRow(0), 2);
        model->clearFilters();
        QCOMPARE(model->rowCount(), 4);
        QVERIFY(!model->isFiltered());
    }

    // Lists come back in order, with empty text for a null value: RESIM gives the null record's ""
    // first, then "Yok" and "Var". A filter on another column narrows a list, so MIKTAR under the
    // ALİ filter gives only 1 and 2.
    void distinctValuesHonourOtherFilters()
    {
        QCOMPARE(model->distinctValues(col("VEREN")), (QStringList{"ALİ", "AYŞE", "VELİ"}));
        // numbers sort by value, not by text
        QCOMPARE(model->distinctValues(col("MIKTAR")), (QStringList{"1", "2", "3", "5"}));
        QCOMPARE(model->distinctValues(col("RESIM")), (QStringList{"", "Yok", "Var"}));
        model->setFilter(col("VEREN"), "ALİ");
        QCOMPARE(model->distinctValues(col("MIKTAR")), (QStringList{"1", "2"}));
        // its own filter does not narrow its own list
        QCOMPARE(model->distinctValues(col("VEREN")).size(), 3);
    }

    void sortByStoredValue()
    {
        // The stored values, not the texts, are compared: 2500.0 in table row 2 comes first and
        // 45.1 in row 3 last.
        model->sort(col("NETTUTAR"), Qt::DescendingOrder);
        QCOMPARE(model->tableRow(0), 2);
        QCOMPARE(model->tableRow(3), 3);
        model->sort(col("BARKOD"), Qt::AscendingOrder);
        QCOMPARE(model->index(0, col("BARKOD")).data().toString(), QString("AB100"));
        QCOMPARE(model->index(1, col("BARKOD")).data().toString(), QString("AB200"));
        QCOMPARE(model->index(2, col("BARKOD")).data().toString(), QString("AB210"));
        // Column -1 removes the sort and restores table order.
        model->sort(-1);
        QCOMPARE(model->tableRow(1), 1);
    }

    // With sorting forbidden, sort is ignored and the grid rows stay in table order.
    void sortingForbidden()
    {
        model->setSortingAllowed(false);
        model->sort(col("NETTUTAR"), Qt::DescendingOrder);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(model->tableRow(r), r);
    }

    void groupsWithFooters()
    {
        model->setGroupColumn(col("VEREN"));
        QCOMPARE(model->groupCount(), 3);
        // collapsed: header and footer per group
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->rowKind(0), GridModel::RowKind::GroupHeader);
        QCOMPARE(model->rowKind(1), GridModel::RowKind::GroupFooter);
        QCOMPARE(model->groupText(0), QString("Veren : ALİ"));
        QCOMPARE(model->groupSize(0), 2);
        QCOMPARE(model->groupSummaryText(0, col("BARKOD")), QString("2"));
        QCOMPARE(model->groupSummaryText(0, col("NETTUTAR")), QString("3.734,50"));
        QCOMPARE(model->index(1, col("NETTUTAR")).data().toString(), QString("3.734,50"));
        // A group header row has no record behind it.
        QCOMPARE(model->tableRow(0), -1);
        // the grand footer still covers every row
        QCOMPARE(model->summaryText(col("BARKOD")), QString("4"));

        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // Expanding group 0 inserts its two records in one rowsInserted signal, between the header
        // and the footer: 6 + 2 = 8 rows.
        model->setGroupExpanded(0, true);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model->rowCount(), 8);
        QCOMPARE(model->tableRow(1), 0);
        QCOMPARE(model->tableRow(2), 2);
        QCOMPARE(model->rowKind(3), GridModel::RowKind::GroupFooter);
        model->setGroupExpanded(0, false);
        QCOMPARE(model->rowCount(), 6);

        model->expandAll();
        // All groups expanded: three headers, four records and three footers make 10 rows.
        QCOMPARE(model->rowCount(), 10);
        // a reload keeps the expanded groups expanded
        loadBasket(table);
        QCOMPARE(model->rowCount(), 10);
        model->collapseAll();
        QCOMPARE(model->rowCount(), 6);

        // Without group footers, the collapsed groups show only their three headers.
        model->setGroupFooters(false);
        QCOMPARE(model->rowCount(), 3);
        model->setGroupColumn(-1);
        QCOMPARE(model->rowCount(), 4);
    }

    // findPrefix(column, prefix, from) returns the first grid row at or after from whose display
    // text starts with prefix, ignoring case, or -1. Numbers match their formatted text, so "2.5"
    // finds "2.500,00", and an empty prefix finds nothing.
    void prefixSearch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");
        QTest::newRow("first match") << "BARKOD" << "AB2" << 0 << 1;
        QTest::newRow("case-insensitive") << "BARKOD" << "cd" << 0 << 2;
        // Starting at row 2 skips AB200 in row 1; row 2 holds CD300, so the first "AB" match is
        // row 3.
        QTest::newRow("from a later row") << "BARKOD" << "AB" << 2 << 3;
        QTest::newRow("no match") << "BARKOD" << "ZZ" << 0 << -1;
        QTest::newRow("formatted numbers") << "NETTUTAR" << "2.5" << 0 << 2;
        QTest::newRow("empty prefix") << "BARKOD" << "" << 0 << -1;
    }
    void prefixSearch()
    {
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        QFETCH(int, from);
        QFETCH(int, row);
        QCOMPARE(model->findPrefix(model->columnOf(key), prefix, from), row);
    }

    // Detaching emits one reset and leaves no rows and no summaries. While detached, replacing the
    // table's contents and changing a value emit no further reset. Reattaching resets once more
    // and shows the basket's 4 records plus the 100 appended ones: 104.
    void detachedModelHearsNothing()
    {
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        model->setSource(nullptr);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(model->summaryText(col("BARKOD")).isEmpty());
        TableData big = basketData();
        for (int i = 0; i < 100; ++i) {
            const int r = big.appendRow();
            big.set(r, 3, QStringLiteral("X%1").arg(i));
        }
        table.assign(std::move(big));
        table.setValue(0, 0, 0);
        QCOMPARE(resets.count(), 1);
        model->setSource(source);
        QCOMPARE(resets.count(), 2);
        QCOMPARE(model->rowCount(), 104);
    }

    // Between disableControls and enableControls the model shows no rows and emits nothing,
    // however many loads happen; enableControls then brings one reset.
    void resetsWhileTheTableIsDisabled()
    {
        // the table's update bracket is one reset, however many loads happen inside it
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        table.disableControls();
        QCOMPARE(model->rowCount(), 0);
        table.loadFromPacket(basketData());
        table.emptyTable();
        table.loadFromPacket(basketData());
        QCOMPARE(resets.count(), 0);
        table.enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->rowCount(), 4);
        // detaching inside the bracket is fine too
        table.disableControls();
        // Detaching inside the bracket leaves the model empty after enableControls, until
        // setSource is called again.
        model->setSource(nullptr);
        table.enableControls();
        QCOMPARE(model->rowCount(), 0);
        model->setSource(source);
        QCOMPARE(model->rowCount(), 4);
    }

    // A column whose key matches no field maps to table column -1; its cells are empty and prefix
    // search finds nothing in it.
    void missingFieldGivesEmptyCells()
    {
        std::vector<GridColumn> cols = basketColumns();
        cols.push_back(GridColumn("YOKBOYLE", "Yok"));
        model->setColumns(cols);
        const int c = model->columnOf("YOKBOYLE");
        QCOMPARE(model->tableColumn(c), -1);
        QVERIFY(model->index(0, c).data().toString().isEmpty());
        QCOMPARE(model->findPrefix(c, "A"), -1);
    }
};

// QTEST_MAIN provides the application object needed for the QPixmap icons.
QTEST_MAIN(TestGridModel)
#include "test_gridmodel.moc"
