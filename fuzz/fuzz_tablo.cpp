// The table decoder and every cell accessor of what it decoded: the value, the text,
// the display text (with the money format on float columns), the integer reading,
// and the result table's cursor over it. Bad input must end in TableError, never in
// a crash or undefined behaviour.
#include "server/baglanti.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"
#include "server/tablojson.h"

#include <QCoreApplication>

#include <cstdint>
#include <string_view>

using namespace dorvanto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    TableData t;
    try {
        t = TabloJsonOku(std::string_view(reinterpret_cast<const char *>(veri), boyut));
    } catch (const ServerError &) {   // not a table of the protocol
        return 0;
    } catch (const TableError &) {
        return 0;
    }
    for (ColumnData &c : t.columns)
        if (c.def.type == FieldType::Float)
            c.def.displayFormat = QLatin1String(ParaBicimi);
    for (int r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < int(t.columns.size()); ++c) {
            (void)t.isNull(r, c);
            (void)t.value(r, c);
            (void)t.asString(r, c);
            try {
                (void)t.asInt64(r, c);
            } catch (const TableError &) {
            }
        }
    // the table as screens hold it: cursor, locate, a second load as a reader
    ResultTable tablo;
    tablo.assign(TableData(t));
    for (int r = 0; r < tablo.recordCount(); ++r) {
        tablo.setRecNo(r);
        for (int c = 0; c < tablo.fieldCount(); ++c)
            (void)tablo.displayText(r, c);
    }
    if (tablo.fieldCount() > 0 && tablo.recordCount() > 0)
        (void)tablo.locate(tablo.fieldDef(0).name, tablo.data().value(0, 0));
    try {
        tablo.loadFromReader(TableData(t));
    } catch (const TableError &) {
    }
    // what we write we read back the same
    const QByteArray yazi = TabloJsonYaz(t);
    const TableData geri = TabloJsonOku(std::string_view(yazi.constData(), size_t(yazi.size())));
    if (geri.rowCount != t.rowCount || geri.columns.size() != t.columns.size())
        __builtin_trap();
    return 0;
}
