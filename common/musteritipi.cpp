#include "common/musteritipi.h"

namespace dorvanto {

QList<SutunKurali> MusteriTipiSutunKurallari(int tip)
{
    QList<SutunKurali> l;
    if (tip == 1 || tip == 2) {
        for (const char *izgara : {"stok", "sepet", "YENILER", "kampstok"})
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("KALAN"), true};
        for (const char *izgara : {"stok", "YENILER", "kampstok"}) {
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("ALINANSIPARIS"), true};
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("VERILENSIPARIS"), true};
        }
    } else if (tip == 3) {
        l << SutunKurali{QStringLiteral("sepet"), QStringLiteral("DURUM"), false};
    } else if (tip == 4) {
        for (const char *izgara : {"stok", "YENILER"}) {
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("KAMPFIYAT"), false};
            l << SutunKurali{QLatin1String(izgara), QStringLiteral("K"), false};
        }
    }
    return l;
}

std::optional<bool> MusteriTipiKurali(const QString &izgara, const QString &sutun, int tip)
{
    for (const SutunKurali &k : MusteriTipiSutunKurallari(tip))
        if (k.izgara == izgara && k.sutun == sutun)
            return k.gorunur;
    return std::nullopt;
}

} // namespace dorvanto
