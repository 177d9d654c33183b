// What the customer type changes in the grids that list parts and basket lines: one
// table for the stock ("stok"), basket ("sepet"), new parts ("YENILER") and campaign
// ("kampstok") grids. Types 1 and 2 act for many dealers and see the remaining
// quantity and the order counts; type 3 does not see the basket's status; type 4 sees
// no campaign price or flag.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace dorvanto {

struct SutunKurali {
    QString izgara;
    QString sutun;
    bool gorunur;   // shown, and offered in the column chooser
};

// The rules of one customer type.
QList<SutunKurali> MusteriTipiSutunKurallari(int musteriTipi);

// The rule for one column of one grid, if the customer type has one.
std::optional<bool> MusteriTipiKurali(const QString &izgara, const QString &sutun, int musteriTipi);

// Applies the rules of `musteriTipi` for the grid `izgara` to `grid` (a DataGrid):
// each ruled column is shown and offered, or hidden and not offered.
template <class Izgara>
void MusteriTipiSutunlariniUygula(Izgara &grid, const QString &izgara, int musteriTipi)
{
    for (const SutunKurali &k : MusteriTipiSutunKurallari(musteriTipi)) {
        if (k.izgara != izgara)
            continue;
        grid.setColumnVisible(k.sutun, k.gorunur);
        grid.setColumnOffered(k.sutun, k.gorunur);
    }
}

} // namespace dorvanto
