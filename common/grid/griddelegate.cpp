#include "common/grid/griddelegate.h"

#include "common/grid/datagrid.h"
#include "common/grid/gridstyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTableView>

namespace dorvanto {

using namespace gridstyle;

GridDelegate::GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &idx) const
{
    const GridModel *m = m_grid->gridModel();
    const GridModel::RowKind rk = m->rowKind(idx.row());
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    if (rk == GridModel::RowKind::GroupHeader) {
        p->fillRect(r, kGroupRow); // the view draws the group text across the row
        p->restore();
        return;
    }
    if (rk == GridModel::RowKind::GroupFooter) {
        p->fillRect(r, kFooterRow);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(r.adjusted(kCellPadding, 0, -kCellPadding, 0), Qt::AlignRight | Qt::AlignVCenter,
                    idx.data(Qt::DisplayRole).toString());
        p->restore();
        return;
    }
    if (selected)
        p->fillRect(r, m_grid->selectionColor());
    else if (!backgroundPainted(option))
        p->fillRect(r, option.palette.color(QPalette::Base));
    const GridColumn &col = m->column(idx.column());
    const Qt::Alignment align = Qt::Alignment(idx.data(Qt::TextAlignmentRole).toInt());
    p->setPen(option.palette.color(QPalette::Text)); // the selected colour is light: text stays dark
    const QRect inner = r.adjusted(kCellPadding, 2, -kCellPadding, -2);
    switch (col.kind) {
    case CellKind::Text: {
        const QString text = idx.data(Qt::DisplayRole).toString();
        // eliding measures the whole text; most cells fit by far and are drawn as they are
        p->drawText(inner, int(align),
                    surelyFits(text, option, inner.width())
                        ? text
                        : option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width()));
        break;
    }
    case CellKind::MultiLine:
        p->setClipRect(inner);
        p->drawText(inner, int(align) | Qt::TextWordWrap, idx.data(Qt::DisplayRole).toString());
        break;
    case CellKind::Status:
    case CellKind::YesNo: {
        const QPixmap pm = idx.data(Qt::DecorationRole).value<QPixmap>();
        if (!pm.isNull())
            p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, align, pm.size(), inner), pm);
        break;
    }
    case CellKind::CheckBox: {
        QStyleOptionButton box;
        const QStyle *style = m_grid->style();
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight);
        box.rect = QStyle::alignedRect(Qt::LeftToRight, align, QSize(w, h), inner);
        box.state = QStyle::State_Enabled
            | (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p);
        break;
    }
    case CellKind::Custom:
        if (col.paint) {
            QStyleOptionViewItem o = option;
            col.paint(p, o, m->tableRow(idx.row()));
        }
        break;
    case CellKind::Picture: {
        const QPixmap pm = picture(idx, r.size());
        if (!pm.isNull())
            p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, pm.size(), r), pm);
        break;
    }
    }
    if (focusRect && (option.state & QStyle::State_HasFocus)) {
        p->setClipping(false);
        p->setPen(QPen(kFocusRect, 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

// Whether a plain cell's background is already on the viewport: the view fills what it
// repaints with the viewport's background before the cells are drawn.
bool GridDelegate::backgroundPainted(const QStyleOptionViewItem &option) const
{
    const QWidget *vp = m_grid->view()->viewport();
    return option.widget == m_grid->view() && vp->autoFillBackground()
        && vp->palette().brush(vp->backgroundRole()) == option.palette.brush(QPalette::Base);
}

// Whether `text` fits `width` for sure without shaping it: the sum of its letters' own
// advances, with room for kerning, stays inside. A letter outside the Latin ranges
// answers "not sure", and the caller measures the text.
bool GridDelegate::surelyFits(const QString &text, const QStyleOptionViewItem &option, int width) const
{
    constexpr char16_t kRange = 0x250; // Basic Latin to Latin Extended-B (Turkish letters)
    if (!(option.font == m_advanceFont) || m_advances.empty()) {
        m_advanceFont = option.font;
        m_advances.assign(kRange, -1.0);
    }
    qreal sum = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= kRange)
            return false;
        qreal &a = m_advances[u];
        if (a < 0)
            a = QFontMetricsF(option.font, option.widget).horizontalAdvance(ch);
        sum += a;
        if (sum > width)
            return false;
    }
    return sum * 1.02 + 2 <= width;
}

QWidget *GridDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const { return nullptr; }

bool GridDelegate::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false; // check boxes are drawn only; a click selects the row and nothing else
}

QPixmap GridDelegate::picture(const QModelIndex &idx, const QSize &size) const
{
    const GridModel *m = m_grid->gridModel();
    const QString key = QStringLiteral("%1/%2/%3/%4x%5")
                            .arg(quintptr(m))
                            .arg(m->generation())
                            .arg(idx.row())
                            .arg(size.width())
                            .arg(size.height());
    if (QPixmap *hit = m_cache.object(key))
        return *hit;
    QPixmap pm;
    const QByteArray bytes = idx.data(GridModel::RawValueRole).toByteArray();
    if (!bytes.isEmpty() && pm.loadFromData(bytes) && (pm.width() > size.width() || pm.height() > size.height()))
        pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_cache.insert(key, new QPixmap(pm), std::max<qsizetype>(1, pm.width() * pm.height() * 4 / 1024));
    return pm;
}

} // namespace dorvanto
