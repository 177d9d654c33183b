/*
 * Maps announcement tags to a tab or a search request and turns a badge answer into five tab
 * captions per row. It also builds the small caption texts, with the balance value in the regional
 * general number format.
 */
#include "catalogue/bildirimkurallari.h"

#include "common/yardimci.h"
#include "server/tablodata.h"

#include <cmath>

namespace dorvanto {

// Only an exact match on one of the two marker tags picks a tab. Any other tag that is not blank
// after trimming becomes a search for the untrimmed text. A blank tag returns the default,
// Hicbiri.
EtiketEylemi EtiketCoz(const QString &etiket)
{
    EtiketEylemi e;
    if (etiket == QString::fromUtf8(KampanyaEtiketi)) {
        e.tur = EtiketEylemi::Sekme;
        e.sayfa = QStringLiteral("skampanyali");
    } else if (etiket == QString::fromUtf8(YeniEtiketi)) {
        e.tur = EtiketEylemi::Sekme;
        e.sayfa = QStringLiteral("syeniler");
    } else if (!Kirp(etiket).isEmpty()) {
        e.tur = EtiketEylemi::Arama;
        e.metin = etiket;
    }
    return e;
}

QString GenelSayiMetni(double deger, const QLocale &yerel)
{
    if (!std::isfinite(deger))
        return QStringLiteral("0");
    // 'g' with 15 digits drops trailing zeros; only the decimal point is regional.
    QString s = QString::number(deger, 'g', 15);
    // For example, 1234.5 gives "1234.5", then "1234,5" with a Turkish locale; a value that needs
    // an exponent, such as 1e20, comes out as "1e+20".
    s.replace(QLatin1Char('.'), yerel.decimalPoint());
    return s;
}

QList<SekmeYazisi> BalonBasliklari(const TableData &cevap, const QLocale &yerel)
{
    if (cevap.columnCount() < 5)
        throw TableError(QStringLiteral("Bildirim cevabında beş değer yok"));
    QList<SekmeYazisi> l;
    for (int r = 0; r < cevap.rowCount; ++r) {
        // Each integer badge is narrowed to qint32 before it is turned into text.
        auto tam = [&](int c) { return QString::number(qint32(cevap.asInt64(r, c))); };
        l << SekmeYazisi{QStringLiteral("ssepet"), tam(0) + QStringLiteral("=Sepet")};
        l << SekmeYazisi{QStringLiteral("syeniler"), tam(1) + QStringLiteral("=Yeni Stoklar")};
        l << SekmeYazisi{QStringLiteral("skampanyali"), tam(2) + QStringLiteral("=Kampanyalı")};
        l << SekmeYazisi{QStringLiteral("sTabSheetduyuru"), tam(3) + QStringLiteral("=Duyurular")};
        l << SekmeYazisi{QStringLiteral("sTabbakiyeler"),
                         GenelSayiMetni(cevap.asFloat(r, 4), yerel) + QStringLiteral("=Bakiyeler")};
    }
    return l;
}

QString DuyurularSayiBasligi(int adet) { return QString::number(adet) + QStringLiteral("=Duyurular"); }

QString ReklamKonumu(int sirasi, int adet) { return QString::number(sirasi) + QStringLiteral(" / ") + QString::number(adet); }

} // namespace dorvanto
