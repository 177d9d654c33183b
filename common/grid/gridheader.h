// The headers of a DataGrid (internal to the grid folder): the column header with its
// filter buttons, fixed height, menu and the drag onto the group-by box, and the row
// indicator left of the rows.
#pragma once

#include <QHeaderView>
#include <QPointer>

namespace dorvanto {

class DataGrid;

// A caption laid out in a header cell `width` wide: whole words on up to `maxLines`
// lines; only what the last line cannot hold is elided (a single word longer than the
// width is elided on its own line).
QStringList wrapCaption(const QFontMetrics &fm, const QString &text, int width, int maxLines);

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(DataGrid *grid);

    void setHeight(int h);
    QSize sizeHint() const override;
    // The box a header dragged up onto groups the grid by its column.
    void setGroupDropTarget(QWidget *box) { m_groupBox = box; }

signals:
    // The filter button of a column was pressed (no sort, no drag).
    void filterButtonClicked(int column);

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    // The filter button shows on the section under the mouse and on a filtered one; the
    // other captions have the whole width of their column.
    bool showsFilterButton(int logical) const;
    void setHoverSection(int logical);

    QRect filterRect(int logical) const;
    bool hasFilterButton(int logical) const;
    bool groupBoxVisible() const { return m_groupBox && m_groupBox->isVisible(); }

    DataGrid *m_grid;
    QPointer<QWidget> m_groupBox;
    int m_fixedHeight = 28;
    int m_pressSection = -1;
    int m_hoverSection = -1;
    bool m_groupDrag = false;
};

// The row indicator: a narrow column with a triangle at the focused row.
class RowIndicator : public QHeaderView {
public:
    RowIndicator();
    QSize sizeHint() const override;
    int currentRow = -1;

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override;
};

} // namespace dorvanto
