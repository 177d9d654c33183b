/*
 * Exports the rows a DataGrid shows to an .xlsx file through libxlsxwriter. GridExcelKaydet takes
 * a name from the replaceable save dialog or a Qt file dialog. ExcelDosyaAdi forces the xlsx
 * suffix, and GridExcelYaz checks the table and folder, lets a Writer fill one worksheet, then
 * closes the workbook, which writes the file. Writer fixes the exported columns once, in the
 * header's visual order, then writes the header, the data rows (grouped or not) and the summary
 * rows. Failures come back as a message, shown by the replaceable error display or by a message
 * box.
 */
#include "common/grid/gridexcel.h"

#include "common/grid/datagrid.h"
#include "server/sonuctablosu.h"
#include "common/yardimci.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>

#include <xlsxwriter.h>

#include <algorithm>
#include <string_view>

namespace dorvanto {

namespace {

KaydetDiyaloguFn &dialogSeam()
{
    // Function-local statics hold the hooks set through SetKaydetDiyalogu and
    // SetVarsayilanHataGosterici; while one is empty, the Qt dialog is used instead.
    static KaydetDiyaloguFn fn;
    return fn;
}

HataGostericiFn &errorSeam()
{
    static HataGostericiFn fn;
    return fn;
}

// "Excel|*.xls*" -> "Excel (*.xls*)"; pairs of description and pattern, '|'-separated.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // A trailing description without a pattern is dropped, and ';' between patterns becomes the
    // space that Qt filters expect.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

class Writer {
public:
    Writer(const DataGrid *grid, lxw_workbook *wb) : m_grid(grid), m_model(grid->gridModel()), m_wb(wb)
    {
        m_ws = workbook_add_worksheet(wb, "Sayfa1");
        const QHeaderView *h = grid->view()->horizontalHeader();
        // Columns are walked in visual order, so the sheet follows the user's reordering; m_cols
        // maps each sheet column index to its model column.
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (grid->view()->isColumnHidden(c))
                continue;
            const GridColumn &col = m_model->column(c);
            // Picture columns and columns with no result-table field are not exported.
            if (col.kind == CellKind::Picture || m_model->tableColumn(c) < 0)
                continue;
            m_cols.push_back(c);
        }
    }

    void write()
    {
        // header row
        for (std::size_t i = 0; i < m_cols.size(); ++i) {
            const int c = m_cols[i];
            worksheet_write_string(m_ws, 0, lxw_col_t(i), utf8(m_model->column(c).headerText()), format(QString(), true));
            const int px = m_grid->view()->horizontalHeader()->sectionSize(c);
            // The section's pixel width divided by 7 stands for Excel character units, at least 6:
            // a 140-pixel section gives 20.
            worksheet_set_column(m_ws, lxw_col_t(i), lxw_col_t(i), std::max(6.0, px / 7.0), nullptr);
        }
        m_row = 1;
        // In a grouped model, each group gets a bold title row in the first column, then its data
        // rows, then a summary row when group footers are on.
        if (m_model->isGrouped()) {
            for (int g = 0; g < m_model->groupCount(); ++g) {
                worksheet_write_string(m_ws, m_row, 0, utf8(m_model->groupText(g)), format(QString(), true));
                ++m_row;
                for (int i = 0; i < m_model->groupSize(g); ++i)
                    dataRow(m_model->groupRowAt(g, i));
                if (m_model->groupFooters())
                    summaryRow([&](int c) { return m_model->groupSummaryValue(g, c); });
            }
        } else {
            m_model->forEachDataRow([this](int r) { dataRow(r); });
        }
        if (m_grid->footerVisible())
            summaryRow([&](int c) { return m_model->summaryValue(c); });
    }

private:
    const char *utf8(const QString &s)
    {
        // The returned pointer points into m_buf and holds only until the next utf8 call, so each
        // one goes straight into a single write.
        m_buf = s.toUtf8();
        return m_buf.constData();
    }
    // A stored text is UTF-8 already; the writer wants it NUL-terminated.
    const char *utf8(std::string_view s)
    {
        // QByteArray keeps a terminating NUL after its bytes, so the copied view reads as a C
        // string.
        m_buf.resize(qsizetype(s.size()));
        std::copy(s.begin(), s.end(), m_buf.data());
        return m_buf.constData();
    }

    lxw_format *format(const QString &numFormat, bool bold)
    {
        // Formats are cached per number format and bold flag, because each workbook_add_format
        // adds another format to the workbook; the "|b" and "|" endings keep bold and plain apart.
        const QString key = numFormat + (bold ? QStringLiteral("|b") : QStringLiteral("|"));
        if (auto it = m_formats.constFind(key); it != m_formats.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(m_wb);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

    QString numberFormat(int c) const
    {
        const FieldDef &def = m_model->table()->fieldDef(m_model->tableColumn(c));
        // Only floats and currency use the field's display picture; dates and date-times get a
        // fixed day-first format, and other types get none.
        switch (def.type) {
        case FieldType::Float:
        case FieldType::Currency: return excelNumberFormat(def.displayFormat);
        case FieldType::Date: return QStringLiteral("dd.mm.yyyy");
        case FieldType::DateTime: return QStringLiteral("dd.mm.yyyy hh:mm:ss");
        default: return {};
        }
    }

    void dataRow(int r)
    {
        const ResultTable *t = m_model->table();
        for (std::size_t i = 0; i < m_cols.size(); ++i) {
            const int c = m_cols[i];
            const int tc = m_model->tableColumn(c);
            // Null cells stay empty; integer, real and text data are written, and any other column
            // data leaves the cell empty.
            if (t->isNull(r, tc))
                continue;
            const ColumnData &cd = t->data().columns[std::size_t(tc)];
            if (cd.isInteger()) {
                worksheet_write_number(m_ws, m_row, lxw_col_t(i), double(cd.ints[std::size_t(r)]), nullptr);
            } else if (cd.isReal()) {
                const QString nf = numberFormat(c);
                // Reals carry the field's number format when it has one; integers are written
                // without a format.
                worksheet_write_number(m_ws, m_row, lxw_col_t(i), cd.reals[std::size_t(r)], nf.isEmpty() ? nullptr : format(nf, false));
            } else if (cd.isText()) {
                worksheet_write_string(m_ws, m_row, lxw_col_t(i), utf8(cd.metinler.utf8(std::size_t(r))), nullptr);
            }
        }
        ++m_row;
    }

    template <typename F> void summaryRow(F value)
    {
        bool any = false;
        for (std::size_t i = 0; i < m_cols.size(); ++i) {
            const int c = m_cols[i];
            const Summary kind = m_model->column(c).footer;
            // Only columns with a footer summary are written, in bold, and counts get no number
            // format.
            if (kind == Summary::None)
                continue;
            any = true;
            const QString nf = kind == Summary::Sum ? numberFormat(c) : QString();
            worksheet_write_number(m_ws, m_row, lxw_col_t(i), value(c), format(nf, true));
        }
        // The row advances only when at least one summary cell was written.
        if (any)
            ++m_row;
    }

    const DataGrid *m_grid;
    const GridModel *m_model;
    lxw_workbook *m_wb;
    lxw_worksheet *m_ws = nullptr;
    std::vector<int> m_cols;
    QHash<QString, lxw_format *> m_formats;
    QByteArray m_buf;
    lxw_row_t m_row = 0;
};

} // namespace

void SetKaydetDiyalogu(KaydetDiyaloguFn dialog) { dialogSeam() = std::move(dialog); }

void SetVarsayilanHataGosterici(HataGostericiFn display) { errorSeam() = std::move(display); }

void VarsayilanHataGoster(QWidget *parent, const QString &message)
{
    if (errorSeam()) {
        errorSeam()(parent, message);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Hata"), message);
}

QString ExcelDosyaAdi(const QString &chosen)
{
    if (chosen.isEmpty())
        return {};
    const QString suffix = QFileInfo(chosen).suffix();
    // Both "rapor" and "rapor." become "rapor.xlsx", and any other suffix is replaced, so
    // "rapor.xls" becomes "rapor.xlsx".
    if (suffix.isEmpty())
        return chosen.endsWith(QLatin1Char('.')) ? chosen + QStringLiteral("xlsx") : chosen + QStringLiteral(".xlsx");
    return chosen.left(chosen.size() - suffix.size()) + QStringLiteral("xlsx");
}

bool GridExcelYaz(const DataGrid *grid, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        // error is filled only when the caller passed one, with the native path and the reason.
        if (error)
            *error = QStringLiteral("Excel dosyası kaydedilemedi:\n%1\n%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (!grid || !grid->gridModel()->table())
        return fail(QStringLiteral("Kaydedilecek liste yok."));
    if (!QFileInfo(path).absoluteDir().exists())
        return fail(QStringLiteral("Klasör bulunamadı."));
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(name.constData());
    if (!wb)
        return fail(QStringLiteral("Dosya oluşturulamadı."));
    Writer(grid, wb).write();
    // The file is written on close, so errors in creating or writing it show up here.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        return fail(rc == LXW_ERROR_CREATING_XLSX_FILE || rc == LXW_ERROR_CREATING_TMPFILE
                        ? QStringLiteral("Dosya oluşturulamadı (klasör yok ya da yazma izni yok).")
                        : QStringLiteral("Yazma hatası (%1).").arg(QString::fromUtf8(lxw_strerror(rc))));
    }
    return true;
}

void GridExcelKaydet(DataGrid *grid, QWidget *window)
{
    const QString filter = QStringLiteral("Excel|*.xls*");
    QString chosen;
    if (dialogSeam())
        chosen = dialogSeam()(window, filter);
    else
        chosen = QFileDialog::getSaveFileName(window, QStringLiteral("Kaydet"), BelgelerKlasoru(), qtFilter(filter));
    // An empty name from either dialog ends the export without a message.
    if (chosen.isEmpty())
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor); // a long list takes seconds to write
    const bool ok = GridExcelYaz(grid, ExcelDosyaAdi(chosen), &error);
    // The wait cursor is restored before any error is shown, so the message box does not appear
    // under it.
    QApplication::restoreOverrideCursor();
    if (!ok)
        VarsayilanHataGoster(window, error);
}

} // namespace dorvanto
