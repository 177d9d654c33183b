/*
 * Computes basket and order totals from the grid's table data and formats them as text. It also
 * checks what still blocks sending an order and names that block, builds the order summary and the
 * payment address, and fills the argument structures for the basket and order server calls from
 * table rows and the session info. Every function is a pure computation over its inputs.
 */
#include "ordering/sepethesap.h"

#include <QUrl>

#include "server/sayibicimi.h"
#include "common/yardimci.h"

#include <QStringList>

namespace dorvanto {

namespace {

// SEC counts only when it is exactly 1 (a float 1.0 too, a text "1" too).
bool SeciliMi(const TableData &d, int satir, int secKolonu)
{
    // A null value never counts as selected, and column types other than integer, real and text
    // never count either.
    const ColumnData &c = d.columns[std::size_t(secKolonu)];
    if (c.nulls[std::size_t(satir)])
        return false;
    if (c.isInteger())
        return c.ints[std::size_t(satir)] == 1;
    if (c.isReal())
        return c.reals[std::size_t(satir)] == 1.0;
    if (c.isText())
        return c.metin(std::size_t(satir)).trimmed() == QLatin1String("1");
    return false;
}

QString Para(double x) { return FormatFloat(QString::fromLatin1(ParaBicimi), x); }

} // namespace

namespace {

enum class Sayilan { Secililer, Hepsi };

// A missing TUTAR or INDIRIMTUTAR column returns a default-constructed result, as does a missing
// SEC column when only the selected lines are counted.
SepetToplami ToplamHesapla(const TableData &d, Sayilan sayilan)
{
    SepetToplami t;
    const int sec = d.indexOf(QStringLiteral("SEC"));
    const int tutar = d.indexOf(QStringLiteral("TUTAR"));
    const int indirim = d.indexOf(QStringLiteral("INDIRIMTUTAR"));
    const int kdv = d.indexOf(QStringLiteral("KDV"));
    if (tutar < 0 || indirim < 0 || (sayilan == Sayilan::Secililer && sec < 0))
        return t;
    double T = 0;
    double I = 0;
    double V = 0;
    for (int r = 0; r < d.rowCount; ++r) {
        if (sayilan == Sayilan::Secililer && !SeciliMi(d, r, sec))
            continue;
        const double satirTutar = d.asFloat(r, tutar);
        const double satirIndirim = d.asFloat(r, indirim);
        // The running sums are rounded after every addition, not only once at the end.
        T = IkiHaneYuvarla(T + satirTutar);
        I = IkiHaneYuvarla(I + satirIndirim);
        // A missing KDV column or a null rate falls back to VarsayilanKdvOrani.
        const double oran = (kdv < 0 || d.isNull(r, kdv)) ? VarsayilanKdvOrani : d.asFloat(r, kdv);
        // Tax is computed on the rounded net of each line and summed one line at a time. Example:
        // tutar 100 with indirim 10 at 18 gives a net of 90 and tax of 16.2, so genel is 106.2.
        const double satirNet = IkiHaneYuvarla(satirTutar - satirIndirim);
        // The product is kept in double precision before the rounding: a net of 0.25
        // at 18 % is the double just below 0.045 and so gives 0.04.
        V = IkiHaneYuvarla(V + IkiHaneYuvarla(satirNet * oran / 100));
    }
    t.toplam = T;
    t.indirim = I;
    t.net = IkiHaneYuvarla(T - I);
    t.vergi = V;
    t.genel = IkiHaneYuvarla(t.net + t.vergi);
    return t;
}

} // namespace

SepetToplami SepetToplamHesapla(const TableData &d) { return ToplamHesapla(d, Sayilan::Secililer); }

SepetToplami SepetToplamHesapla(const ResultTable &sepet)
{
    // An inactive table gives a default-constructed result without reading its data.
    if (!sepet.active())
        return {};
    return SepetToplamHesapla(sepet.data());
}

SepetToplami SiparisToplamHesapla(const TableData &d) { return ToplamHesapla(d, Sayilan::Hepsi); }

SepetToplami SiparisToplamHesapla(const ResultTable &satirlar)
{
    if (!satirlar.active())
        return {};
    return SiparisToplamHesapla(satirlar.data());
}

SepetToplamMetinleri SepetToplamMetni(const SepetToplami &t)
{
    return {Para(t.toplam), Para(t.indirim), Para(t.net), Para(t.vergi), Para(t.genel)};
}

SepetToplamMetinleri SiparisToplamMetni(const SepetToplami &t)
{
    // The grand total uses its own format string, while the other four use ParaBicimi.
    return {Para(t.toplam), Para(t.indirim), Para(t.net), Para(t.vergi),
            FormatFloat(QStringLiteral("#,###,##00.00"), t.genel)};
}

bool SeciliVarmi(const ResultTable &sepet)
{
    if (!sepet.active() || sepet.isEmpty())
        return false;
    const int sec = sepet.fieldIndex(QStringLiteral("SEC"));
    if (sec < 0)
        return false;
    // Stops at the first selected line.
    for (int r = 0; r < sepet.recordCount(); ++r)
        if (SeciliMi(sepet.data(), r, sec))
            return true;
    return false;
}

GonderEngeli GonderKontrol(bool seciliVar, bool teslimSecili, bool kargoTuruSecili, int firmaIndeksi)
{
    // The checks run in this order, and the first one that fails is the one reported. Example:
    // with no line selected and no delivery chosen, ParcaYok is returned. A firm index of 0 counts
    // as no firm, just like -1.
    if (!seciliVar)
        return GonderEngeli::ParcaYok;
    if (!teslimSecili)
        return GonderEngeli::TeslimYok;
    if (!kargoTuruSecili)
        return GonderEngeli::KargoTuruYok;
    if (firmaIndeksi <= 0)
        return GonderEngeli::KargoFirmasiYok;
    return GonderEngeli::Yok;
}

QString GonderEngelMesaji(GonderEngeli e)
{
    switch (e) {
    case GonderEngeli::ParcaYok: return QString::fromUtf8(ParcaYokMesaji);
    case GonderEngeli::TeslimYok: return QString::fromUtf8(TeslimYokMesaji);
    case GonderEngeli::KargoTuruYok: return QString::fromUtf8(KargoTuruYokMesaji);
    case GonderEngeli::KargoFirmasiYok: return QString::fromUtf8(KargoFirmasiYokMesaji);
    case GonderEngeli::Yok: break;
    }
    return {};
}

QString SiparisOzeti(const SiparisOzetBilgisi &b)
{
    // Lines are joined with CRLF; both the cargo type and the cargo firm carry the label "Kargo".
    const QStringList satirlar = {
        QStringLiteral("Kullanıcı: ") + b.kullanici,
        QStringLiteral("Cari     : ") + b.cari,
        QStringLiteral("Teslim   : ") + b.teslim,
        QStringLiteral("Kargo    : ") + b.kargoTuru,
        QStringLiteral("Tutar    : ") + b.tutar,
        QStringLiteral("Kargo    : ") + b.kargoFirmasi,
        QStringLiteral("Açıklama : ") + b.aciklama,
    };
    return satirlar.join(QStringLiteral("\r\n"));
}

// A missing trailing slash is added to the base, and the values go into the address unencoded.
QString OdemeAdresi(const QString &taban, int carino, const QString &cariAdi, const QString &bakiye)
{
    QString t = taban;
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t + QStringLiteral("pelyaro.html?carino=") + QString::number(carino) +
           QStringLiteral("&sube=MERKEZ&firmasi=") + cariAdi + QStringLiteral("&bakiye=") + bakiye;
}

namespace {
// One value of the payment address's query, encoded as the whole address is, and in
// addition "&", "=" and "+": a customer named "Ak & Kara" keeps its whole name on
// the page instead of losing what follows the "&".
QString SorguDegeri(const QString &deger)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(deger, QByteArrayLiteral("!$'(),./:;?@")));
}
} // namespace

QString KodluOdemeAdresi(const QString &taban, int carino, const QString &cariAdi, const QString &bakiye)
{
    QString t = taban;
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    // The base and the page are encoded with UrlKodla, and each query value with SorguDegeri; the
    // fixed query text is added unencoded.
    return UrlKodla(t + QStringLiteral("pelyaro.html")) + QStringLiteral("?carino=") + QString::number(carino) +
           QStringLiteral("&sube=MERKEZ&firmasi=") + SorguDegeri(cariAdi) + QStringLiteral("&bakiye=") +
           SorguDegeri(bakiye);
}

// Reads the current record of `kaynak`; KDV is read as an integer and converted to double.
SepetEkleArgumanlari SepetEkleArgumanlariOku(const ResultTable &kaynak, double miktar, const TSonucBilgisi &sbilgi)
{
    SepetEkleArgumanlari a;
    a.carino = sbilgi.CARINO();
    a.stokno = kaynak.fieldByName(QStringLiteral("STOK_STOKNO")).asInteger();
    a.barkod = kaynak.fieldByName(QStringLiteral("BARKOD")).asString();
    a.stokadi = kaynak.fieldByName(QStringLiteral("ADI")).asString();
    a.miktar = miktar;
    a.kdv = double(kaynak.fieldByName(QStringLiteral("KDV")).asInteger());
    a.fiyat = kaynak.fieldByName(QStringLiteral("FIYAT")).asFloat();
    a.ind1 = kaynak.fieldByName(QStringLiteral("IND1")).asFloat();
    a.verenid = sbilgi.Sirano();
    a.k = kaynak.fieldByName(QStringLiteral("K")).asInteger();
    a.ind2 = kaynak.fieldByName(QStringLiteral("IND2")).asFloat();
    a.ind3 = kaynak.fieldByName(QStringLiteral("IND3")).asFloat();
    a.ind4 = kaynak.fieldByName(QStringLiteral("IND4")).asFloat();
    return a;
}

// Reads the given row of the basket, takes its columns by name, and uses the given unit price
// rather than the row's own; stokno is set to 0 and the basket line number is carried in
// sepetsirano.
SepetGuncelleArgumanlari SepetGuncelleArgumanlariOku(const ResultTable &sepet, int satir, int sirano, double miktar,
                                                     double birimFiyat, const TSonucBilgisi &sbilgi)
{
    auto kolon = [&](const char *ad) { return sepet.fieldByName(QString::fromLatin1(ad)).index(); };
    SepetGuncelleArgumanlari a;
    a.carino = sbilgi.CARINO();
    a.stokno = 0;
    a.barkod = sepet.displayText(satir, kolon("BARKOD"));
    a.stokadi = sepet.displayText(satir, kolon("STOKADI"));
    a.miktar = miktar;
    a.kdv = double(sepet.asInteger(satir, kolon("KDV")));
    a.fiyat = birimFiyat;
    a.ind1 = sepet.asFloat(satir, kolon("INDIRIMORANI1"));
    a.verenid = sbilgi.Sirano();
    a.sepetsirano = sirano;
    a.ind2 = sepet.asFloat(satir, kolon("INDIRIMORANI2"));
    a.ind3 = sepet.asFloat(satir, kolon("INDIRIMORANI3"));
    a.ind4 = sepet.asFloat(satir, kolon("INDIRIMORANI4"));
    return a;
}

SiparisKaydetArgumanlari SiparisKaydetArgumanlariOlustur(const TSonucBilgisi &sbilgi, int kargoFirmaId,
                                                         int kargoTuruId, int teslimId, const QString &aciklama)
{
    SiparisKaydetArgumanlari a;
    a.carino = sbilgi.CARINO();
    a.teslim = teslimId;
    a.kargo = kargoTuruId;
    a.aciklama = aciklama;
    a.verenid = sbilgi.Sirano();
    a.kargoyeni = kargoFirmaId;
    return a;
}

QString SatirSilAciklamasi(const ResultTable &sepet, int satir)
{
    const int barkod = sepet.fieldByName(QStringLiteral("BARKOD")).index();
    const int adi = sepet.fieldByName(QStringLiteral("STOKADI")).index();
    // Example: barcode "123" and name "Vida" give "123-Vida".
    return sepet.displayText(satir, barkod) + QLatin1Char('-') + sepet.displayText(satir, adi);
}

} // namespace dorvanto
