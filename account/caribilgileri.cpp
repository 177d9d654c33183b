/*
 * Turns one customer row of a ResultTable into the labelled lines of the customer info view. It
 * also holds the shared lists of grid columns that are shown and kept hidden, and the
 * normalisation of search text.
 */
#include "account/caribilgileri.h"

#include "common/yardimci.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

namespace dorvanto {

QString CariAramaMetni(const QString &metin)
{
    QString s = metin;
    s.replace(QChar(0x0131), QLatin1Char('i'));
    return Kirp(s);
}

QList<CariBilgiSatiri> CariBilgiSatirlari(const ResultTable &t, int row)
{
    // A missing field or a row outside the table gives an empty string, so a customer without some
    // column still yields every line.
    auto v = [&](const char *alan) -> QString {
        const int c = t.fieldIndex(QLatin1String(alan));
        if (c < 0 || row < 0 || row >= t.recordCount())
            return QString();
        return t.asString(row, c);
    };
    // The numeric counterpart of v: the same checks, with 0 in place of an empty string.
    auto f = [&](const char *alan) -> double {
        const int c = t.fieldIndex(QLatin1String(alan));
        if (c < 0 || row < 0 || row >= t.recordCount())
            return 0;
        return t.asFloat(row, c);
    };
    const QString nl = QStringLiteral("\n");
    QList<CariBilgiSatiri> l;
    l << CariBilgiSatiri{QStringLiteral("CariKod:"), v("CARIKOD")};
    l << CariBilgiSatiri{QStringLiteral("Cari Adı:"), v("CARIADI")};
    l << CariBilgiSatiri{QStringLiteral("Yetkili:"), v("YETKILI"), true};
    l << CariBilgiSatiri{QStringLiteral("Özel Kod:"), v("OZELKOD")};
    l << CariBilgiSatiri{QStringLiteral("Ana Grup:"), v("ANAGRUP")};
    l << CariBilgiSatiri{QStringLiteral("Alt Grup:"), v("ALTGRUP"), true};
    // The parts are joined without checks, so with all four fields empty this line reads as two
    // line breaks and a slash.
    l << CariBilgiSatiri{QStringLiteral("Adres:"), v("ADRES1") + nl + v("ADRES2") + nl + v("ILCE") + QLatin1Char('/') + v("IL")};
    l << CariBilgiSatiri{QStringLiteral("Vergi D.:"), v("VERGIDAIRESI") + QLatin1Char('/') + v("VERGINO")};
    l << CariBilgiSatiri{QStringLiteral("Telefon:"), v("TEL1") + nl + v("TEL2")};
    l << CariBilgiSatiri{QStringLiteral("Fax:"), v("FAX1") + nl + v("FAX2")};
    l << CariBilgiSatiri{QStringLiteral("Gsm:"), v("GSM")};
    l << CariBilgiSatiri{QStringLiteral("E-mail:"), v("EMAIL"), true};
    l << CariBilgiSatiri{QStringLiteral("İndirim %:"), v("INDIRIM")};
    l << CariBilgiSatiri{QStringLiteral("Vade (Gün):"), v("VADE"), true};
    // The balance is formatted from TLBAKIYE as a number and followed by the DURUM text after one
    // space.
    l << CariBilgiSatiri{QStringLiteral("Bakiye:"),
                         FormatFloat(QStringLiteral("#,###,##0.00"), f("TLBAKIYE")) + QLatin1Char(' ') + v("DURUM"), false,
                         true};
    return l;
}

const QStringList &CariGorunenSutunlar()
{
    // Built once at the first call and returned by reference; every caller shares this one list
    // for the program's life.
    static const QStringList l = {
        QStringLiteral("CARIKOD"),   QStringLiteral("CARIADI"),    QStringLiteral("SATICISI"),
        QStringLiteral("TLBAKIYE"),  QStringLiteral("DURUM"),      QStringLiteral("SEPET"),
        QStringLiteral("ALINDI"),    QStringLiteral("ONAYLANDI"),  QStringLiteral("GORULDU"),
        QStringLiteral("HAZIRLANDI"), QStringLiteral("PARCALIHAZIRLANDI"),
    };
    return l;
}

const QStringList &CariGizliSutunlar()
{
    // Same lifetime as CariGorunenSutunlar: built at the first call, with one shared copy.
    static const QStringList l = {
        QStringLiteral("CARINO"), QStringLiteral("OZELKOD"), QStringLiteral("KOD1"), QStringLiteral("KOD2"),
        QStringLiteral("KOD3"), QStringLiteral("KOD4"), QStringLiteral("KOD5"), QStringLiteral("TEL1"),
        QStringLiteral("TEL2"), QStringLiteral("ILCE"), QStringLiteral("IL"), QStringLiteral("GSM"),
        QStringLiteral("YETKILI"), QStringLiteral("INDIRIM"), QStringLiteral("VADE"),
        QStringLiteral("VADEKONTROLGUN"), QStringLiteral("VADEKONTROLAY"), QStringLiteral("VERGIDAIRESI"),
        QStringLiteral("VERGINO"), QStringLiteral("ADRES1"), QStringLiteral("ADRES2"), QStringLiteral("ANAGRUP"),
        QStringLiteral("ALTGRUP"), QStringLiteral("FAX1"), QStringLiteral("FAX2"), QStringLiteral("EMAIL"),
    };
    return l;
}

} // namespace dorvanto
