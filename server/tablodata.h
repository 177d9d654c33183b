// Column-oriented table data: what a table result of the server decodes into, and
// the storage behind a result table. Plain data, movable, usable on any thread.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUtf8StringView>
#include <QVariant>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace dorvanto {

enum class FieldType { String, Memo, Int, Int64, Float, Currency, Bool, Date, DateTime, Blob };

// The wire name of a column type ("string", "int", ...) and back; unknown -> false.
const char *fieldTypeName(FieldType t);
bool fieldTypeFromName(const QString &name, FieldType &out);

struct FieldDef {
    FieldDef() = default;
    FieldDef(QString n, FieldType t, int s = 0) : name(std::move(n)), type(t), size(s) {}
    QString name;
    FieldType type = FieldType::String;
    int size = 0;           // maximum length of a string column, 0 when not given
    QString displayFormat;  // float picture, e.g. "#,###,##0.00"; empty = general format
};

class TableError : public std::runtime_error {
public:
    explicit TableError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The texts of one column, without a string object per cell: every value is kept as
// UTF-8 in one buffer, behind its length (a base-128 varint), and a row holds only the
// offset of its value (4 bytes). Rows with equal values may point at one copy (the
// decoder shares repeated values); offset 0 is the empty text, which every empty and
// null row shares. Replacing a row's value appends the new one; the old bytes stay
// until the column is cleared (the values changed in place are few and short: the
// basket's selection flag).
//
// Views (std::string_view, QUtf8StringView) point into the buffer: they are valid
// only while the column lives and no value is added or replaced. Take a QString
// (metin()) for anything kept beyond that.
class MetinDeposu {
public:
    MetinDeposu() = default;
    std::size_t size() const { return m_konum.size(); }
    void reserve(std::size_t satir) { m_konum.reserve(satir); }
    // Room for `bayt` more bytes of texts (with their length prefixes).
    void tamponAyir(std::size_t bayt) { m_tampon.reserve(m_tampon.size() + bayt); }
    // Bytes of texts (with their length prefixes) stored so far.
    std::size_t tamponBoyu() const { return m_tampon.size(); }
    // Appends a row with this value (valid UTF-8) and answers where the value lies.
    std::uint32_t ekle(std::string_view utf8)
    {
        // the usual case inline: a text of 1 to 127 bytes, its length one byte, after
        // the empty text is in place and far from the 32-bit offset limit
        const std::size_t n = utf8.size();
        if (n - 1 < 0x7F && !m_tampon.empty() && m_tampon.size() < 0xFFFFFF00u) {
            const auto k = std::uint32_t(m_tampon.size());
            m_tampon.push_back(char(n));
            m_tampon.insert(m_tampon.end(), utf8.begin(), utf8.end());
            m_konum.push_back(k);
            return k;
        }
        return ekleYavas(utf8);
    }
    // Appends a row sharing the value at `konum` (an answer of ekle()).
    void ekleAyni(std::uint32_t konum) { m_konum.push_back(konum); }
    void yaz(std::size_t satir, std::string_view utf8);
    std::uint32_t konum(std::size_t satir) const { return m_konum[satir]; }
    std::string_view utf8(std::size_t satir) const { return degerAt(m_konum[satir]); }
    void temizle();
    // Gives unused reserve back (after a load whose size was guessed).
    void fazlayiBirak();
    // Bytes held: the buffer and the offsets, reserve included.
    std::size_t baytlar() const { return m_tampon.capacity() + m_konum.capacity() * sizeof(std::uint32_t); }

private:
    std::string_view degerAt(std::uint32_t k) const;
    std::uint32_t tampondaYaz(std::string_view utf8);
    std::uint32_t ekleYavas(std::string_view utf8);

    std::vector<char> m_tampon;
    std::vector<std::uint32_t> m_konum;
};

// One column's values. Exactly one of the value stores is used, by the type:
// numbers (Int, Int64, Bool) in ints, (Float, Currency, Date, DateTime) in reals,
// texts in the text store (read through metin(), metinGorunumu(), ...), blobs in
// blobs. nulls[r] != 0 marks a missing value; a null text reads as empty.
struct ColumnData {
    FieldDef def;
    std::vector<qint64> ints;
    std::vector<double> reals;
    MetinDeposu metinler;
    std::vector<QByteArray> blobs;
    std::vector<std::uint8_t> nulls;

    bool isInteger() const;   // Int, Int64, Bool
    bool isReal() const;      // Float, Currency, Date, DateTime
    bool isText() const;      // String, Memo
    void reserve(std::size_t n);
    void appendNull();
    void clearValues();

    // Text columns only. metin() makes a QString of row r's value; metinGorunumu()
    // shows it in place (valid as long as the column is neither changed nor freed,
    // see MetinDeposu); uzunluk() is its length in UTF-16 units, as QString::size().
    QString metin(std::size_t r) const;
    QUtf8StringView metinGorunumu(std::size_t r) const;
    qsizetype uzunluk(std::size_t r) const;
    // Rows a and b compared as QString::compare does (UTF-16 order, case folded when
    // CaseInsensitive), without making either string.
    int metinKarsilastir(std::size_t a, std::size_t b, Qt::CaseSensitivity cs) const;
    // True when row r holds exactly this text (given as UTF-8).
    bool metinEsit(std::size_t r, std::string_view utf8) const { return metinler.utf8(r) == utf8; }

    // Bytes the column's values take, reserve included.
    std::size_t baytlar() const;
};

struct TableData {
    std::vector<ColumnData> columns;
    int rowCount = 0;

    int columnCount() const { return int(columns.size()); }
    int indexOf(const QString &name) const;  // case-insensitive; -1 when absent
    void addColumn(const FieldDef &def);
    bool isNull(int row, int col) const { return columns[col].nulls[row] != 0; }
    QVariant value(int row, int col) const;   // null -> invalid QVariant
    qint64 asInt64(int row, int col) const;   // null -> 0
    double asFloat(int row, int col) const;   // null -> 0
    QString asString(int row, int col) const; // null -> ""
    // Appends a row of nulls and answers its index; fill it with set().
    int appendRow();
    void set(int row, int col, const QVariant &v);
    void clearRows();
    // Bytes the values take (column definitions aside).
    std::size_t baytlar() const;
};

// Days since 1899-12-30 (the day-count form of dates on the wire) and back.
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime &dt);

// A table result of a server method: a reader is copied into a result table's
// existing columns, a packet replaces the table's columns and rows.
struct TableReader {
    TableData data;
};
struct DataPacket {
    TableData data;
};

} // namespace dorvanto
