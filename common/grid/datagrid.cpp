/*
 * Builds the list grid from a GridModel fed by a ResultTableModel, a custom table view and header,
 * a footer and a group-by box, and routes the parts' signals back through the m_links context
 * object. Binding runs bind(table) → bind(model) → m_model->setSource, and the last step happens
 * only while attached. detach()/attach() and beginUpdate()/endUpdate() are counters whose
 * outermost calls do the work. Focus and the table's cursor move each other: onCurrentChanged sets
 * recNo, onTableCursor moves the view, and m_syncing stops each from echoing back. Widths come
 * from weights with content minimums, from stretching into the viewport (autowidth), or from
 * measured best fit.
 */
#include "common/grid/datagrid.h"

#include "common/grid/griddelegate.h"
#include "common/grid/gridfooter.h"
#include "common/grid/gridheader.h"
#include "common/grid/gridpopups.h"
#include "common/grid/gridstyle.h"
#include "common/grid/gridtableview.h"
#include "server/sonuctablosu.h"

#include <QLocale>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvanto {

using namespace gridstyle;

namespace {
// What the layout rules read of the columns: weight, shown, and fixed (left alone).
struct ColumnWeights {
    std::vector<int> weights;
    std::vector<bool> visible, skip;
};

// Indexed by model column, so the three vectors line up with the widths the layout functions
// return.
ColumnWeights columnWeights(const GridModel *m, const QTableView *view)
{
    const auto n = static_cast<std::size_t>(m->columnCount());
    ColumnWeights w{std::vector<int>(n), std::vector<bool>(n), std::vector<bool>(n)};
    for (std::size_t c = 0; c < n; ++c) {
        w.weights[c] = m->column(int(c)).weight;
        w.visible[c] = !view->isColumnHidden(int(c));
        w.skip[c] = m->column(int(c)).fixedWidth;
    }
    return w;
}

// A negative width leaves that section as it is; only widths of zero or more are applied. For
// example, {120, -1, 80} resizes columns 0 and 2 only.
void resizeSections(QHeaderView *header, const std::vector<int> &widths)
{
    for (std::size_t c = 0; c < widths.size(); ++c)
        if (widths[c] >= 0)
            header->resizeSection(int(c), widths[c]);
}
} // namespace

DataGrid::DataGrid(QWidget *parent) : QWidget(parent)
{
    // The grid fills its own background (its parts cover it all anyway): when the
    // whole grid is repainted, after a load, the widgets behind it (the tab page, the
    // tab widget's frame, the window) are not painted again beneath it.
    setAutoFillBackground(true);
    m_model = new GridModel(this);
    m_header = new GridHeader(this);
    // The view takes the model and the header at construction, so both must exist first.
    m_view = new GridTableView(this, m_model, m_header);

    m_groupBox = new GroupByBox(this);
    m_groupBox->hide();
    // Dropping a header section on the group-by box is how grouping by drag starts.
    m_header->setGroupDropTarget(m_groupBox);
    m_footer = new GridFooter(this, m_view);
    m_footer->hide();

    // The cells in a narrow face, 9 points, not bold, so that part codes, amounts and
    // dates fit the columns the weights give them; the captions bold. Only these
    // properties are set: the rest still follows the window.
    QFont cells;
    // Families are tried in order, so a machine without the first face falls back to the next one.
    cells.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Arial Narrow"),
                       QStringLiteral("Arial")});
    cells.setPointSize(9);
    cells.setWeight(QFont::Normal);
    m_view->setFont(cells);
    m_footer->setFont(cells);
    m_groupBox->setFont(cells);
    // Copied after the cell settings, so the captions share family and size and differ only in
    // weight.
    QFont captions = cells;
    captions.setBold(true);
    m_header->setFont(captions);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_groupBox);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_footer);

    // The button sits in the corner above the row indicator; updateChooserButton shows, sizes and
    // places it.
    m_chooserButton = ColumnChooser::makeButton(m_view);

    // What the parts say reaches the grid through m_links: a member, gone before
    // QWidget's destructor deletes the parts, so nothing they say on their way out
    // (the model's end resets the header, whose geometry then changes) reaches a grid
    // whose own destructor has already run.
    auto refreshFooter = [this] { m_footer->update(); };
    connect(m_chooserButton, &QToolButton::clicked, &m_links, [this] { showColumnChooser(); });
    connect(m_header, &GridHeader::filterButtonClicked, &m_links, [this](int c) { showFilterPopup(c); });
    // The footer draws summaries under the columns, so it repaints whenever a section is resized
    // or moved, the view scrolls sideways, or the summaries change.
    connect(m_header, &QHeaderView::sectionResized, &m_links, refreshFooter);
    connect(m_header, &QHeaderView::sectionMoved, &m_links, refreshFooter);
    connect(m_header, &QHeaderView::geometriesChanged, &m_links, [this] {
        m_footer->update();
        updateChooserButton();
    });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, &m_links, refreshFooter);
    connect(m_model, &GridModel::summariesChanged, &m_links, refreshFooter);
    // rowsRebuilt changes the grid's rows, so focus, search and footer are redone in afterRebuild.
    connect(m_model, &GridModel::rowsRebuilt, &m_links, [this] { afterRebuild(); });
    // Only this connection uses the viewport as context: inserted rows just need a repaint, with
    // no grid state to touch.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(m_view, &QAbstractItemView::doubleClicked, &m_links, [this](const QModelIndex &idx) {
        // A grid row with no table row behind it gives a negative value, and double-clicking it
        // emits nothing.
        const int tr = m_model->tableRow(idx.row());
        if (tr >= 0)
            emit rowDoubleClicked(tr);
    });
    connect(m_view, &GridTableView::currentRowChanged, &m_links, [this](int gridRow) { onCurrentChanged(gridRow); });
    connect(m_view, &GridTableView::viewportResized, &m_links, [this] {
        // With autowidth on, the columns are stretched to the new viewport width before the footer
        // repaints to match.
        if (m_autoWidth)
            applyAutoWidth();
        m_footer->update();
        updateChooserButton();
    });
}

DataGrid::~DataGrid()
{
    // The view must stop painting before the model and tables go.
    m_model->setSource(nullptr);
}

QTableView *DataGrid::view() const { return m_view; }

// ---- binding --------------------------------------------------------------------------

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    // setSortingEnabled(true) sorts at once by the header's indicator. The indicator is therefore
    // cleared to -1 while sorting is off, so re-enabling does not sort the new columns by the old
    // sort column.
    m_view->setSortingEnabled(false);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->setColumns(std::move(columns));
    m_view->setSortingEnabled(m_model->sortingAllowed());
    applyColumnState();
}

void DataGrid::applyColumnState()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn &col = m_model->column(c);
        m_view->setColumnHidden(c, !col.visible);
        // A column without a width (zero or less) starts at 100 pixels. Fixed-width columns get a
        // Fixed section, so they cannot be dragged.
        m_header->resizeSection(c, col.width > 0 ? col.width : 100);
        m_header->setSectionResizeMode(c, col.fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    // Autowidth runs after every section has its starting width, since it reads the fixed columns'
    // current section sizes.
    if (m_autoWidth)
        applyAutoWidth();
    m_footer->update();
}

void DataGrid::bind(ResultTable *table)
{
    // The new model is bound before the old one is deleted, so the grid model never holds a
    // deleted source. A null table binds nothing and still deletes the previous own model.
    ResultTableModel *old = m_ownModel;
    m_ownModel = table ? new ResultTableModel(table, this) : nullptr;
    bind(m_ownModel);
    delete old;
}

void DataGrid::bind(ResultTableModel *model)
{
    // The previous table's cursor connection is dropped first, so only the bound table's cursor
    // moves the focus.
    disconnect(m_cursorConn);
    m_bound = model;
    if (model && model->table())
        m_cursorConn = connect(model->table(), &ResultTable::cursorMoved, &m_links,
                               [this](int row) { onTableCursor(row); });
    // While detached only m_bound changes; attach() hands it to the model later.
    if (isAttached()) {
        m_model->setSource(model);
        // Only a non-negative recNo is followed; otherwise the focus is left as it is.
        if (ResultTable *t = table(); t && t->recNo() >= 0)
            onTableCursor(t->recNo());
    }
}

ResultTable *DataGrid::table() const { return m_bound ? m_bound->table() : nullptr; }

void DataGrid::setUnbound(std::vector<GridColumn> columns)
{
    if (!m_ownTable)
        m_ownTable = new ResultTable(this);
    // The own table is reused across calls and closed first, so its field definitions start over.
    // Columns without a field get no field.
    m_ownTable->close();
    for (const GridColumn &c : columns)
        if (!c.field.isEmpty())
            m_ownTable->addFieldDef(FieldDef(c.field, c.kind == CellKind::Picture ? FieldType::Blob : FieldType::String));
    // Reloads the table from a packet of its own data, so it holds the new fields before
    // setColumns and bind read it.
    m_ownTable->loadFromPacket(TableData(m_ownTable->data()));
    setColumns(std::move(columns));
    bind(m_ownTable);
}

void DataGrid::appendRow(const QVariantList &values)
{
    // Does nothing outside unbound mode.
    if (!m_ownTable)
        return;
    // Appending copies the rows once per call; announcement lists are a handful of rows.
    TableData d = m_ownTable->data();
    const int r = d.appendRow();
    int v = 0;
    // Values match columns by position, and columns without a field consume a value but store
    // nothing. For example, with columns (PIC, custom, NAME), the list {bytes, x, "A"} sets PIC
    // and NAME and drops x.
    for (const GridColumn &c : m_model->columns()) {
        if (c.field.isEmpty()) {
            ++v;
            continue;
        }
        const int tc = d.indexOf(c.field);
        // A missing value or an invalid QVariant leaves that cell as appendRow made it. Values
        // past the last column are ignored, since the loop runs over the columns.
        if (tc >= 0 && v < values.size() && values.at(v).isValid())
            d.set(r, tc, values.at(v));
        ++v;
    }
    // Assigning the edited copy back is what puts the new row into the table.
    m_ownTable->assign(std::move(d));
}

void DataGrid::clearRows()
{
    if (m_ownTable)
        m_ownTable->emptyTable();
}

void DataGrid::detach()
{
    // Only the first detach clears the model's source; later ones just count, so detach/attach
    // pairs nest.
    if (m_detachCount++ == 0)
        m_model->setSource(nullptr);
}

void DataGrid::attach()
{
    // An unmatched attach is ignored, so the counter never goes below zero.
    if (m_detachCount == 0)
        return;
    if (--m_detachCount == 0) {
        // The last attach hands m_bound back to the model, which takes up the table's current
        // rows, then moves the focus to the table's cursor.
        m_model->setSource(m_bound);
        if (ResultTable *t = table(); t && t->recNo() >= 0)
            onTableCursor(t->recNo());
    }
}

void DataGrid::beginUpdate()
{
    // Painting is turned off on the first begin and turned on again only when the count returns to
    // zero.
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
}

void DataGrid::endUpdate()
{
    // An unmatched endUpdate is ignored.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        setUpdatesEnabled(true);
        // The footer and the viewport are asked to repaint explicitly, since their content may
        // have changed while updates were off.
        m_footer->update();
        m_view->viewport()->update();
    }
}

// ---- look -----------------------------------------------------------------------------

void DataGrid::setRowHeight(int px)
{
    // Heights below 4 pixels are raised to 4.
    m_rowHeight = std::max(4, px);
    // With m_rowHeight at least 4, the minimum section size is 4, so row heights below the style's
    // usual minimum can take effect.
    m_view->verticalHeader()->setMinimumSectionSize(std::min(4, m_rowHeight));
    m_view->verticalHeader()->setDefaultSectionSize(m_rowHeight);
}

void DataGrid::setHeaderHeight(int px)
{
    m_headerHeight = std::max(4, px);
    m_header->setHeight(m_headerHeight);
}

void DataGrid::setHeaderVisible(bool on) { m_header->setVisible(on); }

void DataGrid::setRowIndicator(bool on)
{
    m_view->verticalHeader()->setVisible(on);
    updateChooserButton();
}

bool DataGrid::hasRowIndicator() const { return !m_view->verticalHeader()->isHidden(); }

void DataGrid::setSelectionColor(const QColor &c)
{
    m_selectionColor = c;
    m_view->viewport()->update();
}

void DataGrid::setFocusRectVisible(bool on)
{
    static_cast<GridDelegate *>(m_view->itemDelegate())->focusRect = on;
    m_view->viewport()->update();
}

void DataGrid::setPixelScrolling(bool on)
{
    m_view->setVerticalScrollMode(on ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem);
}

void DataGrid::setColumnMoving(bool on) { m_header->setSectionsMovable(on); }

void DataGrid::setColumnSizing(bool on)
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_header->setSectionResizeMode(c, (on && !m_model->column(c).fixedWidth) ? QHeaderView::Interactive
                                                                                 : QHeaderView::Fixed);
}

// ---- columns --------------------------------------------------------------------------

int DataGrid::columnCount() const { return m_model->columnCount(); }
int DataGrid::columnIndex(const QString &key) const { return m_model->columnOf(key); }
const GridColumn &DataGrid::column(int c) const { return m_model->column(c); }

void DataGrid::setColumnVisible(const QString &key, bool visible)
{
    const int c = columnIndex(key);
    // Unknown keys are ignored. The stored flag is set before applyColumnVisibility, so the model
    // and the view agree.
    if (c < 0)
        return;
    m_model->column(c).visible = visible;
    applyColumnVisibility(c);
}

void DataGrid::applyColumnVisibility(int c)
{
    const bool visible = m_model->column(c).visible;
    // Nothing happens when the view already matches, so no signal is sent for a no-op.
    if (m_view->isColumnHidden(c) == !visible)
        return;
    m_view->setColumnHidden(c, !visible);
    // A column shown again with a section narrower than 8 pixels gets its defined width, or 100,
    // so it does not reappear collapsed.
    if (visible && m_header->sectionSize(c) < 8)
        m_header->resizeSection(c, m_model->column(c).width > 0 ? m_model->column(c).width : 100);
    // Showing or hiding a column changes the width the others share, so autowidth runs again.
    if (m_autoWidth)
        applyAutoWidth();
    m_footer->update();
    emit columnVisibilityChanged(c, visible);
}

bool DataGrid::isColumnVisible(const QString &key) const
{
    const int c = columnIndex(key);
    return c >= 0 && !m_view->isColumnHidden(c);
}

void DataGrid::setColumnOffered(const QString &key, bool offered)
{
    const int c = columnIndex(key);
    if (c >= 0)
        m_model->column(c).offered = offered;
}

bool DataGrid::isColumnOffered(const QString &key) const
{
    const int c = columnIndex(key);
    return c >= 0 && m_model->column(c).offered;
}

void DataGrid::setColumnWidth(const QString &key, int px)
{
    const int c = columnIndex(key);
    // Negative widths are raised to 0; unknown keys are ignored.
    if (c >= 0)
        m_header->resizeSection(c, std::max(0, px));
}

int DataGrid::columnWidth(const QString &key) const
{
    const int c = columnIndex(key);
    return c >= 0 ? m_header->sectionSize(c) : 0;
}

void DataGrid::setColumnCaption(const QString &key, const QString &caption)
{
    const int c = columnIndex(key);
    if (c < 0)
        return;
    m_model->column(c).caption = caption;
    // The header hears of the new caption through the model's headerDataChanged, for that one
    // column.
    emit m_model->headerDataChanged(Qt::Horizontal, c, c);
}

std::vector<int> DataGrid::contentMinimums() const
{
    // an amount up to 999.999,99 and a date, whole, in the cells' font and padding
    const QFontMetrics fm(m_view->font());
    // The amount is formatted in the current locale, group separators included, so the width
    // follows it. In a Turkish locale the text measured is "999.999,99". Padding on both sides
    // plus 2 pixels is added.
    const int amount = fm.horizontalAdvance(QLocale().toString(999999.99, 'f', 2)) + 2 * gridstyle::kCellPadding + 2;
    const int date = fm.horizontalAdvance(QStringLiteral("30.12.2026")) + 2 * gridstyle::kCellPadding + 2;
    const ResultTable *t = m_model->table();
    std::vector<int> out(std::size_t(m_model->columnCount()), 0);
    for (int c = 0; t && c < m_model->columnCount(); ++c) {
        const int f = m_model->tableColumn(c);
        // Only text cells bound to a field get a minimum. Other kinds and columns without a field
        // stay at 0.
        if (f < 0 || m_model->column(c).kind != CellKind::Text)
            continue;
        // Float and Currency fields take the amount width and Date and DateTime fields the date
        // width; every other type stays at 0.
        switch (t->fieldDef(f).type) {
        case FieldType::Float:
        case FieldType::Currency: out[std::size_t(c)] = amount; break;
        case FieldType::Date:
        case FieldType::DateTime: out[std::size_t(c)] = date; break;
        default: break;
        }
    }
    return out;
}

void DataGrid::applyWeights(int gridWidth)
{
    const ColumnWeights w = columnWeights(m_model, m_view);
    // A negative gridWidth means the grid's own width.
    const std::vector<int> widths = weightedWidthsWithMinimums(w.weights, w.visible, gridWidth < 0 ? width() : gridWidth,
                                                               w.skip, contentMinimums());
    // The resizes run inside an update bracket, so the grid repaints once instead of once per
    // column.
    beginUpdate();
    resizeSections(m_header, widths);
    endUpdate();
}

void DataGrid::setAutoWidth(bool on)
{
    m_autoWidth = on;
    // With autowidth the columns fill the viewport, so the horizontal scroll bar is turned off.
    // Turning autowidth off brings the bar back as needed without re-laying the columns.
    m_view->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (on)
        applyAutoWidth();
}

void DataGrid::applyAutoWidth()
{
    const ColumnWeights w = columnWeights(m_model, m_view);
    // Visible fixed-width columns keep their current sizes, so their sum is taken off the viewport
    // width before stretching. For example, a 1000-pixel viewport with one 60-pixel fixed column
    // leaves 940 pixels for the rest.
    int fixedSum = 0;
    for (std::size_t c = 0; c < w.skip.size(); ++c)
        if (w.visible[c] && w.skip[c])
            fixedSum += m_header->sectionSize(int(c));
    resizeSections(m_header, stretchedWidths(w.weights, w.visible, m_view->viewport()->width() - fixedSum, w.skip));
}

void DataGrid::bestFit()
{
    beginUpdate();
    // Hidden columns are skipped, and all the resizes share one update bracket.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!m_view->isColumnHidden(c))
            bestFitColumn(c);
    endUpdate();
}

void DataGrid::bestFitColumn(int c)
{
    // Out-of-range and fixed-width columns are left alone, and a measured width of 0 or less
    // changes nothing.
    if (c < 0 || c >= m_model->columnCount() || m_model->column(c).fixedWidth)
        return;
    const int w = measureColumn(c);
    if (w > 0)
        m_header->resizeSection(c, w);
}

// The caption with its filter button and sort arrow, the footer's summary, and what the
// cell kind needs; text and number columns also the content of the rows the view
// measures (GridTableView::contentWidth).
int DataGrid::measureColumn(int c) const
{
    const GridColumn &col = m_model->column(c);
    const QFontMetrics hfm = m_header->fontMetrics();
    // Start from the caption in the header's font, plus padding on both sides and 4 pixels.
    int width = hfm.horizontalAdvance(col.headerText()) + 2 * kCellPadding + 4;
    // Room for the filter button is added only for columns bound to a table field, matching
    // showFilterPopup, which ignores the others.
    if (m_filterButtons && m_model->tableColumn(c) >= 0)
        width += kFilterButton + 4;
    if (m_model->sortingAllowed() && m_model->sortColumn() == c)
        width += 12; // the sort arrow
    const QString footer = m_model->summaryText(c);
    // A summary is measured in a bold copy of the footer's font, and the wider of caption and
    // summary wins.
    if (!footer.isEmpty()) {
        QFont bold = m_footer->font();
        bold.setBold(true);
        width = std::max(width, QFontMetrics(bold).horizontalAdvance(footer) + 2 * kCellPadding + 6);
    }
    switch (col.kind) {
    case CellKind::Status:
    // Icon and check-box columns need at least the icon or the style's indicator plus padding.
    case CellKind::YesNo: return std::max(width, kIconSize + 2 * kCellPadding + 4);
    case CellKind::CheckBox:
        return std::max(width, m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2 * kCellPadding + 4);
    // A custom column without a customFitWidth, and every picture column, returns its current
    // size, so best fit leaves it unchanged.
    case CellKind::Custom: return col.customFitWidth > 0 ? std::max(width, col.customFitWidth) : m_header->sectionSize(c);
    case CellKind::Picture: return m_header->sectionSize(c);
    default: break;
    }
    // Text and the remaining kinds also take the widest content the view measures.
    return std::max(width, m_view->contentWidth(c) + 2 * kCellPadding + 4);
}

void DataGrid::setColumnChooserEnabled(bool on)
{
    m_chooserEnabled = on;
    updateChooserButton();
}

void DataGrid::updateChooserButton()
{
    // The button shows only when it is enabled and both the row indicator and the header are
    // visible. It fills their corner: the indicator's width by the header's height, inside the
    // view's frame.
    const bool show = m_chooserEnabled && hasRowIndicator() && !m_header->isHidden();
    m_chooserButton->setVisible(show);
    if (show) {
        const int fw = m_view->frameWidth();
        m_chooserButton->setGeometry(fw, fw, m_view->verticalHeader()->width(), m_header->height());
        // raise() keeps it on top of its sibling widgets.
        m_chooserButton->raise();
    }
}

void DataGrid::showColumnChooser()
{
    if (!m_chooserEnabled)
        return;
    // Only one chooser is open at a time. m_chooser is a QPointer, so it reads null once the popup
    // is destroyed.
    if (m_chooser)
        m_chooser->close();
    auto *chooser = new ColumnChooser(this, m_model, m_view);
    connect(chooser, &ColumnChooser::columnToggled, &m_links,
            [this](const QString &key, bool visible) { setColumnVisible(key, visible); });
    // It opens under the button, or at the top-left of the rows when the button is hidden.
    const QPoint at = m_chooserButton->isVisible() ? m_chooserButton->mapToGlobal(QPoint(0, m_chooserButton->height()))
                                                   : m_view->mapToGlobal(QPoint(0, m_header->height()));
    m_chooser = chooser;
    chooser->popUp(at);
}

QWidget *DataGrid::columnChooser() const { return m_chooser; }

// ---- focus ----------------------------------------------------------------------------

int DataGrid::focusedRow() const
{
    const QModelIndex idx = m_view->currentIndex();
    // -1 without a current index; otherwise whatever tableRow maps the grid row to.
    return idx.isValid() ? m_model->tableRow(idx.row()) : -1;
}

void DataGrid::focusRow(int tableRow)
{
    const int g = m_model->gridRow(tableRow);
    // A table row the grid does not show maps to a negative grid row and changes nothing.
    if (g < 0)
        return;
    int col = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    // The current column is kept. If there is none, or it is hidden, the first visible column in
    // the header's visual order is used, so moved columns count where they stand; 0 is used when
    // all are hidden.
    if (col < 0 || m_view->isColumnHidden(col)) {
        col = 0;
        for (int v = 0; v < m_header->count(); ++v)
            if (!m_view->isColumnHidden(m_header->logicalIndex(v))) {
                col = m_header->logicalIndex(v);
                break;
            }
    }
    m_view->setCurrentIndex(m_model->index(g, col));
    // No scrolling happens inside an update bracket.
    if (!inUpdate())
        m_view->scrollTo(m_model->index(g, col));
}

QVariant DataGrid::focusedValue(const QString &field) const
{
    // Reads straight from the table by field name, so the field needs no grid column. No focus, no
    // table or an unknown field gives an invalid QVariant.
    const int tr = focusedRow();
    ResultTable *t = table();
    if (tr < 0 || !t)
        return {};
    const int tc = t->fieldIndex(field);
    return tc >= 0 ? t->value(tr, tc) : QVariant();
}

int DataGrid::focusedColumn() const
{
    const QModelIndex idx = m_view->currentIndex();
    return idx.isValid() ? idx.column() : -1;
}

void DataGrid::setFocusedColumn(const QString &key)
{
    const int c = columnIndex(key);
    if (c < 0)
        return;
    const QModelIndex cur = m_view->currentIndex();
    // With no current cell the first row takes the focus in that column; with no rows nothing
    // happens.
    if (cur.isValid())
        m_view->setCurrentIndex(m_model->index(cur.row(), c));
    else if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, c));
}

int DataGrid::rowCount() const { return m_model->rowCount(); }

void DataGrid::onCurrentChanged(int gridRow)
{
    const int tr = m_model->tableRow(gridRow);
    // Repeated reports for the same table row are dropped. afterRebuild sets m_lastTableRow to -2,
    // so the next report goes through, even one for -1.
    if (tr == m_lastTableRow)
        return;
    m_lastTableRow = tr;
    // The table's cursor moves only for a real row, only when this call is not an echo of
    // onTableCursor, and only when the row differs and the table's controls are not disabled.
    // m_syncing keeps the resulting cursorMoved from moving the view back.
    if (ResultTable *t = table(); tr >= 0 && t && !m_syncing && t->recNo() != tr && !t->controlsDisabled()) {
        m_syncing = true;
        t->setRecNo(tr);
        m_syncing = false;
    }
    // Emitted even when the table was not moved, for example during a sync or while its controls
    // are disabled.
    emit focusedRowChanged(tr);
}

void DataGrid::onTableCursor(int tableRow)
{
    // Cursor moves caused by the grid itself, or arriving while detached, are ignored; attach()
    // catches up with the cursor.
    if (m_syncing || !isAttached())
        return;
    m_syncing = true;
    focusRow(tableRow);
    m_syncing = false;
}

void DataGrid::afterRebuild()
{
    m_lastTableRow = -2; // the next focus reports, even on the same row number
    m_view->clearSearch();
    m_footer->update();
    ResultTable *t = table();
    // With no table, a detached model or no rows, the focus is reported as none (-1). That happens
    // whenever there are no rows, and otherwise only if a current cell is still left.
    if (!t || !m_model->attached() || m_model->rowCount() == 0) {
        if (m_view->currentIndex().isValid() || m_model->rowCount() == 0)
            onCurrentChanged(-1);
        return;
    }
    // When the cursor's row is shown, the focus follows it. When it is hidden while grouped, the
    // focus is left as it is.
    if (m_model->gridRow(t->recNo()) >= 0) {
        onTableCursor(t->recNo());
    } else if (!m_model->isGrouped()) {
        // the table's current row is filtered out: focus the first row shown
        focusRow(m_model->tableRow(0));
    }
}

// ---- filter, sort ---------------------------------------------------------------------

void DataGrid::setFilterButtons(bool on)
{
    m_filterButtons = on;
    // The header repaints to add or remove the buttons.
    m_header->viewport()->update();
}

void DataGrid::setColumnFilter(const QString &key, const QString &value)
{
    const int c = columnIndex(key);
    if (c < 0)
        return;
    // Sets that one column's filter; unknown keys are ignored.
    m_model->setFilter(c, value);
    m_header->viewport()->update();
}

void DataGrid::clearFilter()
{
    m_model->clearFilters();
    m_header->viewport()->update();
}

bool DataGrid::isFiltered() const { return m_model->isFiltered(); }

void DataGrid::showFilterPopup(int column)
{
    // Only columns in range that have a field get a popup, and an open popup is closed first, so
    // at most one stays.
    if (column < 0 || column >= m_model->columnCount() || m_model->tableColumn(column) < 0)
        return;
    if (m_filterPopup)
        m_filterPopup->close();
    auto *popup = new FilterPopup(this, m_model, m_header, column);
    // A section scrolled partly off the left edge has a negative position, clamped to 0 so the
    // popup starts inside the header.
    const int x = m_header->sectionViewportPosition(column);
    m_filterPopup = popup;
    popup->popUp(m_header->mapToGlobal(QPoint(std::max(0, x), m_header->height())));
}

QWidget *DataGrid::filterPopup() const { return m_filterPopup; }

void DataGrid::setSortingAllowed(bool on)
{
    m_model->setSortingAllowed(on);
    // Turning sorting off clears the indicator and calls sort(-1), which asks the model for no
    // sort column.
    if (!on) {
        m_view->setSortingEnabled(false);
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
        m_model->sort(-1);
        m_header->setSortIndicatorShown(false);
    } else {
        // The indicator is shown before setSortingEnabled(true), which sorts at once by the
        // header's current indicator.
        m_header->setSortIndicatorShown(true);
        m_view->setSortingEnabled(true);
    }
}

// ---- search, footer, groups -----------------------------------------------------------

void DataGrid::setIncrementalSearch(bool on)
{
    m_incrementalSearch = on;
    // Switching search on or off drops any text typed so far.
    m_view->clearSearch();
}

QString DataGrid::searchText() const { return m_view->searchText(); }

void DataGrid::setFooterVisible(bool on) { m_footer->setVisible(on); }
bool DataGrid::footerVisible() const { return !m_footer->isHidden(); }

QString DataGrid::footerText(const QString &key) const { return m_model->summaryText(columnIndex(key)); }

QWidget *DataGrid::footer() const { return m_footer; }

void DataGrid::setGroupByBoxVisible(bool on) { m_groupBox->setVisible(on); }
bool DataGrid::groupByBoxVisible() const { return !m_groupBox->isHidden(); }

void DataGrid::groupBy(const QString &key)
{
    // An empty key removes grouping. An unknown key also gives -1 and has the same effect.
    m_model->setGroupColumn(key.isEmpty() ? -1 : columnIndex(key));
    m_groupBox->update();
}

QString DataGrid::groupedBy() const
{
    const int c = m_model->groupColumn();
    // Empty when not grouped.
    return c >= 0 ? m_model->column(c).key() : QString();
}

void DataGrid::setGroupFooters(bool on) { m_model->setGroupFooters(on); }
void DataGrid::expandAll() { m_model->expandAll(); }
void DataGrid::collapseAll() { m_model->collapseAll(); }

// ---- events ---------------------------------------------------------------------------

void DataGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Emitted after the base handling, so listeners read the new size; screens connect it to
    // re-run their layout rules.
    emit resized();
}

} // namespace dorvanto
