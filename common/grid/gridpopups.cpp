/*
 * Builds the grid's two popups, the column chooser and a header's filter popup, on a shared base
 * that makes a popup frame holding one list widget. Each constructor fills m_list, adds it to the
 * layout after its own parts, fixes the list's size from its widest text and row count, and calls
 * adjustSize. The chooser only reports ticks through columnToggled with the column's key. The
 * filter popup changes the model's filter itself, repaints the header and closes.
 */
#include "common/grid/gridpopups.h"

#include "common/grid/gridmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvanto {

GridPopup::GridPopup(QWidget *parent, const QString &name, const QString &listName) : QFrame(parent, Qt::Popup)
{
    setObjectName(name);
    // Closing frees the popup and its children, so a caller must not use its pointer after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(listName);
    m_list->setFrameShape(QFrame::NoFrame);
}

void GridPopup::popUp(const QPoint &at)
{
    move(at);
    show();
}

// ---- column chooser -------------------------------------------------------------------

ColumnChooser::ColumnChooser(QWidget *parent, const GridModel *model, const QTableView *view)
    : GridPopup(parent, QStringLiteral("columnChooser"), QStringLiteral("kolonListesi"))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Kolonlar"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    m_layout->addWidget(title);
    // Walks visual positions so the list follows the header's current order after columns are
    // moved; logicalIndex maps back to the model column used for both the model and
    // isColumnHidden.
    const QHeaderView *header = view->horizontalHeader();
    int widest = QFontMetrics(title->font()).horizontalAdvance(title->text());
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        const GridColumn &col = model->column(c);
        if (!col.offered)
            continue;
        auto *item = new QListWidgetItem(col.headerText(), m_list);
        // The key, not the index, is what columnToggled reports, so the receiver finds the column
        // by key.
        item->setData(Qt::UserRole, col.key());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(view->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(col.headerText()));
    }
    // Connected after the items got their check states, so filling the list emits no
    // columnToggled.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        emit columnToggled(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    m_layout->addWidget(m_list);
    // Each row is the font height plus 8, and at most 18 rows are shown. For example, a 14 px font
    // gives 22 px rows and a height of 18 * 22 + 4 = 400. max(1, rows) keeps one row's height when
    // no column is offered.
    const int itemHeight = m_list->fontMetrics().height() + 8;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSizeHint(QSize(widest + 40, itemHeight));
    const int rows = std::min(m_list->count(), 18);
    m_list->setFixedSize(widest + 52, std::max(1, rows) * itemHeight + 4);
    adjustSize();
}

QToolButton *ColumnChooser::makeButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("kolonSecimDugmesi"));
    button->setToolTip(QStringLiteral("Kolon Seçimi"));
    button->setAccessibleName(QStringLiteral("Kolon Seçimi"));
    button->setAutoRaise(true);
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setPen(QPen(QColor(0x33, 0x3D, 0x48), 1.5));
        for (int y : {3, 6, 9})
            p.drawLine(1, y, 10, y);
    }
    button->setIcon(QIcon(pm));
    button->hide();
    return button;
}

// ---- filter popup ---------------------------------------------------------------------

FilterPopup::FilterPopup(QWidget *parent, GridModel *model, QHeaderView *header, int column)
    : GridPopup(parent, QStringLiteral("filterPopup"), QStringLiteral("filtreListesi"))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    auto *all = new QListWidgetItem(QStringLiteral("(Tümü)"), m_list);
    // Marks the "(Tümü)" item apart from the values. Values keep their real text in UserRole, so
    // "(Boş)" filters on the empty string.
    all->setData(Qt::UserRole + 1, true);
    const QString current = model->filterValue(column);
    int widest = m_list->fontMetrics().horizontalAdvance(all->text());
    for (const QString &v : model->distinctValues(column)) {
        auto *item = new QListWidgetItem(v.isEmpty() ? QStringLiteral("(Boş)") : v, m_list);
        item->setData(Qt::UserRole, v);
        // Checks hasFilter because filterValue is empty when there is no filter, which would
        // otherwise match the empty value.
        if (model->hasFilter(column) && v == current) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            m_list->setCurrentItem(item);
        }
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(item->text()));
    }
    connect(m_list, &QListWidget::itemClicked, this, [this, model, header, column](QListWidgetItem *item) {
        if (item->data(Qt::UserRole + 1).toBool())
            model->clearFilter(column);
        else
            model->setFilter(column, item->data(Qt::UserRole).toString());
        header->viewport()->update();
        close();
    });
    m_layout->addWidget(m_list);
    const int rows = std::min(m_list->count(), 16);
    // The width is widest + 36, but never below the column's section width, never below 120 and
    // never above 420. For example, widest 200 with a 90 px section gives 236, and widest 500
    // gives 420. At most 16 rows set the height.
    m_list->setFixedSize(std::clamp(widest + 36, std::max(120, header->sectionSize(column)), 420),
                         rows * (m_list->fontMetrics().height() + 4) + 6);
    adjustSize();
}

} // namespace dorvanto
