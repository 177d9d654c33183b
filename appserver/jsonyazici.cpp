#include "appserver/jsonyazici.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dorvanto::appserver {

JsonYazici::JsonYazici(QByteArray &c) : m_c(c), m_p(c.data()), m_boy(size_t(c.size())), m_kap(size_t(c.size())) {}

JsonYazici::~JsonYazici() { m_c.resize(qsizetype(m_boy)); }

void JsonYazici::buyut(size_t n)
{
    const size_t yeni = std::max({m_boy + n, m_kap * 2, size_t(4096)});
    m_c.resize(qsizetype(yeni));  // the added bytes are left as they are: they are written next
    m_p = m_c.data();
    m_kap = yeni;
}

void JsonYazici::ham(const char *p, size_t n)
{
    std::memcpy(yer(n), p, n);
    m_boy += n;
}

namespace {

// Whether any of the eight bytes must be escaped: below 0x20, '"' or '\\'.
inline bool kacisliVar(std::uint64_t w)
{
    constexpr std::uint64_t bir = 0x0101010101010101ull, ust = 0x8080808080808080ull;
    const std::uint64_t kucuk = (w - bir * 0x20) & ~w & ust;
    const std::uint64_t t = w ^ (bir * '"'), b = w ^ (bir * '\\');
    return (kucuk | ((t - bir) & ~t & ust) | ((b - bir) & ~b & ust)) != 0;
}

} // namespace

void JsonYazici::metin(const char *s, size_t n)
{
    static const char hex[] = "0123456789abcdef";
    char *o = yer(n * 6 + 2);  // every byte escaped at most as \u00XX
    char *const bas = o;
    *o++ = '"';
    size_t parca = 0;
    size_t i = 0;
    while (i < n) {
        // eight bytes at a time while none needs escaping
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, s + i, 8);
            if (!kacisliVar(w)) {
                i += 8;
                continue;
            }
        }
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch >= 0x20 && ch != '"' && ch != '\\') {
            ++i;
            continue;
        }
        std::memcpy(o, s + parca, i - parca);
        o += i - parca;
        parca = ++i;
        *o++ = '\\';
        switch (ch) {
        case '"': *o++ = '"'; break;
        case '\\': *o++ = '\\'; break;
        case '\n': *o++ = 'n'; break;
        case '\r': *o++ = 'r'; break;
        case '\t': *o++ = 't'; break;
        default:
            *o++ = 'u';
            *o++ = '0';
            *o++ = '0';
            *o++ = hex[ch >> 4];
            *o++ = hex[ch & 15];
        }
    }
    std::memcpy(o, s + parca, n - parca);
    o += n - parca;
    *o++ = '"';
    m_boy += size_t(o - bas);
}

void JsonYazici::tam(qint64 v)
{
    char *o = yer(24);
    m_boy += size_t(std::to_chars(o, o + 24, v).ptr - o);
}

void JsonYazici::reel(double v)
{
    if (!std::isfinite(v))
        v = 0;
    char *o = yer(32);
    // Prices and quantities are mostly whole or have two decimals. When the text with at
    // most two decimals reads back as v, it is the shortest such text, which is what
    // std::to_chars writes too (below 100,000 the plain form is never longer than the
    // exponent form); it is written without the general search for the shortest digits.
    if (std::fabs(v) < 1e5 && !(v == 0 && std::signbit(v))) {
        const double k = v * 100;
        const long long r = static_cast<long long>(k >= 0 ? k + 0.5 : k - 0.5);  // checked below
        if (double(r) / 100.0 == v) {
            char *p = o;
            unsigned long long a = r < 0 ? 0ull - static_cast<unsigned long long>(r) : static_cast<unsigned long long>(r);
            if (r < 0)
                *p++ = '-';
            p = std::to_chars(p, o + 32, a / 100).ptr;
            const unsigned kesir = unsigned(a % 100);
            if (kesir != 0) {
                *p++ = '.';
                *p++ = char('0' + kesir / 10);
                if (kesir % 10 != 0)
                    *p++ = char('0' + kesir % 10);
            }
            m_boy += size_t(p - o);
            return;
        }
    }
    m_boy += size_t(std::to_chars(o, o + 32, v).ptr - o);
}

void jsonMetinYaz(QByteArray &c, const char *s, qsizetype n)
{
    JsonYazici(c).metin(s, size_t(n));
}

void jsonMetinYaz(QByteArray &c, const QString &s)
{
    const QByteArray u = s.toUtf8();
    jsonMetinYaz(c, u.constData(), u.size());
}

void jsonReelYaz(QByteArray &c, double v) { JsonYazici(c).reel(v); }

void jsonTamYaz(QByteArray &c, qint64 v) { JsonYazici(c).tam(v); }

namespace {
const char *turAdi(Tur t)
{
    switch (t) {
    case Tur::Metin: return "string";
    case Tur::Memo: return "memo";
    case Tur::Tam: return "int";
    case Tur::Tam64: return "int64";
    case Tur::Reel: return "float";
    case Tur::Para: return "currency";
    case Tur::Mantik: return "bool";
    case Tur::Tarih: return "date";
    case Tur::TarihSaat: return "datetime";
    case Tur::Blob: return "blob";
    }
    return "string";
}

void sutunlariYaz(JsonYazici &y, const Sutunlar &sutunlar)
{
    y.ham("{\"columns\":[");
    bool ilk = true;
    for (const Sutun &s : sutunlar) {
        if (ilk)
            y.ham("{\"name\":");
        else
            y.ham(",{\"name\":");
        ilk = false;
        y.metin(s.ad, strlen(s.ad));
        y.ham(",\"type\":\"");
        const char *tur = turAdi(s.tur);
        y.ham(tur, strlen(tur));
        y.karakter('"');
        if (s.boy > 0 && (s.tur == Tur::Metin)) {
            y.ham(",\"size\":");
            y.tam(s.boy);
        }
        y.karakter('}');
    }
    y.ham("],\"rows\":[");
}

// Every row of the statement, each as [cell, ...], separated by commas; a comma
// before the first too when `oncekiVar`.
int satirlariYaz(JsonYazici &y, const Sutunlar &sutunlar, Komut &k, bool oncekiVar, const void *baglam)
{
    sqlite3_stmt *st = k.ham();
    const int n = std::min<int>(k.sutunSayisi(), int(sutunlar.size()));
    const int bosSutun = int(sutunlar.size()) - n;  // columns the statement does not fill are null
    std::vector<double> sayilar(size_t(n), 0.0);    // the row's numbers, for computed cells
    int say = 0;
    while (k.adim()) {
        if (say > 0 || oncekiVar)
            y.ham(",[");
        else
            y.karakter('[');
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                y.karakter(',');
            const Tur t = sutunlar[size_t(i)].tur;
            if (sutunlar[size_t(i)].hesap) {
                sutunlar[size_t(i)].hesap(y, sayilar.data(), baglam);
                continue;
            }
            // The cell's value as it is: one call into the statement, then only reads of
            // the value (the statement belongs to this thread alone).
            sqlite3_value *d = sqlite3_column_value(st, i);
            if (t == Tur::Metin || t == Tur::Memo) {
                // Texts are never null on the wire: a null is an empty text. The bytes
                // are read as a blob: sqlite3_column_text would first copy each text to
                // end it with a zero byte.
                const auto *p = static_cast<const char *>(sqlite3_value_blob(d));
                y.metin(p ? p : "", p ? size_t(sqlite3_value_bytes(d)) : 0);
                continue;
            }
            if (sqlite3_value_type(d) == SQLITE_NULL) {
                sayilar[size_t(i)] = 0;
                y.ham("null");
                continue;
            }
            switch (t) {
            case Tur::Metin:
            case Tur::Memo:
                break;
            case Tur::Tam:
            case Tur::Tam64: {
                const qint64 v = sqlite3_value_int64(d);
                sayilar[size_t(i)] = double(v);
                y.tam(v);
                break;
            }
            case Tur::Mantik:
                if (sqlite3_value_int64(d))
                    y.ham("true");
                else
                    y.ham("false");
                break;
            case Tur::Tarih:
                y.tam(qint64(std::floor(sqlite3_value_double(d))));
                break;
            case Tur::Reel:
            case Tur::Para:
            case Tur::TarihSaat: {
                const double v = sqlite3_value_double(d);
                sayilar[size_t(i)] = v;
                y.reel(v);
                break;
            }
            case Tur::Blob: {
                const QByteArray b = k.blob(i).toBase64();
                y.metin(b.constData(), size_t(b.size()));
                break;
            }
            }
        }
        for (int i = 0; i < bosSutun; ++i)
            if (n + i > 0)
                y.ham(",null");
            else
                y.ham("null");
        y.karakter(']');
        ++say;
    }
    return say;
}

} // namespace

int TabloYaz(QByteArray &c, const Sutunlar &sutunlar, Komut &k, const void *baglam)
{
    JsonYazici y(c);
    sutunlariYaz(y, sutunlar);
    const int n = satirlariYaz(y, sutunlar, k, false, baglam);
    y.ham("]}");
    return n;
}

Tablo::Tablo(Sutunlar sutunlar) : m_sutunlar(std::move(sutunlar)) {}

void Tablo::ayirac()
{
    if (m_hucre++ > 0)
        m_satirlar.append(',');
}

void Tablo::satirBasi()
{
    m_satirlar.append(m_satir > 0 ? ",[" : "[");
    m_hucre = 0;
}
void Tablo::tam(qint64 v)
{
    ayirac();
    jsonTamYaz(m_satirlar, v);
}
void Tablo::reel(double v)
{
    ayirac();
    jsonReelYaz(m_satirlar, v);
}
void Tablo::metin(const QString &v)
{
    ayirac();
    jsonMetinYaz(m_satirlar, v);
}
void Tablo::bos()
{
    ayirac();
    m_satirlar.append("null");
}
void Tablo::satirSonu()
{
    while (m_hucre < int(m_sutunlar.size()))
        bos();
    m_satirlar.append(']');
    ++m_satir;
}

int Tablo::doldur(Komut &k)
{
    int n;
    {
        JsonYazici y(m_satirlar);
        n = satirlariYaz(y, m_sutunlar, k, m_satir > 0, nullptr);
    }
    m_satir += n;
    return n;
}

QByteArray Tablo::json() const
{
    QByteArray c;
    {
        JsonYazici y(c);
        sutunlariYaz(y, m_sutunlar);
        y.ham(m_satirlar.constData(), size_t(m_satirlar.size()));
        y.ham("]}");
    }
    return c;
}

void Sonuc::ayirac()
{
    if (m_sayi++ > 0)
        m_c.append(',');
}
Sonuc &Sonuc::tam(qint64 v)
{
    ayirac();
    jsonTamYaz(m_c, v);
    return *this;
}
Sonuc &Sonuc::reel(double v)
{
    ayirac();
    jsonReelYaz(m_c, v);
    return *this;
}
Sonuc &Sonuc::mantik(bool v)
{
    ayirac();
    m_c.append(v ? "true" : "false");
    return *this;
}
Sonuc &Sonuc::metin(const QString &v)
{
    ayirac();
    jsonMetinYaz(m_c, v);
    return *this;
}
Sonuc &Sonuc::ham(const QByteArray &json)
{
    ayirac();
    m_c.append(json);
    return *this;
}
Sonuc &Sonuc::akis(const QByteArray &bytes)
{
    ayirac();
    m_c.append('"');
    m_c.append(bytes.toBase64());
    m_c.append('"');
    return *this;
}
QByteArray Sonuc::govde() const
{
    QByteArray g;
    g.reserve(m_c.size() + 12);
    g.append("{\"result\":[");
    g.append(m_c);
    g.append("]}");
    return g;
}

QByteArray hataGovdesi(const QString &mesaj)
{
    QByteArray g("{\"error\":");
    jsonMetinYaz(g, mesaj);
    g.append('}');
    return g;
}

} // namespace dorvanto::appserver
