// Decoding a large StokAraGetir answer: the proxy's path (parse + decode into the
// column vectors + load into a result table) against a plain simdjson DOM parse and
// QJsonDocument::fromJson of the same bytes (and, for information, simdjson's on-demand
// parser visiting every value without storing it), and the memory a loaded table takes: the
// sum of its buffers (capacity, exact) and the growth of the process's resident set
// over one load (which also holds allocator slack). Prints figures; asserts nothing
// but that every row arrived.
//
//   bench_decode [rows...]      (default: 20000 100000)
#include "server/sonuctablosu.h"
#include "server/sunucucevabi.h"
#include "server/tablojson.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <simdjson.h>

#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace dorvanto;

namespace {

// Word tables from which the generator picks names, brands, models and groups, so the rows carry
// multi-byte UTF-8 text.
const char *const kMarkalar[] = {"BOSCH", "VALEO", "MANN-FİLTER", "SACHS", "LEMFÖRDER", "FEBİ", "MAHLE",
                                 "TRW", "NGK", "DELPHİ", "GATES", "SKF", "DAYCO", "HELLA", "CONTİNENTAL"};
const char *const kModeller[] = {"DOBLO 1.3 MJET 2010-", "FİORENTİNO 1.4", "CORSA D 1.2", "FOCUS II 1.6 TDCİ",
                                 "CLİO III 1.5 DCİ", "GOLF VI 1.6", "MEGANE II 1.5", "TRANSİT 2.4 TDCİ",
                                 "PASSAT B6 2.0 TDİ", "KANGOO 1.5 DCİ", "ŞAHİN 1.6", "TOFAŞ DOĞAN SLX"};
const char *const kAdlar[] = {"FREN BALATASI ÖN", "YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ",
                              "DEBRİYAJ SETİ", "AMORTİSÖR ARKA SAĞ", "ROTİL ALT SOL", "TRİGER SETİ",
                              "SU POMPASI", "BUJİ İRİDYUM", "ŞARJ DİNAMOSU", "MARŞ MOTORU",
                              "FAR AMPULÜ H7 12V", "SALINCAK ÖN ALT", "RADYATÖR HORTUMU ÜST"};
const char *const kGruplar[] = {"FREN SİSTEMİ", "FİLTRELER", "SÜSPANSİYON", "MOTOR", "ELEKTRİK", "AYDINLATMA",
                                "SOĞUTMA", "DEBRİYAJ"};

// A column of the generated table: its name, field type and size, which is 0 for non-string types.
struct Sutun {
    const char *ad;
    FieldType tur;
    int boy;
};
// The 42 columns, in the order in which the row generator writes its values.
const Sutun kSutunlar[] = {
    {"STOKNO", FieldType::Int, 0},        {"BARKOD", FieldType::String, 30},   {"ADI", FieldType::String, 80},
    {"STOKKODU", FieldType::String, 30},  {"OEM1", FieldType::String, 30},     {"OEM2", FieldType::String, 30},
    {"OEM3", FieldType::String, 30},      {"OEM4", FieldType::String, 30},     {"MARKA", FieldType::String, 40},
    {"MODEL", FieldType::String, 60},     {"URETICIKODU", FieldType::String, 30}, {"ANAGRUP", FieldType::String, 40},
    {"ALTGRUP", FieldType::String, 40},   {"OZELKOD", FieldType::String, 20},  {"BIRIM", FieldType::String, 10},
    {"FIYAT", FieldType::Float, 0},       {"FIYAT2", FieldType::Float, 0},     {"ILKFIYAT", FieldType::Float, 0},
    {"KAMPANYALIFIYAT", FieldType::Float, 0}, {"NETFIYAT", FieldType::Float, 0}, {"KDV", FieldType::Float, 0},
    {"IND1", FieldType::Float, 0},        {"IND2", FieldType::Float, 0},       {"IND3", FieldType::Float, 0},
    {"IND4", FieldType::Float, 0},        {"DURUM", FieldType::Int, 0},        {"RESIM", FieldType::Int, 0},
    {"KALAN", FieldType::Float, 0},       {"MIKTAR", FieldType::Float, 0},     {"YENI", FieldType::Int, 0},
    {"KAMPANYALI", FieldType::Int, 0},    {"DEPARTMAN", FieldType::String, 30}, {"RENK", FieldType::String, 20},
    {"ACIKLAMA", FieldType::Memo, 0},     {"RAF", FieldType::String, 10},      {"DOVIZ", FieldType::String, 5},
    {"KUR", FieldType::Currency, 0},      {"TARIH", FieldType::Date, 0},       {"GUNCELLEME", FieldType::DateTime, 0},
    {"PKOD", FieldType::String, 20},      {"DPKOD", FieldType::String, 20},    {"BAKIYE", FieldType::Currency, 0},
};

// Picks an element by `r() % N`.
template <class T, std::size_t N> const char *sec(const T (&a)[N], std::mt19937 &r) { return a[r() % N]; }

// Builds a random code of `uzunluk` characters with a hyphen after the fourth one, so 10 gives 11
// characters; codes of 4 or fewer characters get no hyphen (a 4-character code would end in one).
QString kod(std::mt19937 &r, int uzunluk)
{
    static const char harf[] = "ABCDEFGHJKLMNPRSTUVYZ0123456789";
    QString s;
    for (int i = 0; i < uzunluk; ++i) {
        // `sizeof harf - 1` leaves out the terminating zero, so only the listed characters are
        // picked.
        s.append(QLatin1Char(harf[r() % (sizeof harf - 1)]));
        if (i == 3)
            s.append(QLatin1Char('-'));
    }
    return s;
}

TableData stokTablosu(int satirSayisi)
{
    // The fixed seed gives the same rows on every run, and every size begins with the same rows,
    // so figures compare across runs.
    std::mt19937 r(20261211);
    TableData t;
    for (const Sutun &s : kSutunlar)
        t.addColumn(FieldDef(QString::fromLatin1(s.ad), s.tur, s.boy));
    // Reserving each column up front avoids regrowth while the rows are appended.
    for (ColumnData &c : t.columns)
        c.reserve(std::size_t(satirSayisi));
    std::uniform_real_distribution<double> fiyat(3.5, 4500.0);
    for (int i = 0; i < satirSayisi; ++i) {
        const int row = t.appendRow();
        int c = 0;
        // Writes the current column and moves to the next, so the order of the calls below must
        // match kSutunlar exactly; a new column needs a call at the same position.
        auto yaz = [&](const QVariant &v) { t.set(row, c++, v); };
        yaz(100000 + i);
        yaz(QString::number(8690000000000LL + i * 7919LL));
        yaz(QString::fromUtf8(sec(kAdlar, r)) + QStringLiteral(" ") + QString::fromUtf8(sec(kModeller, r)));
        yaz(kod(r, 10));
        yaz(kod(r, 11));
        // The OEM columns mix filled codes, empty strings and (for OEM4, three rows in four) null
        // values.
        yaz(r() % 2 ? QVariant(kod(r, 9)) : QVariant(QString()));
        yaz(r() % 3 ? QVariant(QString()) : QVariant(kod(r, 12)));
        yaz(r() % 4 ? QVariant() : QVariant(kod(r, 8)));
        yaz(QString::fromUtf8(sec(kMarkalar, r)));
        yaz(QString::fromUtf8(sec(kModeller, r)));
        yaz(kod(r, 9));
        yaz(QString::fromUtf8(sec(kGruplar, r)));
        yaz(QString::fromUtf8(sec(kGruplar, r)));
        yaz(QStringLiteral("ÖZ%1").arg(r() % 50));
        yaz(QStringLiteral("ADET"));
        // The price is rounded to cents, and the next prices derive from it: f = 100.00 gives
        // 110.00, 125.00, either 0 (four rows in five) or 90.00, and then 78.00.
        const double f = std::round(fiyat(r) * 100) / 100;
        yaz(f);
        yaz(std::round(f * 1.1 * 100) / 100);
        yaz(std::round(f * 1.25 * 100) / 100);
        yaz(r() % 5 ? 0.0 : std::round(f * 0.9 * 100) / 100);
        yaz(std::round(f * 0.78 * 100) / 100);
        yaz(20.0);
        yaz(double(r() % 40));
        yaz(double(r() % 10));
        yaz(double(r() % 5));
        yaz(0.0);
        yaz(int(r() % 4));
        yaz(int(r() % 2));
        yaz(double(r() % 500));
        yaz(double(r() % 1000) / 4);
        yaz(int(r() % 10 == 0));
        yaz(int(r() % 8 == 0));
        yaz(QStringLiteral("YEDEK PARÇA"));
        yaz(r() % 3 ? QString() : QStringLiteral("SİYAH"));
        // Half the rows get a long memo text containing double quotes, which the encoder must
        // escape.
        yaz(r() % 2 ? QStringLiteral("Orijinal kutusunda, \"%1\" uyumlu; değişim parçası olarak önerilir. Stok durumu günlük güncellenir.")
                          .arg(QString::fromUtf8(sec(kModeller, r)))
                    : QString());
        yaz(QStringLiteral("R%1-%2").arg(r() % 40).arg(r() % 9));
        yaz(QStringLiteral("TL"));
        yaz(1.0);
        yaz(45000.0 + double(r() % 1000));
        yaz(45000.0 + double(r() % 100000) / 97.0);
        yaz(kod(r, 6));
        yaz(kod(r, 6));
        yaz(double(r() % 100000) / 100);
    }
    return t;
}

// Resident set of the process in bytes (Linux), 0 when unknown.
std::size_t yerlesik()
{
    // The second field of /proc/self/statm is the resident page count, taken here as 4096-byte
    // pages; when the file cannot be read the answer is 0.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alanlar = f.readAll().split(' ');
    return alanlar.size() > 1 ? std::size_t(alanlar[1].toULongLong()) * 4096 : 0;
}

// Best of `n` runs, in seconds.
double olc(int n, const std::function<void()> &is)
{
    // The best run is kept because it carries the least scheduling noise; the 1e30 start lets the
    // first run set it.
    double enIyi = 1e30;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        enIyi = std::min(enIyi, double(t.nsecsElapsed()) / 1e9);
    }
    return enIyi;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> boyutlar;
    for (int i = 1; i < argc; ++i)
        boyutlar.push_back(std::atoi(argv[i]));
    if (boyutlar.empty())
        boyutlar = {20000, 100000};

    std::printf("%-8s %-34s %10s %12s %10s %8s\n", "rows", "what", "ms", "rows/s", "MB/s", "x simd");
    for (const int satir : boyutlar) {
        // Wraps the generated table in the {"result":[...]} shape that SunucuCevabi is given
        // below.
        QByteArray govde("{\"result\":[");
        TabloJsonEkle(govde, stokTablosu(satir));
        govde.append("]}");
        // Only the capacity grows by the padding; the size, and with it the MB figure, stays that
        // of the JSON.
        govde.reserve(govde.size() + simdjson::SIMDJSON_PADDING);
        const double mb = double(govde.size()) / (1024.0 * 1024.0);
        // Ten repetitions below 100,000 rows and five from there on.
        const int tekrar = satir >= 100000 ? 5 : 10;

        simdjson::dom::parser parser;
        // The simdjson runs parse this padded copy, made once outside the timing.
        const simdjson::padded_string dolgulu(govde.constData(), std::size_t(govde.size()));
        const double simd = olc(tekrar, [&] {
            simdjson::dom::element e;
            if (parser.parse(dolgulu).get(e))
                std::abort();
        });

        // For information: simdjson's on-demand parser visiting every value of the same
        // answer (every number parsed, every string decoded), storing nothing.
        simdjson::ondemand::parser akisParser;
        const double akis = olc(tekrar, [&] {
            simdjson::ondemand::document d;
            simdjson::ondemand::array satirlar;
            // The on-demand path reads result[0].rows as an array of row arrays; any other shape
            // aborts.
            if (akisParser.iterate(dolgulu).get(d) || d["result"].at(0)["rows"].get_array().get(satirlar))
                std::abort();
            // Every value read is folded into a sum that the check below uses.
            double toplam = 0;
            for (auto r : satirlar) {
                simdjson::ondemand::array a;
                if (r.get_array().get(a))
                    std::abort();
                for (auto vr : a) {
                    simdjson::ondemand::value v;
                    simdjson::ondemand::json_type tur;
                    if (vr.get(v) || v.type().get(tur))
                        std::abort();
                    switch (tur) {
                    case simdjson::ondemand::json_type::number: toplam += double(v.get_double()); break;
                    case simdjson::ondemand::json_type::string: toplam += double(std::string_view(v.get_string()).size()); break;
                    case simdjson::ondemand::json_type::boolean: toplam += bool(v.get_bool()); break;
                    case simdjson::ondemand::json_type::null: toplam += bool(v.is_null()); break;
                    // Any other value type aborts, so a change in the encoder's output types shows
                    // up here.
                    default: std::abort();
                    }
                }
            }
            if (toplam < 0)
                std::abort();
        });

        // memory first, while the heap holds nothing of earlier loads of this size
        std::size_t tabloBayt = 0, rssArtisi = 0;
        {
            { SunucuCevabi isinma(govde, "StokAraGetir", 1); }   // the parser's buffers, kept for reuse
            // The warm-up parse above has already allocated the parser's kept buffers, so these
            // pages are not counted in the growth.
            malloc_trim(0);   // free heap pages go back, so that the growth is the table's
            const std::size_t once = yerlesik();
            ResultTable olculen;
            // The temporary answer is destroyed at the end of this statement, so `sonra` sees the
            // loaded table and not the answer.
            olculen.loadFromPacket(SunucuCevabi(govde, "StokAraGetir", 1).tablo(0));
            const std::size_t sonra = yerlesik();
            tabloBayt = olculen.data().baytlar();
            // A shrinking resident set is reported as 0 growth, not as a wrapped-around size.
            rssArtisi = sonra > once ? sonra - once : 0;
        }

        int yuklenen = 0;
        ResultTable tablo;
        // The same table is reloaded on each run, and the row count of the last load must equal
        // the generated row count or the program aborts.
        const double yukle = olc(tekrar, [&] {
            SunucuCevabi cevap(govde, "StokAraGetir", 1);
            tablo.loadFromPacket(cevap.tablo(0));
            yuklenen = tablo.recordCount();
        });
        if (yuklenen != satir)
            std::abort();

        // Parsing alone: the answer is built and destroyed on each run, and no table is taken from
        // it.
        const double sadeceAyristir = olc(tekrar, [&] { SunucuCevabi cevap(govde, "StokAraGetir", 1); });
        TableData ayri;
        const double cozme = olc(tekrar, [&] {
            SunucuCevabi cevap(govde, "StokAraGetir", 1);
            TableData yeni = cevap.tablo(0);
            // After the swap, `yeni` holds the previous table and frees it as the run ends, inside
            // the timing.
            std::swap(ayri, yeni);
            // freeing the previous table is part of the figure, as in a real reload
        });
        // Half the repetitions but at least 2: five for the small size and two for 100,000 rows.
        const double qt = olc(std::max(2, tekrar / 2), [&] {
            const QJsonDocument d = QJsonDocument::fromJson(govde);
            if (!d.isObject())
                std::abort();
        });

        auto satirYaz = [&](const char *ne, double s) {
            // The last column divides by the simdjson DOM time, so 1.50 means one and a half times
            // as long.
            std::printf("%-8d %-34s %10.1f %12.0f %10.1f %8.2f\n", satir, ne, s * 1e3, satir / s, mb / s, s / simd);
        };
        std::printf("%-8d answer size %.1f MB, %d columns\n", satir, mb, int(std::size(kSutunlar)));
        satirYaz("decode + load into ResultTable", yukle);
        satirYaz("  of it: answer read (table decoded)", sadeceAyristir);
        satirYaz("  of it: + table taken, old freed", cozme);
        satirYaz("simdjson DOM parse only", simd);
        satirYaz("simdjson on-demand, every value read", akis);
        satirYaz("QJsonDocument::fromJson", qt);
        const double mib = 1024.0 * 1024.0;
        // Both memory figures are also given as a multiple of the answer's size in bytes.
        std::printf("%-8d loaded table: buffers %.1f MiB (%.2f x answer), resident set +%.1f MiB (%.2f x answer)\n",
                    satir, tabloBayt / mib, double(tabloBayt) / double(govde.size()), rssArtisi / mib,
                    double(rssArtisi) / double(govde.size()));
    }
    return 0;
}
