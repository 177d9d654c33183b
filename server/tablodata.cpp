/*
 * Implements the column store behind result tables. Each column keeps a null flag per row and one
 * storage kind: integers for Int, Int64 and Bool, doubles for Float, Currency, Date and DateTime,
 * a MetinDeposu for String and Memo, and byte arrays otherwise. MetinDeposu appends each text to
 * one byte buffer behind a base-128 length prefix and keeps a 32-bit offset per row, where offset
 * 0 means the empty text. Stored texts are compared directly in UTF-8 in the order QString would
 * use. TableData converts between this storage, QVariant, text and numbers, and dates are day
 * counts from 1899-12-30 UTC.
 */
#include "server/tablodata.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace dorvanto {

namespace {
struct TypeName {
    FieldType type;
    const char *name;
};
// fieldTypeName maps unknown types to "string". fieldTypeFromName matches these names exactly and
// case-sensitively.
constexpr TypeName kTypeNames[] = {
    {FieldType::String, "string"}, {FieldType::Memo, "memo"},       {FieldType::Int, "int"},
    {FieldType::Int64, "int64"},   {FieldType::Float, "float"},     {FieldType::Currency, "currency"},
    {FieldType::Bool, "bool"},     {FieldType::Date, "date"},       {FieldType::DateTime, "datetime"},
    {FieldType::Blob, "blob"},
};

// Day 0 is 1899-12-30 00:00 UTC, so 1.25 days is 1899-12-31 06:00 UTC.
const QDateTime &epoch()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return e;
}
} // namespace

const char *fieldTypeName(FieldType t)
{
    for (const auto &tn : kTypeNames)
        if (tn.type == t)
            return tn.name;
    return "string";
}

bool fieldTypeFromName(const QString &name, FieldType &out)
{
    for (const auto &tn : kTypeNames)
        if (name == QLatin1String(tn.name)) {
            out = tn.type;
            return true;
        }
    return false;
}

// ---- text store ----------------------------------------------------------------------

std::uint32_t MetinDeposu::tampondaYaz(std::string_view utf8)
{
    // The leading zero byte makes sure no real text ever gets offset 0.
    if (m_tampon.empty())
        m_tampon.push_back(0);   // offset 0: the empty text
    // Offsets are 32 bits: a column's texts stay under 4 GB (an answer that size is
    // beyond the parser's limit anyway).
    if (utf8.size() > 0xFFFFFFF0u - m_tampon.size())
        throw TableError(QStringLiteral("Tablonun metinleri bellek sınırını aşıyor"));
    const auto k = std::uint32_t(m_tampon.size());
    std::size_t n = utf8.size();
    char onek[5];
    int o = 0;
    // Writes the length as 7-bit groups, low group first, with the high bit marking "more
    // follows". For example, 300 gives 0xAC then 0x02. Below the limit this needs at most 5 of the
    // bytes in onek.
    do {
        onek[o++] = char((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
        n >>= 7;
    } while (n);
    m_tampon.insert(m_tampon.end(), onek, onek + o);
    m_tampon.insert(m_tampon.end(), utf8.data(), utf8.data() + utf8.size());
    return k;
}

// Decodes the prefix written by tampondaYaz. The view points into the buffer and is valid only
// until the next write to this store, since an insert may reallocate it.
std::string_view MetinDeposu::degerAt(std::uint32_t k) const
{
    if (k == 0)
        return {};
    const char *p = m_tampon.data() + k;
    std::size_t n = 0;
    int kaydir = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= std::size_t(b & 0x7F) << kaydir;
        if (!(b & 0x80))
            break;
        kaydir += 7;
    }
    return {p, n};
}

// An empty text shares offset 0 and adds no bytes.
std::uint32_t MetinDeposu::ekleYavas(std::string_view utf8)
{
    const std::uint32_t k = utf8.empty() ? 0 : tampondaYaz(utf8);
    m_konum.push_back(k);
    return k;
}

// Only the row's offset changes, and the previous bytes stay in the buffer until temizle.
void MetinDeposu::yaz(std::size_t satir, std::string_view utf8)
{
    m_konum[satir] = utf8.empty() ? 0 : tampondaYaz(utf8);
}

void MetinDeposu::temizle()
{
    m_tampon.clear();
    m_konum.clear();
}

// Shrinks only when the spare capacity exceeds an eighth of the size. For example, size 800 with
// capacity 1000 leaves 200 spare, which is more than 100, so it shrinks.
void MetinDeposu::fazlayiBirak()
{
    if (m_tampon.capacity() - m_tampon.size() > m_tampon.size() / 8)
        m_tampon.shrink_to_fit();
    if (m_konum.capacity() - m_konum.size() > m_konum.size() / 8)
        m_konum.shrink_to_fit();
}

namespace {

// One code point of valid UTF-8 at s[i]; i moves past it. A sequence cut short (never
// in a stored text) reads as U+FFFD, one byte.
char32_t kodNoktasi(std::string_view s, std::size_t &i)
{
    // The length comes from the lead byte alone, and continuation bytes are not checked. For
    // example, C3 A9 has n=2 and gives (0x03<<6)|0x29 = U+00E9.
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    auto d = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    char32_t c;
    switch (n) {
    case 1: c = b; break;
    case 2: c = (char32_t(b & 0x1F) << 6) | d(1); break;
    case 3: c = (char32_t(b & 0x0F) << 12) | (d(1) << 6) | d(2); break;
    default: c = (char32_t(b & 0x07) << 18) | (d(1) << 12) | (d(2) << 6) | d(3); break;
    }
    i += n;
    return c;
}

// Two code points in the order of their UTF-16 forms (a character beyond the BMP
// sorts by its surrogates, below U+E000..U+FFFF), as QString compares.
int utf16Sirasi(char32_t x, char32_t y)
{
    // For example, U+1F600 compares by its high surrogate 0xD83D, so it sorts before U+E000 even
    // though its code point is higher.
    auto ilk = [](char32_t c) { return c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10); };
    auto ikinci = [](char32_t c) { return c < 0x10000 ? 0 : 0xDC00 + ((c - 0x10000) & 0x3FF); };
    const char32_t a = ilk(x), b = ilk(y);
    if (a != b)
        return a < b ? -1 : 1;
    const char32_t a2 = ikinci(x), b2 = ikinci(y);
    return a2 == b2 ? 0 : (a2 < b2 ? -1 : 1);
}

// When one text is a prefix of the other, the shorter one sorts first.
int utf8Karsilastir(std::string_view a, std::string_view b, Qt::CaseSensitivity cs)
{
    std::size_t i = 0, j = 0;
    const bool katla = cs == Qt::CaseInsensitive;
    while (i < a.size() && j < b.size()) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        // The fast path applies when both bytes are ASCII. Case folding here only maps A–Z; other
        // characters fold through QChar::toCaseFolded.
        if ((x | y) < 0x80) {
            if (katla) {
                if (unsigned(x - 'A') < 26u)
                    x |= 0x20;
                if (unsigned(y - 'A') < 26u)
                    y |= 0x20;
            }
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        char32_t p = kodNoktasi(a, i), q = kodNoktasi(b, j);
        if (katla) {
            p = QChar::toCaseFolded(p);
            q = QChar::toCaseFolded(q);
        }
        if (p != q)
            return utf16Sirasi(p, q);
    }
    const bool aBitti = i == a.size(), bBitti = j == b.size();
    return aBitti == bBitti ? 0 : (aBitti ? -1 : 1);
}

} // namespace

// The empty text gives a null QString.
QString ColumnData::metin(std::size_t r) const
{
    const std::string_view v = metinler.utf8(r);
    return v.empty() ? QString() : QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QUtf8StringView ColumnData::metinGorunumu(std::size_t r) const
{
    const std::string_view v = metinler.utf8(r);
    return QUtf8StringView(v.data(), qsizetype(v.size()));
}

// Counts UTF-16 units, as QString::size would. For example, "a€😀" is 1+1+2 = 4, because only the
// 4-byte lead F0 adds the second unit.
qsizetype ColumnData::uzunluk(std::size_t r) const
{
    qsizetype n = 0;
    for (const char ch : metinler.utf8(r)) {
        const auto b = static_cast<unsigned char>(ch);
        n += (b & 0xC0) != 0x80;   // a code point starts here
        n += b >= 0xF0;            // and needs a surrogate pair
    }
    return n;
}

// Equal offsets mean the same stored bytes, which skips the walk.
int ColumnData::metinKarsilastir(std::size_t a, std::size_t b, Qt::CaseSensitivity cs) const
{
    const std::uint32_t ka = metinler.konum(a), kb = metinler.konum(b);
    if (ka == kb)
        return 0;   // one stored value (shared, or both empty)
    return utf8Karsilastir(metinler.utf8(a), metinler.utf8(b), cs);
}

// The estimate uses capacities, not sizes, plus each blob's own buffer.
std::size_t ColumnData::baytlar() const
{
    std::size_t n = ints.capacity() * sizeof(qint64) + reals.capacity() * sizeof(double) + metinler.baytlar()
        + nulls.capacity() + blobs.capacity() * sizeof(QByteArray);
    for (const QByteArray &b : blobs)
        n += std::size_t(b.capacity());
    return n;
}

std::size_t TableData::baytlar() const
{
    std::size_t n = 0;
    for (const ColumnData &c : columns)
        n += c.baytlar();
    return n;
}

// ---- columns and rows ------------------------------------------------------------------

bool ColumnData::isInteger() const
{
    return def.type == FieldType::Int || def.type == FieldType::Int64 || def.type == FieldType::Bool;
}

bool ColumnData::isReal() const
{
    return def.type == FieldType::Float || def.type == FieldType::Currency || def.type == FieldType::Date
        || def.type == FieldType::DateTime;
}

bool ColumnData::isText() const { return def.type == FieldType::String || def.type == FieldType::Memo; }

void ColumnData::reserve(std::size_t n)
{
    nulls.reserve(n);
    if (isInteger())
        ints.reserve(n);
    else if (isReal())
        reals.reserve(n);
    else if (isText())
        metinler.reserve(n);
    else
        blobs.reserve(n);
}

// Keeps the value vector of the column's kind as long as `nulls`, with 0, 0.0 or the empty text as
// the placeholder.
void ColumnData::appendNull()
{
    nulls.push_back(1);
    if (isInteger())
        ints.push_back(0);
    else if (isReal())
        reals.push_back(0.0);
    else if (isText())
        metinler.ekle({});
    else
        blobs.emplace_back();
}

void ColumnData::clearValues()
{
    ints.clear();
    reals.clear();
    metinler.temizle();
    blobs.clear();
    nulls.clear();
}

int TableData::indexOf(const QString &name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columns[i].def.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A column added to a table that has rows is padded with nulls to rowCount.
void TableData::addColumn(const FieldDef &def)
{
    ColumnData c;
    c.def = def;
    for (int r = 0; r < rowCount; ++r)
        c.appendNull();
    columns.push_back(std::move(c));
}

QVariant TableData::value(int row, int col) const
{
    const ColumnData &c = columns[col];
    if (c.nulls[row])
        return {};
    switch (c.def.type) {
    // Int values are narrowed to int, while Int64 keeps 64 bits.
    case FieldType::Int: return QVariant(int(c.ints[row]));
    case FieldType::Int64: return QVariant(qlonglong(c.ints[row]));
    case FieldType::Bool: return QVariant(c.ints[row] != 0);
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime: return QVariant(c.reals[row]);
    case FieldType::String:
    case FieldType::Memo: return QVariant(c.metin(std::size_t(row)));
    case FieldType::Blob: return QVariant(c.blobs[row]);
    }
    return {};
}

qint64 TableData::asInt64(int row, int col) const
{
    const ColumnData &c = columns[col];
    if (c.nulls[row])
        return 0;
    if (c.isInteger())
        return c.ints[row];
    if (c.isReal()) {
        // A number outside the 64-bit range (or not finite) has no integer value; the
        // conversion itself would be undefined.
        const double v = c.reals[row];
        // The bound is just inside ±2^63. NaN fails both comparisons and throws. Date columns give
        // rounded day counts: 2.5 becomes 3.
        if (!(v > -9.2e18 && v < 9.2e18))
            throw TableError(QStringLiteral("%1 alanındaki %2 tamsayıya çevrilemez")
                                 .arg(c.def.name, QString::number(v, 'g', 17)));
        return qRound64(v);
    }
    if (c.isText()) {
        bool ok = false;
        const QString s = c.metin(std::size_t(row));
        // Surrounding spaces are trimmed, so " 42 " gives 42, while "4.2" throws.
        const qint64 v = s.trimmed().toLongLong(&ok);
        if (!ok)
            throw TableError(QStringLiteral("'%1' geçerli bir tamsayı değil").arg(s));
        return v;
    }
    throw TableError(QStringLiteral("%1 alanı sayıya çevrilemez").arg(c.def.name));
}

double TableData::asFloat(int row, int col) const
{
    const ColumnData &c = columns[col];
    if (c.nulls[row])
        return 0.0;
    if (c.isReal())
        return c.reals[row];
    if (c.isInteger())
        return double(c.ints[row]);
    if (c.isText()) {
        const QString s = c.metin(std::size_t(row));
        const QString t = s.trimmed();
        bool ok = false;
        // The default locale is tried first and C-locale parsing only when it fails, so both the
        // local and the dotted spelling are read.
        double v = QLocale().toDouble(t, &ok);
        if (!ok)
            v = t.toDouble(&ok);
        if (!ok)
            throw TableError(QStringLiteral("'%1' geçerli bir sayı değil").arg(s));
        return v;
    }
    throw TableError(QStringLiteral("%1 alanı sayıya çevrilemez").arg(c.def.name));
}

QString TableData::asString(int row, int col) const
{
    const ColumnData &c = columns[col];
    if (c.nulls[row])
        return {};
    switch (c.def.type) {
    case FieldType::String:
    case FieldType::Memo: return c.metin(std::size_t(row));
    case FieldType::Int:
    case FieldType::Int64: return QString::number(c.ints[row]);
    case FieldType::Bool: return c.ints[row] ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Float:
    // Up to 15 significant digits with no group separators: 1234567.5 is written without
    // separators, with the locale's decimal mark.
    case FieldType::Currency: {
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return loc.toString(c.reals[row], 'g', 15);
    }
    case FieldType::Date: return QLocale().toString(dateTimeFromDays(c.reals[row]).date(), QLocale::ShortFormat);
    case FieldType::DateTime: return QLocale().toString(dateTimeFromDays(c.reals[row]), QLocale::ShortFormat);
    // Blob bytes are read as UTF-8 text.
    case FieldType::Blob: return QString::fromUtf8(c.blobs[row]);
    }
    return {};
}

int TableData::appendRow()
{
    for (ColumnData &c : columns)
        c.appendNull();
    // Answers the index of the new row, which is the old rowCount.
    return rowCount++;
}

void TableData::set(int row, int col, const QVariant &v)
{
    ColumnData &c = columns[col];
    // An invalid or null QVariant sets the null flag, and a text row is also reset to offset 0.
    if (!v.isValid() || v.isNull()) {
        c.nulls[row] = 1;
        if (c.isText())
            c.metinler.yaz(std::size_t(row), {});   // a null text reads as empty
        return;
    }
    bool ok = true;
    if (c.isInteger()) {
        // Only a real bool stores 1 or 0. Anything else goes through toLongLong, so "1" converts,
        // while "yes" sets ok to false.
        if (c.def.type == FieldType::Bool && v.typeId() == QMetaType::Bool)
            c.ints[row] = v.toBool() ? 1 : 0;
        else
            c.ints[row] = v.toLongLong(&ok);
    } else if (c.isReal()) {
        c.reals[row] = v.toDouble(&ok);
    } else if (c.isText()) {
        const QByteArray utf8 = v.toString().toUtf8();
        c.metinler.yaz(std::size_t(row), std::string_view(utf8.constData(), std::size_t(utf8.size())));
    } else {
        c.blobs[row] = v.toByteArray();
    }
    // The converted value is already stored, but the null flag is not cleared before the throw.
    if (!ok)
        throw TableError(QStringLiteral("%1 alanına '%2' değeri yazılamaz").arg(c.def.name, v.toString()));
    c.nulls[row] = 0;
}

void TableData::clearRows()
{
    // Column definitions stay and only the row values go.
    for (ColumnData &c : columns)
        c.clearValues();
    rowCount = 0;
}

// Values outside the range give an invalid QDateTime. For example, 1.5 is 129600000 ms after the
// epoch, 1899-12-31 12:00 UTC.
QDateTime dateTimeFromDays(double days)
{
    // Day counts of the years 1 to 9999 only: anything else (or a value that is not
    // finite) is no date, shown as an empty text.
    if (!(days >= -693593.0 && days <= 2958466.0))
        return QDateTime();
    const qint64 ms = qRound64(days * 86400000.0);
    return epoch().addMSecs(ms);
}

double daysFromDateTime(const QDateTime &dt)
{
    // The date and clock time are reread as UTC and any zone offset is dropped, so a local 12:00
    // always gives a fraction of .5.
    QDateTime u(dt.date(), dt.time(), Qt::UTC);
    return double(epoch().msecsTo(u)) / 86400000.0;
}

} // namespace dorvanto
