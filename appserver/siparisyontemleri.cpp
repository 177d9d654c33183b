// Basket and orders: the basket and its changes, sending an order, delivery and cargo
// choices, previous orders with their lines and footer, open balances and the order
// movements of a customer.
#include "appserver/ortak.h"
#include "appserver/yontemortak.h"

#include <QDateTime>

namespace dorvanto::appserver {

namespace {

constexpr PTur M = PTur::Metin, I = PTur::Tam, D = PTur::Reel, B = PTur::Bilgi;

// ---- basket and order lines ---------------------------------------------------------

enum class SatirKaynagi { Sepet, Siparis };

// The columns of a basket line and, with the order's extras, of an order line. `x` is
// the line with its sums `tut` (gross), `nbf` (net unit price) and `net`; `s` its
// stock, `c` its customer, `u` the user who gave it (and for orders `t` the delivery
// and `kt` the cargo type).
Kolonlar satirKolonlari(SatirKaynagi kaynak)
{
    // A basket line belongs to no order, so the order-only columns (SIPARISNO, TESLIMID, KARGOID,
    // IDNO) read a constant 0, and only a basket line reads its sec flag. The shared columns stand
    // in the same order for both sources, and order lines only add columns after them.
    const bool sepet = kaynak == SatirKaynagi::Sepet;
    Kolonlar k = {
        {"SEC", Tur::Tam, sepet ? "x.sec" : "0"},
        {"VERILISTARIHI", Tur::Tarih, "x.tarih"},
        {"SIRANO", Tur::Tam, "x.sirano"},
        {"SIPARISNO", Tur::Tam, sepet ? "0" : "x.idno"},
        {"CARINO", Tur::Tam, "x.carino"},
        {"TARIH", Tur::Tarih, "x.tarih"},
        {"AKTAR", Tur::Tam, "0"},
        {"STOKNO", Tur::Tam, "x.stokno"},
        {"BARKOD", Tur::Metin, "x.barkod", 50},
        {"FINISHKOD", Tur::Metin, "s.finishkod", 50},
        {"OEMNO", Tur::Metin, "s.oemno", 50},
        {"STOKADI", Tur::Metin, "x.stokadi", 100},
        {"MIKTAR", Tur::Reel, "x.miktar"},
        {"BIRIMFIYAT", Tur::Reel, "x.birimfiyat"},
        {"TUTAR", Tur::Reel, "x.tut"},
        {"INDIRIMYAZI", Tur::Metin, "indirimyazi(x.ind1, x.ind2, x.ind3, x.ind4)", 30},
        {"INDIRIMORANI1", Tur::Reel, "x.ind1"},
        {"INDIRIMORANI2", Tur::Reel, "x.ind2"},
        {"INDIRIMORANI3", Tur::Reel, "x.ind3"},
        {"INDIRIMTUTAR", Tur::Reel, "ROUND(x.tut - x.net, 2)"},
        {"NETBIRIMFIYAT", Tur::Reel, "x.nbf"},
        {"KDV", Tur::Tam, "CAST(ROUND(x.kdv) AS INTEGER)"},
        {"VERGITUTARI", Tur::Reel, "ROUND(x.net * x.kdv / 100, 2)"},
        {"NETTUTAR", Tur::Reel, "x.net"},
        {"KUR", Tur::Metin, "'TL'", 5},
        {"KURTL", Tur::Reel, "1.0"},
        {"VERENIDNO", Tur::Tam, "x.verenid"},
        {"SAAT", Tur::Metin, "x.saat", 8},
        {"TESLIMID", Tur::Tam, sepet ? "0" : "x.teslimid"},
        {"KARGOID", Tur::Tam, sepet ? "0" : "x.kargoid"},
        {"ACIKLAMA", Tur::Metin, sepet ? "x.aciklama" : "x.stokadi", 200},
        {"IDNO", Tur::Tam, sepet ? "0" : "x.idno"},
        {"VERENSIRANO", Tur::Tam, "x.verenid"},
        {"VEREN", Tur::Metin, "COALESCE(u.adi, '')", 50},
        {"CARIKOD", Tur::Metin, "c.carikod", 25},
        {"CARIADI", Tur::Metin, "c.cariadi", 100},
        {"OEM1", Tur::Metin, "s.oem1", 50},
        {"OEM2", Tur::Metin, "s.oem2", 50},
        {"OEM3", Tur::Metin, "s.oem3", 50},
        {"OEM4", Tur::Metin, "s.oem4", 50},
        {"STOK_STOKNO", Tur::Tam, "x.stokno"},
        {"URETICIKODU", Tur::Metin, "s.ureticikodu", 50},
        {"DIGERADI", Tur::Metin, "s.digeradi", 100},
        {"DPKOD", Tur::Metin, "s.dpkod", 20},
        {"MARKA", Tur::Metin, "s.marka", 50},
        {"MODEL", Tur::Metin, "s.model", 50},
        {"ANAGRUP", Tur::Metin, "s.anagrup", 50},
        {"OZELKOD", Tur::Metin, "s.ozelkod", 20},
        {"PKOD", Tur::Metin, "s.pkod", 20},
        {"DURUM", Tur::Tam, "s.durum"},
        // a basket line shows the stock left, an order line its open balance
        {"KALAN", Tur::Reel, sepet ? "s.kalan" : "x.bakiye"},
        {"INDIRIMORANI4", Tur::Reel, "x.ind4"},
    };
    if (!sepet)
        k.insert(k.end(), {
                              {"TESLIMEDILEN", Tur::Reel, "x.teslimedilen"},
                              {"TESLIM", Tur::Metin, "COALESCE(t.adi, '')", 50},
                              {"KARGO", Tur::Metin, "COALESCE(kt.adi, '')", 50},
                              {"STOKHAR_NO", Tur::Tam, "500000 + x.sirano"},
                              {"ILKFIYAT", Tur::Reel, "x.ilkfiyat"},
                              {"ELDEKI", Tur::Reel, "s.kalan"},
                              {"ALINANSIPARIS", Tur::Reel, "s.alinansiparis"},
                              {"VERILENSIPARIS", Tur::Reel, "s.verilensiparis"},
                          });
    // Returns a fresh list on each call; the callers keep it in their static TabloSorgusu.
    return k;
}

// Order lines with their order, picked by `kosul` over `ss` (line) and `sp` (order).
TabloSorgusu siparisSatirlari(const char *kosul)
{
    // The inner select computes each line's sums once. tut is quantity times price, rounded to 2
    // places. nbf is netfiyat over the four discounts, and net is quantity times nbf, rounded
    // likewise. Customer, date, time, delivery and cargo come from siparis, because siparissatir
    // holds none of them. Rows come newest order first, then line by line within an order. kosul
    // is pasted into the SQL text, and values reach it only through the placeholders that cevapla
    // binds.
    return TabloSorgusu(
        satirKolonlari(SatirKaynagi::Siparis),
        std::string("FROM (SELECT ss.*, sp.carino, sp.tarih, sp.saat, sp.teslimid, sp.kargoid, '' AS aciklama,"
                    " ROUND(ss.miktar * ss.birimfiyat, 2) AS tut,"
                    " netfiyat(ss.birimfiyat, ss.ind1, ss.ind2, ss.ind3, ss.ind4) AS nbf,"
                    " ROUND(ss.miktar * netfiyat(ss.birimfiyat, ss.ind1, ss.ind2, ss.ind3, ss.ind4), 2) AS net"
                    " FROM siparissatir ss JOIN siparis sp ON sp.idno = ss.idno WHERE ")
            + kosul
            + ") x LEFT JOIN stok s ON s.stokno = x.stokno LEFT JOIN cari c ON c.carino = x.carino"
              " LEFT JOIN kullanici u ON u.sirano = x.verenid LEFT JOIN teslim t ON t.id = x.teslimid"
              " LEFT JOIN kargotur kt ON kt.id = x.kargoid ORDER BY x.tarih DESC, x.idno DESC, x.sirano");
}

// Lists one customer's basket with the same line sums as the order lines, so both lists share one
// column layout.
QByteArray SepetVer2(Baglam &b, const Parametreler &p)
{
    // A function-local static is built on the first call and kept, so the SQL is assembled once
    // per process. Lines come in the order they were added (sirano).
    static const TabloSorgusu sorgu(
        satirKolonlari(SatirKaynagi::Sepet),
        "FROM (SELECT sp.*, ROUND(sp.miktar * sp.birimfiyat, 2) AS tut,"
        " netfiyat(sp.birimfiyat, sp.ind1, sp.ind2, sp.ind3, sp.ind4) AS nbf,"
        " ROUND(sp.miktar * netfiyat(sp.birimfiyat, sp.ind1, sp.ind2, sp.ind3, sp.ind4), 2) AS net"
        " FROM sepet sp WHERE sp.carino = ?) x LEFT JOIN stok s ON s.stokno = x.stokno"
        " LEFT JOIN cari c ON c.carino = x.carino LEFT JOIN kullanici u ON u.sirano = x.verenid ORDER BY x.sirano");
    return sorgu.cevapla(b.vt, p.tam("carino"));
}

// Both placeholders must match: an order asked for under another customer yields no lines.
QByteArray SiparisAyrintisi2(Baglam &b, const Parametreler &p)
{
    static const TabloSorgusu sorgu = siparisSatirlari("sp.carino = ?1 AND sp.idno = ?2");
    return sorgu.cevapla(b.vt, p.tam("carino"), p.tam("idnosu"));
}

QByteArray BakiyelerVer2(Baglam &b, const Parametreler &p)
{
    // Only lines still open are listed (bakiye > 0). BakiyeDuzenle sets bakiye to 0 and so takes a
    // line out of this list.
    static const TabloSorgusu sorgu = siparisSatirlari("sp.carino = ?1 AND ss.bakiye > 0");
    return sorgu.cevapla(b.vt, p.tam("carino"));
}

QByteArray TumSiparislerVer(Baglam &b, const Parametreler &p)
{
    // ?2 is read twice. stokno 0 makes the test true for every line. Any other value keeps only
    // that part, so 42 lists the customer's lines of part 42.
    static const TabloSorgusu sorgu = siparisSatirlari("sp.carino = ?1 AND (?2 = 0 OR ss.stokno = ?2)");
    return sorgu.cevapla(b.vt, p.tam("carino"), p.tam("stokno"));
}

// ---- basket changes ---------------------------------------------------------------------
// Handlers that change data read all their arguments before the first check, so that
// any call with the method's parameters reaches every read.

// Quantity, price and the four discounts of a basket line as SepetEkle2 and
// SepetGuncelle2 send them.
struct SepetDegerleri {
    // ind holds the rates in the order ind1 to ind4, the order in which the INSERT and UPDATE bind
    // them.
    double miktar, fiyat, ind[4];

    // All six values are read in the constructor, so building the struct performs every read
    // before gecerli is asked.
    explicit SepetDegerleri(const Parametreler &p)
        : miktar(p.reel("miktar")), fiyat(p.reel("fiyat")),
          ind{p.reel("ind1"), p.reel("ind2"), p.reel("ind3"), p.reel("ind4")}
    {
    }
    bool gecerli() const
    {
        // Quantity must be positive and price not negative, so quantity 0 or price -1 fails. Each
        // rate must pass oranGecerli, and one bad rate refuses the whole line.
        return miktar > 0 && fiyat >= 0 && oranGecerli(ind[0]) && oranGecerli(ind[1]) && oranGecerli(ind[2])
               && oranGecerli(ind[3]);
    }
};

QByteArray SepetEkle2(Baglam &b, const Parametreler &p)
{
    const int carino = p.tam("carino"), stokno = p.tam("stokno"), verenid = p.tam("verenid"), kampanyali = p.tam("k");
    const SepetDegerleri d(p);
    // A refused line answers 0 before the Islem is opened or the database is touched.
    if (!d.gecerli())
        return tek(0);
    // The stock lookup, the customer check and the insert run under one Islem; the early returns
    // leave it without onayla.
    Islem is(b.vt);
    auto s = b.vt.hazirla("SELECT barkod, adi, kdv FROM stok WHERE stokno=?");
    s.bagla(1, stokno);
    // An unknown stokno answers 0. Otherwise the row stays current, so its barkod, adi and kdv can
    // be read for the insert.
    if (!s.adim())
        return tek(0);
    // The customer must exist too. COUNT(*) always yields one row, so it reads 0 when the customer
    // is missing.
    if (b.vt.hazirla("SELECT COUNT(*) FROM cari WHERE carino=?").bagla(1, carino).tekTam() == 0)
        return tek(0);
    // Date and time come from one reading, so tarih and saat describe the same moment. saat keeps
    // hours and minutes, as in 14:05.
    const QDateTime simdi = QDateTime::currentDateTime();
    auto k = b.vt.hazirla("INSERT INTO sepet(carino, stokno, barkod, stokadi, miktar, kdv, birimfiyat, ind1, ind2, ind3,"
                          " ind4, verenid, k, sec, tarih, saat) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?)");
    // barcode, name and VAT come from the stock, not from the call
    k.ekle(carino).ekle(stokno).ekle(s.metin(0)).ekle(s.metin(1)).ekle(d.miktar);
    // The VAT bound is the stock's kdv (s.reel(2)), followed by the caller's price.
    k.ekle(s.reel(2)).ekle(d.fiyat);
    for (double i : d.ind)
        k.ekle(i);
    // Any positive k is stored as 1 and anything else as 0: 5 stores 1, -1 stores 0.
    k.ekle(verenid).ekle(kampanyali > 0 ? 1 : 0).ekle(GunSayisi(simdi.date()));
    k.ekle(simdi.time().toString(QStringLiteral("HH:mm")));
    // The SQL fixes sec at 0, so a new line is not selected. SiparisKaydet skips it until
    // SepetSecimGuncelle sets it to 1.
    k.calistir();
    is.onayla();
    return tek(1);
}

QByteArray SepetGuncelle2(Baglam &b, const Parametreler &p)
{
    const SepetDegerleri d(p);
    // The line is addressed by _sepetsirano and carino together. Only quantity, price and
    // discounts change; barkod, stokadi, kdv and verenid keep their stored values.
    const int sirano = p.tam("_sepetsirano"), carino = p.tam("carino");
    if (!d.gecerli())
        return tek(0);
    // A line number of another customer matches no row, so n is 0 and nothing changes.
    const int n = degistir(b.vt,
                           "UPDATE sepet SET miktar=?, birimfiyat=?, ind1=?, ind2=?, ind3=?, ind4=? WHERE sirano=? AND carino=?",
                           d.miktar, d.fiyat, d.ind[0], d.ind[1], d.ind[2], d.ind[3], sirano, carino);
    // The changed-row count is folded into 1 or 0.
    return tek(n > 0 ? 1 : 0);
}

QByteArray SepetHepsiniSil(Baglam &b, const Parametreler &p)
{
    // The customer is the CARINO of the bilgi record. The answer is the number of lines deleted: 3
    // for a basket of three lines, 0 for an empty one.
    return tek(degistir(b.vt, "DELETE FROM sepet WHERE carino=?", p.bilgi("bilgi").CARINO()));
}

QByteArray SepetSatirSil(Baglam &b, const Parametreler &p)
{
    // A line is deleted only when it belongs to the record's customer, so the answer is 1 or 0.
    return tek(degistir(b.vt, "DELETE FROM sepet WHERE sirano=? AND carino=?", p.tam("satirno"), p.bilgi("bilgi").CARINO()));
}

QByteArray SepetSecimGuncelle(Baglam &b, const Parametreler &p)
{
    const int sirano = p.tam("sirano"), secim = p.tam("secim");
    // Only 0 and 1 are accepted. secim 2 raises CagriHatasi with status 400, which the server
    // writes as a JSON error.
    if (secim != 0 && secim != 1)
        throw CagriHatasi(400, QStringLiteral("SepetSecimGuncelle: secim 0 ya da 1 olmalı, gelen: %1").arg(secim));
    // The answer does not depend on a match: an unknown sirano changes nothing and still gets the
    // empty Sonuc body.
    degistir(b.vt, "UPDATE sepet SET sec=? WHERE sirano=?", secim, sirano);
    return Sonuc().govde();
}

// ---- sending an order --------------------------------------------------------------------

QByteArray SiparisKaydet(Baglam &b, const Parametreler &p)
{
    const int carino = p.tam("_carino"), teslim = p.tam("_teslim"), kargo = p.tam("_kargo");
    const int verenid = p.tam("_verenid"), firma = p.tam("_kargoyeni");
    const QString &aciklama = p.metin("_aciklama");
    // BB supplies the name stored as veren when verenid gives none.
    const TSonucBilgisi &bb = p.bilgi("BB");
    Islem is(b.vt);
    // The delivery and the cargo type must both exist. If either is missing the answer is false,
    // before anything is written.
    if (b.vt.hazirla("SELECT COUNT(*) FROM teslim WHERE id=?").bagla(1, teslim).tekTam() == 0
        || b.vt.hazirla("SELECT COUNT(*) FROM kargotur WHERE id=?").bagla(1, kargo).tekTam() == 0)
        return tekMantik(false);
    // _kargoyeni 0 means no cargo company. Any other value must be a kargofirma row of the chosen
    // cargo type, so a company of type 2 is refused when kargo is 1.
    if (firma != 0 && b.vt.hazirla("SELECT COUNT(*) FROM kargofirma WHERE sirano=? AND turid=?").bagla(1, firma).bagla(2, kargo).tekTam() == 0)
        return tekMantik(false);
    // Totals cover the selected lines only and round each line as satirKolonlari does. The order's
    // tutar, nettutar and vergi therefore equal the sums of the line columns a client sees. Each
    // line's VAT is taken from its already rounded net and rounded again.
    auto toplam = b.vt.hazirla(
        "SELECT COUNT(*), COALESCE(SUM(ROUND(miktar * birimfiyat, 2)), 0),"
        " COALESCE(SUM(ROUND(miktar * netfiyat(birimfiyat, ind1, ind2, ind3, ind4), 2)), 0),"
        " COALESCE(SUM(ROUND(ROUND(miktar * netfiyat(birimfiyat, ind1, ind2, ind3, ind4), 2) * kdv / 100, 2)), 0)"
        " FROM sepet WHERE carino=? AND sec=1");
    toplam.bagla(1, carino);
    // An aggregate without GROUP BY returns exactly one row, so adim needs no check. COALESCE
    // turns the sums over no rows into 0.
    toplam.adim();
    // With no selected line the answer is false, so an empty or unselected basket never creates an
    // order.
    if (toplam.tam(0) == 0)
        return tekMantik(false);
    QString veren = b.vt.hazirla("SELECT adi FROM kullanici WHERE sirano=?").bagla(1, verenid).tekMetin();
    // When the user lookup gives an empty name, the ADI of the BB record is stored instead.
    if (veren.isEmpty())
        veren = bb.ADI();
    const QDateTime simdi = QDateTime::currentDateTime();
    auto s = b.vt.hazirla("INSERT INTO siparis(carino, tarih, saat, verenid, veren, teslimid, kargoid, kargofirmaid,"
                          " aciklama, durum, tutar, indirim, nettutar, vergi) VALUES (?,?,?,?,?,?,?,?,?,'Alındı',?,?,?,?)");
    s.ekle(carino).ekle(GunSayisi(simdi.date())).ekle(simdi.time().toString(QStringLiteral("HH:mm")));
    s.ekle(verenid).ekle(veren).ekle(teslim).ekle(kargo).ekle(firma).ekle(aciklama);
    // indirim is gross minus net, rounded: tutar 100 and nettutar 85.5 store indirim 14.5.
    s.ekle(toplam.reel(1)).ekle(Yuvarla2(toplam.reel(1) - toplam.reel(2))).ekle(toplam.reel(2)).ekle(toplam.reel(3));
    s.calistir();
    // The new id is read right after the siparis insert, before the line insert adds rows of its
    // own.
    const qint64 idno = b.vt.sonEklenen();
    // Copies the selected basket lines in their basket order. bakiye starts at the full quantity
    // and teslimedilen at 0, so every new line is open. ilkfiyat is the part's current fiyat, or
    // the basket price when the part is gone from stok. sepetsirano records the basket line each
    // order line came from.
    auto satir = b.vt.hazirla("INSERT INTO siparissatir(idno, stokno, barkod, stokadi, miktar, teslimedilen, bakiye, kdv,"
                              " birimfiyat, ilkfiyat, ind1, ind2, ind3, ind4, verenid, k, sepetsirano)"
                              " SELECT ?, sp.stokno, sp.barkod, sp.stokadi, sp.miktar, 0, sp.miktar, sp.kdv, sp.birimfiyat,"
                              " COALESCE(st.fiyat, sp.birimfiyat), sp.ind1, sp.ind2, sp.ind3, sp.ind4, sp.verenid, sp.k, sp.sirano"
                              " FROM sepet sp LEFT JOIN stok st ON st.stokno = sp.stokno WHERE sp.carino=? AND sp.sec=1"
                              " ORDER BY sp.sirano");
    satir.bagla(1, idno).bagla(2, carino).calistir();
    // Only the copied lines are removed, and lines with sec = 0 stay in the basket. This runs
    // before onayla, so the copy and the delete are confirmed together.
    b.vt.hazirla("DELETE FROM sepet WHERE carino=? AND sec=1").bagla(1, carino).calistir();
    is.onayla();
    return tekMantik(true);
}

// ---- delivery and cargo ------------------------------------------------------------------

Kolonlar idAdKolonlari() { return {{"ID", Tur::Tam, "id"}, {"ADI", Tur::Metin, "adi", 50}}; }

// TeslimVer and KargoVer share the ID/ADI column pair and differ only in the table they read.
QByteArray TeslimVer(Baglam &b, const Parametreler &)
{
    static const TabloSorgusu sorgu(idAdKolonlari(), "FROM teslim ORDER BY id");
    return sorgu.cevapla(b.vt);
}

QByteArray KargoVer(Baglam &b, const Parametreler &)
{
    static const TabloSorgusu sorgu(idAdKolonlari(), "FROM kargotur ORDER BY id");
    return sorgu.cevapla(b.vt);
}

QByteArray KargolarVer(Baglam &b, const Parametreler &p)
{
    static const TabloSorgusu sorgu(
        {{"SIRANO", Tur::Tam, "sirano"}, {"ADI", Tur::Metin, "adi", 50}, {"UYARI", Tur::Metin, "uyari", 250}},
        "FROM kargofirma WHERE turid = ? ORDER BY sirano");
    // gn is matched against turid, so the list holds the companies of one cargo type. This is the
    // same pairing that SiparisKaydet checks for _kargoyeni.
    return sorgu.cevapla(b.vt, p.tam("gn"));
}

// ---- previous orders, footers -----------------------------------------------------------

} // namespace

// Holds the shared header columns of an order. Its expressions use the aliases sp, c, t and kt, so
// a query using them must join siparis, cari, teslim and kargotur under those names, as
// OncekiSiparisler does.
Kolonlar SiparisKunyesi()
{
    return {
        {"KUR", Tur::Metin, "'TL'", 5},
        {"KURTL", Tur::Reel, "1.0"},
        {"VERENIDNO", Tur::Tam, "sp.verenid"},
        {"KARGO", Tur::Metin, "COALESCE(kt.adi, '')", 50},
        {"TESLIM", Tur::Metin, "COALESCE(t.adi, '')", 50},
        {"VEREN", Tur::Metin, "sp.veren", 50},
        {"CARIKOD", Tur::Metin, "c.carikod", 25},
        {"CARIADI", Tur::Metin, "c.cariadi", 100},
    };
}

namespace {

QByteArray OncekiSiparisler(Baglam &b, const Parametreler &p)
{
    // TUTAR here is net plus tax, not the stored pre-discount tutar: nettutar 85.5 and vergi 17.1
    // give 102.6. Orders come newest first by date, then by id.
    static const TabloSorgusu sorgu(
        birlestir({
            {
                {"CARINO", Tur::Tam, "sp.carino"},
                {"IDNO", Tur::Tam, "sp.idno"},
                {"TARIH", Tur::Tarih, "sp.tarih"},
            },
            SiparisKunyesi(),
            {
                {"VERGI", Tur::Reel, "sp.vergi"},
                {"NETTUTAR", Tur::Reel, "sp.nettutar"},
                {"TUTAR", Tur::Reel, "ROUND(sp.nettutar + sp.vergi, 2)"},
                {"DURUM", Tur::Metin, "sp.durum", 100},
                {"KARGOADI", Tur::Metin, "COALESCE(kf.adi, '')", 50},
                {"VERENINNOTU", Tur::Memo, "sp.aciklama"},
                {"ALANNOTU", Tur::Memo, "sp.bizimmesaj"},
            },
        }),
        "FROM siparis sp LEFT JOIN cari c ON c.carino = sp.carino"
        " LEFT JOIN teslim t ON t.id = sp.teslimid LEFT JOIN kargotur kt ON kt.id = sp.kargoid"
        " LEFT JOIN kargofirma kf ON kf.sirano = sp.kargofirmaid WHERE sp.carino = ? ORDER BY sp.tarih DESC, sp.idno DESC");
    return sorgu.cevapla(b.vt, p.tam("carino"));
}

QByteArray SiparisAytintisiDip(Baglam &b, const Parametreler &p)
{
    // carino 0: the order whoever it belongs to
    auto k = b.vt.hazirla("SELECT sp.aciklama, sp.durum, sp.veren, COALESCE(kf.adi, ''), sp.bizimmesaj,"
                          " COALESCE(t.adi, ''), COALESCE(kt.adi, ''), sp.saticinotu FROM siparis sp"
                          " LEFT JOIN teslim t ON t.id = sp.teslimid LEFT JOIN kargotur kt ON kt.id = sp.kargoid"
                          " LEFT JOIN kargofirma kf ON kf.sirano = sp.kargofirmaid WHERE sp.idno = ?"
                          " AND (?2 = 0 OR sp.carino = ?2)");
    // siranosu is the order's idno and fills ?1. carino fills ?2, which the condition reads twice.
    k.bagla(1, p.tam("siranosu")).bagla(2, p.tam("carino"));
    // When no order matches, the answer is an empty object rather than an error.
    if (!k.adim())
        return bosNesne();
    // The eight columns go to the setters in SELECT order. SizinMesaj takes the customer's
    // aciklama, and BizimMesaj takes bizimmesaj.
    TSiparisDipAyrinti d;
    d.SetSizinMesaj(k.metin(0));
    d.SetDurumu(k.metin(1));
    d.SetVeren(k.metin(2));
    d.SetKargo(k.metin(3));
    d.SetBizimMesaj(k.metin(4));
    d.SetTeslimCinsi(k.metin(5));
    d.SetKargoCinsi(k.metin(6));
    d.SetSaticiNotu(k.metin(7));
    return nesneCevabi(d);
}

// ---- balances ----------------------------------------------------------------------------

// The balance line a change addresses: numbered `sepetsirano` with the movement number
// `siparissirano`, of the customer of the record `k`.
struct BakiyeSatiri {
    // sirano addresses the line, hareketNo must equal 500000 plus sirano, and carino limits the
    // change to that customer's orders.
    int sirano, hareketNo, carino;

    // carino comes from the record k, not from a plain argument.
    explicit BakiyeSatiri(const Parametreler &p)
        : sirano(p.tam("sepetsirano")), hareketNo(p.tam("siparissirano")), carino(p.bilgi("k").CARINO())
    {
    }
    // Sets the line's fields by `atama` from ?4, ?5, ... bound to `degerler` when the
    // line is the customer's; answers the number of lines changed.
    template <typename... T> QByteArray degistir(Vt &vt, const char *atama, const T &...degerler) const
    {
        // The fixed placeholders take ?1 to ?3, so atama numbers its own values from ?4. A line
        // matches only when both numbers agree, as with sepetsirano 12 and siparissirano 500012,
        // and when its order belongs to carino. Any mismatch changes nothing and answers 0.
        const std::string sql = std::string("UPDATE siparissatir SET ") + atama
                                + " WHERE sirano = ?1 AND 500000 + sirano = ?2 AND idno IN (SELECT idno FROM siparis WHERE carino = ?3)";
        return tek(appserver::degistir(vt, sql.c_str(), sirano, hareketNo, carino, degerler...));
    }
};

// Closing a line sets its open balance to 0, which also drops it from BakiyelerVer2.
QByteArray BakiyeDuzenle(Baglam &b, const Parametreler &p) { return BakiyeSatiri(p).degistir(b.vt, "bakiye = 0"); }

QByteArray BakiyeDegistir(Baglam &b, const Parametreler &p)
{
    const BakiyeSatiri satir(p);
    const double yeni = p.reel("Bakiye");
    // A negative balance answers 0 without an update. Otherwise, with miktar 10 and teslimedilen
    // 4, a requested 8 is stored as 6 and 3 is stored as 3.
    if (yeni < 0)
        return tek(0);
    // the open balance cannot exceed what is still undelivered
    return satir.degistir(b.vt, "bakiye = MIN(?4, miktar - teslimedilen)", yeni);
}

QByteArray BakiyeFiyatDegistir(Baglam &b, const Parametreler &p)
{
    const BakiyeSatiri satir(p);
    const double fiyat = p.reel("fiyat"), ind = p.reel("ind");
    // A negative price, or a rate that oranGecerli refuses, answers 0. Otherwise ind2 to ind4 are
    // cleared by the assignment.
    if (fiyat < 0 || !oranGecerli(ind))
        return tek(0);
    // the new discount is the line's only one, so the net is the one the dealer previewed
    return satir.degistir(b.vt, "birimfiyat = ?4, ind1 = ?5, ind2 = 0, ind3 = 0, ind4 = 0", fiyat, ind);
}

} // namespace

// Maps each method name to its parameter list and handler. The server compares the length of a
// list with a call's argument count before logging the arguments by name.
std::vector<Yontem> SiparisYontemleri()
{
    // the three balance changes share their first seven parameters
    const std::vector<Girdi> bakiye = {{B, "k"},    {I, "stokno"}, {I, "sepetsirano"}, {I, "siparissirano"},
                                       {D, "Adet"}, {D, "Bakiye"}, {M, "barkod"}};
    // Copies the seven shared parameters and appends fiyat and ind, nine in all, for
    // BakiyeFiyatDegistir.
    std::vector<Girdi> bakiyeFiyat = bakiye;
    bakiyeFiyat.insert(bakiyeFiyat.end(), {{D, "fiyat"}, {D, "ind"}});
    return {
        {"SepetVer2", {{I, "carino"}}, SepetVer2},
        {"SepetEkle2", {{B, "bilgim"}, {I, "carino"}, {I, "stokno"}, {M, "barkod"}, {M, "stokadi"}, {D, "miktar"},
                        {D, "kdv"}, {D, "fiyat"}, {D, "ind1"}, {I, "verenid"}, {I, "k"}, {D, "ind2"}, {D, "ind3"}, {D, "ind4"}},
         SepetEkle2},
        {"SepetGuncelle2", {{B, "bilgim"}, {I, "carino"}, {I, "stokno"}, {M, "barkod"}, {M, "stokadi"}, {D, "miktar"},
                            {D, "kdv"}, {D, "fiyat"}, {D, "ind1"}, {I, "verenid"}, {I, "_sepetsirano"}, {D, "ind2"},
                            {D, "ind3"}, {D, "ind4"}},
         SepetGuncelle2},
        {"SepetHepsiniSil", {{B, "bilgi"}}, SepetHepsiniSil},
        {"SepetSatirSil", {{B, "bilgi"}, {I, "satirno"}, {M, "aciklamam"}}, SepetSatirSil},
        {"SepetSecimGuncelle", {{I, "sirano"}, {I, "secim"}}, SepetSecimGuncelle},
        {"SiparisKaydet", {{B, "BB"}, {I, "_carino"}, {I, "_teslim"}, {I, "_kargo"}, {M, "_aciklama"}, {I, "_verenid"},
                           {I, "_kargoyeni"}},
         SiparisKaydet},
        {"TeslimVer", {}, TeslimVer},
        {"KargoVer", {}, KargoVer},
        {"KargolarVer", {{I, "gn"}}, KargolarVer},
        {"OncekiSiparisler", {{I, "carino"}}, OncekiSiparisler},
        {"SiparisAyrintisi2", {{I, "carino"}, {I, "idnosu"}}, SiparisAyrintisi2},
        {"SiparisAytintisiDip", {{I, "carino"}, {I, "siranosu"}}, SiparisAytintisiDip},
        {"BakiyelerVer2", {{I, "carino"}}, BakiyelerVer2},
        {"BakiyeDuzenle", bakiye, BakiyeDuzenle},
        {"BakiyeDegistir", bakiye, BakiyeDegistir},
        {"BakiyeFiyatDegistir", bakiyeFiyat, BakiyeFiyatDegistir},
        {"TumSiparislerVer", {{I, "carino"}, {I, "stokno"}}, TumSiparislerVer},
    };
}

} // namespace dorvanto::appserver
