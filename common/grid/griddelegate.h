// The item delegate of a DataGrid (internal to the grid folder): paints every cell kind
// of gridcolumn.h and never edits; check boxes are drawn only.
#pragma once

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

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
    bool backgroundPainted(const QStyleOptionViewItem &option) const;
    bool surelyFits(const QString &text, const QStyleOptionViewItem &option, int width) const;

    DataGrid *m_grid;
    // the letters' own advances in the cells' font (Latin ranges), -1 until measured
    mutable QFont m_advanceFont;
    mutable std::vector<qreal> m_advances;
    mutable QCache<QString, QPixmap> m_cache{32 * 1024}; // KiB of decoded pictures
};

} // namespace dorvanto
