#include "common/grid/gridtableview.h"

#include "common/grid/datagrid.h"
#include "common/grid/griddelegate.h"
#include "common/grid/gridheader.h"
#include "common/grid/gridstyle.h"
#include "server/sonuctablosu.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace dorvanto {

using namespace gridstyle;

// The look of every grid's table: whole rows selected in the grid's colour, never
// edited, the grid's headers, sorting by the header.
GridTableView::GridTableView(DataGrid *grid, GridModel *model, GridHeader *header) : QTableView(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("view"));
    setHorizontalHeader(header);
    auto *indicator = new RowIndicator;
    setVerticalHeader(indicator);
    setModel(model);
    setItemDelegate(new GridDelegate(grid));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // the table's corner (no text of its own) and the list itself carry names; a screen
    // names its list after what it shows
    if (auto *corner = findChild<QAbstractButton *>())
        corner->setAccessibleName(QStringLiteral("Tablo köşesi"));
    setAccessibleName(QStringLiteral("Liste"));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(kGridLine.name()));
    header->setSectionsMovable(true);
    header->setMinimumSectionSize(8);
    header->setDefaultSectionSize(100);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    header->setHeight(grid->headerHeight());
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(4);
    indicator->setDefaultSectionSize(grid->rowHeight());
    indicator->hide();
    setSortingEnabled(true);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, grid->selectionColor());
        pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
    }
    setPalette(pal);
}

void GridTableView::keyPressEvent(QKeyEvent *e)
{
    GridModel *m = m_grid->gridModel();
    const QModelIndex cur = currentIndex();
    const int g = cur.isValid() ? m->groupOf(cur.row()) : -1;
    if (g >= 0) {
        if (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Right || e->key() == Qt::Key_Return
            || e->key() == Qt::Key_Enter) {
            if (!m->isGroupExpanded(g) && e->key() != Qt::Key_Right) { m->setGroupExpanded(g, true); return; }
            if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Plus) { m->setGroupExpanded(g, true); return; }
            m->setGroupExpanded(g, false);
            return;
        }
        if (e->key() == Qt::Key_Minus || e->key() == Qt::Key_Left) {
            m->setGroupExpanded(g, false);
            return;
        }
    }
    if (m_grid->incrementalSearch()) {
        switch (e->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            // a modifier on its own (Shift before a capital) keeps the search going
            QTableView::keyPressEvent(e);
            return;
        default:
            break;
        }
        const QString text = e->text();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (e->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
            m_search.chop(1);
            if (!m_search.isEmpty())
                moveTo(m->findPrefix(searchColumn(), m_search));
            return;
        }
        if (e->key() == Qt::Key_Escape && !m_search.isEmpty()) {
            m_search.clear();
            return;
        }
        if (plain && !text.isEmpty() && text.at(0).isPrint()) {
            const QString candidate = m_search + text;
            const int row = m->findPrefix(searchColumn(), candidate);
            if (row >= 0) {
                m_search = candidate;
                moveTo(row);
            }
            // no row starts with it: the typed character is not taken
            return;
        }
    }
    m_search.clear();
    QTableView::keyPressEvent(e);
}

void GridTableView::mousePressEvent(QMouseEvent *e)
{
    m_search.clear();
    const QModelIndex idx = indexAt(e->position().toPoint());
    GridModel *m = m_grid->gridModel();
    if (idx.isValid() && e->button() == Qt::LeftButton) {
        const int g = m->groupOf(idx.row());
        if (g >= 0) {
            setCurrentIndex(idx);
            m->setGroupExpanded(g, !m->isGroupExpanded(g));
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && m_grid->gridModel()->groupOf(idx.row()) >= 0)
        return; // a double click on a group row is two toggles, not an open
    QTableView::mouseDoubleClickEvent(e);
}

void GridTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_moving)
        m_search.clear();
    if (auto *ind = static_cast<RowIndicator *>(verticalHeader())) {
        ind->currentRow = current.isValid() ? current.row() : -1;
        ind->viewport()->update();
    }
    emit currentRowChanged(current.isValid() ? current.row() : -1);
}

void GridTableView::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    GridModel *m = m_grid->gridModel();
    if (!m->isGrouped())
        return;
    // Group rows are drawn across the whole row, over the cells and their grid lines.
    QPainter p(viewport());
    const int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        return;
    if (last < 0)
        last = m->rowCount() - 1;
    const int width = std::min(viewport()->width(), horizontalHeader()->length() - horizontalOffset());
    for (int r = first; r <= last; ++r) {
        const int g = m->groupOf(r);
        if (g < 0 || m->rowKind(r) != GridModel::RowKind::GroupHeader)
            continue;
        const QRect row(0, rowViewportPosition(r), std::max(width, 0), rowHeight(r));
        const bool cur = currentIndex().isValid() && currentIndex().row() == r;
        p.fillRect(row, cur ? m_grid->selectionColor() : kGroupRow);
        p.setPen(kGridLine);
        p.drawLine(row.bottomLeft(), row.bottomRight());
        // the expand box
        const QRect box(row.left() + 6, row.center().y() - 5, 11, 11);
        p.setPen(QColor(0x6B, 0x77, 0x85));
        p.setBrush(Qt::white);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawLine(box.left() + 2, box.center().y(), box.right() - 3, box.center().y());
        if (!m->isGroupExpanded(g))
            p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 3);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(row.adjusted(box.right() + 8, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, m->groupText(g));
    }
}

int GridTableView::searchColumn() const
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && !isColumnHidden(cur.column()))
        return cur.column();
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(c) && m_grid->gridModel()->tableColumn(c) >= 0)
            return c;
    }
    return -1;
}

void GridTableView::moveTo(int row)
{
    if (row < 0)
        return;
    int col = searchColumn();
    m_moving = true;
    setCurrentIndex(model()->index(row, std::max(col, 0)));
    m_moving = false;
    scrollTo(currentIndex());
}

void GridTableView::resizeEvent(QResizeEvent *e)
{
    emit viewportResized();
    QTableView::resizeEvent(e);
}

// Best fit does not measure every row: a list may hold 100,000 of them and measuring
// text is the expensive part. It measures the rows a user can see, the first rows, and
// the rows that are widest by their nature: for text fields the few longest texts by
// character count (a scan of string lengths, no formatting or font work), for number
// fields the smallest and the largest value (the widest formatted numbers). A text of
// many narrow letters may lose to a shorter one of wide letters; the visible rows and
// the header keep that error small, and it is the price of a fit that does not grow
// with the table.
int GridTableView::contentWidth(int c) const
{
    const GridModel *m = m_grid->gridModel();
    const int tc = m->tableColumn(c);
    ResultTable *t = m_grid->table();
    if (tc < 0 || !t || !m->attached())
        return 0;
    const GridColumn &col = m->column(c);
    const QFontMetrics fm = fontMetrics();
    std::set<int> rows; // table rows to measure
    const int gridRows = m->rowCount();
    const int firstVisible = std::max(0, rowAt(0));
    int lastVisible = rowAt(viewport()->height() - 1);
    if (lastVisible < 0)
        lastVisible = std::min(gridRows - 1, firstVisible + viewport()->height() / std::max(1, m_grid->rowHeight()) + 1);
    for (int g = firstVisible; g <= lastVisible && g < gridRows; ++g)
        if (const int tr = m->tableRow(g); tr >= 0)
            rows.insert(tr);
    for (int g = 0; g < std::min(gridRows, 50); ++g)
        if (const int tr = m->tableRow(g); tr >= 0)
            rows.insert(tr);

    const ColumnData &cd = t->data().columns[std::size_t(tc)];
    if (cd.isText()) {
        constexpr int kLongest = 8;
        std::vector<std::pair<qsizetype, int>> top; // (length, row), shortest first
        m->forEachDataRow([&](int r) {
            const qsizetype len = cd.nulls[std::size_t(r)] ? 0 : cd.uzunluk(std::size_t(r));
            if (int(top.size()) < kLongest) {
                top.emplace_back(len, r);
                std::sort(top.begin(), top.end());
            } else if (len > top.front().first) {
                top.front() = {len, r};
                std::sort(top.begin(), top.end());
            }
        });
        for (const auto &it : top)
            rows.insert(it.second);
    } else if (cd.isInteger() || cd.isReal()) {
        int minRow = -1, maxRow = -1;
        double minV = 0, maxV = 0;
        m->forEachDataRow([&](int r) {
            if (cd.nulls[std::size_t(r)])
                return;
            const double v = cd.isInteger() ? double(cd.ints[std::size_t(r)]) : cd.reals[std::size_t(r)];
            if (minRow < 0 || v < minV) { minV = v; minRow = r; }
            if (maxRow < 0 || v > maxV) { maxV = v; maxRow = r; }
        });
        if (minRow >= 0) rows.insert(minRow);
        if (maxRow >= 0) rows.insert(maxRow);
    }
    int content = 0;
    for (int r : rows) {
        const QString text = m->cellText(r, c);
        if (col.kind == CellKind::MultiLine) {
            for (const QString &line : text.split(QLatin1Char('\n')))
                content = std::max(content, std::min(kMultiLineFitCap, fm.horizontalAdvance(line)));
        } else {
            content = std::max(content, fm.horizontalAdvance(text));
        }
    }
    return content;
}

} // namespace dorvanto
