// Reports: the received orders and the best-selling stock of the customers a record
// may act for over a date range, and the report PDFs.
#include "appserver/belgeler.h"
#include "appserver/yontemortak.h"

namespace dorvanto::appserver {

namespace {

// Short names for the parameter types used in the method table at the bottom.
constexpr PTur M = PTur::Metin, I = PTur::Tam, D = PTur::Reel, B = PTur::Bilgi;

// The date range as ?4 and ?5 (whole days, both included) after the customers of GorunurCari.
constexpr const char *TarihAraligi = "AND sp.tarih >= floor(?4) AND sp.tarih < floor(?5) + 1 ";

// Runs a report over the customers the record `bilgi` may act for, from `tarih1` to `tarih2`.
QByteArray tarihliRapor(Baglam &b, const Parametreler &p, const TabloSorgusu &sorgu)
{
    // The statement is prepared from the shared query text. gorunurBagla fills the placeholders
    // that GorunurCari uses, and the dates are bound after them.
    auto k = sorgu.hazirla(b.vt);
    gorunurBagla(k, p.bilgi("bilgi"));
    // Dates are day serials, and floor on both ends covers whole days. tarih1 45000.7 and tarih2
    // 45001.2 select rows with tarih from 45000 up to but not including 45002.
    k.bagla(4, p.reel("tarih1")).bagla(5, p.reel("tarih2"));
    return sorgu.cevap(k);
}

QByteArray RaporAlinanSiparisler(Baglam &b, const Parametreler &p)
{
    // The query is built once on the first call and reused. The satici, teslim, kargotur and
    // kargofirma tables are LEFT joined, so an order without them still appears, with empty seller
    // or cargo names. ORDER BY 1 sorts by the first column, then by date and order number.
    static const TabloSorgusu sorgu(
        birlestir({
            {
                {"SATICIADI", Tur::Metin, "COALESCE(sa.adi, '')", 50},
                {"IDNO", Tur::Reel, "CAST(sp.idno AS REAL)"},
                {"CARINO", Tur::Tam, "sp.carino"},
                {"TARIH", Tur::Tarih, "sp.tarih"},
            },
            SiparisKunyesi(),
            {
                {"DURUM", Tur::Metin, "sp.durum", 100},
                {"KARGOADI", Tur::Metin, "COALESCE(kf.adi, '')", 50},
                {"VERGI", Tur::Reel, "sp.vergi"},
                {"NETTUTAR", Tur::Reel, "sp.nettutar"},
                {"TUTAR", Tur::Reel, "ROUND(sp.nettutar + sp.vergi, 2)"},
            },
        }),
        std::string("FROM siparis sp JOIN cari c ON c.carino = sp.carino"
                    " LEFT JOIN satici sa ON sa.saticino = c.saticino LEFT JOIN teslim t ON t.id = sp.teslimid"
                    " LEFT JOIN kargotur kt ON kt.id = sp.kargoid LEFT JOIN kargofirma kf ON kf.sirano = sp.kargofirmaid"
                    " WHERE")
            + GorunurCari + TarihAraligi + "ORDER BY 1, sp.tarih, sp.idno");
    return tarihliRapor(b, p, sorgu);
}

// Subquery x gives each order line its net amount. Tax is rounded per line before summing, so the
// totals match line-by-line rounding. Rows are grouped per stock item, sorted by quantity (column
// 5) and then by total (column 8), and capped at 500.
QByteArray RaporEnCokSatilanStoklar(Baglam &b, const Parametreler &p)
{
    // `x` is the net amount of each order line
    static const TabloSorgusu sorgu(
        {
            {"BARKOD", Tur::Metin, "st.barkod", 50},
            {"KOD", Tur::Metin, "st.ureticikodu", 50},
            {"ADI", Tur::Metin, "st.adi", 100},
            {"DEPARTMAN", Tur::Metin, "st.departman", 50},
            {"MIKTAR", Tur::Reel, "SUM(ss.miktar)"},
            {"NETTUTAR", Tur::Reel, "ROUND(SUM(x.net), 2)"},
            {"TLVERGI", Tur::Reel, "ROUND(SUM(ROUND(x.net * ss.kdv / 100, 2)), 2)"},
            {"TUTAR", Tur::Reel, "ROUND(SUM(x.net + ROUND(x.net * ss.kdv / 100, 2)), 2)"},
        },
        std::string("FROM siparissatir ss JOIN (SELECT sirano,"
                    " ROUND(miktar * netfiyat(birimfiyat, ind1, ind2, ind3, ind4), 2) AS net FROM siparissatir) x"
                    " ON x.sirano = ss.sirano JOIN siparis sp ON sp.idno = ss.idno"
                    " JOIN cari c ON c.carino = sp.carino JOIN stok st ON st.stokno = ss.stokno WHERE")
            + GorunurCari + TarihAraligi + "GROUP BY st.stokno ORDER BY 5 DESC, 8 DESC LIMIT 500");
    return tarihliRapor(b, p, sorgu);
}

// A VtHatasi raised while building the PDF becomes a call error with status 500 that carries its
// message; other exceptions pass through unchanged.
QByteArray RaporGetir(Baglam &b, const Parametreler &p)
{
    try {
        return akisCevabi(b, RaporPdf(b.vt, p.tam("raporno"), p.tam("carino"), p.metin("saticiadi"), p.reel("tarih1"),
                                      p.reel("tarih2")));
    } catch (const VtHatasi &e) {
        throw CagriHatasi(500, QString::fromUtf8(e.what()));
    }
}

} // namespace

// Each entry names a method, lists its typed parameters in order and gives its handler. The two
// dated reports take the record and two day serials.
std::vector<Yontem> RaporYontemleri()
{
    return {
        {"RaporAlinanSiparisler", {{B, "bilgi"}, {D, "tarih1"}, {D, "tarih2"}}, RaporAlinanSiparisler},
        {"RaporEnCokSatilanStoklar", {{B, "bilgi"}, {D, "tarih1"}, {D, "tarih2"}}, RaporEnCokSatilanStoklar},
        {"RaporGetir", {{I, "raporno"}, {I, "bolum"}, {I, "idno"}, {I, "carino"}, {M, "saticiadi"}, {D, "tarih1"},
                        {D, "tarih2"}},
         RaporGetir, true},
    };
}

} // namespace dorvanto::appserver
