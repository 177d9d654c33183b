// A small basket-like table the grid tests share.
#pragma once

#include "common/grid/gridcolumn.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QVariantList>

#include <vector>

namespace gridtest {

using namespace dorvanto;

// SEC, DURUM, RESIM, BARKOD, STOKADI, MIKTAR, NETTUTAR, VEREN, SIRANO
inline TableData basketData()
{
    // Columns are added in the order the comment above lists, so column index c in the loop below
    // matches each value's position in a row list; only the text fields get a length.
    TableData d;
    d.addColumn(FieldDef("SEC", FieldType::Int));
    d.addColumn(FieldDef("DURUM", FieldType::Int));
    d.addColumn(FieldDef("RESIM", FieldType::Int));
    d.addColumn(FieldDef("BARKOD", FieldType::String, 30));
    d.addColumn(FieldDef("STOKADI", FieldType::String, 100));
    d.addColumn(FieldDef("MIKTAR", FieldType::Int));
    d.addColumn(FieldDef("NETTUTAR", FieldType::Float));
    d.addColumn(FieldDef("VEREN", FieldType::String, 30));
    d.addColumn(FieldDef("SIRANO", FieldType::Int));
    // Four rows; the last one leaves RESIM as a null QVariant. Totals the grid tests rely on:
    // MIKTAR 2+5+1+3 = 11, NETTUTAR 1234.5+99.99+2500.0+45.1 = 3879.59, and VEREN holds ALİ twice,
    // VELİ and AYŞE once.
    const QList<QVariantList> rows = {
        {1, 1, 1, "AB100", "FREN BALATASI ÖN", 2, 1234.5, "ALİ", 11},
        {0, 0, 0, "AB200", "YAĞ FİLTRESİ", 5, 99.99, "VELİ", 12},
        {1, 3, 1, "CD300", "AMORTİSÖR ARKA SAĞ", 1, 2500.0, "ALİ", 13},
        {0, 5, QVariant(), "AB210", "HAVA FİLTRESİ", 3, 45.1, "AYŞE", 14},
    };
    // appendRow gives the new row's index, and each value is then set into that row by its column
    // position.
    for (const QVariantList &vals : rows) {
        const int r = d.appendRow();
        for (int c = 0; c < vals.size(); ++c)
            d.set(r, c, vals.at(c));
    }
    return d;
}

// Loads the basket packet into the given table and then applies the money format to it; the tests
// use this both for setup and to reload a bound table.
inline void loadBasket(ResultTable &t)
{
    t.loadFromPacket(basketData());
    applyMoneyFormat(t);
}

// Columns are matched to basketData by field name, and the third argument is a width weight. SEC
// and SIRANO are kept out of the column chooser, and SIRANO is also hidden. BARKOD counts rows in
// the footer, while MIKTAR and NETTUTAR sum there.
inline std::vector<GridColumn> basketColumns()
{
    return {
        GridColumn("SEC", "Seç", 1).checkBox().notOffered(),
        GridColumn("DURUM", "Durum", 1).status(),
        GridColumn("RESIM", "Resim", 1).yesNo(YesNoIcon::Picture),
        GridColumn("BARKOD", "Barkod", 2).countInFooter(),
        GridColumn("STOKADI", "Stok Açıklama", 3),
        GridColumn("MIKTAR", "Miktar", 1).sumInFooter(),
        GridColumn("NETTUTAR", "Net Tutar", 1).sumInFooter(),
        GridColumn("VEREN", "Veren", 1),
        GridColumn("SIRANO").hidden().notOffered(),
    };
}

} // namespace gridtest
