// The two openers of the add-to-basket dialog, which hand a confirmed dialog over to
// the basket operations.
#include "catalogue/stokayarinti.h"

#include "ordering/sepetislemleri.h"
#include "server/sonuctablosu.h"
#include "server/transfernesneleri.h"

namespace dorvanto {

// Uses the table's current record and opens nothing when that record is negative. STOK_STOKNO
// picks the photo. A cancelled dialog or an unreadable quantity hands nothing over.
bool SatirdanSepeteEkle(QWidget *sahip, ResultTable &kaynak, Kaynak kaynakTuru, const TSonucBilgisi &sbilgi,
                        SepetIslemleri &sepet)
{
    const int satir = kaynak.recNo();
    if (satir < 0)
        return false;
    Tstokayarinti d(sahip, AlanTamsayi(kaynak, satir, QStringLiteral("STOK_STOKNO")));
    d.Doldur(kaynak, satir, kaynakTuru, sbilgi.MusteriTipi());
    if (StokAyrintiGoster(d) != QDialog::Accepted)
        return false;
    double miktar = 0;
    if (!d.Miktar(miktar))
        return false;
    // The add takes price and discounts from the row itself, still positioned on it.
    kaynak.setRecNo(satir);
    sepet.SepeteEkle(kaynak, miktar);
    return true;
}

// The unit price handed over is read from the dialog's field, so it includes an edit when Doldur
// made the field editable. The line is located again by SIRANO before the update.
bool SepetSatiriDegistir(QWidget *sahip, int sirano, const TSonucBilgisi &sbilgi, SepetIslemleri &sepet)
{
    ResultTable &tablo = sepet.sepet();
    if (!tablo.locate(QStringLiteral("SIRANO"), sirano))
        return false;
    const int satir = tablo.recNo();
    Tstokayarinti d(sahip, AlanTamsayi(tablo, satir, QStringLiteral("STOKNO")));
    d.Doldur(tablo, satir, Kaynak::SepetSatiri, sbilgi.MusteriTipi());
    if (StokAyrintiGoster(d) != QDialog::Accepted)
        return false;
    double miktar = 0;
    if (!d.Miktar(miktar))
        return false;
    const double birimFiyat = d.birimfiyat->deger();
    tablo.locate(QStringLiteral("SIRANO"), sirano);
    sepet.SepetSatirGuncelle(sirano, miktar, birimFiyat);
    sepet.SepetYukle();
    return true;
}

// Rejects a row outside the table, then positions the table on that row before the basket may be
// loaded. A stock number already in the basket goes to the change dialog of its line; any other
// goes to the add dialog, which reads the same positioned row.
bool SatiriSepeteAc(QWidget *sahip, ResultTable &kaynak, int satir, Kaynak kaynakTuru, const TSonucBilgisi &sbilgi,
                    SepetIslemleri &sepet)
{
    if (satir < 0 || satir >= kaynak.recordCount())
        return false;
    const int stokno = AlanTamsayi(kaynak, satir, QStringLiteral("STOK_STOKNO"));
    kaynak.setRecNo(satir);
    if (!sepet.yuklendi())
        sepet.SepetYukle();
    int sirano = 0;
    if (sepet.SatirBul(stokno, sirano))
        return SepetSatiriDegistir(sahip, sirano, sbilgi, sepet);
    return SatirdanSepeteEkle(sahip, kaynak, kaynakTuru, sbilgi, sepet);
}

} // namespace dorvanto
