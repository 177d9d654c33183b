// The table decoder and every cell accessor of what it decoded: the value, the text,
// the display text (with the money format on float columns), the integer reading,
// and the result table's cursor over it. Bad input must end in TableError, never in
// a crash or undefined behaviour. The one-pass reader and the reader over a parse
// tree must agree on every input: both refuse it with the same message, or both give
// the same table, cell for cell and bit for bit.
#include "server/baglanti.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"
#include "server/tablojson.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace dorvanto;

namespace {

// The message of a refusal, or an empty string with the table.
QString oku(TableData (*okuyucu)(std::string_view), std::string_view metin, TableData &t)
{
    try {
        t = okuyucu(metin);
    } catch (const ServerError &e) {   // not a table of the protocol
        return e.message().isEmpty() ? QStringLiteral("?") : e.message();
    } catch (const TableError &e) {
        return e.message().isEmpty() ? QStringLiteral("?") : e.message();
    }
    return QString();
}

bool ayni(const TableData &a, const TableData &b)
{
    if (a.rowCount != b.rowCount || a.columns.size() != b.columns.size())
        return false;
    for (std::size_t k = 0; k < a.columns.size(); ++k) {
        const ColumnData &x = a.columns[k], &y = b.columns[k];
        if (x.def.name != y.def.name || x.def.type != y.def.type || x.def.size != y.def.size || x.nulls != y.nulls)
            return false;
        for (std::size_t r = 0; r < std::size_t(a.rowCount); ++r) {
            if (x.isInteger() && x.ints[r] != y.ints[r])
                return false;
            if (x.isReal() && std::memcmp(&x.reals[r], &y.reals[r], sizeof(double)) != 0)
                return false;
            if (x.isText() && x.metinler.utf8(r) != y.metinler.utf8(r))
                return false;
            if (x.def.type == FieldType::Blob && x.blobs[r] != y.blobs[r])
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    const std::string_view metin(reinterpret_cast<const char *>(veri), boyut);
    TableData t, agactan;
    const QString hata = oku(TabloJsonOku, metin, t);
    const QString agacHatasi = oku(TabloJsonOkuAgactan, metin, agactan);
    if (hata != agacHatasi || (hata.isEmpty() && !ayni(t, agactan)))
        __builtin_trap();
    if (!hata.isEmpty())
        return 0;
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
