/*
 * Holds the stock grid's column table and the pure rules built on it: whether a column is offered
 * or shown at start for a customer type, and how visible columns share the grid's width.
 * MusteriTipiKurali answers first wherever it has a rule, and the flags in the table apply only
 * where it has none. StokKolonGenislikleri reads its visibility vector by position in
 * StokKolonlari(), so callers must build that vector in the table's order.
 */
#include "catalogue/stokkolonlari.h"

#include "common/musteritipi.h"

#include <cmath>

namespace dorvanto {

// Built once on first call as a function-local static and returned by reference, so every caller
// sees the same order. Positions matter to StokKolonGenislikleri and to the grid built in
// StokListesiSayfasi::Kur.
const QVector<StokKolonu> &StokKolonlari()
{
    using G = StokKolonu::Gorunum;
    using T = StokKolonu::Teklif;
    // Only the FiyatBilgisi entry is DarDuzen, and only LISTEFIYAT1, KAMPFIYAT, NETFIYAT and
    // KDVDAHIL are GenisDuzen, which matches GenisDuzenFiyatKolonu. FIYAT shares the caption Liste
    // Fiyatı with LISTEFIYAT1 but starts hidden.
    static const QVector<StokKolonu> kolonlar = {
        {QStringLiteral("DURUM"), QStringLiteral("Durum"), 1, G::Evet, T::Evet },
        {QStringLiteral("OEM1"), QStringLiteral("Oem1"), 2, G::Hayir, T::Evet },
        {QStringLiteral("OEM2"), QStringLiteral("Oem2"), 2, G::Hayir, T::Evet },
        {QStringLiteral("OEM3"), QStringLiteral("Oem3"), 2, G::Hayir, T::Evet },
        {QStringLiteral("BARKOD"), QStringLiteral("Barkod"), 2, G::Evet, T::Evet },
        {QStringLiteral("ADI"), QStringLiteral("Açıklama"), 4, G::Evet, T::Evet },
        {QStringLiteral("OEM4"), QStringLiteral("Oem4"), 2, G::Hayir, T::Evet },
        {QStringLiteral("STOK_STOKNO"), QStringLiteral("STOK_STOKNO"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("FINISHKOD"), QStringLiteral("Finish Kod"), 2, G::Hayir, T::Evet },
        {QStringLiteral("URETICIKODU"), QStringLiteral("Üretici Kod"), 2, G::Hayir, T::Evet },
        {QStringLiteral("RESIM"), QStringLiteral("Resim"), 1, G::Evet, T::Evet },
        {QStringLiteral("BARKOD_BARKODNO"), QStringLiteral("BARKOD_BARKODNO"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("DIGERADI"), QStringLiteral("Diğer Adı"), 3, G::Hayir, T::Evet },
        {QStringLiteral("DPKOD"), QStringLiteral("DPKOD"), 2, G::Hayir, T::Hayir },
        {QStringLiteral("OEMNO"), QStringLiteral("Oem No"), 2, G::Hayir, T::Evet },
        {QStringLiteral("BIRIM"), QStringLiteral("Birim"), 1, G::Hayir, T::Evet },
        {QStringLiteral("MARKA"), QStringLiteral("Marka"), 2, G::Evet, T::Evet },
        {QStringLiteral("MODEL"), QStringLiteral("Model"), 2, G::Evet, T::Evet },
        {QStringLiteral("ANAGRUP"), QStringLiteral("Ana Grup"), 2, G::Hayir, T::Evet },
        {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), 2, G::Hayir, T::Evet },
        {QStringLiteral("KALAN"), QStringLiteral("KALAN"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("PKOD"), QStringLiteral("PKOD"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("KDV"), QStringLiteral("KDV"), 1, G::Hayir, T::Evet },
        {QStringLiteral("ALINANSIPARIS"), QStringLiteral("ALINANSIPARIS"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("VERILENSIPARIS"), QStringLiteral("VERILENSIPARIS"), 1, G::Hayir, T::Hayir },
        {QStringLiteral("LISTEFIYAT1"), QStringLiteral("Liste Fiyatı"), 2, G::GenisDuzen, T::Evet },
        {QStringLiteral("KAMPFIYAT"), QStringLiteral("Kampanyalı Fiyat"), 2, G::GenisDuzen, T::Evet },
        {QStringLiteral("FIYAT"), QStringLiteral("Liste Fiyatı"), 2, G::Hayir, T::Evet },
        {QStringLiteral("Y"), QStringLiteral("Yeni"), 1, G::Evet, T::Evet },
        {QStringLiteral("K"), QStringLiteral("Kampanyalı"), 1, G::Evet, T::Evet },
        {QStringLiteral("INDIRIMYAZI"), QStringLiteral("İndirim Oran"), 2, G::Evet, T::Evet },
        {QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyatı"), 2, G::GenisDuzen, T::Evet },
        {QStringLiteral("KDVDAHIL"), QStringLiteral("KDV Dahil Fiyat"), 3, G::GenisDuzen, T::Evet },
        {QLatin1String(FiyatBilgisiKolonu), QStringLiteral("Fiyat Bilgisi"), 2, G::DarDuzen, T::Evet },
    };
    return kolonlar;
}

// A rule from MusteriTipiKurali for this grid, field and type wins in either direction. With no
// rule the column's teklif flag decides, so a Teklif::Hayir column can still be offered to a type
// whose rule allows it.
bool KolonTeklifEdilir(const StokKolonu &kolon, int musteriTipi, const QString &izgara)
{
    if (const std::optional<bool> kural = MusteriTipiKurali(izgara, kolon.alan, musteriTipi))
        return *kural;
    return kolon.teklif == StokKolonu::Teklif::Evet;
}

// No rule means open. Unlike the other two checks the table's own flags play no part, so a column
// hidden at start can still count as open.
bool KolonMusteriTipineAcik(const StokKolonu &kolon, int musteriTipi, const QString &izgara)
{
    return MusteriTipiKurali(izgara, kolon.alan, musteriTipi).value_or(true);
}

// With a rule, its answer decides, except that a GenisDuzen column also needs the wide layout.
// Without a rule the table's gorunum decides, and its two layout values follow `genis`.
bool KolonBaslangictaGorunur(const StokKolonu &kolon, int musteriTipi, bool genis, const QString &izgara)
{
    if (const std::optional<bool> kural = MusteriTipiKurali(izgara, kolon.alan, musteriTipi))
        return *kural && (kolon.gorunum != StokKolonu::Gorunum::GenisDuzen || genis);
    switch (kolon.gorunum) {
    case StokKolonu::Gorunum::Evet: return true;
    case StokKolonu::Gorunum::Hayir: return false;
    case StokKolonu::Gorunum::GenisDuzen: return genis;
    case StokKolonu::Gorunum::DarDuzen: return !genis;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

// Example: a 1030-pixel grid with visible weights summing 25 gives trunc(1000 / 25) = 40, so a
// weight-4 column gets 160. A grid narrower than 30 gives a negative quotient, which is clamped to
// 0 instead of being returned as a negative unit.
int AgirlikBirimi(int gridGenisligi, int agirlikToplami)
{
    if (agirlikToplami <= 0)
        return 0;
    const double birim = std::trunc(double(gridGenisligi - 30) / double(agirlikToplami));
    return birim > 0 ? int(birim) : 0;
}

// Exactly the four entries marked GenisDuzen in StokKolonlari;
// StokListesiSayfasi::StokKolonlariAyarla switches these with the layout.
bool GenisDuzenFiyatKolonu(const QString &alan)
{
    return alan == QLatin1String("LISTEFIYAT1") || alan == QLatin1String("KAMPFIYAT")
        || alan == QLatin1String("NETFIYAT") || alan == QLatin1String("KDVDAHIL");
}

// A return of 0 tells StokKolonGenislikleri to fall back to weight × unit.
int DarSabitGenislik(const QString &alan)
{
    if (alan == QLatin1String("OEM1") || alan == QLatin1String("OEM2") || alan == QLatin1String("OEM3"))
        return DarOemGenisligi;
    if (alan == QLatin1String(FiyatBilgisiKolonu))
        return DarFiyatBilgisiGenisligi;
    return 0;
}

// Both loops stop at the shorter of the table and `gorunur`, so columns beyond a short vector stay
// at width 0.
QVector<int> StokKolonGenislikleri(const QVector<bool> &gorunur, int gridGenisligi, bool genis)
{
    const QVector<StokKolonu> &k = StokKolonlari();
    QVector<int> genislik(k.size(), 0);
    // The fixed narrow widths do not change this sum: OEM1–OEM3 and the price block still add
    // their weights, so the unit is the same as if they were sized by weight.
    int toplam = 0;
    for (int i = 0; i < k.size() && i < gorunur.size(); ++i)
        if (gorunur[i])
            toplam += k[i].agirlik;
    const int birim = AgirlikBirimi(gridGenisligi, toplam);
    for (int i = 0; i < k.size() && i < gorunur.size(); ++i) {
        if (!gorunur[i])
            continue;
        // No column is fixed in the wide layout. In the narrow layout a visible OEM2 gets 80
        // whether its 2 × unit would be 60 or 120.
        const int sabit = genis ? 0 : DarSabitGenislik(k[i].alan);
        genislik[i] = sabit > 0 ? sabit : k[i].agirlik * birim;
    }
    return genislik;
}

} // namespace dorvanto
