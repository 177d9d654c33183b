// The table view of a DataGrid (internal to the grid folder): group rows drawn across
// the row and opened by click or keys, and the incremental search (type-ahead) on the
// focused column.
#pragma once

#include <QTableView>

namespace dorvanto {

class DataGrid;
class GridHeader;
class GridModel;

class GridTableView : public QTableView {
    Q_OBJECT
public:
    GridTableView(DataGrid *grid, GridModel *model, GridHeader *header);

    QString searchText() const { return m_search; }
    void clearSearch() { m_search.clear(); }
    // The widest text among the rows best fit measures in column `c` (see the .cpp);
    // 0 when the column has no field or the grid no rows.
    int contentWidth(int c) const;

signals:
    void currentRowChanged(int gridRow); // -1: none
    void viewportResized();              // before the view lays itself out again

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int searchColumn() const;
    void moveTo(int row);

    DataGrid *m_grid;
    QString m_search;
    bool m_moving = false;
};

} // namespace dorvanto
