// The popups of a DataGrid (internal to the grid folder): the column chooser and the
// filter popup of a header's filter button. Each is a frame with one list; it closes
// like a menu when the mouse is pressed outside it, and deletes itself on closing.
#pragma once

#include <QFrame>

class QHeaderView;
class QListWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace dorvanto {

class GridModel;

class GridPopup : public QFrame {
public:
    // Moves the popup's top-left corner to `at` (global) and shows it.
    void popUp(const QPoint &at);

protected:
    GridPopup(QWidget *parent, const QString &name, const QString &listName);

    QVBoxLayout *m_layout;
    QListWidget *m_list; // not in the layout yet: the popup adds it after its own parts
};

// A check box per offered column, in the header's order, ticked when the column is shown.
class ColumnChooser : public GridPopup {
    Q_OBJECT
public:
    ColumnChooser(QWidget *parent, const GridModel *model, const QTableView *view);
    // The button that opens the chooser from the corner over the row indicator (hidden).
    static QToolButton *makeButton(QWidget *parent);

signals:
    void columnToggled(const QString &key, bool visible);
};

// "(Tümü)" and the distinct values of a column ("(Boş)" for the empty one); a click
// filters the column by the value, or lifts its filter, and closes the popup.
class FilterPopup : public GridPopup {
public:
    FilterPopup(QWidget *parent, GridModel *model, QHeaderView *header, int column);
};

} // namespace dorvanto
