/*
 * Exercises DataGrid bound to a ResultTable through simulated mouse and key events on its view,
 * header and popups, then reads the outcome back from the grid, its model and the table. Before
 * every test slot, init builds a fresh basket table and a shown 1030×400 grid with filter buttons
 * and a footer; cleanup deletes the grid before the table it reads. Private helpers turn a field
 * key into the pixel point of a cell or of a header filter button, and find a popup's list by
 * object name. The Turkish default locale is set once, so compared texts use dot thousands and
 * comma decimals, as in "3.879,59".
 */
#include "common/grid/datagrid.h"
#include "common/grid/gridstyle.h"
#include "tests/common/grid/gridtestdata.h"

#include <QBuffer>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

using namespace dorvanto;
using namespace gridtest;

class TestDataGrid : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup after the grid, so each slot starts from the
    // unmodified basket.
    ResultTable *table = nullptr;
    DataGrid *grid = nullptr;

    QTableView *view() const { return grid->view(); }
    QHeaderView *header() const { return grid->view()->horizontalHeader(); }
    // The row is a grid-model row, which differs from the table row once filtering, sorting or
    // grouping is active; the key is resolved to the grid's column index first.
    QPoint cellCenter(int gridRow, const char *key) const
    {
        const int c = grid->columnIndex(QString::fromLatin1(key));
        return view()->visualRect(grid->gridModel()->index(gridRow, c)).center();
    }
    QPoint filterButton(const char *key) const
    {
        const int c = grid->columnIndex(QString::fromLatin1(key));
        // The point is 4 + 7 = 11 px in from the section's right edge, in header-viewport
        // coordinates: a section at 500 that is 100 wide gives x = 589, at half the header's
        // height.
        const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 4 - 7;
        return QPoint(x, header()->height() / 2);
    }
    QListWidget *popupList(QWidget *popup, const char *name) const
    {
        // Returns null when no popup is open, so callers can QVERIFY the result before using it.
        return popup ? popup->findChild<QListWidget *>(QString::fromLatin1(name)) : nullptr;
    }
    QStringList itemTexts(QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    // The number texts compared below, such as "3.879,59" and "2.500,00", assume this default
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Columns are set before bind, and the grid is shown and waited on, so visualRect, header
    // positions and grabs use real geometry.
    void init()
    {
        table = new ResultTable;
        loadBasket(*table);
        grid = new DataGrid;
        grid->setColumns(basketColumns());
        grid->setRowHeight(30);
        grid->setHeaderHeight(40);
        grid->setFilterButtons(true);
        grid->setFooterVisible(true);
        grid->bind(table);
        grid->resize(1030, 400);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    void cleanup()
    {
        // The grid goes first because it is bound to the table;
        // destroyedWhileShownHearsNothingMore has already nulled grid, which makes this delete a
        // no-op.
        delete grid;
        delete table;
    }

    // The view's model reads the very ResultTable pointer passed to bind, rather than a copy of
    // its rows.
    void bindsWithoutCopying()
    {
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(view()->model(), grid->gridModel());
        QCOMPARE(grid->gridModel()->table(), table);
        QVERIFY(view()->isColumnHidden(grid->columnIndex("SIRANO")));
        QCOMPARE(view()->verticalHeader()->defaultSectionSize(), 30);
        QCOMPARE(header()->height(), 40);
        QCOMPARE(view()->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void weightsLayoutRule()
    {
        // visible weights sum to 20, a grid 1030 wide: unit 50
        std::vector<GridColumn> cols;
        // These visible weights add up to 1+2+2+2+4+2+1+2+2+2 = 20; GIZLI's weight of 7 is left
        // out because that column is hidden.
        const int weights[] = {1, 2, 2, 2, 4, 2, 1, 2, 2, 2};
        for (int i = 0; i < 10; ++i)
            cols.push_back(GridColumn(QStringLiteral("F%1").arg(i), {}, weights[i]));
        cols.push_back(GridColumn("GIZLI", {}, 7).hidden());
        grid->setColumns(cols);
        // A width is set on the hidden column so that later checks can show the weight rule never
        // touched it.
        grid->setColumnWidth("GIZLI", 33);
        QSignalSpy resized(grid, &DataGrid::resized);
        grid->resize(1030, 300);
        QVERIFY(resized.count() >= 1);
        // With a unit of 50, F4 (weight 4) gets 200, F0 (weight 1) gets 50 and F1 (weight 2) gets
        // 100.
        grid->applyWeights();
        QCOMPARE(grid->columnWidth("F4"), 200);
        QCOMPARE(grid->columnWidth("F0"), 50);
        QCOMPARE(grid->columnWidth("F1"), 100);
        QVERIFY(grid->isVisible() && grid->updatesEnabled()); // the bracket is closed again
        // nothing changes when no weighted column is visible
        for (int i = 0; i < 10; ++i)
            grid->setColumnVisible(QStringLiteral("F%1").arg(i), false);
        // Every weighted column is now hidden, so even an explicit width of 500 has nothing to
        // share out.
        grid->applyWeights(500);
        QCOMPARE(grid->columnWidth("F0"), 0); // hidden
        grid->setColumnVisible("GIZLI", true);
        QCOMPARE(grid->columnWidth("GIZLI"), 33); // the rule left it alone
        QCOMPARE(grid->columnWidth("F4"), 0);
    }

    void autoWidthFillsTheView()
    {
        // Adds the section sizes of the visible columns only, to compare with the viewport's
        // width.
        auto visibleSum = [this] {
            int sum = 0;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (!view()->isColumnHidden(c))
                    sum += header()->sectionSize(c);
            return sum;
        };
        grid->setAutoWidth(true);
        QCOMPARE(visibleSum(), view()->viewport()->width());
        grid->setColumnVisible("STOKADI", false);
        QCOMPARE(visibleSum(), view()->viewport()->width());
        grid->resize(700, 300);
        // Lets the resize reach the view and its auto-width handling before the sum is measured.
        QApplication::processEvents();
        QCOMPARE(visibleSum(), view()->viewport()->width());
    }

    void chooserOffersOnlyOfferedColumns()
    {
        // The chooser should leave out SEC and SIRANO, which are not offered by definition, and
        // now VEREN too, leaving six captions in column order.
        grid->setColumnOffered("VEREN", false);
        grid->showColumnChooser();
        QListWidget *list = popupList(grid->columnChooser(), "kolonListesi");
        QVERIFY(list);
        QCOMPARE(itemTexts(list), (QStringList{"Durum", "Resim", "Barkod", "Stok Açıklama", "Miktar", "Net Tutar"}));
        QSignalSpy vis(grid, &DataGrid::columnVisibilityChanged);
        // Changing the check state of an item changes the column's visibility at once, with no
        // confirm step, and emits columnVisibilityChanged exactly once with false as its second
        // argument.
        list->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!grid->isColumnVisible("DURUM"));
        QCOMPARE(vis.count(), 1);
        QCOMPARE(vis.at(0).at(1).toBool(), false);
        list->item(0)->setCheckState(Qt::Checked);
        QVERIFY(grid->isColumnVisible("DURUM"));
        // a hidden offered column comes in unticked and can be shown
        grid->columnChooser()->close();
        grid->setColumnVisible("MIKTAR", false);
        grid->showColumnChooser();
        list = popupList(grid->columnChooser(), "kolonListesi");
        QVERIFY(list);
        // Index 4 is Miktar: Durum 0, Resim 1, Barkod 2, Stok Açıklama 3, Miktar 4.
        QCOMPARE(list->item(4)->checkState(), Qt::Unchecked);
        list->item(4)->setCheckState(Qt::Checked);
        QVERIFY(grid->isColumnVisible("MIKTAR"));
        // A column shown again from the chooser must get a usable width and not stay collapsed.
        QVERIFY(grid->columnWidth("MIKTAR") > 8);
    }

    void chooserButtonWithRowIndicator()
    {
        // The chooser button, a child of the view named kolonSecimDugmesi, is expected to be
        // visible once the row indicator is on.
        grid->setRowIndicator(true);
        auto *button = view()->findChild<QWidget *>("kolonSecimDugmesi");
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(grid->columnChooser());
    }

    void footerSums()
    {
        QVERIFY(grid->footer()->isVisible());
        // BARKOD counts the rows (4), MIKTAR sums to 11, and NETTUTAR's 3879.59 is shown in
        // Turkish format; VEREN has no footer setting and so stays empty.
        QCOMPARE(grid->footerText("BARKOD"), QString("4"));
        QCOMPARE(grid->footerText("MIKTAR"), QString("11"));
        QCOMPARE(grid->footerText("NETTUTAR"), QString("3.879,59"));
        QVERIFY(grid->footerText("VEREN").isEmpty());
        // Footers follow the filter: only row 1 (VELİ) is left, so the net sum becomes 99,99.
        grid->setColumnFilter("VEREN", "VELİ");
        QCOMPARE(grid->footerText("NETTUTAR"), QString("99,99"));
        grid->clearFilter();
        QCOMPARE(grid->footerText("NETTUTAR"), QString("3.879,59"));
    }

    void incrementalSearch()
    {
        view()->setFocus();
        grid->focusRow(0);
        grid->setFocusedColumn("BARKOD");
        // The search ignores case and matches from the start of the focused column's text: "ab2"
        // skips AB100 and lands on AB200 at row 1, and the table's cursor follows the grid.
        QTest::keyClicks(view(), "ab2");
        QCOMPARE(grid->searchText(), QString("ab2"));
        QCOMPARE(grid->focusedRow(), 1);
        QCOMPARE(table->recNo(), 1);
        // "ab21" matches AB210, the fourth row.
        QTest::keyClick(view(), '1');
        QCOMPARE(grid->focusedRow(), 3);
        // a character no row continues with is not taken
        QTest::keyClick(view(), 'x');
        QCOMPARE(grid->searchText(), QString("ab21"));
        QCOMPARE(grid->focusedRow(), 3);
        // Removing a character searches again from the top, so the focus goes back to the first
        // "ab2" match, row 1.
        QTest::keyClick(view(), Qt::Key_Backspace);
        QCOMPARE(grid->searchText(), QString("ab2"));
        QCOMPARE(grid->focusedRow(), 1);
        QTest::keyClick(view(), Qt::Key_Escape);
        QVERIFY(grid->searchText().isEmpty());
        // the focused column decides: "ALİ" is found in Veren, not in Barkod
        grid->setFocusedColumn("VEREN");
        // In VEREN, "AY" matches AYŞE, which is row 3.
        QTest::keyClicks(view(), "AY");
        QCOMPARE(grid->focusedRow(), 3);
        // moving the focus ends the search
        QTest::keyClick(view(), Qt::Key_Up);
        QVERIFY(grid->searchText().isEmpty());
    }

    // Type-ahead as a dealer types: Shift before each capital (and Control on its own)
    // keeps the search, and case is ignored by the Turkish rules (I/ı, İ/i).
    void typeAheadWithModifiers_data()
    {
        // Each case gives the column to focus, the keys to type, and the row and search text
        // expected afterwards.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");  // '^' stands for Control pressed on its own
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("search");
        QTest::newRow("capitals with Shift") << "BARKOD" << "CIT-AY-0016" << 1 << "CIT-AY-0016";
        QTest::newRow("Control on its own") << "BARKOD" << "CIT^-AY" << 1 << "CIT-AY";
        QTest::newRow("dotless ı finds I") << "BARKOD" << QString::fromUtf8("cıt-ay-0") << 1
                                           << QString::fromUtf8("cıt-ay-0");
        // Typing "c" finds CIT, but the i is refused because no text continues with it under the
        // Turkish rule; "ct" fails as well, so the search stays "c".
        QTest::newRow("dotted i does not find I") << "BARKOD" << "cit" << 1 << "c";
        QTest::newRow("i finds İ") << "STOKADI" << QString::fromUtf8("yağ fi") << 1
                                   << QString::fromUtf8("yağ fi");
        QTest::newRow("I finds ı") << "STOKADI" << QString::fromUtf8("SIL") << 2 << QString::fromUtf8("SIL");
    }
    void typeAheadWithModifiers()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        // A separate three-row table whose codes and names each have a single possible match for
        // the typed prefixes.
        TableData d;
        d.addColumn(FieldDef("BARKOD", FieldType::String, 30));
        d.addColumn(FieldDef("STOKADI", FieldType::String, 100));
        const QList<QStringList> rows = {{"TYT-AY-001245", "FREN BALATASI"},
                                         {"CIT-AY-0016", QString::fromUtf8("YAĞ FİLTRESİ")},
                                         {"ABC-100", QString::fromUtf8("sılecek")}};
        for (const QStringList &r : rows) {
            const int n = d.appendRow();
            d.set(n, 0, r[0]);
            d.set(n, 1, r[1]);
        }
        ResultTable parts;
        parts.loadFromPacket(d);
        DataGrid g;
        g.setColumns({GridColumn("BARKOD", "Barkod", 2), GridColumn("STOKADI", "Stok Adı", 4)});
        g.bind(&parts);
        g.resize(600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTableView *v = g.view();
        v->setFocus();
        g.focusRow(0);
        g.setFocusedColumn(column);
        // Each character is sent as a key click carrying its own text. A capital is wrapped in a
        // separate Shift press and release, and '^' becomes a lone Control press and release, so
        // the search has to survive those modifier-only key events.
        for (const QChar c : typed) {
            if (c == u'^') {
                QTest::keyPress(v, Qt::Key_Control, Qt::ControlModifier);
                QTest::keyRelease(v, Qt::Key_Control);
                continue;
            }
            const bool capital = c.isUpper();
            if (capital)
                QTest::keyPress(v, Qt::Key_Shift, Qt::ShiftModifier);
            // The event text holds the character exactly as typed (ı, ğ and so on), while the key
            // code comes from its upper-case form.
            QTest::sendKeyEvent(QTest::Click, v, Qt::Key(c.toUpper().unicode()), QString(c),
                                capital ? Qt::ShiftModifier : Qt::NoModifier);
            if (capital)
                QTest::keyRelease(v, Qt::Key_Shift);
        }
        // QTEST reads the expected value from the named data column of the current row.
        QTEST(g.searchText(), "search");
        QTEST(g.focusedRow(), "row");
        QTEST(parts.recNo(), "row");
    }

    void filterPopup()
    {
        // A click on the VEREN filter button should open a popup listing "(Tümü)" and then the
        // column's distinct values, without changing the sort.
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, filterButton("VEREN"));
        QListWidget *list = popupList(grid->filterPopup(), "filtreListesi");
        QVERIFY(list);
        QCOMPARE(itemTexts(list), (QStringList{"(Tümü)", "ALİ", "AYŞE", "VELİ"}));
        QCOMPARE(grid->gridModel()->sortColumn(), -1); // the button does not sort
        // Choosing ALİ (item 1) filters the grid; QTRY_VERIFY retries until the popup has gone.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTRY_VERIFY(!grid->filterPopup());
        QVERIFY(grid->isFiltered());
        QCOMPARE(grid->rowCount(), 2);
        // Two rows are left, tables rows 0 and 2, so grid row 1 maps back to table row 2.
        QCOMPARE(grid->gridModel()->tableRow(1), 2);
        // "(Tümü)" lifts the column's filter
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, filterButton("VEREN"));
        list = popupList(grid->filterPopup(), "filtreListesi");
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(grid->rowCount(), 4);
        // cleared by code
        grid->setColumnFilter("DURUM", "Var");
        QCOMPARE(grid->rowCount(), 1);
        grid->clearFilter();
        QVERIFY(!grid->isFiltered());
        QCOMPARE(grid->rowCount(), 4);
    }

    void checkBoxCellDoesNotEdit()
    {
        const int sec = table->fieldIndex("SEC");
        QSignalSpy changed(table, &ResultTable::valueChanged);
        // The single click first puts the focus on row 1, so that the double click, Space and F2
        // below all reach a focused SEC cell.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(1, "SEC"));
        QCOMPARE(grid->focusedRow(), 1);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(1, "SEC")); // after the click above
        QTest::keyClick(view(), Qt::Key_Space);
        QTest::keyClick(view(), Qt::Key_F2);
        // None of those inputs may change the value, emit valueChanged, or open an editor widget
        // on the cell.
        QCOMPARE(table->asInteger(1, sec), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!view()->indexWidget(grid->gridModel()->index(1, grid->columnIndex("SEC"))));
        // a change made by the screen is shown
        table->setValue(1, sec, 1);
        QCOMPARE(grid->gridModel()->index(1, grid->columnIndex("SEC")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void detachAndAttach()
    {
        // A reset is expected only on detach and again on attach, never for the table changes made
        // in between.
        QSignalSpy resets(grid->gridModel(), &QAbstractItemModel::modelReset);
        grid->detach();
        grid->beginUpdate();
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(resets.count(), 1);
        TableData big = basketData();
        for (int i = 0; i < 1000; ++i) {
            const int r = big.appendRow();
            big.set(r, 3, QStringLiteral("X%1").arg(i));
            big.set(r, 5, 1);
        }
        // While detached, a load of 4 + 1000 rows, a value change and a cursor move must neither
        // reset the model nor fill in rows.
        table->loadFromPacket(std::move(big));
        table->setValue(0, 0, 0);
        table->setRecNo(7);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(!grid->isAttached());
        grid->attach();
        grid->endUpdate();
        QVERIFY(grid->isAttached());
        QCOMPARE(resets.count(), 2);
        // After attach, all 1004 rows are read; MIKTAR is 11 from the basket plus 1000 rows of 1,
        // giving 1011, and the focus takes the table's cursor at 7.
        QCOMPARE(grid->rowCount(), 1004);
        QCOMPARE(grid->footerText("MIKTAR"), QString("1011"));
        QCOMPARE(grid->focusedRow(), 7); // the table's cursor
        // detach nests
        grid->detach();
        grid->detach();
        grid->attach();
        QCOMPARE(grid->rowCount(), 0);
        grid->attach();
        QCOMPARE(grid->rowCount(), 1004);
    }

    void updateModeNests()
    {
        // Nested begins keep updates disabled until the matching end; an extra end is ignored and
        // leaves updates enabled.
        grid->beginUpdate();
        grid->beginUpdate();
        QVERIFY(!grid->updatesEnabled());
        grid->endUpdate();
        QVERIFY(grid->inUpdate());
        grid->endUpdate();
        QVERIFY(!grid->inUpdate());
        QVERIFY(grid->updatesEnabled());
        grid->endUpdate(); // an extra end is harmless
        QVERIFY(grid->updatesEnabled());
    }

    void focusFollowsTheTableCursorAndMovesIt()
    {
        QSignalSpy focus(grid, &DataGrid::focusedRowChanged);
        // A move of the table's cursor moves the grid's focus and emits focusedRowChanged once,
        // carrying the new row.
        table->setRecNo(2);
        QCOMPARE(grid->focusedRow(), 2);
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).toInt(), 2);
        // The other way round: a click on grid row 3 sets the table's cursor to 3, whose SIRANO is
        // 14.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(3, "BARKOD"));
        QCOMPARE(table->recNo(), 3);
        QCOMPARE(grid->focusedValue("SIRANO").toInt(), 14);
        // a reload puts the focus on the table's first row
        loadBasket(*table);
        QCOMPARE(grid->focusedRow(), 0);
        QCOMPARE(focus.last().at(0).toInt(), 0);
    }

    void doubleClickOpensDataRowsOnly()
    {
        QSignalSpy opened(grid, &DataGrid::rowDoubleClicked);
        // a real double click: press, release, then the double-click event
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(2, "STOKADI"));
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(2, "STOKADI"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), 2);
        // Once grouped, grid row 0 is a group row, so a double click there must not emit
        // rowDoubleClicked.
        grid->groupBy("VEREN");
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(0, "STOKADI"));
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(0, "STOKADI"));
        QCOMPARE(opened.count(), 1);
    }

    void bestFitMeasuresContent()
    {
        // Both columns are narrowed first, so any width above 20 afterwards comes from bestFit.
        grid->setColumnWidth("STOKADI", 20);
        grid->setColumnWidth("NETTUTAR", 20);
        grid->bestFit();
        const QFontMetrics fm = view()->fontMetrics();
        QVERIFY(grid->columnWidth("STOKADI") >= fm.horizontalAdvance("AMORTİSÖR ARKA SAĞ"));
        // 2500.0 is measured as it is shown, "2.500,00", and the width also covers the header
        // caption.
        QVERIFY(grid->columnWidth("NETTUTAR") >= fm.horizontalAdvance("2.500,00"));
        QVERIFY(grid->columnWidth("NETTUTAR") >= QFontMetrics(header()->font()).horizontalAdvance("Net Tutar"));
        // a long text far down the table is found without measuring every row
        TableData d = basketData();
        for (int i = 0; i < 5000; ++i) {
            const int r = d.appendRow();
            d.set(r, 4, QStringLiteral("KISA"));
        }
        const QString longest = QStringLiteral("ÇOK UZUN BİR AÇIKLAMA METNİ, TABLONUN EN SONUNDA DURUYOR");
        // The longest text is placed only in the last of 5004 rows, so the check shows that row is
        // among those measured.
        d.set(d.rowCount - 1, 4, longest);
        table->loadFromPacket(std::move(d));
        grid->bestFit();
        QVERIFY(grid->columnWidth("STOKADI") >= fm.horizontalAdvance(longest));
    }

    void groupingWithGroupRows()
    {
        grid->setGroupByBoxVisible(true);
        QVERIFY(grid->groupByBoxVisible());
        grid->groupBy("VEREN");
        QCOMPARE(grid->groupedBy(), QString("VEREN"));
        // Grouping VEREN's three distinct names gives 6 grid rows here.
        QCOMPARE(grid->rowCount(), 6);
        // a click on a group row opens it
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(0, "BARKOD"));
        // Clicking the first group opens its two ALİ rows, taking 6 to 8; row 3 then shows ALİ's
        // net total, 1234.50 + 2500.00 = 3.734,50.
        QCOMPARE(grid->rowCount(), 8);
        QCOMPARE(grid->gridModel()->index(3, grid->columnIndex("NETTUTAR")).data().toString(), QString("3.734,50"));
        grid->collapseAll();
        QCOMPARE(grid->rowCount(), 6);
        grid->groupBy(QString());
        QCOMPARE(grid->rowCount(), 4);
    }

    void dragHeaderOntoGroupByBox()
    {
        grid->setGroupByBoxVisible(true);
        QApplication::processEvents();
        auto *box = grid->findChild<QWidget *>("groupByBox");
        QVERIFY(box && box->isVisible());
        const int c = grid->columnIndex("VEREN");
        // The press is 10 px inside the VEREN section. The box's centre is mapped into
        // header-viewport coordinates, where it lies above the header, so its y is negative.
        const QPoint press(header()->sectionViewportPosition(c) + 10, header()->height() / 2);
        const QPoint onBox = header()->viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        QVERIFY(onBox.y() < 0);
        QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, press);
        // The drag first leaves the header upward (y −2) and then moves onto the box, so it is
        // taken as a drop on the box rather than a column move.
        QTest::mouseMove(header()->viewport(), QPoint(press.x(), -2));
        QTest::mouseMove(header()->viewport(), onBox);
        QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, onBox);
        QCOMPARE(grid->groupedBy(), QString("VEREN"));
        QCOMPARE(grid->gridModel()->sortColumn(), -1); // the press did not become a sort
        QCOMPARE(header()->visualIndex(c), c);         // nor a column move
        QCOMPARE(grid->rowCount(), 6);
        // the chip's remove button ends the grouping
        auto *groupBox = static_cast<QWidget *>(box);
        // The click point is derived from the width of the chip's caption "Veren" and is meant to
        // land on the chip's remove button.
        QTest::mouseClick(groupBox, Qt::LeftButton, {}, QPoint(8 + groupBox->fontMetrics().horizontalAdvance("Veren") + 34 - 10, groupBox->height() / 2));
        QVERIFY(grid->groupedBy().isEmpty());
        QCOMPARE(grid->rowCount(), 4);
    }

    void sortingByHeaderUnlessForbidden()
    {
        const int c = grid->columnIndex("NETTUTAR");
        // The press point sits 10 px inside the section, away from the filter button near its
        // right edge.
        const QPoint at(header()->sectionViewportPosition(c) + 10, header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(grid->gridModel()->sortColumn(), c);
        // Turning sorting off also drops the current sort, and every grid row then maps back to
        // the table row with the same index.
        grid->setSortingAllowed(false);
        QCOMPARE(grid->gridModel()->sortColumn(), -1);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(grid->gridModel()->sortColumn(), -1);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(grid->gridModel()->tableRow(r), r);
    }

    void destroyedWhileShownHearsNothingMore()
    {
        // a shown grid with its row indicator, an open filter popup, grouped and filtered
        grid->setRowIndicator(true);
        grid->setGroupByBoxVisible(true);
        grid->groupBy("VEREN");
        grid->setColumnFilter("DURUM", "Var");
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, filterButton("BARKOD"));
        QVERIFY(grid->filterPopup());
        auto *button = view()->findChild<QWidget *>("kolonSecimDugmesi");
        QVERIFY(button && button->isVisible());
        // The grid's children go after its own destructor, the model first. From then on
        // a change of the header's geometry must not reach the grid: if it did, the grid
        // would hide the chooser button now that the row indicator is gone.
        QHeaderView *h = header();
        QHeaderView *indicator = view()->verticalHeader();
        bool modelGone = false;
        bool buttonHidden = false;
        // This runs during the grid's destruction, once its model is gone. It hides the row
        // indicator, emits the header's geometriesChanged by hand, and records whether the chooser
        // button was hidden in response.
        connect(grid->gridModel(), &QObject::destroyed, this, [&] {
            modelGone = true;
            indicator->hide();
            emit h->geometriesChanged();
            buttonHidden = button->isHidden();
        });
        // grid is nulled so that cleanup's delete does nothing.
        delete grid;
        grid = nullptr;
        QVERIFY(modelGone);
        QVERIFY(!buttonHidden);
    }

    // A text cell shows its text whole when it fits and elided when it does not, at
    // widths around the text's own: each cell is drawn exactly as the same cell holding
    // the text the font's eliding makes of it (kerned pairs, Turkish letters, ligatures,
    // letters beyond the Latin ranges, a surrogate pair).
    void textCellsElideExactlyWhenTheyDoNotFit()
    {
        const QStringList texts{QStringLiteral("FREN BALATASI"),      QStringLiteral("AMORTİSÖR ÖN OPEL CORSA"),
                                QStringLiteral("ŞĞÜİÖÇ ığüşöç"),      QStringLiteral("AVAVAVAV To Ty Wa"),
                                QStringLiteral("WWWWWWWWWWWW"),       QStringLiteral("iiiiiiiiiiiiiiiiiiii"),
                                QStringLiteral("office fluff ffi"),   QStringLiteral("漢字テキスト部品"),
                                QStringLiteral("parça 😀 emoji"),     QStringLiteral("1.234.567,89")};
        grid->setHeaderVisible(false);
        grid->setFooterVisible(false);
        const QFontMetrics fm(view()->font());
        int compared = 0, elided = 0;
        for (const QString &text : texts) {
            const int own = fm.horizontalAdvance(text);
            // Widths from 4 px below to 5 px above the text's own advance: 10 widths per text, 100
            // cases in all.
            for (int extra = -4; extra <= 5; ++extra) {
                const int inner = own + extra;
                // the cell is the column less its grid line, the text area the cell less the padding
                grid->setUnbound({GridColumn("ADI").fixed(inner + 2 * gridstyle::kCellPadding + 1)});
                grid->appendRow({text});
                const QModelIndex cell = grid->gridModel()->index(0, 0);
                QCOMPARE(view()->visualRect(cell).width() - 2 * gridstyle::kCellPadding, inner);
                // The cell as the grid drew it is grabbed and compared pixel for pixel with the
                // same cell holding the font's own elided string.
                const QImage shown = view()->viewport()->grab(view()->visualRect(cell)).toImage();
                const QString expected = fm.elidedText(text, Qt::ElideRight, inner);
                grid->clearRows();
                grid->appendRow({expected});
                const QImage reference = view()->viewport()->grab(view()->visualRect(cell)).toImage();
                QVERIFY2(shown == reference, qPrintable(QStringLiteral("\"%1\" in %2 px").arg(text).arg(inner)));
                ++compared;
                elided += expected != text;
            }
        }
        // both sides of the limit were drawn
        QVERIFY(elided > texts.size() * 3);
        QVERIFY(compared - elided > texts.size() * 3);
    }

    void unboundPictureMode()
    {
        // A 40×20 red image is encoded as PNG bytes, and those bytes become the picture cell's
        // value.
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        // Unbound mode is used, with a picture column fixed at 605 px and two hidden fields that
        // are not offered in the chooser.
        grid->setUnbound({GridColumn("RESIM").picture().fixed(605), GridColumn("ARAMA").hidden().notOffered(),
                          GridColumn("BASLIK").hidden().notOffered()});
        grid->setHeaderVisible(false);
        grid->setRowHeight(405);
        grid->setPixelScrolling(true);
        grid->appendRow({png, "#KAMPANYA#", "Kampanya"});
        grid->appendRow({QVariant(), "ABC ", "Resimsiz"});
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnWidth("RESIM"), 605);
        QCOMPARE(header()->sectionResizeMode(0), QHeaderView::Fixed);
        // RawValueRole gives back the stored bytes unchanged, not a decoded image.
        QCOMPARE(grid->gridModel()->index(0, 0).data(GridModel::RawValueRole).toByteArray(), png);
        // painting the rows decodes the picture
        view()->scrollToTop();
        const QImage shot = view()->viewport()->grab().toImage();
        QVERIFY(!shot.isNull());
        const QPoint centre = view()->visualRect(grid->gridModel()->index(0, 0)).center();
        // The centre of the 605 × 405 cell is expected to be red, which shows the picture was
        // decoded and drawn there.
        QCOMPARE(QColor(shot.pixel(centre)), QColor(Qt::red));
        grid->focusRow(1);
        // A hidden field can still be read for the focused row, and its trailing space is kept.
        QCOMPARE(grid->focusedValue("ARAMA").toString(), QString("ABC "));
        grid->clearRows();
        QCOMPARE(grid->rowCount(), 0);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestDataGrid)
#include "test_datagrid.moc"
