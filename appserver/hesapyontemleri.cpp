// Account: the record registered for a computer, the customer's statement with its
// documents (invoice lines and totals, collections, virtual-POS receipts), the
// customers a record may act for, and the balance and overdue texts of the payment page.
#include "appserver/belgeler.h"
#include "appserver/ortak.h"
#include "appserver/yontemortak.h"

#include <QDate>

#include <cmath>

namespace dorvanto::appserver {

namespace {

// Short aliases for the parameter types, used only in the method table of HesapYontemleri so that
// each entry fits on one line.
constexpr PTur M = PTur::Metin, I = PTur::Tam, B = PTur::Bilgi;

// ---- the record of a computer --------------------------------------------------------

QByteArray BuyukGetir(Baglam &b, const Parametreler &p)
{
    const QString &idsi = p.metin("idsi");
    // The dealer comes from the user's own saticino when it is above zero, else from the
    // customer's; the LEFT JOINs and COALESCEs give empty texts and 0 instead of NULL when the
    // customer or dealer row is missing.
    auto k = b.vt.hazirla(
        "SELECT u.sirano, u.adi, u.sifre, u.carino, u.tip, u.aktif, u.surum, u.mail, COALESCE(c.cariadi, ''),"
        " COALESCE(c.carikod, ''), COALESCE(sa.saticino, 0), COALESCE(sa.adi, ''), COALESCE(sa.mail, ''),"
        " COALESCE(sa.telefon, '') FROM kullanici u LEFT JOIN cari c ON c.carino = u.carino"
        " LEFT JOIN satici sa ON sa.saticino = CASE WHEN u.saticino > 0 THEN u.saticino ELSE c.saticino END"
        " WHERE u.bilgisayarid = ?");
    k.bagla(1, idsi);
    TSonucBilgisi r;
    // The ID and version 4 are set before the lookup, so an unknown computer still gets an answer
    // that carries its own ID and version 4, with Varmi left unset.
    r.SetBILGISAYARID(idsi);
    r.SetVersion(4);
    // MakineyiKaydet replaces a computer's record rather than adding a second one, so only the
    // first row is read.
    if (k.adim()) {
        r.SetSirano(int(k.tam(0)));
        r.SetADI(k.metin(1));
        r.SetSIFRE(k.metin(2));
        r.SetCARINO(int(k.tam(3)));
        r.SetMusteriTipi(int(k.tam(4)));
        r.SetAKTIF(int(k.tam(5)));
        // The stored surum overrides the default version 4 set above.
        r.SetVersion(int(k.tam(6)));
        r.SetKullanicimail(k.metin(7));
        r.SetCariAdi(k.metin(8));
        r.Setcarikod(k.metin(9));
        r.SetSaticiNo(int(k.tam(10)));
        r.SetSaticiAdi(k.metin(11));
        r.SetSaticiMail(k.metin(12));
        r.SetSaticiTelefon(k.metin(13));
        // Varmi is set only here, so it tells the caller whether a record was found.
        r.SetVarmi(true);
    }
    return nesneCevabi(r);
}

// ---- statement and documents --------------------------------------------------------------

QByteArray CariEkstreVer(Baglam &b, const Parametreler &p)
{
    // Built once and shared by every call. The inner window sum gives each row the balance after
    // it, in date then idno order. For example, a debit of 100 followed by a credit of 30 gives
    // 100 and then 70. D is 'B' above 0.004, 'A' below -0.004 and blank otherwise, so rounding
    // residue counts as zero.
    static const TabloSorgusu sorgu(
        {
            {"CARINO", Tur::Tam, "carino"},
            {"TARIH", Tur::Tarih, "tarih"},
            {"TURADI", Tur::Metin, "turadi", 50},
            {"EVRAK", Tur::Metin, "evrak", 30},
            {"BORC", Tur::Reel, "borc"},
            {"ALACAK", Tur::Reel, "alacak"},
            {"KUR", Tur::Metin, "kur", 5},
            {"BAKIYE", Tur::Reel, "b"},
            {"D", Tur::Metin, "CASE WHEN b > 0.004 THEN 'B' WHEN b < -0.004 THEN 'A' ELSE ' ' END", 1},
            {"IDNO", Tur::Tam, "idno"},
            {"ACIKLAMA", Tur::Metin, "aciklama", 200},
        },
        // the running balance in date order
        "FROM (SELECT h.*, ROUND(SUM(borc - alacak) OVER (ORDER BY tarih, idno ROWS UNBOUNDED PRECEDING), 2) AS b"
        " FROM hareket h WHERE carino = ?) ORDER BY tarih, idno");
    // The customer number fills the single ? of the inner query.
    return sorgu.cevapla(b.vt, p.tam("carino"));
}

// The outer join on h.carino = ?1 drops every line when invoice ?2 belongs to another customer, so
// the answer is empty. For example, miktar 3 at birimfiyat 10 gives tut 30.00. The many constant
// columns keep the row shape fixed even where the data has no value for them. VADE is the day
// difference between due date and invoice date. SIPARISTARIHI falls back to the invoice date when
// the order row is missing.
QByteArray FaturaGetir(Baglam &b, const Parametreler &p)
{
    // `x` is the invoice line `f` with its gross `tut`, net unit price `nbf` and net `net`;
    // `h` the statement row of the invoice, which must be the customer's
    static const TabloSorgusu sorgu(
        {
            {"OEMNO", Tur::Metin, "s.oemno", 50},
            {"STOKADI", Tur::Metin, "s.adi", 100},
            {"FINISHKOD", Tur::Metin, "s.finishkod", 50},
            {"MARKA", Tur::Metin, "s.marka", 50},
            {"MODEL", Tur::Metin, "s.model", 50},
            {"ANAGRUP", Tur::Metin, "s.anagrup", 50},
            {"OZELKOD", Tur::Metin, "s.ozelkod", 20},
            {"BIRIM", Tur::Metin, "s.birim", 10},
            {"BARKOD", Tur::Metin, "s.barkod", 50},
            {"STOKHAR_HAREKETTARIHI", Tur::Tarih, "h.tarih"},
            {"STOKHAR_HAREKETTIPI2", Tur::Metin, "h.turadi", 50},
            {"EVRAKNO", Tur::Metin, "h.evrak", 30},
            {"STOKHAR_MIKTAR", Tur::Reel, "f.miktar"},
            {"STOKHAR_TLBIRIMFIYATI", Tur::Reel, "f.birimfiyat"},
            {"STOKHAR_TLVERGI", Tur::Reel, "ROUND(x.net * f.kdv / 100, 2)"},
            {"STOKHAR_TLTUTAR", Tur::Reel, "x.tut"},
            {"STOKHAR_INDIRIM1", Tur::Reel, "f.ind1"},
            {"STOKHAR_INDIRIM2", Tur::Reel, "f.ind2"},
            {"STOKHAR_INDIRIM3", Tur::Reel, "0"},
            {"STOKHAR_INDIRIM4", Tur::Reel, "0"},
            {"STOKHAR_INDIRIM5", Tur::Reel, "0"},
            {"STOKHAR_INDIRIM6", Tur::Reel, "0"},
            {"STOKHAR_INDIRIM7", Tur::Reel, "0"},
            {"STOKHAR_INDIRIM8", Tur::Reel, "0"},
            {"STOKHAR_DOVIZBIRIMFIYATI", Tur::Reel, "0"},
            {"STOKHAR_DOVIZVERGI", Tur::Reel, "0"},
            {"STOKHAR_DOVIZTUTAR", Tur::Reel, "0"},
            {"IRSALIYEEVRAKNO", Tur::Metin, "'IRS' || h.evrak", 30},
            {"STOKHAR_IRSTARIHI", Tur::Tarih, "h.tarih"},
            {"KDV", Tur::Tam, "CAST(ROUND(f.kdv) AS INTEGER)"},
            {"STOKHAR_PARTI", Tur::Metin, "''", 20},
            {"STOKHAR_BEDEN", Tur::Metin, "''", 20},
            {"STOKHAR_RENK", Tur::Metin, "''", 20},
            {"SATIRACIKLMASI", Tur::Metin, "''", 100},
            {"STOKHAR_TOPLAMINDIRIM", Tur::Reel, "ROUND(x.tut - x.net, 2)"},
            {"STOKHAR_MASRAF1", Tur::Reel, "0"},
            {"STOKHAR_MASRAF2", Tur::Reel, "0"},
            {"STOKHAR_TOPLAMMASRAF", Tur::Reel, "f.masraf"},
            {"STOKHAR_DOVIZTOPLAMINDIRIM", Tur::Reel, "0"},
            {"STOKHAR_DOVIZTOPLAMMASRAF", Tur::Reel, "0"},
            {"STOKHAR_SAAT", Tur::Metin, "h.saat", 8},
            {"STOKHAR_NETTLBIRIMFIYATI", Tur::Reel, "x.nbf"},
            {"STOKHAR_NETDOVIZBIRIMFIYATI", Tur::Reel, "0"},
            {"STOKHAR_NETTLTUTAR", Tur::Reel, "x.net"},
            {"STOKHAR_NETDOVIZTUTAR", Tur::Reel, "0"},
            {"STOKHAR_KURTL", Tur::Reel, "1.0"},
            {"STOKHAR_VADE", Tur::Tam, "ROUND(h.vade - h.tarih)"},
            {"SIPARISTIPI", Tur::Tam, "1"},
            {"SIPARISEVRAKNO", Tur::Metin, "CAST(h.siparisidno AS TEXT)", 30},
            {"SIPARISTARIHI", Tur::Tarih, "COALESCE((SELECT tarih FROM siparis WHERE idno = h.siparisidno), h.tarih)"},
            {"IRSALIYETIPINO", Tur::Tam, "1"},
            {"IRSALIYETIP2", Tur::Metin, "'Toptan Satış İrsaliyesi'", 50},
            {"STOKCARIKOD", Tur::Metin, "c.carikod", 25},
            {"SUBE_NO", Tur::Tam, "1"},
            {"STOKHAR_CARINO", Tur::Tam, "h.carino"},
            {"KUR_KURSIMGE", Tur::Metin, "'TL'", 5},
            {"SATICIADI", Tur::Metin, "COALESCE(sa.adi, '')", 50},
            {"URETICIKODU", Tur::Metin, "s.ureticikodu", 50},
            {"DPKOD", Tur::Metin, "s.dpkod", 20},
            {"ENADI", Tur::Metin, "s.adi", 100},
            {"PKOD", Tur::Metin, "s.pkod", 20},
            {"BELGENO", Tur::Metin, "h.evrak", 30},
            {"IDNO", Tur::Tam, "h.idno"},
        },
        "FROM (SELECT f.*, ROUND(f.miktar * f.birimfiyat, 2) AS tut, netfiyat(f.birimfiyat, f.ind1, f.ind2, 0, 0) AS nbf,"
        " ROUND(f.miktar * netfiyat(f.birimfiyat, f.ind1, f.ind2, 0, 0), 2) AS net FROM faturasatir f WHERE f.idno = ?2) x"
        " JOIN faturasatir f ON f.sirano = x.sirano JOIN hareket h ON h.idno = f.idno AND h.carino = ?1"
        " JOIN stok s ON s.stokno = f.stokno LEFT JOIN cari c ON c.carino = h.carino"
        " LEFT JOIN satici sa ON sa.saticino = c.saticino ORDER BY f.sirano");
    // The order of these arguments matters: carino binds ?1 and idnosu binds ?2, as the numbered
    // placeholders in the query expect.
    return sorgu.cevapla(b.vt, p.tam("carino"), p.tam("idnosu"));
}

QByteArray FaturaAltGetir(Baglam &b, const Parametreler &p)
{
    // Each line's gross, net and tax is rounded before summing, so these totals match the sums of
    // the line values that FaturaGetir shows. Tax is taken from the already rounded net: a net of
    // 33.33 at kdv 20 gives 6.67 and KDVDAHIL 40.00. An aggregate without GROUP BY still yields
    // one row, so an invoice with no lines answers zeros.
    static const TabloSorgusu sorgu(
        {
            {"TOPLAM", Tur::Reel, "ROUND(COALESCE(SUM(tut), 0), 2)"},
            {"TOPLAMINDIRIM", Tur::Reel, "ROUND(COALESCE(SUM(tut - net), 0), 2)"},
            {"MATRAH", Tur::Reel, "ROUND(COALESCE(SUM(net), 0), 2)"},
            {"KDVTUTAR", Tur::Reel, "ROUND(COALESCE(SUM(vergi), 0), 2)"},
            {"KDVDAHIL", Tur::Reel, "ROUND(COALESCE(SUM(net + vergi), 0), 2)"},
        },
        "FROM (SELECT ROUND(miktar * birimfiyat, 2) AS tut, ROUND(miktar * netfiyat(birimfiyat, ind1, ind2, 0, 0), 2) AS net,"
        " ROUND(ROUND(miktar * netfiyat(birimfiyat, ind1, ind2, 0, 0), 2) * kdv / 100, 2) AS vergi FROM faturasatir"
        " WHERE idno = ?)");
    // The invoice is chosen by idno alone, without the customer check that FaturaGetir makes.
    return sorgu.cevapla(b.vt, p.tam("idnosu"));
}

QByteArray Tahsilat(Baglam &b, const Parametreler &p)
{
    // Only a movement of type Tahsilat or Tediye is returned, so any other idnosu yields no rows.
    // Tutar is the credit when it is positive and the debit otherwise. Currency columns are fixed
    // at TL, rate 1.0 and foreign amount 0.
    static const TabloSorgusu sorgu(
        {
            {"Tarih", Tur::Tarih, "tarih"},
            {"Türü", Tur::Metin, "turadi", 30},
            {"Cins", Tur::Metin, "cins", 30},
            {"EvrakNo", Tur::Metin, "evrak", 30},
            {"Vade", Tur::Tarih, "vade"},
            {"Tutar", Tur::Reel, "CASE WHEN alacak > 0 THEN alacak ELSE borc END"},
            {"Kur", Tur::Metin, "kur", 5},
            {"KurTL", Tur::Reel, "1.0"},
            {"Açıklama", Tur::Metin, "aciklama", 200},
            {"Döviz Tutar", Tur::Reel, "0"},
            {"Ref", Tur::Metin, "CAST(idno AS TEXT)", 20},
            {"Saat", Tur::Metin, "saat", 8},
        },
        "FROM hareket WHERE idno = ? AND turadi IN ('Tahsilat', 'Tediye')");
    return sorgu.cevapla(b.vt, p.tam("idnosu"));
}

QByteArray SanalposSiranoVer(Baglam &b, const Parametreler &p)
{
    // Answers the sanalpos column of the statement row idnosu as one integer.
    return tek(b.vt.hazirla("SELECT sanalpos FROM hareket WHERE idno = ?").bagla(1, p.tam("idnosu")).tekTam());
}

// Builds the virtual-POS receipt for record sirano and answers it as a stream through akisCevabi
// rather than as table data.
QByteArray SAnalPosPdfVer(Baglam &b, const Parametreler &p) { return akisCevabi(b, SanalPosMakbuzu(b.vt, p.tam("sirano"))); }

// ---- customer selection ---------------------------------------------------------------------

// The customers the record may act for (GorunurCari), each with its balance `b` and the
// number of its basket lines and of its orders in each state. A caller continues the
// WHERE of the inner query, closes it and may filter and order the outer one.
TabloSorgusu cariSorgusu(const char *devami)
{
    // Each count and the balance is a correlated subquery per customer, so the cost grows with the
    // number of visible customers. The sevk count is not an output column, but an outer WHERE can
    // still use it, as CariSepetVer does. The text ends in an open WHERE: devami must continue it
    // after GorunurCari. Callers bind gorunurBagla's values first and their own value as ?4.
    return TabloSorgusu(
        {
            {"CARIKOD", Tur::Metin, "carikod", 25},
            {"CARIADI", Tur::Metin, "cariadi", 100},
            {"SATICISI", Tur::Metin, "saticisi", 50},
            {"TLBAKIYE", Tur::Reel, "b"},
            {"DURUM", Tur::Metin, "CASE WHEN b > 0.004 THEN 'B' WHEN b < -0.004 THEN 'A' ELSE '' END", 1},
            {"SEPET", Tur::Tam, "sepet"},
            {"ALINDI", Tur::Tam, "alindi"},
            {"ONAYLANDI", Tur::Tam, "onaylandi"},
            {"GORULDU", Tur::Tam, "goruldu"},
            {"HAZIRLANDI", Tur::Tam, "hazirlandi"},
            {"PARCALIHAZIRLANDI", Tur::Tam, "parcali"},
            {"CARINO", Tur::Tam, "carino"},
            {"OZELKOD", Tur::Metin, "ozelkod", 20},
            {"KOD1", Tur::Metin, "kod1", 20},
            {"KOD2", Tur::Metin, "kod2", 20},
            {"KOD3", Tur::Metin, "kod3", 20},
            {"KOD4", Tur::Metin, "kod4", 20},
            {"KOD5", Tur::Metin, "kod5", 20},
            {"TEL1", Tur::Metin, "tel1", 20},
            {"TEL2", Tur::Metin, "tel2", 20},
            {"ILCE", Tur::Metin, "ilce", 30},
            {"IL", Tur::Metin, "il", 30},
            {"GSM", Tur::Metin, "gsm", 20},
            {"YETKILI", Tur::Metin, "yetkili", 50},
            {"INDIRIM", Tur::Reel, "ind1"},
            {"VADE", Tur::Tam, "vade"},
            {"VADEKONTROLGUN", Tur::Tam, "vadekontrolgun"},
            {"VADEKONTROLAY", Tur::Tam, "vadekontrolay"},
            {"VERGIDAIRESI", Tur::Metin, "vergidairesi", 50},
            {"VERGINO", Tur::Metin, "vergino", 20},
            {"ADRES1", Tur::Metin, "adres1", 100},
            {"ADRES2", Tur::Metin, "adres2", 100},
            {"ANAGRUP", Tur::Metin, "anagrup", 30},
            {"ALTGRUP", Tur::Metin, "altgrup", 30},
            {"FAX1", Tur::Metin, "fax1", 20},
            {"FAX2", Tur::Metin, "fax2", 20},
            {"EMAIL", Tur::Metin, "email", 100},
        },
        std::string("FROM (SELECT c.*, COALESCE(sa.adi, '') AS saticisi,"
                    " ROUND(COALESCE((SELECT SUM(borc - alacak) FROM hareket h WHERE h.carino = c.carino), 0), 2) AS b,"
                    " (SELECT COUNT(*) FROM sepet s WHERE s.carino = c.carino) AS sepet,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Alındı') AS alindi,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Onaylandı') AS onaylandi,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Görüldü') AS goruldu,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Hazırlandı') AS hazirlandi,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Parçalı Hazırlandı') AS parcali,"
                    " (SELECT COUNT(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 'Sevk Edildi') AS sevk"
                    " FROM cari c LEFT JOIN satici sa ON sa.saticino = c.saticino WHERE")
            + GorunurCari + devami);
}

QByteArray CariAra(Baglam &b, const Parametreler &p)
{
    // Here devami stays inside the inner query and closes its parenthesis. An empty ?4 matches
    // every visible customer. Otherwise the search form of code, name, city and district joined by
    // spaces must contain the search form of the text; both sides pass through the same
    // aramabicimi conversion.
    static const TabloSorgusu sorgu = cariSorgusu(" AND (?4 = '' OR instr(aramabicimi(c.carikod || ' ' || c.cariadi || ' ' || c.il"
                                                  " || ' ' || c.ilce), ?4) > 0)) ORDER BY carikod");
    auto k = sorgu.hazirla(b.vt);
    gorunurBagla(k, p.bilgi("bil"));
    // Trimming means a text of spaces only becomes empty and lists all visible customers.
    k.bagla(4, AramaBicimi(p.metin("aranan").trimmed()));
    return sorgu.cevap(k);
}

QByteArray CariSepetVer(Baglam &b, const Parametreler &p)
{
    // 1 basket, 2 received, 3 approved, 4 seen, 5 partly prepared, 6 prepared, 7 shipped
    static const TabloSorgusu sorgu = cariSorgusu(") WHERE CASE ?4 WHEN 1 THEN sepet WHEN 2 THEN alindi WHEN 3 THEN onaylandi"
                                                  " WHEN 4 THEN goruldu WHEN 5 THEN parcali WHEN 6 THEN hazirlandi WHEN 7 THEN sevk"
                                                  " ELSE 0 END > 0 ORDER BY carikod");
    auto k = sorgu.hazirla(b.vt);
    gorunurBagla(k, p.bilgi("bil"));
    k.bagla(4, p.tam("n"));
    return sorgu.cevap(k);
}

QByteArray SepetSayisi(Baglam &b, const Parametreler &p)
{
    // Counts customers that have at least one basket line, not basket lines. The text is glued
    // directly to GorunurCari on both sides, so that fragment must supply its own surrounding
    // spaces.
    static const std::string sql = std::string("SELECT COUNT(*) FROM cari c WHERE") + GorunurCari
                                   + "AND EXISTS (SELECT 1 FROM sepet s WHERE s.carino = c.carino)";
    auto k = b.vt.hazirla(sql.c_str());
    gorunurBagla(k, p.bilgi("bil"));
    return tek(k.tekTam());
}

QByteArray TusSonuclariVer(Baglam &b, const Parametreler &p)
{
    // Orders are counted per state over visible customers only, in one grouped pass.
    static const std::string sql = std::string("SELECT s.durum, COUNT(*) FROM siparis s JOIN cari c ON c.carino = s.carino WHERE")
                                   + GorunurCari + "GROUP BY s.durum";
    auto k = b.vt.hazirla(sql.c_str());
    gorunurBagla(k, p.bilgi("bil"));
    TTusSonuclari t;
    // Each state text is matched exactly. A state with no orders keeps whatever default
    // TTusSonuclari holds, and an unknown state text is ignored.
    while (k.adim()) {
        const QString d = k.metin(0);
        const int n = int(k.tam(1));
        if (d == QStringLiteral("Alındı")) t.SetAlindi(n);
        else if (d == QStringLiteral("Onaylandı")) t.SetOnaylandi(n);
        else if (d == QStringLiteral("Parçalı Hazırlandı")) t.SetParcaliHazirlandi(n);
        else if (d == QStringLiteral("Sevk Edildi")) t.SetSevkEdildi(n);
        else if (d == QStringLiteral("Hazırlandı")) t.SetHazirlandi(n);
        else if (d == QStringLiteral("Görüldü")) t.SetGoruldu(n);
    }
    return nesneCevabi(t);
}

// ---- balance texts of the payment page ---------------------------------------------------------

QByteArray CariDurumVer(Baglam &b, const Parametreler &p)
{
    const int carino = p.tam("carino");
    // An unknown customer answers an empty text, which tells it apart from a customer whose
    // balance is zero.
    if (b.vt.hazirla("SELECT COUNT(*) FROM cari WHERE carino = ?").bagla(1, carino).tekTam() == 0)
        return tekMetin(QString());
    // The sign becomes a word, so a balance of -1250.5 is written as the ParaYazisi form of 1250.5
    // followed by " TL Alacak". A balance within 0.004 of zero gets no word.
    const double bakiye = Yuvarla2(b.vt.hazirla("SELECT COALESCE(SUM(borc - alacak), 0) FROM hareket WHERE carino = ?")
                                       .bagla(1, carino).tekReel());
    QString metin = ParaYazisi(std::fabs(bakiye)) + QStringLiteral(" TL");
    if (bakiye > 0.004)
        metin += QStringLiteral(" Borç");
    else if (bakiye < -0.004)
        metin += QStringLiteral(" Alacak");
    return tekMetin(metin);
}

QByteArray CariVadeGunGecmismiBul(Baglam &b, const Parametreler &p)
{
    const int carino = p.tam("carino");
    // collections pay the oldest debts first; what is left past its due date is overdue
    double alacak = b.vt.hazirla("SELECT COALESCE(SUM(alacak), 0) FROM hareket WHERE carino = ?").bagla(1, carino).tekReel();
    // Ordering by vade and then idno spends the pool on the earliest due debt first, and makes
    // ties stable.
    auto k = b.vt.hazirla("SELECT borc, vade FROM hareket WHERE carino = ? AND borc > 0 ORDER BY vade, idno");
    k.bagla(1, carino);
    // GunSayisi turns today into the same day-number scale as the stored vade, so the two can be
    // compared and subtracted.
    const double bugun = GunSayisi(QDate::currentDate());
    double gecmis = 0, enEski = 0;
    while (k.adim()) {
        double borc = k.reel(0);
        const double odenen = std::min(borc, alacak);
        alacak -= odenen;
        borc -= odenen;
        // Example: debts of 100 (past due) and 50 (due later) against 120 of credits. The first
        // debt is fully paid, leaving 20 of credit; the second keeps 30 but is not yet due, so
        // nothing is overdue. With 60 of credits instead, 40 of the first debt stays overdue.
        if (borc > 0.004 && k.reel(1) < bugun) {
            gecmis += borc;
            // Rows come in due-date order, so the first overdue remainder is the oldest, and its
            // age in days is kept. Since vade is below today, that age is positive and later rows
            // cannot overwrite it.
            if (enEski == 0)
                enEski = bugun - k.reel(1);
        }
    }
    // Less than one kuruş overdue answers an empty text, so the payment page shows no warning.
    if (gecmis < 0.01)
        return tekMetin(QString());
    return tekMetin(QStringLiteral("Vadesi %1 gün geçmiş %2 TL bakiyeniz bulunmaktadır. Lütfen ödemenizi yapınız.")
                        .arg(qint64(enEski)).arg(ParaYazisi(gecmis)));
}

} // namespace

// Each entry gives the method name, its typed parameters and its handler. The parameter names must
// match those the handler reads through p.tam, p.metin and p.bilgi. Only SAnalPosPdfVer passes a
// fourth value, true.
std::vector<Yontem> HesapYontemleri()
{
    return {
        {"BuyukGetir", {{M, "idsi"}}, BuyukGetir},
        {"CariEkstreVer", {{I, "carino"}}, CariEkstreVer},
        {"FaturaGetir", {{I, "carino"}, {I, "idnosu"}}, FaturaGetir},
        {"FaturaAltGetir", {{I, "idnosu"}}, FaturaAltGetir},
        {"Tahsilat", {{I, "idnosu"}}, Tahsilat},
        {"SanalposSiranoVer", {{I, "idnosu"}}, SanalposSiranoVer},
        {"SAnalPosPdfVer", {{I, "sirano"}}, SAnalPosPdfVer, true},
        {"CariAra", {{B, "bil"}, {M, "aranan"}}, CariAra},
        {"CariSepetVer", {{B, "bil"}, {I, "n"}}, CariSepetVer},
        {"SepetSayisi", {{B, "bil"}}, SepetSayisi},
        {"TusSonuclariVer", {{B, "bil"}}, TusSonuclariVer},
        {"CariDurumVer", {{I, "carino"}}, CariDurumVer},
        {"CariVadeGunGecmismiBul", {{I, "carino"}}, CariVadeGunGecmismiBul},
    };
}

} // namespace dorvanto::appserver
