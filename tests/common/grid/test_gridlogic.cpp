/*
 * Tests pure layout and number-picture functions without any widget: weighted and stretched column
 * widths, raising widths to content minimums, FormatFloat paired with excelNumberFormat, and
 * GridColumn defaults. Each data-driven slot pairs a _data table with a test that fetches one row
 * at a time. In the width results, -1 marks a column the function leaves untouched and 0 a column
 * given no pixels.
 */
#include "common/grid/gridcolumn.h"
#include "server/sayibicimi.h"

#include <QtTest>

using namespace dorvanto;

class TestGridLogic : public QObject {
    Q_OBJECT
private slots:
    // The rows show the rule: 30 pixels come off the grid width, the rest is divided by the sum of
    // the visible weights, the unit is truncated to an integer, and each visible column gets
    // weight times unit. Example: (1030 - 30) / 20 = 50, so weight 3 gives 150.
    void weights_data()
    {
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<QList<int>>("widths");
        // visible weights sum to 20, grid 1030 wide: unit 50, a weight-4 column 200
        QTest::newRow("unit 50") << QList<int>{1, 2, 2, 4, 2, 2, 1, 1, 2, 3}
                                 << QList<bool>{true, true, true, true, true, true, true, true, true, true} << 1030
                                 << QList<int>{50, 100, 100, 200, 100, 100, 50, 50, 100, 150};
        // (830 - 30) / (4 + 4) = 100, so each weight-4 column gets 400 and the hidden column stays
        // -1.
        QTest::newRow("hidden columns do not count and stay") << QList<int>{4, 2, 4} << QList<bool>{true, false, true} << 830
                                                              << QList<int>{400, -1, 400};
        // (1000 - 30) / 7 = 138.57..., truncated before the multiplication
        QTest::newRow("unit truncated first") << QList<int>{3, 4} << QList<bool>{true, true} << 1000 << QList<int>{414, 552};
        // The only nonzero weight is hidden, so the visible weights sum to 0 and every entry stays
        // -1.
        QTest::newRow("no visible weight: nothing") << QList<int>{0, 0, 3} << QList<bool>{true, true, false} << 900
                                                    << QList<int>{-1, -1, -1};
        // (130 - 30) / 1 = 100; a visible column of weight 0 gets 0, not -1.
        QTest::newRow("weight 0 column gets width 0") << QList<int>{0, 1} << QList<bool>{true, true} << 130 << QList<int>{0, 100};
        // 20 - 30 is negative, so every visible column gets 0.
        QTest::newRow("grid narrower than 30: width 0") << QList<int>{1, 2} << QList<bool>{true, true} << 20 << QList<int>{0, 0};
    }
    void weights()
    {
        QFETCH(QList<int>, weights);
        QFETCH(QList<bool>, visible);
        QFETCH(int, gridWidth);
        QFETCH(QList<int>, widths);
        const std::vector<int> got = weightedWidths(std::vector<int>(weights.begin(), weights.end()),
                                                    std::vector<bool>(visible.begin(), visible.end()), gridWidth);
        QCOMPARE(QList<int>(got.begin(), got.end()), widths);
    }

    void weightsSkipFixedColumns()
    {
        // The last argument marks column 1 as fixed: it stays -1 and its weight 5 is left out, so
        // (430 - 30) / (2 + 2) = 100 and the other two columns get 200 each.
        const std::vector<int> got = weightedWidths({2, 5, 2}, {true, true, true}, 430, {false, true, false});
        QCOMPARE(got, (std::vector<int>{200, -1, 200}));
    }

    // Columns below their content's minimum are raised to it; the others give the pixels
    // in proportion to what they have above their own minimum. Widths by hand: weights
    // {1,1,4} in 330 give unit 50 -> {50,50,200}.
    void weightsRaiseToMinimums_data()
    {
        QTest::addColumn<QList<int>>("minimums");
        QTest::addColumn<QList<int>>("widths");
        // Every width already meets its minimum (50 ≥ 40, 200 ≥ 100), so nothing moves.
        QTest::newRow("none needed") << QList<int>{40, 0, 100} << QList<int>{50, 50, 200};
        // Column 0 needs 20 more; the donors hold 50 and 200 above their zero minimums, a 1:4
        // split, so they give 4 and 16: 46 and 184.
        QTest::newRow("one raised") << QList<int>{70, 0, 0} << QList<int>{70, 46, 184};
        // Column 1 has nothing above its 50 minimum, so column 2 gives all 20 and drops to 180.
        QTest::newRow("donor keeps its own minimum") << QList<int>{70, 50, 0} << QList<int>{70, 50, 180};
        // The minimums total 490, more than the 300 pixels available, so each column takes its
        // minimum and the total exceeds the grid.
        QTest::newRow("not enough: scrolls") << QList<int>{150, 150, 190} << QList<int>{150, 150, 190};
    }
    void weightsRaiseToMinimums()
    {
        QFETCH(QList<int>, minimums);
        QFETCH(QList<int>, widths);
        const std::vector<int> got = weightedWidthsWithMinimums({1, 1, 4}, {true, true, true}, 330, {},
                                                                std::vector<int>(minimums.begin(), minimums.end()));
        QCOMPARE(QList<int>(got.begin(), got.end()), widths);
    }

    void stretchFillsExactly_data()
    {
        QTest::addColumn<int>("available");
        QTest::newRow("even") << 1000;
        QTest::newRow("odd remainder") << 997;
        QTest::newRow("tiny") << 3;
    }
    // Here no 30 pixels are taken off: the visible widths must add up to exactly the available
    // width, including when the weights 1 + 3 + 0 = 4 do not divide it (997) or it is tiny (3).
    // The hidden column stays -1 and the weight-3 column never gets less than the weight-1 column.
    void stretchFillsExactly()
    {
        QFETCH(int, available);
        const std::vector<int> got = stretchedWidths({1, 3, 0, 2}, {true, true, true, false}, available);
        QCOMPARE(got[3], -1);
        QCOMPARE(got[0] + got[1] + got[2], available);
        QVERIFY(got[1] >= got[0]);
    }

    // One reading of a picture serves the cells' text and the spreadsheet's number format.
    void pictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("excel");
        // The money picture: the Turkish locale gives "." between groups and "," before the
        // decimals.
        QTest::newRow("money") << QString(ParaBicimiText()) << 1234567.5 << "1.234.567,50" << "#,##0.00";
        // The repeated grouping marks collapse to a single group of three in the spreadsheet
        // format, and the two '0' digits keep 5 as "05".
        QTest::newRow("two integer digits") << "#,###,##00.00" << 5.0 << "05,00" << "#,#00.00";
        QTest::newRow("no grouping") << "0.000" << 1234.5 << "1234,500" << "0.000";
        QTest::newRow("optional decimals") << "#,##0.##" << 1234.5 << "1.234,5" << "#,##0.##";
        QTest::newRow("optional decimals all zero") << "#,##0.##" << 12.0 << "12" << "#,##0.##";
        QTest::newRow("'#' before a '0' after the point") << "0.#0" << 1.5 << "1,50" << "0.#0";
        QTest::newRow("required then optional") << "0.0#" << 1.256 << "1,26" << "0.0#";
        // With no integer digit the text starts at the separator, while the spreadsheet format
        // gains a leading 0.
        QTest::newRow("no integer digit") << "#.##" << 0.5 << ",5" << "0.##";
        QTest::newRow("integer digits only") << "00" << 7.0 << "07" << "00";
        // Characters that are not part of the number picture appear in neither result.
        QTest::newRow("other characters are passed over") << "TL #,##0.00" << 1000.0 << "1.000,00" << "#,##0.00";
        // An empty picture prints 2.5 with no decimals, rounded half away from zero to "3", and
        // gives an empty spreadsheet format.
        QTest::newRow("empty") << "" << 2.5 << "3" << "";
    }
    void pictures()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, excel);
        // The locale is passed explicitly, so the default locale plays no part here.
        QCOMPARE(FormatFloat(picture, value, QLocale(QLocale::Turkish, QLocale::Turkey)), text);
        QCOMPARE(excelNumberFormat(picture), excel);
    }

    void columnDefaults()
    {
        // With only a key, the caption equals the key, and the column starts visible and offered.
        const GridColumn c("KDV");
        QCOMPARE(c.headerText(), QString("KDV"));
        QCOMPARE(c.key(), QString("KDV"));
        QVERIFY(c.visible && c.offered);
        // A custom column has a key and a caption but no bound field.
        const GridColumn b = GridColumn::custom("FIYATBILGISI", "Fiyat Bilgisi", 2, {});
        QCOMPARE(b.key(), QString("FIYATBILGISI"));
        QCOMPARE(b.kind, CellKind::Custom);
        QVERIFY(b.field.isEmpty());
    }

private:
    static const char *ParaBicimiText() { return "#,###,##0.00"; }
};

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(TestGridLogic)
#include "test_gridlogic.moc"
