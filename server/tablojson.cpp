// Table codec and answer reader. Tables are decoded with simdjson straight into the
// column vectors of TableData: one pass over the parsed document, no intermediate
// QJsonValue per cell.
#include "server/tablojson.h"

#include "server/sunucucevabi.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace dorvanto {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

[[noreturn]] void hata(const QString &mesaj) { throw ServerError(mesaj); }

QString turAdi(element_type t)
{
    switch (t) {
    case element_type::ARRAY: return QStringLiteral("dizi");
    case element_type::OBJECT: return QStringLiteral("nesne");
    case element_type::INT64:
    case element_type::UINT64: return QStringLiteral("tamsayı");
    case element_type::DOUBLE: return QStringLiteral("ondalıklı sayı");
    case element_type::STRING: return QStringLiteral("metin");
    case element_type::BOOL: return QStringLiteral("mantıksal");
    case element_type::NULL_VALUE: return QStringLiteral("null");
    }
    return QStringLiteral("bilinmeyen");
}

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Parsers keep their buffers between documents; each thread keeps a few for reuse.
// A borrowed parser goes back to its thread's shelf when the borrower is done.
template <class Parser> class OduncParserT {
public:
    OduncParserT()
    {
        auto &raf = rafi();
        if (!raf.empty()) {
            p = std::move(raf.back());
            raf.pop_back();
        } else {
            p = std::make_unique<Parser>();
        }
    }
    ~OduncParserT()
    {
        auto &raf = rafi();
        if (raf.size() < 2)
            raf.push_back(std::move(p));
    }
    OduncParserT(const OduncParserT &) = delete;
    OduncParserT &operator=(const OduncParserT &) = delete;
    Parser &operator*() { return *p; }

private:
    static std::vector<std::unique_ptr<Parser>> &rafi()
    {
        thread_local std::vector<std::unique_ptr<Parser>> raf;
        return raf;
    }
    std::unique_ptr<Parser> p;
};
using OduncParser = OduncParserT<simdjson::dom::parser>;

// The parser's error in the program's words.
QString jsonHatasi(simdjson::error_code e)
{
    switch (e) {
    case simdjson::EMPTY: return QStringLiteral("cevap boş");
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC: return QStringLiteral("cevap okunamayacak kadar büyük");
    case simdjson::DEPTH_ERROR: return QStringLiteral("cevap çok derin iç içe");
    case simdjson::UTF8_ERROR: return QStringLiteral("cevapta geçersiz UTF-8 karakterler var");
    case simdjson::UNCLOSED_STRING: return QStringLiteral("kapanmamış bir metin var");
    case simdjson::STRING_ERROR:
    case simdjson::UNESCAPED_CHARS: return QStringLiteral("geçersiz bir metin var");
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE: return QStringLiteral("geçersiz ya da aralık dışı bir sayı var");
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return QStringLiteral("geçersiz bir değer var");
    default: return QStringLiteral("yapısı bozuk (eksik ya da fazla virgül, parantez ya da anahtar)");
    }
}

element belgeCoz(simdjson::dom::parser &parser, const char *veri, std::size_t boy, std::size_t kapasite,
                 const QString &ne)
{
    element kok;
    const bool dolguVar = kapasite >= boy + simdjson::SIMDJSON_PADDING;
    const auto hataKodu = parser.parse(veri, boy, !dolguVar).get(kok);
    if (hataKodu)
        hata(QStringLiteral("%1 JSON değil: %2").arg(ne, jsonHatasi(hataKodu)));
    return kok;
}

QByteArray base64Coz(std::string_view s, bool &tamam)
{
    auto sonuc = QByteArray::fromBase64Encoding(QByteArray::fromRawData(s.data(), qsizetype(s.size())),
                                                QByteArray::AbortOnBase64DecodingErrors);
    tamam = sonuc.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    return std::move(sonuc.decoded);
}

[[noreturn]] void degerHatasi(const ColumnData &c, int satir, const QString &neden)
{
    hata(QStringLiteral("Tablo okunamadı: %1. satırın %2 sütununda (%3) %4")
             .arg(satir + 1)
             .arg(c.def.name, QLatin1String(fieldTypeName(c.def.type)), neden));
}

[[noreturn]] void turHatasi(const ColumnData &c, int satir, element_type t)
{
    degerHatasi(c, satir, QStringLiteral("%1 değer olamaz").arg(turAdi(t)));
}

// A hash of a short text, inline: the texts looked up are mostly a few bytes long,
// where a library call and a keyed hash would cost more than the lookup itself.
__extension__ typedef unsigned __int128 Ikiyuzyirmisekiz;   // a GCC/Clang extension

inline std::uint64_t karistir(std::uint64_t a, std::uint64_t b)
{
    const Ikiyuzyirmisekiz r = Ikiyuzyirmisekiz(a ^ 0xa0761d6478bd642fULL) * (b ^ 0xe7037ed1a0b428dbULL);
    return std::uint64_t(r) ^ std::uint64_t(r >> 64);
}

inline std::uint64_t oku64(const char *p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

inline std::uint32_t oku32(const char *p)
{
    std::uint32_t x;
    std::memcpy(&x, p, 4);
    return x;
}

inline std::uint64_t metinOzeti(std::string_view s)
{
    const char *p = s.data();
    std::size_t n = s.size();
    std::uint64_t a, b, h = n;
    if (n <= 16) {
        if (n >= 4) {
            a = (std::uint64_t(oku32(p)) << 32) | oku32(p + ((n >> 3) << 2));
            b = (std::uint64_t(oku32(p + n - 4)) << 32) | oku32(p + n - 4 - ((n >> 3) << 2));
        } else {
            a = n ? (std::uint64_t(static_cast<unsigned char>(p[0])) << 16)
                        | (std::uint64_t(static_cast<unsigned char>(p[n >> 1])) << 8)
                        | static_cast<unsigned char>(p[n - 1])
                  : 0;
            b = 0;
        }
    } else {
        while (n > 16) {
            h = karistir(oku64(p) ^ h, oku64(p + 8));
            p += 16;
            n -= 16;
        }
        a = oku64(p + n - 16);
        b = oku64(p + n - 8);
    }
    return karistir(a ^ h, b ^ s.size());
}

// Two texts of n bytes are equal; short ones compared inline.
inline bool ayniBaytlar(const char *a, const char *b, std::size_t n)
{
    if (n >= 8 && n <= 16)
        return oku64(a) == oku64(b) && oku64(a + n - 8) == oku64(b + n - 8);
    if (n >= 4 && n < 8)
        return oku32(a) == oku32(b) && oku32(a + n - 4) == oku32(b + n - 4);
    return std::memcmp(a, b, n) == 0;
}

// Texts of a column often repeat (brand, model, group, unit): equal texts are stored
// once and the rows point at that copy. A column whose texts hardly repeat (codes,
// barcodes) stops the lookups after a while: it pays no hash table beyond that.
class MetinPaylastirici {
public:
    // So far, under a quarter of the texts were repeats.
    bool cogunluklaTekil() const { return m_isabet * 4 < m_deneme; }
    [[gnu::always_inline]] void ekle(MetinDeposu &depo, std::string_view s)
    {
        if (s.empty()) {
            depo.ekleAyni(0);
            return;
        }
        if (!m_acik) {
            depo.ekle(s);
            return;
        }
        if (m_yuvalar.empty())
            m_yuvalar.resize(kIlkYuva);
        ++m_deneme;
        const std::size_t h = metinOzeti(s);
        const std::size_t maske = m_yuvalar.size() - 1;
        std::size_t i = h & maske;
        const auto ozet = std::uint32_t(h >> 32);
        for (; m_yuvalar[i].konum; i = (i + 1) & maske) {
            const Yuva &y = m_yuvalar[i];
            if (y.ozet == ozet && y.boy == s.size() && ayniBaytlar(m_anahtarlar.data() + y.anahtar, s.data(), s.size())) {
                ++m_isabet;
                depo.ekleAyni(y.konum);
                return;
            }
        }
        const std::uint32_t k = depo.ekle(s);
        if (m_dolu < kEnFazla && m_anahtarlar.size() + s.size() <= kAnahtarBaytlari) {
            m_yuvalar[i] = {ozet, std::uint32_t(s.size()), k, std::uint32_t(m_anahtarlar.size())};
            m_anahtarlar.insert(m_anahtarlar.end(), s.begin(), s.end());
            if (++m_dolu * 2 > m_yuvalar.size())
                buyut();
        }
        // After kIlkDeneme texts and every kDeneme after: a column where under a
        // quarter of them were repeats is one of (nearly) unique values.
        if ((m_deneme == kIlkDeneme || m_deneme % kDeneme == 0) && m_isabet * 4 < m_deneme) {
            m_acik = false;
            m_yuvalar = {};
            m_anahtarlar = {};
        }
    }

private:
    // A stored text: its hash (the upper half; the lower picks the slot), its length,
    // where it lies in the column's store (never 0, the empty text, which is not
    // looked up) and where its copy lies in m_anahtarlar. Keys are compared with these
    // copies, which lie close together, not with the text where it first came in the
    // answer, far back in memory by now.
    struct Yuva {
        std::uint32_t ozet = 0;
        std::uint32_t boy = 0;
        std::uint32_t konum = 0;
        std::uint32_t anahtar = 0;
    };
    void buyut()
    {
        std::vector<Yuva> eski(m_yuvalar.size() * 2);
        std::swap(eski, m_yuvalar);
        const std::size_t maske = m_yuvalar.size() - 1;
        for (const Yuva &y : eski) {
            if (!y.konum)
                continue;
            std::size_t i = metinOzeti(std::string_view(m_anahtarlar.data() + y.anahtar, y.boy)) & maske;
            while (m_yuvalar[i].konum)
                i = (i + 1) & maske;
            m_yuvalar[i] = y;
        }
    }

    static constexpr std::size_t kEnFazla = 8192;
    static constexpr std::size_t kAnahtarBaytlari = std::size_t(1) << 20;
    static constexpr std::size_t kIlkYuva = 256;
    static constexpr int kIlkDeneme = 256;
    static constexpr int kDeneme = 1024;
    bool m_acik = true;
    int m_deneme = 0;
    int m_isabet = 0;
    std::size_t m_dolu = 0;
    std::vector<Yuva> m_yuvalar;   // open addressing, at most half full
    std::vector<char> m_anahtarlar;
};

// Row `satir` of the column: numbers and null flags are written in place (the vectors
// have every row already), texts and blobs are appended.
inline void degerEkle(ColumnData &c, MetinPaylastirici &paylas, element v, int satir)
{
    const element_type t = v.type();
    const auto r = std::size_t(satir);
    if (t == element_type::NULL_VALUE) {
        c.nulls[r] = 1;
        if (c.isText())
            c.metinler.ekleAyni(0);
        else if (c.def.type == FieldType::Blob)
            c.blobs.emplace_back();
        return;
    }
    switch (c.def.type) {
    case FieldType::Int:
    case FieldType::Int64: {
        if (t != element_type::INT64) {
            if (t == element_type::UINT64)
                degerHatasi(c, satir, QStringLiteral("tamsayı sınırların dışında"));
            turHatasi(c, satir, t);
        }
        const int64_t x = v.get_int64().value_unsafe();
        if (c.def.type == FieldType::Int && (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()))
            degerHatasi(c, satir, QStringLiteral("%1 32 bitlik tamsayı değil").arg(x));
        c.ints[r] = x;
        break;
    }
    case FieldType::Bool:
        if (t != element_type::BOOL)
            turHatasi(c, satir, t);
        c.ints[r] = v.get_bool().value_unsafe() ? 1 : 0;
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime: {
        double x;
        if (t == element_type::DOUBLE)
            x = v.get_double().value_unsafe();
        else if (t == element_type::INT64)
            x = double(v.get_int64().value_unsafe());
        else if (t == element_type::UINT64)
            x = double(v.get_uint64().value_unsafe());
        else
            turHatasi(c, satir, t);
        if (c.def.type == FieldType::Date && x != std::trunc(x))
            degerHatasi(c, satir, QStringLiteral("tarih tam gün sayısı olmalı, gelen: %1").arg(x, 0, 'g', 17));
        c.reals[r] = x;
        break;
    }
    case FieldType::String:
    case FieldType::Memo:
        if (t != element_type::STRING)
            turHatasi(c, satir, t);
        paylas.ekle(c.metinler, v.get_string().value_unsafe());
        break;
    case FieldType::Blob: {
        if (t != element_type::STRING)
            turHatasi(c, satir, t);
        bool tamam = false;
        c.blobs.push_back(base64Coz(v.get_string().value_unsafe(), tamam));
        if (!tamam)
            degerHatasi(c, satir, QStringLiteral("geçerli base64 değil"));
        break;
    }
    }
}

TableData tabloCoz(element kok)
{
    simdjson::dom::object o;
    if (kok.get_object().get(o))
        hata(QStringLiteral("Tablo bekleniyordu, gelen değer: %1").arg(turAdi(kok.type())));
    element sutunlarE, satirlarE;
    if (o["columns"].get(sutunlarE))
        hata(QStringLiteral("Tablonun \"columns\" üyesi yok"));
    if (o["rows"].get(satirlarE))
        hata(QStringLiteral("Tablonun \"rows\" üyesi yok"));
    simdjson::dom::array sutunlar, satirlar;
    if (sutunlarE.get_array().get(sutunlar))
        hata(QStringLiteral("Tablonun \"columns\" üyesi dizi değil"));
    if (satirlarE.get_array().get(satirlar))
        hata(QStringLiteral("Tablonun \"rows\" üyesi dizi değil"));

    TableData t;
    QSet<QString> adlar;
    int sira = 0;
    for (element s : sutunlar) {
        ++sira;
        simdjson::dom::object so;
        if (s.get_object().get(so))
            hata(QStringLiteral("Tablonun %1. sütun tanımı nesne değil").arg(sira));
        std::string_view ad, tur;
        if (so["name"].get_string().get(ad) || ad.empty())
            hata(QStringLiteral("Tablonun %1. sütununun adı yok").arg(sira));
        if (so["type"].get_string().get(tur))
            hata(QStringLiteral("Tablonun %1 sütununun türü yok").arg(utf8(ad)));
        FieldDef def;
        def.name = utf8(ad);
        if (!fieldTypeFromName(utf8(tur), def.type))
            hata(QStringLiteral("Tablonun %1 sütununun türü bilinmiyor: %2").arg(def.name, utf8(tur)));
        element boyE;
        if (!so["size"].get(boyE) && !boyE.is_null()) {
            int64_t boy = 0;
            if (boyE.get_int64().get(boy) || boy < 0 || boy > std::numeric_limits<int>::max())
                hata(QStringLiteral("Tablonun %1 sütununun uzunluğu geçersiz").arg(def.name));
            def.size = int(boy);
        }
        const QString anahtar = def.name.toUpper();
        if (adlar.contains(anahtar))
            hata(QStringLiteral("Tabloda %1 sütunu iki kez var").arg(def.name));
        adlar.insert(anahtar);
        t.addColumn(def);
    }

    const std::size_t sutunSayisi = t.columns.size();
    const std::size_t satirTahmini = satirlar.size();
    for (ColumnData &c : t.columns) {
        c.reserve(satirTahmini);
        c.nulls.assign(satirTahmini, 0);
        if (c.isInteger())
            c.ints.assign(satirTahmini, 0);
        else if (c.isReal())
            c.reals.assign(satirTahmini, 0.0);
    }
    std::vector<MetinPaylastirici> paylasicilar(sutunSayisi);
    int satir = 0;
    for (element se : satirlar) {
        simdjson::dom::array r;
        if (se.get_array().get(r))
            hata(QStringLiteral("Tablo okunamadı: %1. satır dizi değil").arg(satir + 1));
        if (std::size_t(satir) >= satirTahmini)
            hata(QStringLiteral("Tablo okunamadı: satır sayısı tutarsız"));
        std::size_t k = 0;
        for (element v : r) {
            if (k == sutunSayisi)
                break;
            degerEkle(t.columns[k], paylasicilar[k], v, satir);
            ++k;
        }
        if (k != sutunSayisi || r.size() != sutunSayisi)
            hata(QStringLiteral("Tablo okunamadı: %1. satırda %2 değer var, %3 sütun bekleniyordu")
                     .arg(satir + 1)
                     .arg(qulonglong(r.size()))
                     .arg(qulonglong(sutunSayisi)));
        if (satir == std::numeric_limits<int>::max())
            hata(QStringLiteral("Tablo çok büyük"));
        ++satir;
    }
    t.rowCount = satir;
    for (ColumnData &c : t.columns)
        c.metinler.fazlayiBirak();
    return t;
}

// ---- the fast reader ------------------------------------------------------------------
//
// Table answers are read with simdjson's on-demand parser: one pass over the text,
// every value parsed where it lies and written straight into the column storage, no
// parse tree. It takes only the shape our server writes ({"columns": [...], "rows":
// [...]} in that order, column definitions with name, type and size) and answers false
// for anything else: another order, another member, a value of the wrong kind, a fault
// of the text. The caller then reads the same text with the tree reader above, which
// either takes it (an unusual but valid shape) or names the fault exactly. So the fast
// reader never decides a refusal; it only has to accept nothing the tree reader would
// refuse, and for that it visits and checks every value it passes.

namespace od = simdjson::ondemand;

using OduncAkisParser = OduncParserT<od::parser>;

// A value's text without the whitespace that may follow it.
inline std::string_view kirpilmis(std::string_view s)
{
    std::size_t n = s.size();
    while (n && (s[n - 1] == ' ' || s[n - 1] == '\n' || s[n - 1] == '\r' || s[n - 1] == '\t'))
        --n;
    return s.substr(0, n);
}

// Whether a string's bytes hold a backslash. The bytes lie inside the padded text, so
// reading up to 15 bytes past their end stays inside it.
inline bool kacisVar(std::string_view s)
{
#if defined(__SSE2__)
    const __m128i ters = _mm_set1_epi8('\\');
    for (std::size_t i = 0; i < s.size(); i += 16) {
        unsigned m = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s.data() + i)), ters)));
        if (s.size() - i < 16)
            m &= (1u << (s.size() - i)) - 1;
        if (m)
            return true;
    }
    return false;
#else
    return std::memchr(s.data(), '\\', s.size()) != nullptr;
#endif
}

// A string value: without escapes its bytes are taken where they lie in the text (the
// parser checked their UTF-8 and that no control character is bare); with escapes the
// parser decodes it into its string buffer. Both stay valid until the document ends.
[[gnu::always_inline]] inline bool metinAl(od::value &v, std::string_view ham, std::string_view &s)
{
    if (ham.size() < 2 || ham.back() != '"')
        return false;
    s = ham.substr(1, ham.size() - 2);
    if (!kacisVar(s))
        return true;
    return !v.get_string().get(s);
}

// A number read for a float column, checked against how the tree reader takes it:
// an integer literal is read as a 64-bit integer first, so "-0" is +0 and a literal
// beyond 64 bits is refused; any other number is the double parsed. `ham` is the
// number's text.
[[gnu::always_inline]] inline bool reelDogrula(std::string_view ham, double &x)
{
    if (x != 0 && std::fabs(x) < 9.2e18)
        return true;
    if (ham.find_first_of(".eE") != std::string_view::npos)
        return true;
    if (x == 0) {
        x = 0.0;
        return true;
    }
    // an integer literal near or beyond the 64-bit range: taken as long as it fits
    // 64 bits (signed when negative)
    const char *son = ham.data() + ham.size();
    if (ham[0] == '-') {
        int64_t i;
        const auto r = std::from_chars(ham.data(), son, i);
        return r.ec == std::errc() && r.ptr == son;
    }
    uint64_t u;
    const auto r = std::from_chars(ham.data(), son, u);
    return r.ec == std::errc() && r.ptr == son;
}

// A number of 20 or more digits before its exponent. The on-demand parser's
// get_double() reads some of these wrong: with a zero before the point, the digits
// after it overflow its 64-bit accumulator unnoticed ("0.95000000000000000000" came
// back as 0.0276...). The tree reader's parse rounds them right, so such a number is
// left to it. The server writes at most 17 digits; these come only from elsewhere.
inline bool uzunBasamakli(std::string_view ham)
{
    int basamak = 0;
    for (const char ch : ham) {
        if (ch == 'e' || ch == 'E')
            break;
        basamak += unsigned(ch - '0') < 10;
    }
    return basamak >= 20;
}

// Powers of ten a double holds exactly.
constexpr double kOnunKuvvetleri[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

enum class SadeSayi { Yok, Tam, Reel };

// A number's text in the forms the server writes, read here without the parser: a
// whole number of up to 18 digits (Tam), or one with up to 15 digits in all and a
// fraction (Reel: the digits and the power of ten are both exact, so one division
// rounds once, to the nearest double, as every exact reader does). Anything else
// (an exponent, more digits, a fault) is Yok: the parser reads it.
[[gnu::always_inline]] inline SadeSayi sadeSayi(std::string_view ham, int64_t &tam, double &reel)
{
    const char *p = ham.data();
    const char *son = p + ham.size();
    const bool eksi = *p == '-';
    p += eksi;
    if (p == son || (*p == '0' && son - p > 1 && p[1] != '.'))
        return SadeSayi::Yok;
    std::uint64_t m = 0;
    const char *bas = p;
    while (p != son && unsigned(*p - '0') < 10)
        m = m * 10 + unsigned(*p++ - '0');
    const auto tamBasamak = p - bas;
    if (p == son) {
        if (tamBasamak == 0 || tamBasamak > 18)
            return SadeSayi::Yok;
        tam = eksi ? -std::int64_t(m) : std::int64_t(m);
        return SadeSayi::Tam;
    }
    if (tamBasamak == 0 || *p != '.')
        return SadeSayi::Yok;
    const char *kesir = ++p;
    while (p != son && unsigned(*p - '0') < 10)
        m = m * 10 + unsigned(*p++ - '0');
    const auto kesirBasamak = p - kesir;
    if (p != son || kesirBasamak == 0 || tamBasamak + kesirBasamak > 15)
        return SadeSayi::Yok;
    const double x = double(m) / kOnunKuvvetleri[kesirBasamak];
    reel = eksi ? -x : x;
    return SadeSayi::Reel;
}

struct HizliSutun {
    ColumnData *c;
    FieldType tur;
    // where row r's null flag and number go (the vectors have every row already)
    std::uint8_t *bos = nullptr;
    qint64 *tam = nullptr;
    double *reel = nullptr;
    MetinPaylastirici paylas;
};

// One cell of row `satir`: null flags and numbers are written in place, texts and
// blobs appended.
// The text of a value the parser stands at, when it lies inside (bas, son): after a
// fault of the text's structure (a missing comma) the parser may stand past its last
// token, where the "text" is no text at all.
// The value must also be followed by a comma or by `kapanis`, the end of its array or
// object. A value read only through its text (a string without escapes, null, true,
// false) is stepped over by the parser without looking at what follows it: anything
// up to the next comma of its level, a colon and a whole array included, would pass
// as part of it.
[[gnu::always_inline]] inline bool belirtecAl(od::value &v, const char *bas, const char *son, char kapanis,
                                              std::string_view &ham)
{
    const std::string_view belirtec = v.raw_json_token();
    const auto konum = reinterpret_cast<std::uintptr_t>(belirtec.data());
    if (konum <= reinterpret_cast<std::uintptr_t>(bas) || konum >= reinterpret_cast<std::uintptr_t>(son)
        || belirtec.size() >= reinterpret_cast<std::uintptr_t>(son) - konum)
        return false;
    // the token runs up to the next structural character, whitespace included
    const char sonraki = belirtec.data()[belirtec.size()];
    if (sonraki != ',' && sonraki != kapanis)
        return false;
    ham = kirpilmis(belirtec);
    return !ham.empty();
}

[[gnu::always_inline]] inline bool hucreOku(HizliSutun &h, od::value &v, std::size_t satir, const char *bas,
                                            const char *son)
{
    ColumnData &c = *h.c;
    // The value's text is taken first: after a failed get_...() (even one of the
    // wrong kind) the parser's position may no longer be that of this value, so a
    // failure ends the reading at once.
    std::string_view ham;
    if (!belirtecAl(v, bas, son, ']', ham))
        return false;
    if (ham[0] == 'n') {
        if (ham != "null")
            return false;
        h.bos[satir] = 1;
        if (h.tur == FieldType::String || h.tur == FieldType::Memo)
            c.metinler.ekleAyni(0);
        else if (h.tur == FieldType::Blob)
            c.blobs.emplace_back();
        return true;
    }
    switch (h.tur) {
    case FieldType::Int:
    case FieldType::Int64: {
        int64_t x;
        double r;
        if (sadeSayi(ham, x, r) != SadeSayi::Tam && v.get_int64().get(x))
            return false;
        if (h.tur == FieldType::Int && (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()))
            return false;
        h.tam[satir] = x;
        return true;
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime: {
        double x;
        int64_t i;
        switch (sadeSayi(ham, i, x)) {
        case SadeSayi::Tam: x = double(i); break;
        case SadeSayi::Reel: break;
        case SadeSayi::Yok:
            if (uzunBasamakli(ham) || v.get_double().get(x) || !reelDogrula(ham, x))
                return false;
        }
        if (h.tur == FieldType::Date && x != std::trunc(x))
            return false;
        h.reel[satir] = x;
        return true;
    }
    case FieldType::Bool:
        if (ham == "true")
            h.tam[satir] = 1;
        else if (ham != "false")
            return false;
        return true;
    case FieldType::String:
    case FieldType::Memo: {
        std::string_view s;
        if (ham[0] != '"' || !metinAl(v, ham, s))
            return false;
        h.paylas.ekle(c.metinler, s);
        return true;
    }
    case FieldType::Blob: {
        std::string_view s;
        if (ham[0] != '"' || v.get_string().get(s))
            return false;
        bool tamam = false;
        c.blobs.push_back(base64Coz(s, tamam));
        return tamam;
    }
    }
    return false;
}

// Every column gets room for `n` rows: null flags and numbers as rows (zero, not
// null), texts and blobs as reserve. A column of (nearly) unique texts also gets room
// for the bytes its first `eskiSatir` rows foretell.
void satirAyir(std::vector<HizliSutun> &sutunlar, std::size_t n, std::size_t eskiSatir)
{
    for (HizliSutun &h : sutunlar) {
        ColumnData &c = *h.c;
        c.nulls.resize(n);
        if (c.isInteger()) {
            c.ints.resize(n);
        } else if (c.isReal()) {
            c.reals.resize(n);
        } else if (c.isText()) {
            c.metinler.reserve(n);
            // a column of repeats hardly grows in bytes
            if (eskiSatir > 0 && h.paylas.cogunluklaTekil())
                c.metinler.tamponAyir(std::size_t(double(c.metinler.tamponBoyu()) / double(eskiSatir)
                                                  * double(n - eskiSatir) * 1.02));
        } else {
            c.blobs.reserve(n);
        }
        h.bos = c.nulls.data();
        h.tam = c.ints.data();
        h.reel = c.reals.data();
    }
}

// What a column holds beyond its rows after a load whose size was guessed goes back
// when it is more than an eighth.
template <class V> void fazlaVarsaBirak(V &v)
{
    if (v.capacity() - v.size() > v.size() / 8)
        v.shrink_to_fit();
}

bool hizliSutunlar(od::array sutunlar, TableData &t, const char *bas, const char *son)
{
    QSet<QString> adlar;
    for (auto sr : sutunlar) {
        od::object so;
        if (sr.get_object().get(so))
            return false;
        bool adVar = false, turVar = false, boyVar = false;
        FieldDef def;
        for (auto ar : so) {
            od::field f;
            if (std::move(ar).get(f))
                return false;
            const od::raw_json_string anahtar = f.key();
            od::value v = f.value();
            std::string_view s;
            if (!adVar && anahtar.unsafe_is_equal("name")) {
                adVar = true;
                if (v.get_string().get(s) || s.empty())
                    return false;
                def.name = utf8(s);
            } else if (!turVar && anahtar.unsafe_is_equal("type")) {
                turVar = true;
                if (v.get_string().get(s) || !fieldTypeFromName(utf8(s), def.type))
                    return false;
            } else if (!boyVar && anahtar.unsafe_is_equal("size")) {
                boyVar = true;
                std::string_view ham;
                if (!belirtecAl(v, bas, son, '}', ham))
                    return false;
                if (ham == "null")
                    continue;
                int64_t boy;
                if (v.get_int64().get(boy) || boy < 0 || boy > std::numeric_limits<int>::max())
                    return false;
                def.size = int(boy);
            } else {
                return false;
            }
        }
        if (!adVar || !turVar)
            return false;
        const QString anahtar = def.name.toUpper();
        if (adlar.contains(anahtar))
            return false;
        adlar.insert(anahtar);
        t.addColumn(def);
    }
    return true;
}

// The rows; `son` is the end of the text, for guessing the row count from the bytes
// the first rows took. Everything the loop calls is inlined into it (the parser's steps
// from value to value, the text store's appends): left to the compiler's own choice,
// several of them stayed calls, and the stock answer took about a tenth longer.
[[gnu::flatten]] bool hizliSatirlar(od::array satirlar, TableData &t, const char *baslangic, const char *son)
{
    const std::size_t sutunSayisi = t.columns.size();
    std::vector<HizliSutun> sutunlar;
    sutunlar.reserve(sutunSayisi);
    for (ColumnData &c : t.columns)
        sutunlar.push_back({&c, c.def.type, nullptr, nullptr, nullptr, {}});
    // The row count is not written anywhere: the first kOrnek rows tell how long a
    // row is, and the rest of the text is mostly rows. The guess is widened by how
    // much the first rows' lengths varied (not at all for rows of one length, so
    // such a table gets exactly its rows); a guess too small grows by another one.
    constexpr std::size_t kOrnek = 256;
    std::size_t yer = kOrnek;
    satirAyir(sutunlar, yer, 0);
    const char *onceki = baslangic;
    double toplam = 0, kareToplami = 0;
    std::size_t satir = 0;
    for (auto rr : satirlar) {
        od::value rv;
        if (rr.get(rv))
            return false;
        const char *simdi = satir <= kOrnek || satir == yer ? rv.raw_json_token().data() : baslangic + 1;
        if (reinterpret_cast<std::uintptr_t>(simdi) <= reinterpret_cast<std::uintptr_t>(baslangic)
            || reinterpret_cast<std::uintptr_t>(simdi) >= reinterpret_cast<std::uintptr_t>(son))
            return false;
        if (satir > 0 && satir <= kOrnek) {
            const double boy = double(simdi - onceki);
            toplam += boy;
            kareToplami += boy * boy;
        }
        onceki = simdi;
        if (satir == yer) {
            // mean and spread of the first rows' lengths; later, the mean of all so far
            const double ornekOrtalamasi = toplam / double(kOrnek);
            const double sapma = std::sqrt(std::max(0.0, kareToplami / double(kOrnek) - ornekOrtalamasi * ornekOrtalamasi));
            const double ortalama = satir == kOrnek ? ornekOrtalamasi : double(simdi - baslangic) / double(satir);
            const double pay = 1.0 + 2.0 * sapma / std::max(1.0, ortalama) / std::sqrt(double(kOrnek));
            double kalan = simdi < son && ortalama > 0 ? double(son - simdi) / ortalama * pay : 0;
            if (satir > kOrnek)
                kalan = std::max(kalan, double(satir) / 16.0);
            if (satir >= std::size_t(std::numeric_limits<int>::max()))
                return false;
            const std::size_t yeni = std::min(satir + std::size_t(kalan) + 1, std::size_t(std::numeric_limits<int>::max()));
            satirAyir(sutunlar, yeni, satir);
            yer = yeni;
        }
        od::array r;
        if (rv.get_array().get(r))
            return false;
        std::size_t k = 0;
        for (auto vr : r) {
            od::value v;
            if (k == sutunSayisi || vr.get(v) || !hucreOku(sutunlar[k], v, satir, baslangic, son))
                return false;
            ++k;
        }
        if (k != sutunSayisi)
            return false;
        ++satir;
    }
    t.rowCount = int(satir);
    for (ColumnData &c : t.columns) {
        c.nulls.resize(satir);
        fazlaVarsaBirak(c.nulls);
        if (c.isInteger()) {
            c.ints.resize(satir);
            fazlaVarsaBirak(c.ints);
        } else if (c.isReal()) {
            c.reals.resize(satir);
            fazlaVarsaBirak(c.reals);
        }
        fazlaVarsaBirak(c.blobs);
        c.metinler.fazlayiBirak();
    }
    return true;
}

// A table object, read to its end.
bool hizliTablo(od::object o, TableData &t, const char *bas, const char *son)
{
    int sira = 0;
    for (auto ar : o) {
        od::field f;
        if (std::move(ar).get(f))
            return false;
        const od::raw_json_string anahtar = f.key();
        od::value v = f.value();
        od::array a;
        if (sira == 0 && anahtar.unsafe_is_equal("columns")) {
            if (v.get_array().get(a) || !hizliSutunlar(a, t, bas, son))
                return false;
        } else if (sira == 1 && anahtar.unsafe_is_equal("rows")) {
            const char *baslangic = v.raw_json_token().data();
            if (reinterpret_cast<std::uintptr_t>(baslangic) <= reinterpret_cast<std::uintptr_t>(bas)
                || reinterpret_cast<std::uintptr_t>(baslangic) >= reinterpret_cast<std::uintptr_t>(son))
                return false;
            if (v.get_array().get(a) || !hizliSatirlar(a, t, baslangic, son))
                return false;
        } else {
            return false;
        }
        ++sira;
    }
    return sira == 2;
}

// The text with the parser's padding after it: in place when its buffer has room,
// else copied once into a buffer of the thread kept for the next answer.
simdjson::padded_string_view dolgulu(const char *veri, std::size_t boy, std::size_t kapasite)
{
    if (kapasite >= boy + simdjson::SIMDJSON_PADDING)
        return simdjson::padded_string_view(veri, boy, kapasite);
    thread_local std::vector<char> kopya;
    if (kopya.size() < boy + simdjson::SIMDJSON_PADDING) {
        kopya.clear();
        kopya.shrink_to_fit();
        kopya.resize(boy + simdjson::SIMDJSON_PADDING);
    }
    std::memcpy(kopya.data(), veri, boy);
    return simdjson::padded_string_view(kopya.data(), boy, kopya.size());
}

// The document has been read to its last value and nothing follows.
bool sonunda(od::document &d) { return d.current_location().error() == simdjson::OUT_OF_BOUNDS; }

// The text of one table, fast; false when the tree reader must decide.
bool hizliTabloOku(simdjson::padded_string_view metin, TableData &t)
{
    OduncAkisParser parser;
    od::document d;
    od::object o;
    if ((*parser).iterate(metin).get(d) || d.get_object().get(o))
        return false;
    return hizliTablo(o, t, metin.data(), metin.data() + metin.size()) && sonunda(d);
}

// An answer {"result": [<table>, ...]} of `adet` tables, fast; false for any other.
bool hizliCevapOku(simdjson::padded_string_view metin, std::size_t adet, std::vector<TableData> &tablolar)
{
    OduncAkisParser parser;
    od::document d;
    od::object o;
    if ((*parser).iterate(metin).get(d) || d.get_object().get(o))
        return false;
    const char *son = metin.data() + metin.size();
    int sira = 0;
    for (auto ar : o) {
        od::field f;
        od::array sonuc;
        if (std::move(ar).get(f) || sira++ > 0 || !f.key().unsafe_is_equal("result") || f.value().get_array().get(sonuc))
            return false;
        for (auto vr : sonuc) {
            od::object to;
            TableData t;
            if (tablolar.size() == adet || vr.get_object().get(to) || !hizliTablo(to, t, metin.data(), son))
                return false;
            tablolar.push_back(std::move(t));
        }
    }
    return sira == 1 && tablolar.size() == adet && sonunda(d);
}

// ---- writing ----------------------------------------------------------------------

void metinEkle(QByteArray &o, std::string_view u)
{
    static const char hex[] = "0123456789abcdef";
    o.append('"');
    const char *p = u.data();
    const char *son = p + u.size();
    const char *parca = p;
    for (; p != son; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x20 && b != '"' && b != '\\')
            continue;
        o.append(parca, qsizetype(p - parca));
        parca = p + 1;
        switch (b) {
        case '"': o.append("\\\"", 2); break;
        case '\\': o.append("\\\\", 2); break;
        case '\n': o.append("\\n", 2); break;
        case '\r': o.append("\\r", 2); break;
        case '\t': o.append("\\t", 2); break;
        default: {
            const char kacis[6] = {'\\', 'u', '0', '0', hex[b >> 4], hex[b & 15]};
            o.append(kacis, 6);
        }
        }
    }
    o.append(parca, qsizetype(son - parca));
    o.append('"');
}

void sayiEkle(QByteArray &o, qint64 x)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    o.append(buf, qsizetype(r.ptr - buf));
}

void sayiEkle(QByteArray &o, double x)
{
    if (!std::isfinite(x)) {
        o.append("null", 4);
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    // A whole float beyond the 64-bit integers may come out as a long digit string
    // ("777777777777777800000"), which JSON readers take for an integer too large to
    // hold and refuse. Such a value goes with an exponent, still the shortest that
    // reads back to the same double.
    if (std::fabs(x) >= 9.2e18 && std::find_if(buf, r.ptr, [](char c) { return c == '.' || c == 'e'; }) == r.ptr)
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    o.append(buf, qsizetype(r.ptr - buf));
}

} // namespace

void TabloJsonEkle(QByteArray &o, const TableData &t)
{
    o.append("{\"columns\":[");
    for (int c = 0; c < t.columnCount(); ++c) {
        const FieldDef &d = t.columns[std::size_t(c)].def;
        if (c)
            o.append(',');
        o.append("{\"name\":");
        const QByteArray ad = d.name.toUtf8();
        metinEkle(o, std::string_view(ad.constData(), std::size_t(ad.size())));
        o.append(",\"type\":\"");
        o.append(fieldTypeName(d.type));
        o.append('"');
        if (d.size > 0) {
            o.append(",\"size\":");
            sayiEkle(o, qint64(d.size));
        }
        o.append('}');
    }
    o.append("],\"rows\":[");
    for (int r = 0; r < t.rowCount; ++r) {
        o.append(r ? ",[" : "[");
        for (int c = 0; c < t.columnCount(); ++c) {
            const ColumnData &col = t.columns[std::size_t(c)];
            if (c)
                o.append(',');
            if (col.nulls[std::size_t(r)]) {
                o.append("null", 4);
                continue;
            }
            switch (col.def.type) {
            case FieldType::Int:
            case FieldType::Int64: sayiEkle(o, col.ints[std::size_t(r)]); break;
            case FieldType::Bool: o.append(col.ints[std::size_t(r)] ? "true" : "false"); break;
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::Date:
            case FieldType::DateTime: sayiEkle(o, col.reals[std::size_t(r)]); break;
            case FieldType::String:
            case FieldType::Memo: metinEkle(o, col.metinler.utf8(std::size_t(r))); break;
            case FieldType::Blob:
                o.append('"');
                o.append(col.blobs[std::size_t(r)].toBase64());
                o.append('"');
                break;
            }
        }
        o.append(']');
    }
    o.append("]}");
}

QByteArray TabloJsonYaz(const TableData &t)
{
    QByteArray o;
    o.reserve(64 + qsizetype(t.columnCount()) * 40 + qsizetype(t.rowCount) * qsizetype(t.columnCount()) * 12);
    TabloJsonEkle(o, t);
    return o;
}

TableData TabloJsonOku(std::string_view metin)
{
    {
        TableData t;
        if (hizliTabloOku(dolgulu(metin.data(), metin.size(), 0), t))
            return t;
    }
    return TabloJsonOkuAgactan(metin);
}

TableData TabloJsonOkuAgactan(std::string_view metin)
{
    OduncParser parser;
    const element kok = belgeCoz(*parser, metin.data(), metin.size(), 0, QStringLiteral("Tablo"));
    return tabloCoz(kok);
}

// ---- the answer of a server method ---------------------------------------------------

struct SunucuCevabi::Ic {
    QByteArray govde;
    int adet = 0;
    QString metot;
    // An answer of tables only is read by the fast reader in the constructor; the
    // tables wait here for tablo(). Any other answer, and any other accessor, reads
    // the body into a tree first (agac()).
    std::vector<std::optional<TableData>> tablolar;
    std::optional<OduncParser> parser;
    simdjson::dom::array sonuc;

    void agac()
    {
        if (parser)
            return;
        parser.emplace();
        const element kok = belgeCoz(**parser, govde.constData(), std::size_t(govde.size()),
                                     std::size_t(govde.capacity()), QStringLiteral("%1 cevabı").arg(metot));
        element sonucE;
        if (kok.type() != element_type::OBJECT || kok["result"].get(sonucE))
            hata(QStringLiteral("%1 cevabında \"result\" yok").arg(metot));
        if (sonucE.get_array().get(sonuc))
            hata(QStringLiteral("%1 cevabının \"result\" üyesi dizi değil").arg(metot));
        if (sonuc.size() != std::size_t(adet))
            hata(QStringLiteral("%1 cevabında %2 değer var, %3 bekleniyordu")
                     .arg(metot)
                     .arg(qulonglong(sonuc.size()))
                     .arg(adet));
    }
    element al(int i, const char *beklenen)
    {
        agac();
        element e;
        if (i < 0 || sonuc.at(std::size_t(i)).get(e))
            hata(QStringLiteral("%1 cevabında %2. değer yok").arg(metot).arg(i));
        (void)beklenen;
        return e;
    }
    [[noreturn]] void yanlis(int i, const char *beklenen, element e) const
    {
        hata(QStringLiteral("%1 cevabının %2. değeri %3 olmalı, gelen: %4")
                 .arg(metot)
                 .arg(i)
                 .arg(QString::fromUtf8(beklenen), turAdi(e.type())));
    }
};

SunucuCevabi::SunucuCevabi(const QByteArray &govde, const char *metot, int adet) : d(std::make_unique<Ic>())
{
    d->govde = govde;
    d->adet = adet;
    d->metot = QString::fromLatin1(metot);
    std::vector<TableData> tablolar;
    if (adet >= 0
        && hizliCevapOku(dolgulu(govde.constData(), std::size_t(govde.size()), std::size_t(govde.capacity())),
                         std::size_t(adet), tablolar)) {
        for (TableData &t : tablolar)
            d->tablolar.emplace_back(std::move(t));
        return;
    }
    d->agac();
}

SunucuCevabi::~SunucuCevabi() = default;

qint64 SunucuCevabi::tamsayi64(int i) const
{
    const element e = d->al(i, "tamsayı");
    int64_t x;
    if (e.type() != element_type::INT64 || e.get_int64().get(x))
        d->yanlis(i, "tamsayı", e);
    return x;
}

int SunucuCevabi::tamsayi(int i) const
{
    const qint64 x = tamsayi64(i);
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        hata(QStringLiteral("%1 cevabının %2. değeri 32 bitlik tamsayı değil: %3").arg(d->metot).arg(i).arg(x));
    return int(x);
}

double SunucuCevabi::reel(int i) const
{
    const element e = d->al(i, "sayı");
    double x;
    if (!e.is_number() || e.get_double().get(x))
        d->yanlis(i, "sayı", e);
    return x;
}

bool SunucuCevabi::mantiksal(int i) const
{
    const element e = d->al(i, "mantıksal");
    bool x;
    if (e.get_bool().get(x))
        d->yanlis(i, "mantıksal", e);
    return x;
}

QString SunucuCevabi::metin(int i) const
{
    const element e = d->al(i, "metin");
    std::string_view s;
    if (e.get_string().get(s))
        d->yanlis(i, "metin", e);
    return utf8(s);
}

TableData SunucuCevabi::tablo(int i) const
{
    if (!d->parser && i >= 0 && std::size_t(i) < d->tablolar.size() && d->tablolar[std::size_t(i)]) {
        TableData t = std::move(*d->tablolar[std::size_t(i)]);
        d->tablolar[std::size_t(i)].reset();
        return t;
    }
    const element e = d->al(i, "tablo");
    if (e.type() != element_type::OBJECT)
        d->yanlis(i, "tablo", e);
    return tabloCoz(e);
}

QJsonValue SunucuCevabi::nesne(int i) const
{
    const element e = d->al(i, "nesne");
    if (e.is_null())
        return QJsonValue(QJsonValue::Null);
    if (e.type() != element_type::OBJECT)
        d->yanlis(i, "nesne", e);
    const std::string metin = simdjson::to_string(e);
    QJsonParseError pe{};
    const QJsonDocument belge = QJsonDocument::fromJson(QByteArray::fromRawData(metin.data(), qsizetype(metin.size())), &pe);
    if (!belge.isObject())
        hata(QStringLiteral("%1 cevabındaki nesne okunamadı: %2").arg(d->metot, pe.errorString()));
    return QJsonValue(belge.object());
}

QByteArray SunucuCevabi::akis(int i) const
{
    const element e = d->al(i, "akış");
    std::string_view s;
    if (e.get_string().get(s))
        d->yanlis(i, "base64 metin", e);
    bool tamam = false;
    QByteArray bayt = base64Coz(s, tamam);
    if (!tamam)
        hata(QStringLiteral("%1 cevabındaki akış geçerli base64 değil").arg(d->metot));
    return bayt;
}

QString SunucuHataMesaji(int durum, const QByteArray &govde)
{
    const QJsonDocument belge = QJsonDocument::fromJson(govde);
    if (belge.isObject()) {
        const QJsonValue m = belge.object().value(QStringLiteral("error"));
        if (m.isString())
            return m.toString();
    }
    return QStringLiteral("Sunucu hatası (HTTP %1)").arg(durum);
}

} // namespace dorvanto
