/*
 * Implements the grid's column header and its row indicator. The header paints each section
 * through the current style, wraps long captions onto extra lines and adds a filter button for
 * each column. The button shows on hover or while the column is filtered, and a press on it emits
 * filterButtonClicked instead of sorting. Pressing a section and dragging it above the header onto
 * the registered group-by widget ends the base class's press; releasing over that widget groups
 * the grid by the column. The context menu routes sort, group, filter and width actions to the
 * owning grid or to the sort indicator.
 */
#include "common/grid/gridheader.h"

#include "common/grid/datagrid.h"
#include "common/grid/gridstyle.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace dorvanto {

using namespace gridstyle;

GridHeader::GridHeader(DataGrid *grid) : QHeaderView(Qt::Horizontal), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    // Mouse tracking delivers moves with no button held, which is how the hovered section and its
    // filter button are kept current.
    setMouseTracking(true);
}

bool GridHeader::showsFilterButton(int logical) const
{
    // A filtered column keeps its button after the mouse leaves, so the active-filter funnel stays
    // visible.
    return hasFilterButton(logical) && (logical == m_hoverSection || m_grid->gridModel()->hasFilter(logical));
}

void GridHeader::setHoverSection(int logical)
{
    // Moves within the same section return here, so only a change of section repaints the
    // viewport.
    if (logical == m_hoverSection)
        return;
    m_hoverSection = logical;
    viewport()->update();
}

void GridHeader::leaveEvent(QEvent *e)
{
    setHoverSection(-1);
    QHeaderView::leaveEvent(e);
}

void GridHeader::setHeight(int h)
{
    m_fixedHeight = h;
    setFixedHeight(h);
    updateGeometry();
    // sizeHint reports m_fixedHeight, and geometriesChanged lets the owning table view lay out
    // again for the new header height.
    emit geometriesChanged();
}

QSize GridHeader::sizeHint() const { return QSize(QHeaderView::sizeHint().width(), m_fixedHeight); }

QRect GridHeader::filterRect(int logical) const
{
    const int x = sectionViewportPosition(logical);
    const int w = sectionSize(logical);
    // The button sits 4 px inside the section's right edge, centred vertically, in viewport
    // coordinates; paintSection draws it at rect.right() - kFilterButton - 3, which is the same x
    // because rect.right() is x + w - 1.
    return QRect(x + w - kFilterButton - 4, (height() - kFilterButton) / 2, kFilterButton, kFilterButton);
}

bool GridHeader::hasFilterButton(int logical) const
{
    const GridModel *m = m_grid->gridModel();
    // Requires buttons to be enabled on the grid, a column in range, a column bound to a table
    // field, and a column kind other than Picture.
    return m_grid->filterButtons() && logical >= 0 && logical < m->columnCount() && m->tableColumn(logical) >= 0
        && m->column(logical).kind != CellKind::Picture;
}

QStringList wrapCaption(const QFontMetrics &fm, const QString &text, int width, int maxLines)
{
    // a line is elided only when it does not fit
    const auto fit = [&](const QString &line) {
        return fm.horizontalAdvance(line) <= width ? line : fm.elidedText(line, Qt::ElideRight, width);
    };
    // Text that fits, or a one-line limit, takes a single line that is elided if needed.
    if (fm.horizontalAdvance(text) <= width || maxLines <= 1)
        return {fit(text)};
    // Splitting skips empty parts, so runs of spaces collapse into one.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString candidate = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        // The first word of a line is always taken, even if it is wider than the line; fit then
        // elides it on that line alone.
        if (line.isEmpty() || fm.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        // Example: words A, B and C, where each line holds one word, with maxLines 2: A is pushed,
        // then B starts the second line, and C breaks here, because the next push would use the
        // last line.
        if (lines.size() + 1 == maxLines)
            break;   // the rest goes onto the last line, elided there
        lines << fit(line);
        line = words[i];
    }
    // After a break, the remaining words join the last line, and fit elides the whole of it.
    for (; i < words.size(); ++i)
        line += QLatin1Char(' ') + words[i];
    lines << fit(line);
    return lines;
}

void GridHeader::paintSection(QPainter *p, const QRect &rect, int logical) const
{
    const bool filter = showsFilterButton(logical);
    // The section across its width; caption and sort arrow left of the filter button.
    // A caption too long for one line wraps onto a second before it is elided.
    p->save();
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logical);
    opt.rect = rect;
    // The section background is drawn across the full width before the option rect is narrowed for
    // the button.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
    if (filter)
        opt.rect = rect.adjusted(0, 0, -(kFilterButton + 4), 0);
    QStyleOptionHeader label = opt;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    const QFontMetrics fm = fontMetrics();
    const QStringList lines =
        wrapCaption(fm, opt.text, label.rect.width(), std::max(1, label.rect.height() / std::max(1, fm.lineSpacing())));
    if (lines.size() <= 1) {
        label.text = lines.value(0);
        style()->drawControl(QStyle::CE_HeaderLabel, &label, p, this);
    } else {
        p->setFont(font());
        p->setPen(opt.palette.color(QPalette::ButtonText));
        p->drawText(label.rect, int((opt.textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), lines.join(QLatin1Char('\n')));
    }
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = opt;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, p, this);
    }
    // Style painting state is restored before the button is drawn, so it does not leak into the
    // button.
    p->restore();
    if (!filter)
        return;
    const QRect b(rect.right() - kFilterButton - 3, rect.top() + (rect.height() - kFilterButton) / 2, kFilterButton,
                  kFilterButton);
    const bool active = m_grid->gridModel()->hasFilter(logical);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(active ? kFilterActive : QColor(0x9A, 0xA5, 0xB1), 1));
    p->setBrush(active ? QColor(0xDD, 0xEA, 0xFA) : QColor(0xFA, 0xFB, 0xFC));
    p->drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // a funnel when filtered, a small arrow when not
    p->setPen(Qt::NoPen);
    p->setBrush(active ? kFilterActive : QColor(0x55, 0x60, 0x6C));
    const QPointF c = QRectF(b).center();
    if (active) {
        p->drawPolygon(QPolygonF{QPointF(c.x() - 4.5, c.y() - 3.5), QPointF(c.x() + 4.5, c.y() - 3.5),
                                 QPointF(c.x() + 1, c.y() + 0.5), QPointF(c.x() + 1, c.y() + 4),
                                 QPointF(c.x() - 1, c.y() + 3), QPointF(c.x() - 1, c.y() + 0.5)});
    } else {
        p->drawPolygon(QPolygonF{QPointF(c.x() - 3.5, c.y() - 1.5), QPointF(c.x() + 3.5, c.y() - 1.5),
                                 QPointF(c.x(), c.y() + 2.5)});
    }
    p->restore();
}

void GridHeader::mousePressEvent(QMouseEvent *e)
{
    const int logical = logicalIndexAt(e->position().toPoint());
    // The hit area is 2 px wider and 4 px taller on each side than the button. Returning early
    // skips the base class and leaves m_pressSection untouched.
    if (e->button() == Qt::LeftButton && hasFilterButton(logical)
        && filterRect(logical).adjusted(-2, -4, 2, 4).contains(e->position().toPoint())) {
        emit filterButtonClicked(logical);
        return; // no sort, no drag
    }
    // Only a left press can begin a group drag; any other button clears the remembered section.
    m_pressSection = e->button() == Qt::LeftButton ? logical : -1;
    QHeaderView::mousePressEvent(e);
}

void GridHeader::mouseMoveEvent(QMouseEvent *e)
{
    // Hover is updated before any early return, so the button follows the mouse during a drag too.
    setHoverSection(logicalIndexAt(e->position().toPoint()));
    // Once a group drag has begun, the base class gets no more moves until the release.
    if (m_groupDrag)
        return;
    // The cursor must be more than 6 px above the header's top edge, with a left press on a
    // section and a visible group-by box.
    if (m_pressSection >= 0 && (e->buttons() & Qt::LeftButton) && groupBoxVisible() && e->position().y() < -6) {
        // The header was dragged up onto the group-by box: end the header's own
        // press (outside every section, so it neither sorts nor moves) and carry on.
        m_groupDrag = true;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-10000, e->position().y()), e->globalPosition(),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QHeaderView::mouseReleaseEvent(&release);
        // The drag cursor is the only sign of a group drag; the release restores the normal
        // cursor.
        setCursor(Qt::DragMoveCursor);
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_groupDrag) {
        m_groupDrag = false;
        unsetCursor();
        const int section = m_pressSection;
        m_pressSection = -1;
        // The box is another widget, so the test uses global coordinates; the QPointer is null if
        // the box is gone, and a release anywhere else just ends the drag.
        const bool onBox = m_groupBox
            && QRect(m_groupBox->mapToGlobal(QPoint(0, 0)), m_groupBox->size()).contains(e->globalPosition().toPoint());
        if (onBox)
            m_grid->groupBy(m_grid->gridModel()->column(section).key());
        return;
    }
    // An ordinary release clears the remembered section before the base class sorts or moves.
    m_pressSection = -1;
    QHeaderView::mouseReleaseEvent(e);
}

void GridHeader::contextMenuEvent(QContextMenuEvent *e)
{
    // A logical index of -1 (a click past the last section) leaves only the column-independent
    // actions.
    const int logical = logicalIndexAt(e->pos());
    GridModel *m = m_grid->gridModel();
    QMenu menu(this);
    if (logical >= 0 && m->sortingAllowed() && m->tableColumn(logical) >= 0) {
        // Sorting changes the header's sort indicator rather than the model, so it reaches the
        // model the same way as a header click, through whatever listens to sortIndicatorChanged.
        menu.addAction(QStringLiteral("Artan Sırala"), this, [this, logical] { setSortIndicator(logical, Qt::AscendingOrder); });
        menu.addAction(QStringLiteral("Azalan Sırala"), this, [this, logical] { setSortIndicator(logical, Qt::DescendingOrder); });
        if (m->sortColumn() >= 0)
            menu.addAction(QStringLiteral("Sıralamayı Kaldır"), this, [this] { setSortIndicator(-1, Qt::AscendingOrder); });
        menu.addSeparator();
    }
    // Grouping is offered only while the group-by box is visible and the column is bound to a
    // table field.
    if (logical >= 0 && groupBoxVisible() && m->tableColumn(logical) >= 0)
        menu.addAction(QStringLiteral("Bu Kolona Göre Grupla"), this,
                       [this, logical, m] { m_grid->groupBy(m->column(logical).key()); });
    if (m->groupColumn() >= 0)
        menu.addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this] { m_grid->groupBy(QString()); });
    if (m->isFiltered())
        menu.addAction(QStringLiteral("Filtreyi Temizle"), this, [this] { m_grid->clearFilter(); });
    menu.addSeparator();
    if (logical >= 0)
        menu.addAction(QStringLiteral("En Uygun Genişlik"), this, [this, logical] { m_grid->bestFitColumn(logical); });
    menu.addAction(QStringLiteral("En Uygun Genişlik (Tüm Kolonlar)"), this, [this] { m_grid->bestFit(); });
    menu.addAction(QStringLiteral("Kolon Seçimi..."), this, [this] { m_grid->showColumnChooser(); });
    // exec blocks until the menu closes, and the menu lives on the stack, so the captured this and
    // logical stay valid inside the actions.
    menu.exec(e->globalPos());
}

RowIndicator::RowIndicator() : QHeaderView(Qt::Vertical) { setSectionsClickable(false); }

QSize RowIndicator::sizeHint() const { return QSize(kIndicatorWidth, QHeaderView::sizeHint().height()); }

void RowIndicator::paintSection(QPainter *p, const QRect &rect, int logical) const
{
    p->fillRect(rect, QColor(0xF0, 0xF2, 0xF5));
    p->setPen(kGridLine);
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    // currentRow is a plain field: assigning it does not repaint, so the caller must update the
    // view.
    if (logical != currentRow)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x33, 0x3D, 0x48));
    const QPointF c = QRectF(rect).center();
    // A right-pointing triangle, 5.5 px wide and 9 px tall, centred in the section.
    p->drawPolygon(QPolygonF{QPointF(c.x() - 2.5, c.y() - 4.5), QPointF(c.x() + 3, c.y()), QPointF(c.x() - 2.5, c.y() + 4.5)});
    p->restore();
}

} // namespace dorvanto
