/*
 * Paints the strips above and below a grid's rows, reading the grid's model each time it paints
 * and keeping no content between paints. The footer lines up each visible column's summary under
 * its header section, using positions from the table view's header and viewport, so moved, hidden
 * and scrolled columns follow on the next repaint. The group-by box shows either a hint or a chip
 * for the grouping column, and a press on the chip's cross calls back into the grid.
 */
#include "common/grid/gridfooter.h"

#include "common/grid/datagrid.h"
#include "common/grid/gridstyle.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace dorvanto {

using namespace gridstyle;

QFont footerFont(const QFont &font, const QString &text, int width)
{
    QFont f = font;
    if (QFontMetrics(f).horizontalAdvance(text) <= width)
        return f;
    // A pixel-sized font reports a point size of -1, so the starting size is three quarters of its
    // pixel size: a 16 px font starts from 12 and first tries 11 pt.
    double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    // The search stops at 6 pt: from 6.5 it clamps to 6 and ends, and if the text is still too
    // wide there, the 6 pt font is returned and the text overflows.
    while (pt > 6) {
        pt = std::max(6.0, pt - 1);
        f.setPointSizeF(pt);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            break;
    }
    return f;
}

GridFooter::GridFooter(DataGrid *grid, QTableView *view) : QWidget(grid), m_grid(grid), m_view(view)
{
    setObjectName(QStringLiteral("footer"));
    setFixedHeight(fontMetrics().height() + 12);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kFooterRow);
    p.setPen(kGridLine);
    p.drawLine(rect().topLeft(), rect().topRight());
    const QHeaderView *h = m_view->horizontalHeader();
    const GridModel *m = m_grid->gridModel();
    // The viewport rectangle in footer coordinates; this holds only while the view and the footer
    // share one parent.
    const QRect vp = m_view->viewport()->geometry().translated(m_view->geometry().topLeft() - pos());
    p.setClipRect(QRect(vp.left(), 0, vp.width(), height()));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // Visual order is mapped to logical columns, so a moved column's sum is drawn where the column
    // now stands; sectionViewportPosition already includes horizontal scrolling.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c))
            continue;
        const QRect cell(vp.left() + h->sectionViewportPosition(c), 3, h->sectionSize(c), height() - 6);
        if (cell.right() < vp.left() || cell.left() > vp.right())
            continue;
        const QString text = m->summaryText(c);
        if (text.isEmpty())
            continue;
        p.setPen(QColor(0xC3, 0xCB, 0xD5));
        p.setBrush(Qt::white);
        p.drawRect(cell.adjusted(1, 0, -2, -1));
        p.setPen(palette().color(QPalette::Text));
        const Qt::Alignment a = m->column(c).footer == Summary::Count ? Qt::AlignLeft : Qt::AlignRight;
        // every digit: a sum too wide for its cell takes the padding, then a smaller font
        const int room = cell.width() - 2 * kCellPadding;
        const bool fits = QFontMetrics(f).horizontalAdvance(text) <= room;
        // In a 100 px cell the text first gets 100 minus twice kCellPadding; if it is wider, the
        // padding gives way to a 2 px margin on each side, and only then does footerFont shrink
        // it.
        const QRect inner = fits ? cell.adjusted(kCellPadding, 0, -kCellPadding, 0) : cell.adjusted(2, 0, -2, 0);
        p.setFont(fits ? f : footerFont(f, text, inner.width()));
        p.drawText(inner, int(a | Qt::AlignVCenter), text);
        // footerFont may have returned a smaller font, so the bold font is restored before the
        // next column.
        p.setFont(f);
    }
}

GroupByBox::GroupByBox(DataGrid *grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("groupByBox"));
    setFixedHeight(fontMetrics().height() + 20);
}

QRect GroupByBox::chipRect() const
{
    const QString text = chipText();
    if (text.isEmpty())
        return {};
    // The extra 34 px covers the 8 px left margin and the 24 px that paintEvent keeps right of the
    // text for the cross, with 2 px to spare.
    return QRect(8, 5, fontMetrics().horizontalAdvance(text) + 34, height() - 10);
}

QString GroupByBox::chipText() const
{
    const GridModel *m = m_grid->gridModel();
    return m->groupColumn() >= 0 ? m->column(m->groupColumn()).headerText() : QString();
}

void GroupByBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE9, 0xED, 0xF2));
    p.setPen(kGridLine);
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    const QRect chip = chipRect();
    if (chip.isNull()) {
        p.setPen(QColor(0x6B, 0x77, 0x85));
        p.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Gruplamak istediğiniz kolonun başlığını buraya sürükleyin"));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x9A, 0xA5, 0xB1));
    p.setBrush(QColor(0xFA, 0xFB, 0xFC));
    p.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(chip.adjusted(8, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, chipText());
    const QPointF x(chip.right() - 12, chip.center().y());
    p.setPen(QPen(QColor(0x6B, 0x77, 0x85), 1.4));
    p.drawLine(x + QPointF(-3, -3), x + QPointF(3, 3));
    p.drawLine(x + QPointF(3, -3), x + QPointF(-3, 3));
}

void GroupByBox::mousePressEvent(QMouseEvent *e)
{
    const QRect chip = chipRect();
    // Only a press in the 20 px strip at the chip's right end, around the cross, reaches groupBy;
    // presses elsewhere on the box do nothing.
    if (!chip.isNull() && QRect(chip.right() - 20, chip.top(), 20, chip.height()).contains(e->position().toPoint()))
        m_grid->groupBy(QString());
}

} // namespace dorvanto
