/*
 * Provides the column tables of the new-parts and campaign grids, in the same StokKolonu form as
 * the stock table, plus their tab captions with a row count. Neither table uses GenisDuzen or
 * DarDuzen, so `genis` never changes their start visibility; only Evet, Hayir and the
 * customer-type rules decide it.
 */
#include "catalogue/yenikolonlari.h"

namespace dorvanto {

namespace {
using G = StokKolonu::Gorunum;
using T = StokKolonu::Teklif;
// Field names are ASCII and read as Latin-1, while captions hold Turkish letters and are decoded
// as UTF-8. A column is offered unless the fifth argument is Teklif::Hayir.
StokKolonu k(const char *alan, const char *baslik, int agirlik, G g, T t = T::Evet)
{
    return {QLatin1String(alan), QString::fromUtf8(baslik), agirlik, g, t};
}
} // namespace

// Built once on first call and returned by reference; the entry order is the grid's column order.
// FIYAT's caption Liste Fiyatı2 differs from LISTEFIYAT1's Liste Fiyatı. INDIRIM is hidden and
// never offered, while INDIRIMYAZI shows the rate.
const QVector<StokKolonu> &YeniStokKolonlari()
{
    // KALAN, ALINANSIPARIS, VERILENSIPARIS (types 1 and 2) and K, KAMPFIYAT (not for
    // type 4) follow the customer-type rules of the grid "YENILER".
    static const QVector<StokKolonu> kolonlar = {
        k("OEM1", "Oem1", 2, G::Hayir),
        k("OEM2", "Oem2", 2, G::Hayir),
        k("OEM3", "Oem3", 2, G::Hayir),
        k("BARKOD", "Barkod", 2, G::Evet),
        k("ADI", "Açıklama", 3, G::Evet),
        k("OEM4", "Oem4", 2, G::Hayir),
        k("STOK_STOKNO", "STOK_STOKNO", 1, G::Hayir, T::Hayir),
        k("FINISHKOD", "Finish Kod", 2, G::Evet),
        k("URETICIKODU", "Üretici Kod", 2, G::Hayir),
        k("BARKOD_BARKODNO", "BARKOD_BARKODNO", 1, G::Hayir, T::Hayir),
        k("DIGERADI", "Diğer Adı", 3, G::Hayir),
        k("DPKOD", "DPKOD", 2, G::Hayir, T::Hayir),
        k("OEMNO", "Oem No", 2, G::Hayir),
        k("BIRIM", "Birim", 1, G::Evet),
        k("MARKA", "Marka", 2, G::Evet),
        k("MODEL", "Model", 2, G::Evet),
        k("ANAGRUP", "Ana Grup", 2, G::Hayir),
        k("OZELKOD", "Özel Kod", 2, G::Hayir),
        k("KALAN", "KALAN", 1, G::Hayir, T::Hayir),
        k("PKOD", "PKOD", 1, G::Hayir, T::Hayir),
        k("KDV", "KDV", 1, G::Hayir),
        k("ALINANSIPARIS", "ALINANSIPARIS", 1, G::Hayir, T::Hayir),
        k("VERILENSIPARIS", "VERILENSIPARIS", 1, G::Hayir, T::Hayir),
        k("FIYAT", "Liste Fiyatı2", 2, G::Hayir),
        k("K", "Kampanyalı", 1, G::Evet),
        k("LISTEFIYAT1", "Liste Fiyatı", 2, G::Evet),
        k("KAMPFIYAT", "Kampanyalı Fiyatı", 2, G::Evet),
        k("INDIRIMYAZI", "Indirim Oran", 2, G::Evet),
        k("INDIRIM", "İndirim Oran", 1, G::Hayir, T::Hayir),
        k("NETFIYAT", "Net Fiyatı", 2, G::Evet),
        k("KDVDAHIL", "KDV Dahil Fiyat", 2, G::Evet),
    };
    return kolonlar;
}

// Unlike the new-parts table, it has RESIM, Y and DURUM and has neither LISTEFIYAT1 nor KAMPFIYAT.
// ESKIFIYAT and FIYAT stand in their place, and both are shown at start.
const QVector<StokKolonu> &KampanyaliKolonlari()
{
    // In this table FIYAT is the campaign price and ESKIFIYAT the list price before it.
    static const QVector<StokKolonu> kolonlar = {
        k("OEM1", "Oem1", 2, G::Hayir),
        k("OEM2", "Oem2", 2, G::Hayir),
        k("OEM3", "Oem3", 2, G::Hayir),
        k("BARKOD", "Barkod", 2, G::Evet),
        k("ADI", "Açıklama", 3, G::Evet),
        k("OEM4", "Oem4", 2, G::Hayir),
        k("STOK_STOKNO", "STOK_STOKNO", 1, G::Hayir, T::Hayir),
        k("RESIM", "Resim", 1, G::Evet),
        k("FINISHKOD", "Finish Kod", 2, G::Evet),
        k("URETICIKODU", "Üretici Kod", 2, G::Hayir),
        k("BARKOD_BARKODNO", "BARKOD_BARKODNO", 1, G::Hayir, T::Hayir),
        k("DIGERADI", "Diğer Adı", 3, G::Hayir),
        k("DPKOD", "DPKOD", 2, G::Hayir, T::Hayir),
        k("OEMNO", "Oem No", 2, G::Hayir),
        k("BIRIM", "Birim", 1, G::Evet),
        k("MARKA", "Marka", 2, G::Evet),
        k("MODEL", "Model", 2, G::Evet),
        k("ANAGRUP", "Ana Grup", 2, G::Hayir),
        k("OZELKOD", "Özel Kod", 2, G::Hayir),
        k("KALAN", "KALAN", 1, G::Hayir, T::Hayir),
        k("PKOD", "PKOD", 1, G::Hayir, T::Hayir),
        k("KDV", "KDV", 1, G::Hayir),
        k("ALINANSIPARIS", "ALINANSIPARIS", 1, G::Hayir, T::Hayir),
        k("VERILENSIPARIS", "VERILENSIPARIS", 1, G::Hayir, T::Hayir),
        k("ESKIFIYAT", "Liste Fiyatı", 2, G::Evet),
        k("FIYAT", "Kampanyalı Fiyatı", 2, G::Evet),
        k("Y", "Yeni", 1, G::Evet),
        k("K", "Kampanyalı", 1, G::Evet),
        k("INDIRIM", "İndirim Oran", 1, G::Hayir, T::Hayir),
        k("INDIRIMYAZI", "İndirim Oran", 2, G::Evet),
        k("NETFIYAT", "Net Fiyatı", 2, G::Evet),
        k("KDVDAHIL", "KDV Dahil Fiyat", 2, G::Evet),
        k("DURUM", "Durum", 1, G::Evet),
    };
    return kolonlar;
}

// Example: 12 rows give "12=" followed by YeniStoklarBasligi.
QString YeniStoklarSayiBasligi(int satirSayisi)
{
    return QString::number(satirSayisi) + QLatin1Char('=') + QString::fromUtf8(YeniStoklarBasligi);
}

// Same form with KampanyaliBasligi; 0 rows give "0=" and the caption.
QString KampanyaliSayiBasligi(int satirSayisi)
{
    return QString::number(satirSayisi) + QLatin1Char('=') + QString::fromUtf8(KampanyaliBasligi);
}

} // namespace dorvanto
