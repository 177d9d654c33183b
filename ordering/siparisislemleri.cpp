/*
 * Runs the order screens' server calls and a few pure helpers. Each server function opens the
 * cloned connection in one of two ways, creates a Kapatici right after opening so the connection
 * is closed on every exit (including a thrown error), calls the proxy, and moves the answer into
 * the caller's target. Returned tables pass through ParaBicimiVer first, so float fields display
 * in the money format. BakiyeSatiriOku turns a balance grid row into the values the three balance
 * changes send back. TekrarSiparisVer chains a stock search and a basket add for each line of an
 * old order.
 */
#include "ordering/siparisislemleri.h"

#include "common/yardimci.h"
#include "ordering/sepethesap.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

namespace dorvanto {

namespace {

// Only Float fields get the money format; integer and text fields keep their display format.
void ParaBicimiVer(TableData &t)
{
    for (ColumnData &c : t.columns)
        if (c.def.type == FieldType::Float)
            c.def.displayFormat = QLatin1String(ParaBicimi);
}

// Closes the connection however the work on it ends.
struct Kapatici {
    ServerConnection &b;
    ~Kapatici() { b.Close(); }
};

// Looks up a required field and throws TableError if it is missing, whereas Metin returns an empty
// string for a missing optional field.
int Kolon(const TableData &t, const char *ad)
{
    const int i = t.indexOf(QLatin1String(ad));
    if (i < 0)
        throw TableError(QStringLiteral("Field '%1' not found").arg(QLatin1String(ad)));
    return i;
}

QString Metin(const TableData &t, int satir, const char *ad)
{
    const int i = t.indexOf(QLatin1String(ad));
    return i < 0 ? QString() : t.asString(satir, i);
}

} // namespace

// The catch-all turns every error into false. `hedef` is assigned only on the last step, so every
// false return leaves it unchanged.
bool OncekiSiparisleriGetir(ServerConnection &klon, int carino, TableData &hedef)
{
    try {
        if (!BaglantiAc(klon, false))
            return false;
        Kapatici k{klon};
        TableData t;
        {
            TServerMethods1Client proxy(klon);
            TableReader *r = proxy.OncekiSiparisler(carino);
            // An answer without IDNO is treated as a failure, the same as a null reader.
            if (!r || r->data.indexOf(QStringLiteral("IDNO")) < 0)
                return false;
            t = std::move(r->data);
        }
        ParaBicimiVer(t);
        hedef = std::move(t);
        return true;
    } catch (...) {
        return false;
    }
}

bool SiparisSatirlariGetir(ServerConnection &klon, int carino, int idno, TableData &hedef)
{
    if (!BaglantiAc(klon, true))
        return false;
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    TableReader *r = proxy.SiparisAyrintisi2(carino, idno);
    // A null reader gives an empty table, and the function still returns true.
    TableData t = r ? std::move(r->data) : TableData{};
    ParaBicimiVer(t);
    hedef = std::move(t);
    return true;
}

bool SiparisDipGetir(ServerConnection &klon, int idno, TSiparisDipAyrinti &hedef, bool kontrol)
{
    if (kontrol) {
        if (!BaglantiAc(klon, true))
            return false;
    } else {
        klon.Open();
    }
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    const TSiparisDipAyrinti *d = proxy.SiparisAytintisiDip(0, idno);
    // A null answer copies a default-constructed object, so fields left over from an earlier order
    // are cleared.
    hedef.Kopyala(d ? *d : TSiparisDipAyrinti());
    return true;
}

// For example, an empty BizimMesaj with the note "kısa" gives a text that starts with the hyphen
// line. If both are blank, the result is an empty string.
QString AlaninNotuMetni(const TSiparisDipAyrinti &dip)
{
    QStringList satirlar;
    if (!dip.BizimMesaj().isEmpty())
        satirlar << dip.BizimMesaj();
    if (!Kirp(dip.SaticiNotu()).isEmpty())
        satirlar << QString(22, QLatin1Char('-')) << QStringLiteral("Satıcı Notu:") << dip.SaticiNotu();
    return satirlar.join(QLatin1Char('\n'));
}

void BakiyeleriGetir(ServerConnection &klon, int carino, TableData &hedef)
{
    klon.Open();
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    TableReader *r = proxy.BakiyelerVer2(carino);
    TableData t = r ? std::move(r->data) : TableData{};
    ParaBicimiVer(t);
    hedef = std::move(t);
}

// Six fields are required (STOK_STOKNO, SIRANO, STOKHAR_NO, MIKTAR, KALAN, BARKOD); the rest fall
// back to 0, to an empty string or, for KDV, to VarsayilanKdvOrani.
BakiyeSatiri BakiyeSatiriOku(const TableData &t, int r)
{
    BakiyeSatiri s;
    s.stokno = int(t.asInt64(r, Kolon(t, "STOK_STOKNO")));
    s.sirano = int(t.asInt64(r, Kolon(t, "SIRANO")));
    s.stokharNo = int(t.asInt64(r, Kolon(t, "STOKHAR_NO")));
    s.miktar = t.asFloat(r, Kolon(t, "MIKTAR"));
    s.kalan = t.asFloat(r, Kolon(t, "KALAN"));
    s.barkod = t.asString(r, Kolon(t, "BARKOD"));
    const int teslim = t.indexOf(QStringLiteral("TESLIMEDILEN"));
    s.teslimEdilen = teslim < 0 ? 0 : t.asFloat(r, teslim);
    const int fiyat = t.indexOf(QStringLiteral("BIRIMFIYAT"));
    s.birimFiyat = fiyat < 0 ? 0 : t.asFloat(r, fiyat);
    const int ind = t.indexOf(QStringLiteral("INDIRIMORANI1"));
    s.indirim1 = ind < 0 ? 0 : t.asFloat(r, ind);
    const int kdv = t.indexOf(QStringLiteral("KDV"));
    s.kdv = (kdv < 0 || t.isNull(r, kdv)) ? VarsayilanKdvOrani : t.asFloat(r, kdv);
    s.aciklama = Metin(t, r, "ACIKLAMA");
    s.finishKod = Metin(t, r, "FINISHKOD");
    s.marka = Metin(t, r, "MARKA");
    s.model = Metin(t, r, "MODEL");
    const int eldeki = t.indexOf(QStringLiteral("ELDEKI"));
    // ELDEKI may arrive as a number or as text. Numbers are shown through SadeSayi with the
    // default locale, and a null value leaves the field empty.
    if (eldeki >= 0 && !t.isNull(r, eldeki))
        s.eldeki = t.columns[std::size_t(eldeki)].isReal() ? SadeSayi(t.asFloat(r, eldeki)) : t.asString(r, eldeki);
    return s;
}

int BakiyeSil(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s)
{
    klon.Open();
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    return proxy.BakiyeDuzenle(bilgi.Kopya(), s.stokno, s.sirano, s.stokharNo, s.miktar, s.kalan, s.barkod);
}

int BakiyeDegistirGonder(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s, double yeni)
{
    klon.Open();
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    return proxy.BakiyeDegistir(bilgi.Kopya(), s.stokno, s.sirano, s.stokharNo, yeni, yeni, s.barkod);
}

int BakiyeFiyatGonder(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s, double fiyat,
                      double iskonto)
{
    klon.Open();
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    // The price change sends 0 in place of the stock number and the original MIKTAR for both
    // quantities.
    return proxy.BakiyeFiyatDegistir(bilgi.Kopya(), 0, s.sirano, s.stokharNo, s.miktar, s.miktar, s.barkod, fiyat,
                                     iskonto);
}

// Worked example: a = 100, b = 10, kdv = 20 gives net 90 and tax-inclusive 108. Any b of 0 or
// below leaves net at 100.
FiyatOnizleme NetFiyatHesapla(double a, double b, double kdv)
{
    const double net = b > 0 ? a - a * b / 100 : a;
    const QString bicim = QStringLiteral("#,###,##00.00");
    return {FormatFloat(bicim, net), FormatFloat(bicim, net * (1 + kdv / 100))};
}

// Grouping is turned off, so 1234.5 is printed without a thousands separator. The shortest
// round-trip form drops trailing zeros, so 12.0 becomes "12".
QString SadeSayi(double x, const QLocale &yerel)
{
    QLocale l = yerel;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(x, 'g', QLocale::FloatingPointShortest);
}

void TumSiparisleriGetir(ServerConnection &klon, int carino, int stokno, TableData &hedef)
{
    klon.Open();
    Kapatici k{klon};
    TServerMethods1Client proxy(klon);
    TableReader *r = proxy.TumSiparislerVer(carino, stokno);
    TableData t = r ? std::move(r->data) : TableData{};
    ParaBicimiVer(t);
    hedef = std::move(t);
}

bool TekrarSiparisVer(ServerConnection &klon, const TSonucBilgisi &bilgi, const TableData &satirlar,
                      TekrarSiparisSonucu &sonuc)
{
    if (!BaglantiAc(klon, true))
        return false;
    Kapatici k{klon};
    // All three required columns are resolved before the loop, so a missing one throws before any
    // line reaches the basket.
    const int stokKolonu = Kolon(satirlar, "STOKNO");
    const int barkodKolonu = Kolon(satirlar, "BARKOD");
    const int miktarKolonu = Kolon(satirlar, "MIKTAR");
    TServerMethods1Client proxy(klon);
    for (int r = 0; r < satirlar.rowCount; ++r) {
        const int stokno = int(satirlar.asInt64(r, stokKolonu));
        const QString barkod = satirlar.asString(r, barkodKolonu);
        const QString ad = barkod + QStringLiteral(" - ") + Metin(satirlar, r, "STOKADI");
        // today's row of the part: the one the stock search finds under its code
        ResultTable stok;
        if (DataPacket *p = proxy.StokAraGetir(barkod, bilgi.Kopya()))
            stok.loadFromPacket(std::move(p->data));
        // The search is by barcode, and only a row whose STOK_STOKNO equals the old line's stock
        // number is accepted.
        if (!stok.active() || !stok.locate(QStringLiteral("STOK_STOKNO"), stokno)) {
            sonuc.bulunamayan << ad;
            continue;
        }
        const SepetEkleArgumanlari a = SepetEkleArgumanlariOku(stok, satirlar.asFloat(r, miktarKolonu), bilgi);
        const int cevap = proxy.SepetEkle2(bilgi.Kopya(), a.carino, a.stokno, a.barkod, a.stokadi, a.miktar, a.kdv,
                                           a.fiyat, a.ind1, a.verenid, a.k, a.ind2, a.ind3, a.ind4);
        // Only an answer of 1 counts as added; every other value puts the line into `reddedilen`.
        // A server error thrown here leaves the earlier lines in the basket and `sonuc` partly
        // filled.
        if (cevap == 1)
            ++sonuc.eklenen;
        else
            sonuc.reddedilen << ad;
    }
    return true;
}

QString TekrarSiparisSorusu(int satirSayisi)
{
    return QStringLiteral("Bu siparişin %1 satırı bugünkü fiyatlarla sepete eklensin mi ?").arg(satirSayisi);
}

QString TekrarSiparisMesaji(const TekrarSiparisSonucu &s)
{
    QString m = QStringLiteral("%1 satır sepete eklendi.").arg(s.eklenen);
    // Each list is added only when it is non-empty, after a blank line.
    if (!s.bulunamayan.isEmpty())
        m += QStringLiteral("\n\nŞu parçalar artık bulunamadığı için sepete eklenmedi:\n") + s.bulunamayan.join(QLatin1Char('\n'));
    if (!s.reddedilen.isEmpty())
        m += QStringLiteral("\n\nŞu satırları sunucu kabul etmedi:\n") + s.reddedilen.join(QLatin1Char('\n'));
    return m;
}

} // namespace dorvanto
