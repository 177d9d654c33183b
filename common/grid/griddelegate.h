// The item delegate of a DataGrid (internal to the grid folder): paints every cell kind
// of gridcolumn.h and never edits; check boxes are drawn only.
#pragma once

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace dorvanto {

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid *grid);
    bool focusRect = true; // the dotted frame of the focused cell

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &idx) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override;
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override;

private:
    QPixmap picture(const QModelIndex &idx, const QSize &size) const;

    DataGrid *m_grid;
    mutable QCache<QString, QPixmap> m_cache{32 * 1024}; // KiB of decoded pictures
};

} // namespace dorvanto
