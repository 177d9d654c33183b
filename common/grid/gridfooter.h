// The strips above and below the rows of a DataGrid (internal to the grid folder): the
// footer with the summaries under their columns, and the group-by box.
#pragma once

#include <QWidget>

class QTableView;

namespace dorvanto {

class DataGrid;

// The font a footer sum is drawn in within a cell `width` wide: `font` when the text
// fits, otherwise the same font smaller, a point at a time down to 6 points. The sum
// itself is never elided.
QFont footerFont(const QFont &font, const QString &text, int width);

// The footer row: each column's summary in a box under the column.
class GridFooter : public QWidget {
public:
    GridFooter(DataGrid *grid, QTableView *view);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    DataGrid *m_grid;
    QTableView *m_view;
};

// The group-by box: the hint, or the grouping column with a button to remove it.
class GroupByBox : public QWidget {
public:
    explicit GroupByBox(DataGrid *grid);
    QRect chipRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QString chipText() const;

    DataGrid *m_grid;
};

} // namespace dorvanto
