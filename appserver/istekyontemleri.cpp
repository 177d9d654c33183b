// Notices and requests: mails to the seller, registration and password-change
// requests (both kept in the outbox table `giden`), and the customer's master data
// that pre-fills their forms.
#include "appserver/ortak.h"
#include "appserver/yontemortak.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace dorvanto::appserver {

namespace {

// Registers three server methods. The two mail methods each write one row into the outbox table
// `giden`: every input field goes into a compact JSON object, and the row is tagged "istek" or
// "mail" and stamped with the UTC time. Both mail methods answer 1. The third method reads one
// customer row, joined with its user and seller, plus its movement totals into a
// TMobilCariBilgisi. MailAlanlari feeds both the declared inputs and the JSON keys, so the two
// always agree in names and order.
constexpr PTur M = PTur::Metin, I = PTur::Tam;

// The fields of a request in ordinal order; a mail to the seller adds "konu".
const char *const MailAlanlari[] = {"idsi", "baslik", "firmaadi", "adres1", "adres2", "ilce", "sehir", "telefon", "fax",
                                    "vd", "vn", "yetkili", "kullaniciadi", "sifre", "mail", "kargoambar", "konu"};
// Covers the first sixteen names, "idsi" through "kargoambar"; "konu" is index 16 and is only
// included when a count of 17 is passed.
constexpr int IstekAlanSayisi = 16;

std::vector<Girdi> mailGirdileri(int alanSayisi)
{
    std::vector<Girdi> g;
    for (int i = 0; i < alanSayisi; ++i)
        g.push_back({M, MailAlanlari[i]});
    return g;
}

// Only the first alanSayisi names are read, so a request never stores "konu"; "idsi" and "baslik"
// are also copied into their own columns next to the JSON.
QByteArray gidenKaydet(Baglam &b, const Parametreler &p, const char *tur, int alanSayisi)
{
    QJsonObject o;
    for (int i = 0; i < alanSayisi; ++i)
        o.insert(QLatin1String(MailAlanlari[i]), p.metin(MailAlanlari[i]));
    Islem is(b.vt);
    b.vt.hazirla("INSERT INTO giden(tur, bilgisayarid, baslik, icerik, zaman) VALUES (?,?,?,?,?)")
        .bagla(1, tur).bagla(2, p.metin("idsi")).bagla(3, p.metin("baslik"))
        .bagla(4, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))
        .bagla(5, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)).calistir();
    is.onayla();
    return tek(1);
}

QByteArray MailGonserCari(Baglam &b, const Parametreler &p) { return gidenKaydet(b, p, "istek", IstekAlanSayisi); }
QByteArray MailGonserCariNormal(Baglam &b, const Parametreler &p) { return gidenKaydet(b, p, "mail", IstekAlanSayisi + 1); }

QByteArray MobilCariBilgisiGetir(Baglam &b, const Parametreler &p)
{
    // the customer of the computer's user, else the customer numbered `sirano`
    const QString &idsi = p.metin("_idsi");
    auto k = b.vt.hazirla(
        "SELECT c.il, c.fax1, COALESCE(sa.mail, ''), COALESCE(sa.adi, ''), c.cariadi, c.email, c.vergidairesi, c.yetkili,"
        " c.altgrup, c.tel2, COALESCE(u.sifre, ''), c.gsm, c.tel1, c.adres2,"
        " COALESCE((SELECT SUM(borc) FROM hareket h WHERE h.carino = c.carino), 0),"
        " COALESCE((SELECT SUM(alacak) FROM hareket h WHERE h.carino = c.carino), 0), c.adres1, c.ulke, c.anagrup,"
        " c.carino, c.vergino, c.email, c.ozelkod, COALESCE(u.adi, ''), COALESCE(sa.telefon, ''), c.carikod, c.fax2, c.ilce"
        " FROM cari c LEFT JOIN kullanici u ON u.bilgisayarid = ?1 LEFT JOIN satici sa ON sa.saticino = c.saticino"
        " WHERE c.carino = COALESCE((SELECT carino FROM kullanici WHERE bilgisayarid = ?1), ?2)");
    // ?1 is used twice: when no user has this computer id, the subquery yields null and COALESCE
    // falls back to `sirano`.
    k.bagla(1, idsi).bagla(2, p.tam("sirano"));
    TMobilCariBilgisi m;
    m.SetBILGISAYARID(idsi);
    // When no customer matches, the answer carries only BILGISAYARID and every other field keeps
    // its default.
    if (k.adim()) {
        // The index walks the SELECT columns in order, so any new column must be added at the same
        // position in both places.
        int i = 0;
        m.SetSEHIR(k.metin(i++));
        m.SetFAX1(k.metin(i++));
        m.SetSATICIMAIL(k.metin(i++));
        m.SetSATICIADI(k.metin(i++));
        m.SetCARIADI(k.metin(i++));
        m.SetEMAIL(k.metin(i++));
        m.SetVERGIDAIRESI(k.metin(i++));
        m.SetYETKILI(k.metin(i++));
        m.SetAltGrup(k.metin(i++));
        m.SetTEL2(k.metin(i++));
        m.SetSIFRE(k.metin(i++));
        m.SetGSM(k.metin(i++));
        m.SetTEL1(k.metin(i++));
        m.SetADRES2(k.metin(i++));
        // Both totals are rounded before the balance is taken, e.g. 100.004 and 40.001 become
        // 100.0 and 40.0, giving 60.0.
        const double borc = Yuvarla2(k.reel(i++));
        const double alacak = Yuvarla2(k.reel(i++));
        m.SetTLBORC(borc);
        m.SetTLALACAK(alacak);
        m.SetTLBAKIYE(Yuvarla2(borc - alacak));
        m.SetADRES1(k.metin(i++));
        m.SetULKE(k.metin(i++));
        m.SetAnaGrup(k.metin(i++));
        m.SetCARINO(int(k.tam(i++)));
        m.SetVERGINO(k.metin(i++));
        m.SetMAIL(k.metin(i++));
        m.SetOzelKod(k.metin(i++));
        m.SetKULLANICIADI(k.metin(i++));
        m.SetSATICITELEFON(k.metin(i++));
        m.SetCARIKOD(k.metin(i++));
        m.SetFAX2(k.metin(i++));
        m.SetILCE(k.metin(i++));
    }
    return nesneCevabi(m);
}

} // namespace

std::vector<Yontem> IstekYontemleri()
{
    // The mail method declared with one more input also receives "konu".
    return {
        {"MailGonserCari", mailGirdileri(IstekAlanSayisi), MailGonserCari},
        {"MailGonserCariNormal", mailGirdileri(IstekAlanSayisi + 1), MailGonserCariNormal},
        {"MobilCariBilgisiGetir", {{I, "sirano"}, {M, "_idsi"}}, MobilCariBilgisiGetir},
    };
}

} // namespace dorvanto::appserver
