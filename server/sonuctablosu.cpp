/*
 * Implements the result table and its grid model. Field reads one column at the table's cursor row
 * and answers null, 0 or an empty text while the cursor is -1. ResultTable keeps a TableData, a
 * cursor and an eof flag. It wraps each change of structure or rows in beginChange/endChange, so
 * bound models see aboutToReset and resetDone around it unless controls are disabled.
 * ResultTableModel turns those signals into model resets and reports zero rows and columns while
 * it is detached. Each load replaces the data, then resets the cursor and places it on row 0.
 */
#include "server/sonuctablosu.h"

#include "server/sayibicimi.h"

#include <QLocale>

#include <cmath>

namespace dorvanto {

// ---- Field -----------------------------------------------------------------------

const FieldDef &Field::def() const { return t->fieldDef(col); }

// With no current row (cursor -1) every field reads as null.
bool Field::isNull() const { return t->recNo() < 0 || t->isNull(t->recNo(), col); }

// Narrows the 64-bit value with a plain cast, so the same conversion rules and TableError apply as
// for asLargeInt.
int Field::asInteger() const { return int(asLargeInt()); }

// TableData::asInt64 rounds real columns and parses text columns, and throws TableError when it
// cannot.
qint64 Field::asLargeInt() const { return t->recNo() < 0 ? 0 : t->data().asInt64(t->recNo(), col); }

double Field::asFloat() const { return t->recNo() < 0 ? 0.0 : t->asFloat(t->recNo(), col); }

QString Field::asString() const { return t->recNo() < 0 ? QString() : t->asString(t->recNo(), col); }

QVariant Field::asVariant() const { return t->recNo() < 0 ? QVariant() : t->value(t->recNo(), col); }

QString Field::displayText() const { return t->recNo() < 0 ? QString() : t->displayText(t->recNo(), col); }

// ---- ResultTable -------------------------------------------------------------------

ResultTable::ResultTable(QObject *parent) : QObject(parent) {}

// Throws instead of returning a Field on index -1; objectName() names the table in the message.
Field ResultTable::fieldByName(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw TableError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return Field(this, i);
}

// `col` must be a valid index, because nothing checks it. The picture only takes effect on Float
// and Currency columns (see displayText).
void ResultTable::setDisplayFormat(int col, const QString &picture)
{
    // Views pick the format up on their next paint; no reset is needed for it.
    m_data.columns[std::size_t(col)].def.displayFormat = picture;
}

// addColumn pads every existing row with null, so on a loaded table the new column reads null
// everywhere.
void ResultTable::addFieldDef(const FieldDef &def)
{
    beginChange();
    m_data.addColumn(def);
    endChange();
}

// Null gives an empty text. Float or Currency with a picture goes through FormatFloat. Every other
// case, dates included, uses TableData::asString with the default locale.
QString ResultTable::displayText(int row, int col) const
{
    const ColumnData &c = m_data.columns[std::size_t(col)];
    if (c.nulls[std::size_t(row)])
        return {};
    if ((c.def.type == FieldType::Float || c.def.type == FieldType::Currency) && !c.def.displayFormat.isEmpty())
        return FormatFloat(c.def.displayFormat, c.reals[std::size_t(row)]);
    return m_data.asString(row, col);
}

// TableData::set may throw TableError, and then no signal is sent. While controls are disabled,
// the reset sent by the last enableControls covers the change.
void ResultTable::setValue(int row, int col, const QVariant &v)
{
    m_data.set(row, col, v);
    if (!controlsDisabled())
        emit valueChanged(row, col);
}

// Clamps the row: with 5 rows, 9 becomes 4 and -3 becomes 0. An empty table gets cursor -1 with
// eof set.
void ResultTable::setRecNo(int row)
{
    if (m_data.rowCount == 0) {
        resetCursor();
        return;
    }
    m_cursor = qBound(0, row, m_data.rowCount - 1);
    m_eof = false;
    if (!controlsDisabled())
        emit cursorMoved(m_cursor);
}

void ResultTable::first()
{
    if (m_data.rowCount == 0) {
        resetCursor();
        return;
    }
    setRecNo(0);
}

// At the last row, next() only sets eof, so `first(); while (!eof()) { ...; next(); }` visits each
// row once. On an empty table eof is already true.
void ResultTable::next()
{
    if (m_eof)
        return;
    if (m_cursor + 1 >= m_data.rowCount) {
        m_eof = true; // the cursor stays on the last row, as a dataset's does
        return;
    }
    setRecNo(m_cursor + 1);
}

// On any miss the cursor is left where it was, and null rows never match.
bool ResultTable::locate(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw TableError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), field));
    const ColumnData &c = m_data.columns[std::size_t(col)];
    const int n = m_data.rowCount;
    // Numeric columns compare as doubles: QVariant("12") finds an Int 12. A value that does not
    // convert to a number answers false without scanning.
    if (c.isInteger() || c.isReal()) {
        bool ok = false;
        const double want = value.toDouble(&ok);
        if (!ok)
            return false;
        for (int r = 0; r < n; ++r) {
            if (c.nulls[std::size_t(r)])
                continue;
            const double have = c.isInteger() ? double(c.ints[std::size_t(r)]) : c.reals[std::size_t(r)];
            if (have == want) {
                setRecNo(r);
                return true;
            }
        }
        return false;
    }
    const QString want = value.toString();
    if (c.isText()) {
        // compared where the texts lie, in UTF-8: no string is made per row
        const QByteArray utf8 = want.toUtf8();
        const std::string_view aranan(utf8.constData(), std::size_t(utf8.size()));
        for (int r = 0; r < n; ++r) {
            if (!c.nulls[std::size_t(r)] && c.metinEsit(std::size_t(r), aranan)) {
                setRecNo(r);
                return true;
            }
        }
        return false;
    }
    // Blob columns (and any other kind) compare through their asString text.
    for (int r = 0; r < n; ++r) {
        if (!c.nulls[std::size_t(r)] && m_data.asString(r, col) == want) {
            setRecNo(r);
            return true;
        }
    }
    return false;
}

void ResultTable::loadFromReader(const TableReader &reader) { loadFromReader(reader.data); }

// Only the positions both sides have are name-checked, ignoring case. The check runs before
// beginChange, so a mismatch leaves the table and its views untouched.
void ResultTable::loadFromReader(const TableData &reader)
{
    // Check the whole structure before anything changes.
    for (int i = 0; i < reader.columnCount() && i < m_data.columnCount(); ++i) {
        if (m_data.columns[std::size_t(i)].def.name.compare(reader.columns[std::size_t(i)].def.name, Qt::CaseInsensitive) != 0)
            throw TableError(QStringLiteral("Cannot perform this operation on a table with additional columns: "
                                            "column %1 is '%2', the result brings '%3'")
                                 .arg(i)
                                 .arg(m_data.columns[std::size_t(i)].def.name, reader.columns[std::size_t(i)].def.name));
    }
    beginChange();
    TableData fresh;
    const int keep = m_data.columnCount();
    // The table's own definitions win for the positions it has, so its display formats and types
    // survive. The reader's definitions fill the positions beyond them.
    for (int i = 0; i < std::max(keep, reader.columnCount()); ++i) {
        FieldDef def = i < keep ? m_data.columns[std::size_t(i)].def : reader.columns[std::size_t(i)].def;
        fresh.addColumn(def);
    }
    // Values: columns the reader brings are copied (a text column as its store), the
    // rest of the table's own columns stay null.
    fresh.rowCount = reader.rowCount;
    // When the types match, the storage vectors are copied whole. Otherwise the column is refilled
    // with nulls and converted cell by cell through TableData::set, which may throw TableError.
    // The table's columns beyond the reader's stay null.
    for (int i = 0; i < fresh.columnCount(); ++i) {
        ColumnData &dst = fresh.columns[std::size_t(i)];
        if (i < reader.columnCount() && reader.columns[std::size_t(i)].def.type == dst.def.type) {
            const ColumnData &src = reader.columns[std::size_t(i)];
            dst.ints = src.ints;
            dst.reals = src.reals;
            dst.metinler = src.metinler;
            dst.blobs = src.blobs;
            dst.nulls = src.nulls;
        } else {
            dst.clearValues();
            for (int r = 0; r < reader.rowCount; ++r)
                dst.appendNull();
            if (i < reader.columnCount())
                for (int r = 0; r < reader.rowCount; ++r)
                    fresh.set(r, i, reader.value(r, i));
        }
    }
    m_data = std::move(fresh);
    m_active = true;
    resetCursor();
    first();
    endChange();
}

void ResultTable::loadFromPacket(DataPacket packet) { loadFromPacket(std::move(packet.data)); }

// Unlike assign, nothing of the old definitions is kept: display formats set earlier are lost.
void ResultTable::loadFromPacket(TableData packet)
{
    beginChange();
    m_data = std::move(packet);
    m_active = true;
    resetCursor();
    first();
    endChange();
}

// A format is copied only where the incoming column has none. After the swap, `data` holds the old
// contents and frees them when the caller drops it.
void ResultTable::assign(TableData &&data)
{
    beginChange();
    for (ColumnData &c : data.columns) {
        const int old = m_data.indexOf(c.def.name);
        if (old >= 0 && c.def.displayFormat.isEmpty())
            c.def.displayFormat = m_data.columns[std::size_t(old)].def.displayFormat;
    }
    std::swap(m_data, data);
    m_active = true;
    resetCursor();
    first();
    endChange();
}

// Column definitions stay and only the row values go.
void ResultTable::emptyTable()
{
    beginChange();
    m_data.clearRows();
    resetCursor();
    endChange();
}

// active() answers false afterwards, until the next load.
void ResultTable::close()
{
    beginChange();
    m_data = TableData();
    m_active = false;
    resetCursor();
    endChange();
}

// The flag is a counter, so disableControls/enableControls calls nest and must be paired. Only the
// outermost disableControls signals.
void ResultTable::disableControls()
{
    if (m_disabled++ == 0)
        emit aboutToReset(); // views let go of the rows until enableControls()
}

// A call without a matching disableControls does nothing. The last one sends resetDone and the
// cursor row.
void ResultTable::enableControls()
{
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0) {
        emit resetDone();
        if (m_cursor >= 0)
            emit cursorMoved(m_cursor);
    }
}

// While disabled, the models are already detached, so no signal is needed here. The reset from
// enableControls picks up the change.
void ResultTable::beginChange()
{
    if (!controlsDisabled())
        emit aboutToReset();
}

void ResultTable::endChange()
{
    if (!controlsDisabled()) {
        emit resetDone();
        if (m_cursor >= 0)
            emit cursorMoved(m_cursor);
    }
}

void ResultTable::resetCursor()
{
    m_cursor = -1;
    m_eof = true;
}

// ---- ResultTableModel --------------------------------------------------------------

ResultTableModel::ResultTableModel(ResultTable *table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
    // A model built while its table is disabled starts detached and shows nothing until the next
    // resetDone.
    m_detached = table->controlsDisabled();
    connect(table, &ResultTable::aboutToReset, this, [this] {
        beginResetModel();
        m_detached = true;
    });
    connect(table, &ResultTable::resetDone, this, [this] {
        m_detached = false;
        endResetModel();
    });
    connect(table, &ResultTable::valueChanged, this, [this](int row, int col) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    });
    // After the table is destroyed, every method of the model answers empty.
    connect(table, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_table = nullptr;
        endResetModel();
    });
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_detached || !m_table)
        return 0;
    return m_table->recordCount();
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_detached || !m_table)
        return 0;
    return m_table->fieldCount();
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes beyond the table's current size answer an invalid QVariant.
    if (!m_table || m_detached || !index.isValid() || index.row() >= m_table->recordCount()
        || index.column() >= m_table->fieldCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_table->displayText(index.row(), index.column());
    case Qt::EditRole:
    case RawValueRole: return m_table->value(index.row(), index.column());
    default: return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || !m_table || m_detached)
        return {};
    if (o == Qt::Horizontal) {
        if (section < m_table->fieldCount())
            return m_table->fieldDef(section).name;
        return {};
    }
    // Vertical headers are 1-based row numbers.
    return section + 1;
}

// Only FieldType::Float is formatted, and Currency columns keep their own format.
void applyMoneyFormat(ResultTable &table)
{
    for (int i = 0; i < table.fieldCount(); ++i)
        if (table.fieldDef(i).type == FieldType::Float)
            table.setDisplayFormat(i, QLatin1String(ParaBicimi));
}

} // namespace dorvanto
