/*
 * Converts transfer objects to and from their JSON envelope {"type", "id", "fields"} in two forms:
 * a QJsonObject tree (zarf, Json) and text appended straight to a QByteArray (zarfBasi, the metin
 * overloads, JsonYaz). The oku overloads and alanlar check the kind of each incoming value. On a
 * mismatch they throw TransferError with a Turkish message naming the field, the kind expected and
 * the kind received. zarfBasi writes the envelope only up to the start of "fields", so the caller
 * appends the members and closes both objects itself, as JsonYaz does. TAcilisEkranlariki reads
 * and writes its list by calling the matching routine of TAcilisEkran for each element.
 */
#include "server/transfernesneleri.h"

#include <QJsonArray>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace dorvanto::json {

namespace {
// Gives the Turkish name of a JSON value's kind for error messages; Undefined, which is what a
// member absent from its object reads as, falls out of the switch to the final return.
QString turAdi(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("mantıksal");
    case QJsonValue::Double: return QStringLiteral("sayı");
    case QJsonValue::String: return QStringLiteral("metin");
    case QJsonValue::Array: return QStringLiteral("dizi");
    case QJsonValue::Object: return QStringLiteral("nesne");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("tanımsız");
}

// Never returns: every kind mismatch in the readers ends here, so the assignment after each check
// runs only for a value of the expected kind.
[[noreturn]] void yanlisTur(const QJsonValue &v, const char *alan, const char *beklenen)
{
    throw TransferError(QStringLiteral("%1 alanı %2 olmalı, gelen: %3")
                             .arg(QString::fromUtf8(alan), QString::fromUtf8(beklenen), turAdi(v)));
}
} // namespace

void oku(const QJsonValue &v, QString &hedef, const char *alan)
{
    if (v.isNull()) { // a peer that sends null for an empty text is forgiven
        hedef.clear();
        return;
    }
    if (!v.isString())
        yanlisTur(v, alan, "metin");
    hedef = v.toString();
}

// Accepts only a JSON number that is whole and within int range: 3.0 gives 3, while 3.5,
// 2147483648 or the string "3" throw.
void oku(const QJsonValue &v, int &hedef, const char *alan)
{
    if (!v.isDouble())
        yanlisTur(v, alan, "tamsayı");
    const double d = v.toDouble();
    // The range test comes before the cast because converting a double outside int's range is
    // undefined behaviour.
    if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        yanlisTur(v, alan, "32 bitlik tamsayı");
    hedef = static_cast<int>(d);
}

void oku(const QJsonValue &v, double &hedef, const char *alan)
{
    if (!v.isDouble())
        yanlisTur(v, alan, "sayı");
    hedef = v.toDouble();
}

void oku(const QJsonValue &v, bool &hedef, const char *alan)
{
    if (!v.isBool())
        yanlisTur(v, alan, "mantıksal");
    hedef = v.toBool();
}

// Requires "type" to be a string equal to tip; a missing or null "fields" returns an empty object,
// so every field then reads as absent. The error shows the received type text, or the value's kind
// when "type" is not a string.
QJsonObject alanlar(const QJsonObject &nesne, const char *tip)
{
    const QJsonValue t = nesne.value(QStringLiteral("type"));
    if (!t.isString() || t.toString() != QLatin1String(tip))
        throw TransferError(QStringLiteral("%1 bekleniyordu, gelen nesnenin türü: %2")
                                 .arg(QLatin1String(tip), t.isString() ? t.toString() : turAdi(t)));
    const QJsonValue f = nesne.value(QStringLiteral("fields"));
    if (f.isUndefined() || f.isNull())
        return {};
    if (!f.isObject())
        throw TransferError(QStringLiteral("%1 nesnesinin \"fields\" üyesi nesne değil").arg(QLatin1String(tip)));
    return f.toObject();
}

// Builds the tree form of the envelope, which needs the complete fields object beforehand, unlike
// zarfBasi.
QJsonObject zarf(const char *tip, int id, const QJsonObject &alanlar)
{
    // QJsonObject keeps its keys sorted; the wire order of "type", "id", "fields" and
    // of the fields themselves is restored by the writer of the protocol layer.
    QJsonObject o;
    o.insert(QStringLiteral("type"), QLatin1String(tip));
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("fields"), alanlar);
    return o;
}

void metin(QByteArray &cikti, const QString &v)
{
    cikti.append('"');
    const QByteArray u = v.toUtf8();
    for (char c : u) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': cikti.append("\\\""); break;
        case '\\': cikti.append("\\\\"); break;
        case '\n': cikti.append("\\n"); break;
        case '\r': cikti.append("\\r"); break;
        case '\t': cikti.append("\\t"); break;
        case '\b': cikti.append("\\b"); break;
        case '\f': cikti.append("\\f"); break;
        default:
            // The test uses the unsigned copy: where char is signed, UTF-8 bytes from 0x80 up
            // would be negative, pass a < 0x20 test and be escaped one byte at a time.
            if (b < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", b);
                cikti.append(buf);
            } else {
                cikti.append(c);
            }
        }
    }
    cikti.append('"');
}

void metin(QByteArray &cikti, int v) { cikti.append(QByteArray::number(v)); }

void metin(QByteArray &cikti, double v)
{
    if (!std::isfinite(v)) // the wire has no NaN or infinity
        v = 0.0;
    char buf[32];
    // to_chars without a format gives the shortest text that reads back to the same double, e.g.
    // 0.1 as "0.1" and 1e21 as "1e+21"; such text fits well within 32 bytes.
    auto [son, hata] = std::to_chars(buf, buf + sizeof buf, v);
    cikti.append(buf, int(son - buf));
}

void metin(QByteArray &cikti, bool v) { cikti.append(v ? "true" : "false"); }

// Writes the envelope up to the opening brace of "fields"; tip is copied without escaping, so it
// must need none, and the caller must write the fields and then "}}".
void zarfBasi(QByteArray &cikti, const char *tip, int id)
{
    cikti.append("{\"type\":\"");
    cikti.append(tip);
    cikti.append("\",\"id\":");
    cikti.append(QByteArray::number(id));
    cikti.append(",\"fields\":{");
}

} // namespace dorvanto::json

namespace dorvanto {

// Puts each screen's full envelope, not only its fields, into the FEkranlar array.
QJsonObject TAcilisEkranlariki::JsonAlanlari() const
{
    QJsonArray dizi;
    int id = 2;
    for (const TAcilisEkran &e : FEkranlar)
        dizi.append(e.Json(id++));
    QJsonObject a;
    a.insert(QStringLiteral("FEkranlar"), dizi);
    return a;
}

QJsonObject TAcilisEkranlariki::Json(int id) const
{
    return json::zarf(TipAdi, id, JsonAlanlari());
}

// Writes the same shape as Json without building a tree; the screens take the ids that follow the
// list's own, so with id 5 and three screens they get 6, 7 and 8.
void TAcilisEkranlariki::JsonYaz(QByteArray &cikti, int id) const
{
    json::zarfBasi(cikti, TipAdi, id);
    cikti.append("\"FEkranlar\":[");
    int altId = id + 1;
    for (qsizetype i = 0; i < FEkranlar.size(); ++i) {
        if (i)
            cikti.append(',');
        FEkranlar[i].JsonYaz(cikti, altId++);
    }
    // Closes the array, the fields object and the envelope, in that order.
    cikti.append("]}}");
}

// Null or absent input gives nullptr. An object without FEkranlar gives an empty list. A null
// element inside the array is rejected rather than skipped.
std::unique_ptr<TAcilisEkranlariki> TAcilisEkranlariki::JsondanOku(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return nullptr;
    if (!v.isObject())
        throw TransferError(QStringLiteral("%1 bekleniyordu, gelen değer nesne değil").arg(QLatin1String(TipAdi)));
    const QJsonObject a = json::alanlar(v.toObject(), TipAdi);
    auto n = std::make_unique<TAcilisEkranlariki>();
    const QJsonValue e = a.value(QStringLiteral("FEkranlar"));
    if (e.isUndefined() || e.isNull())
        return n;
    if (!e.isArray())
        throw TransferError(QStringLiteral("FEkranlar alanı dizi olmalı"));
    for (const QJsonValue &ogeDegeri : e.toArray()) {
        auto oge = TAcilisEkran::JsondanOku(ogeDegeri);
        if (!oge)
            throw TransferError(QStringLiteral("FEkranlar dizisinde boş (null) öğe var"));
        n->FEkranlar.append(*oge);
    }
    return n;
}

} // namespace dorvanto
