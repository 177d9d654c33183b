// Stock and catalogue: the stock search, the new and campaign lists, the banner
// pictures, the announcement and advertisement screens, the ticker and the badges.
#include "appserver/ortak.h"
#include "appserver/yontemortak.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>

namespace dorvanto::appserver {

namespace {

constexpr PTur M = PTur::Metin, I = PTur::Tam, B = PTur::Bilgi;

// ---- stock rows --------------------------------------------------------------------

// The stock rows seen by one customer: a campaign price replaces the list price and
// takes no discount, otherwise the customer's discounts apply. The price cells come
// from the row's list and campaign prices (LISTEFIYAT1, KAMPFIYAT) once per row, with
// the discounts of the answer's context.
struct StokBaglami {
    double d[4] = {0, 0, 0, 0};
    QByteArray yazi;  // the discounts as text (IndirimYazisi), UTF-8
};

constexpr int KdvOrani = 22, ListeFiyati = 25, KampanyaFiyati = 26;  // positions in stokKolonlari()

bool kampanyali(const double *satir) { return satir[KampanyaFiyati] > 0; }

void fiyatHucresi(JsonYazici &y, const double *satir, const void *)
{
    y.reel(kampanyali(satir) ? satir[KampanyaFiyati] : satir[ListeFiyati]);
}
void kampanyaHucresi(JsonYazici &y, const double *satir, const void *) { y.tam(kampanyali(satir) ? 1 : 0); }
void netFiyatHucresi(JsonYazici &y, const double *satir, const void *baglam)
{
    const double *d = static_cast<const StokBaglami *>(baglam)->d;
    y.reel(kampanyali(satir) ? NetFiyat(satir[KampanyaFiyati], 0, 0, 0, 0)
                             : NetFiyat(satir[ListeFiyati], d[0], d[1], d[2], d[3]));
}
// INDIRIMYAZI: a campaign row shows its reduction from the list price in whole percent
// ("%15"), as SQL's '%' || CAST(ROUND((1 - kampfiyat / fiyat) * 100) AS INTEGER) gives
// it: a list price of 0 makes it null (an empty text); ROUND takes halves away from
// zero; the cast saturates at the 64-bit limits. Any other row shows the customer's
// discounts.
void indirimYazisiHucresi(JsonYazici &y, const double *satir, const void *baglam)
{
    if (!kampanyali(satir)) {
        const QByteArray &yazi = static_cast<const StokBaglami *>(baglam)->yazi;
        y.metin(yazi.constData(), size_t(yazi.size()));
        return;
    }
    const double fiyat = satir[ListeFiyati];
    const double oran = fiyat == 0 ? std::nan("") : (1 - satir[KampanyaFiyati] / fiyat) * 100;
    if (std::isnan(oran)) {
        y.metin("", 0);
        return;
    }
    double r = oran;
    if (r >= -4503599627370496.0 && r <= 4503599627370496.0)
        r = double(qint64(r + (r < 0 ? -0.5 : 0.5)));
    const qint64 yuzde = r <= double(std::numeric_limits<qint64>::min())   ? std::numeric_limits<qint64>::min()
                         : r >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                            : qint64(r);
    char metin[24] = {'%'};
    const char *son = std::to_chars(metin + 1, metin + sizeof metin, yuzde).ptr;
    y.metin(metin, size_t(son - metin));
}
// SQL's ROUND(x, 2) as this SQLite computes it: the value printed with two decimals by
// SQLite's own printf, read back as SQLite reads a number (the digits as an integer
// divided by the power of ten in long double, then made a double); beyond 2^52 the
// value is left as it is.
double SqlYuvarla2(double x)
{
    if (x < -4503599627370496.0 || x > 4503599627370496.0)
        return x;
    char metin[64];
    sqlite3_snprintf(sizeof metin, metin, "%.2f", x);
    const char *p = metin;
    const bool eksi = *p == '-';
    if (eksi || *p == '+')
        ++p;
    qint64 s = 0;
    int e = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        s = s * 10 + (*p - '0');
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p, --e)
            s = s * 10 + (*p - '0');
    if (s == 0)
        return eksi ? -0.0 : 0.0;
    while (e < 0 && s % 10 == 0) {
        s /= 10;
        ++e;
    }
    if (eksi)
        s = -s;
    if (e == 0)
        return double(s);
    long double olcek = 1.0;
    for (; e < 0; ++e)
        olcek *= 1.0e+1;
    return double(s / olcek);
}
// KDVDAHIL: the net price with the row's tax rate, as SQL's
// ROUND(netprice * (1 + kdv / 100.0), 2) gives it; NaN is null there.
void kdvDahilHucresi(JsonYazici &y, const double *satir, const void *baglam)
{
    const double *d = static_cast<const StokBaglami *>(baglam)->d;
    const double net = kampanyali(satir) ? NetFiyat(satir[KampanyaFiyati], 0, 0, 0, 0)
                                         : NetFiyat(satir[ListeFiyati], d[0], d[1], d[2], d[3]);
    const double x = net * (1 + satir[KdvOrani] / 100.0);
    if (std::isnan(x)) {
        y.ham("null");
        return;
    }
    y.reel(SqlYuvarla2(x));
}
template <int I> void indirimHucresi(JsonYazici &y, const double *satir, const void *baglam)
{
    y.reel(kampanyali(satir) ? 0.0 : static_cast<const StokBaglami *>(baglam)->d[I]);
}

std::string stokKaynagi(const std::string &kosul, const std::string &sonrasi)
{
    return "FROM stok s WHERE " + kosul + " ORDER BY barkod" + sonrasi;
}

// The columns every stock list answers.
Kolonlar stokKolonlari()
{
    Kolonlar k = {
        {"DURUM", Tur::Tam, "durum"},
        {"OEM1", Tur::Metin, "oem1", 50},
        {"OEM2", Tur::Metin, "oem2", 50},
        {"OEM3", Tur::Metin, "oem3", 50},
        {"BARKOD", Tur::Metin, "barkod", 50},
        {"ADI", Tur::Metin, "adi", 100},
        {"OEM4", Tur::Metin, "oem4", 50},
        {"STOK_STOKNO", Tur::Tam, "stokno"},
        {"FINISHKOD", Tur::Metin, "finishkod", 50},
        {"URETICIKODU", Tur::Metin, "ureticikodu", 50},
        {"RESIM", Tur::Tam, "resim"},
        {"BARKOD_BARKODNO", Tur::Metin, "barkodno", 20},  // a text cell reads the number as its text
        {"DIGERADI", Tur::Metin, "digeradi", 100},
        {"DPKOD", Tur::Metin, "dpkod", 20},
        {"OEMNO", Tur::Metin, "oemno", 50},
        {"BIRIM", Tur::Metin, "birim", 10},
        {"MARKA", Tur::Metin, "marka", 50},
        {"MODEL", Tur::Metin, "model", 50},
        {"ANAGRUP", Tur::Metin, "anagrup", 50},
        {"OZELKOD", Tur::Metin, "ozelkod", 20},
        {"KALAN", Tur::Reel, "kalan"},
        {"PKOD", Tur::Metin, "pkod", 20},
        {"KDV", Tur::Tam, "kdv"},
        {"ALINANSIPARIS", Tur::Reel, "alinansiparis"},
        {"VERILENSIPARIS", Tur::Reel, "verilensiparis"},
        {"LISTEFIYAT1", Tur::Reel, "fiyat"},
        {"KAMPFIYAT", Tur::Reel, "kampfiyat"},
        {"FIYAT", Tur::Reel, nullptr, 0, fiyatHucresi},
        {"Y", Tur::Tam, "yeni"},
        {"K", Tur::Tam, nullptr, 0, kampanyaHucresi},
        {"INDIRIMYAZI", Tur::Metin, nullptr, 30, indirimYazisiHucresi},
        {"NETFIYAT", Tur::Reel, nullptr, 0, netFiyatHucresi},
        {"KDVDAHIL", Tur::Reel, nullptr, 0, kdvDahilHucresi},
        {"IND1", Tur::Reel, nullptr, 0, indirimHucresi<0>},
        {"IND2", Tur::Reel, nullptr, 0, indirimHucresi<1>},
        {"IND3", Tur::Reel, nullptr, 0, indirimHucresi<2>},
        {"IND4", Tur::Reel, nullptr, 0, indirimHucresi<3>},
    };
    Q_ASSERT(TabloSorgusu::sira(k, "LISTEFIYAT1") == ListeFiyati && TabloSorgusu::sira(k, "KAMPFIYAT") == KampanyaFiyati
             && TabloSorgusu::sira(k, "KDV") == KdvOrani);
    return k;
}

// The customer's discounts, the context of the computed columns.
StokBaglami stokIndirimleri(Vt &vt, int carino)
{
    StokBaglami b;
    double *d = b.d;
    auto c = vt.hazirla("SELECT ind1, ind2, ind3, ind4 FROM cari WHERE carino=?");
    c.bagla(1, carino);
    if (c.adim())
        for (int i = 0; i < 4; ++i)
            d[i] = c.reel(i);
    b.yazi = IndirimYazisi(d[0], d[1], d[2], d[3]).toUtf8();
    return b;
}

constexpr int AramaKelimeSiniri = 8;

// The words the trigram index can look for: three characters or more (shorter ones
// have no trigram), without control characters. As one FTS5 query of quoted phrases,
// all of which must occur: "W1" "W2".
QString dizinSorgusu(const QStringList &kelimeler)
{
    QStringList parcalar;
    for (const QString &w : kelimeler) {
        if (w.toUcs4().size() < 3)
            continue;
        if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.unicode() < 0x20; }))
            continue;
        QString t = w;
        t.replace(u'"', QStringLiteral("\"\""));
        parcalar << u'"' + t + u'"';
    }
    return parcalar.join(u' ');
}

// The search: every word a substring of the folded search text `aranan`. With words
// the trigram index can look for, it names the candidate rows first; the substring
// test still decides, so the rows are those of the plain scan.
QByteArray StokAraGetir(Baglam &b, const Parametreler &p)
{
    QStringList kelimeler = AramaBicimi(p.metin("kod")).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (kelimeler.size() > AramaKelimeSiniri)
        kelimeler = kelimeler.mid(0, AramaKelimeSiniri);
    // One statement per word count, with and without the index; every word is a bound
    // parameter (the index query first when used), the row limit last.
    struct Sorgular {
        std::deque<TabloSorgusu> duz, dizinli;
    };
    static const Sorgular sorgular = [] {
        Sorgular s;
        std::string kosul = "1";
        for (int n = 0; n <= AramaKelimeSiniri; ++n, kosul += " AND instr(s.aranan, ?) > 0") {
            s.duz.emplace_back(stokKolonlari(), stokKaynagi(kosul, " LIMIT ?"));
            s.dizinli.emplace_back(
                stokKolonlari(),
                stokKaynagi("s.stokno IN (SELECT rowid FROM stok_ara WHERE stok_ara MATCH ?) AND " + kosul, " LIMIT ?"));
        }
        return s;
    }();
    const QString dizin = dizinSorgusu(kelimeler);
    const TabloSorgusu &sorgu = (dizin.isEmpty() ? sorgular.duz : sorgular.dizinli)[size_t(kelimeler.size())];
    const StokBaglami musteri = stokIndirimleri(b.vt, p.bilgi("bilgi").CARINO());
    auto k = sorgu.hazirla(b.vt);
    if (!dizin.isEmpty())
        k.ekle(dizin);
    for (const QString &w : kelimeler)
        k.ekle(w);
    k.ekle(b.aramaSiniri > 0 ? b.aramaSiniri : VarsayilanAramaSiniri);
    return sorgu.cevap(k, &musteri);
}

QByteArray YenilerVer2(Baglam &b, const Parametreler &p)
{
    static const TabloSorgusu sorgu(birlestir({stokKolonlari(), {{"INDIRIM", Tur::Reel, nullptr, 0, indirimHucresi<0>}}}),
                                    stokKaynagi("s.yeni = 1", ""));
    const StokBaglami musteri = stokIndirimleri(b.vt, p.tam("carino"));
    auto k = sorgu.hazirla(b.vt);
    return sorgu.cevap(k, &musteri);
}

QByteArray KampanyaliVer2(Baglam &b, const Parametreler &p)
{
    // customer type 4 sees no campaign
    static const TabloSorgusu sorgu(birlestir({stokKolonlari(),
                                              {{"ESKIFIYAT", Tur::Reel, "fiyat"},
                                               {"INDIRIM", Tur::Reel, "ROUND((1 - kampfiyat / fiyat) * 100, 2)"}}}),
                                    stokKaynagi("s.kampfiyat > 0 AND ?1 <> 4", ""));
    const StokBaglami musteri = stokIndirimleri(b.vt, p.tam("cario"));
    auto k = sorgu.hazirla(b.vt);
    k.bagla(1, p.tam("satici"));
    return sorgu.cevap(k, &musteri);
}

// ---- banners, ticker, badges, announcements and advertisements ------------------------------

QByteArray bannerVer(Baglam &b, int no)
{
    auto k = b.vt.hazirla("SELECT veri FROM banner WHERE no = ?");
    k.bagla(1, no);
    return akisCevabi(b, k.adim() ? k.blob(0) : QByteArray());
}
QByteArray BannerResimVer(Baglam &b, const Parametreler &) { return bannerVer(b, 1); }
QByteArray BannerResimVer2(Baglam &b, const Parametreler &) { return bannerVer(b, 2); }
QByteArray BannerResimVer3(Baglam &b, const Parametreler &) { return bannerVer(b, 3); }

QByteArray KayanYaziGetir(Baglam &b, const Parametreler &)
{
    return tekMetin(b.vt.hazirla("SELECT deger FROM ayar WHERE anahtar = 'kayanyazi'").tekMetin());
}

QByteArray BalonGetir(Baglam &b, const Parametreler &p)
{
    // ?1 customer, ?2 customer type (type 4 sees no campaign)
    static const TabloSorgusu sorgu(
        {
            {"SEPET", Tur::Tam, "(SELECT COUNT(*) FROM sepet WHERE carino = ?1)"},
            {"YENI", Tur::Tam, "(SELECT COUNT(*) FROM stok WHERE yeni = 1)"},
            {"KAMPANYA", Tur::Tam, "CASE WHEN ?2 = 4 THEN 0 ELSE (SELECT COUNT(*) FROM stok WHERE kampfiyat > 0) END"},
            {"DUYURU", Tur::Tam, "(SELECT COUNT(*) FROM duyuru WHERE tur = 'duyuru')"},
            {"BAKIYE", Tur::Reel,
             "COALESCE((SELECT SUM(ss.bakiye) FROM siparissatir ss JOIN siparis sp ON sp.idno = ss.idno"
             " WHERE sp.carino = ?1 AND ss.bakiye > 0), 0)"},
        },
        "");
    const TSonucBilgisi &bil = p.bilgi("bil");
    return sorgu.cevapla(b.vt, bil.CARINO(), bil.MusteriTipi());
}

// One row of `SELECT sirano, resim, baslik, arama FROM duyuru`.
TAcilisEkran ekranOku(const Komut &k)
{
    TAcilisEkran e;
    e.SetSiraNo(int(k.tam(0)));
    e.SetResim(QString::fromLatin1(k.blob(1).toHex().toUpper()));
    e.SetBaslik(k.metin(2));
    e.SetArama(k.metin(3));
    return e;
}

QByteArray AcilisReklamAdet(Baglam &b, const Parametreler &)
{
    return tek(b.vt.hazirla("SELECT COUNT(*) FROM duyuru WHERE tur = 'reklam'").tekTam());
}

QByteArray AcilisREklamVer(Baglam &b, const Parametreler &p)
{
    const int sira = p.tam("sira");
    if (sira < 0)
        return bosNesne();
    auto k = b.vt.hazirla("SELECT sirano, resim, baslik, arama FROM duyuru WHERE tur = 'reklam' ORDER BY sirano LIMIT 1 OFFSET ?");
    k.bagla(1, sira);
    if (!k.adim())
        return bosNesne();
    return nesneCevabi(ekranOku(k));
}

QByteArray AcilisEkranlarVer2(Baglam &b, const Parametreler &)
{
    auto k = b.vt.hazirla("SELECT sirano, resim, baslik, arama FROM duyuru WHERE tur = 'duyuru' ORDER BY sirano");
    TAcilisEkranlar liste;
    while (k.adim())
        liste.push_back(ekranOku(k));
    TAcilisEkranlariki e2;
    e2.SetEkranlar(liste);
    return nesneCevabi(e2);
}

} // namespace

std::vector<Yontem> KatalogYontemleri()
{
    return {
        {"StokAraGetir", {{M, "kod"}, {B, "bilgi"}}, StokAraGetir},
        {"YenilerVer2", {{I, "carino"}}, YenilerVer2},
        {"KampanyaliVer2", {{I, "cario"}, {I, "satici"}}, KampanyaliVer2},
        {"BannerResimVer", {}, BannerResimVer, true},
        {"BannerResimVer2", {}, BannerResimVer2, true},
        {"BannerResimVer3", {}, BannerResimVer3, true},
        {"KayanYaziGetir", {}, KayanYaziGetir},
        {"BalonGetir", {{B, "bil"}}, BalonGetir},
        {"AcilisReklamAdet", {}, AcilisReklamAdet},
        {"AcilisREklamVer", {{I, "sira"}}, AcilisREklamVer},
        {"AcilisEkranlarVer2", {}, AcilisEkranlarVer2},
    };
}

} // namespace dorvanto::appserver
