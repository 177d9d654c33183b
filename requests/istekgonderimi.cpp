/*
 * Turns a memo into comma text, fetches the customer's master data by computer ID, and sends the
 * two request kinds over a connection. Each send opens `con` through BaglantiAc, makes its server
 * calls with proxies scoped in an inner block so they end before the connection is closed, then
 * closes it.
 */
#include "requests/istekgonderimi.h"

#include "server/servermethods.h"

namespace dorvanto {

QStringList MemoSatirlari(const QString &metin)
{
    // Checked first because splitting an empty text would give one empty line.
    if (metin.isEmpty())
        return {};
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    // Examples: "a\nb\n" gives ["a","b"]; "a\n\n" gives ["a",""]; "\n" gives [""].
    if (satirlar.last().isEmpty())
        satirlar.removeLast();
    return satirlar;
}

namespace {
bool TirnakGerekir(const QString &satir)
{
    for (QChar c : satir) {
        const ushort k = c.unicode();
        // Code 32 is the blank; code 0 does not force quotes.
        if ((k >= 1 && k <= 32) || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}
} // namespace

QString VirgulluMetin(const QStringList &satirlar)
{
    QStringList parcalar;
    parcalar.reserve(satirlar.size());
    for (const QString &satir : satirlar) {
        if (TirnakGerekir(satir)) {
            QString s = satir;
            // Example: the line a"b becomes "a""b", and the lines "x y" and "z" join to "x y",z.
            s.replace(QLatin1Char('"'), QLatin1String("\"\""));
            parcalar << QLatin1Char('"') + s + QLatin1Char('"');
        } else {
            parcalar << satir;
        }
    }
    return parcalar.join(QLatin1Char(','));
}

CariIstegi MailKimligi(const TMobilCariBilgisi &cari)
{
    // `kargoambar` stays empty, so MailGonder sends an empty cargo depot.
    CariIstegi k;
    k.firmaadi = cari.CARIADI();
    k.adres1 = cari.ADRES1();
    k.adres2 = cari.ADRES2();
    k.ilce = cari.ILCE();
    k.sehir = cari.SEHIR();
    k.telefon = cari.TEL1();
    k.fax = cari.FAX1();
    k.vd = cari.VERGIDAIRESI();
    k.vn = cari.VERGINO();
    k.yetkili = cari.YETKILI();
    k.kullaniciadi = cari.KULLANICIADI();
    k.sifre = cari.SIFRE();
    k.mail = cari.MAIL();
    return k;
}

std::unique_ptr<TMobilCariBilgisi> CariBilgisiGetir(ServerConnection &con, const QString &idsi)
{
    TServerMethods1Client istemci(con);
    TMobilCariBilgisi *cari = istemci.MobilCariBilgisiGetir(0, idsi);
    if (!cari)
        throw ServerError(QStringLiteral("MobilCariBilgisiGetir cari bilgisi döndürmedi"));
    // The answer is copied into a new object that the caller owns.
    auto kopya = std::make_unique<TMobilCariBilgisi>();
    kopya->Kopyala(*cari);
    return kopya;
}

bool MailGonder(ServerConnection &con, const QString &idsi, const QString &baslik, const QString &virgulluKonu)
{
    if (!BaglantiAc(con, true))
        return false;
    {
        // The identity is fetched on the same open connection before the second proxy is made.
        const CariIstegi k = MailKimligi(*CariBilgisiGetir(con, idsi));
        TServerMethods1Client istemci(con);
        istemci.MailGonserCariNormal(idsi, baslik, k.firmaadi, k.adres1, k.adres2, k.ilce, k.sehir, k.telefon, k.fax,
                                     k.vd, k.vn, k.yetkili, k.kullaniciadi, k.sifre, k.mail, k.kargoambar,
                                     virgulluKonu);
    }
    con.Close();
    return true;
}

bool CariIstegiGonder(ServerConnection &con, const QString &idsi, const QString &baslik, const CariIstegi &i)
{
    if (!BaglantiAc(con, true))
        return false;
    {
        TServerMethods1Client istemci(con);
        istemci.MailGonserCari(idsi, baslik, i.firmaadi, i.adres1, i.adres2, i.ilce, i.sehir, i.telefon, i.fax, i.vd,
                               i.vn, i.yetkili, i.kullaniciadi, i.sifre, i.mail, i.kargoambar);
    }
    con.Close();
    return true;
}

} // namespace dorvanto
