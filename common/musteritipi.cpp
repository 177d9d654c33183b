/*
 * Builds the column rules of a customer type as a flat list of grid, column and visibility
 * triples, and answers a single lookup by scanning that list. The list is built anew on each call,
 * so a lookup costs one full build.
 */
#include "common/musteritipi.h"

namespace dorvanto {

QList<SutunKurali> MusteriTipiSutunKurallari(int tip)
{
    QList<SutunKurali> l;
    // Types 1 and 2 share the rules that show columns; type 2 also shows the first price on the
    // two balance grids.
    if (tip == 1 || tip == 2) {
        for (const char *izgara : {"stok", "sepet", "YENILER", "kampstok"})
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("KALAN"), true};
        for (const char *izgara : {"stok", "YENILER", "kampstok"}) {
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("ALINANSIPARIS"), true};
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("VERILENSIPARIS"), true};
        }
        // the open balances in their tab see the stock on hand and the order counts,
        // their modal window and the order movements the stock on hand only
        for (const char *sutun : {"ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS"})
            l << SutunKurali{QStringLiteral("bakiyesepet"), QLatin1String(sutun), true};
        l << SutunKurali{QStringLiteral("bakiyesepetmodal"), QStringLiteral("ELDEKI"), true};
        l << SutunKurali{QStringLiteral("tumsiparisler"), QStringLiteral("ELDEKI"), true};
        if (tip == 2)
            for (const char *izgara : {"bakiyesepet", "bakiyesepetmodal"})
                l << SutunKurali{QLatin1String(izgara), QStringLiteral("ILKFIYAT"), true};
    } else if (tip == 3) {
        // Type 3 hides the status column in the basket and order grids, and type 4 below hides the
        // campaign price and flag in the stock and new-part grids.
        for (const char *izgara : {"sepet", "bakiyesepet", "bakiyesepetmodal", "tumsiparisler"})
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("DURUM"), false};
    } else if (tip == 4) {
        for (const char *izgara : {"stok", "YENILER"}) {
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("KAMPFIYAT"), false};
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("K"), false};
        }
    }
    // Any other type, such as 0 or 5, gives an empty list, so no column is ruled.
    return l;
}

std::optional<bool> MusteriTipiKurali(const QString &izgara, const QString &sutun, int tip)
{
    // Each grid and column pair appears at most once per type, so taking the first match loses
    // nothing.
    for (const SutunKurali &k : MusteriTipiSutunKurallari(tip))
        if (k.izgara == izgara && k.sutun == sutun)
            return k.gorunur;
    // No rule for this pair under this type.
    return std::nullopt;
}

} // namespace dorvanto
