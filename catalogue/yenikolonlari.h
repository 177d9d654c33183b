// The columns of the new-parts grid (`YENILER`) and of the campaign grid (`kampstok`),
// in the form of the stock grid's table (catalogue/stokkolonlari.h), and the captions
// their tabs get after a load. The customer-type rules come from common/musteritipi.h
// under the grid names below.
#pragma once

#include "catalogue/stokkolonlari.h"

#include <QString>
#include <QVector>

namespace dorvanto {

// Grid names of the customer-type rules.
inline constexpr const char *YenilerIzgarasi = "YENILER";
inline constexpr const char *KampanyaliIzgarasi = "kampstok";

// The columns in order.
const QVector<StokKolonu> &YeniStokKolonlari();
const QVector<StokKolonu> &KampanyaliKolonlari();

// The tab captions after a load of `satirSayisi` rows: "25=Yeni Stoklar", "25=Kampanyalı".
inline constexpr const char *YeniStoklarBasligi = "Yeni Stoklar";
inline constexpr const char *KampanyaliBasligi = "Kampanyalı";
QString YeniStoklarSayiBasligi(int satirSayisi);
QString KampanyaliSayiBasligi(int satirSayisi);

// The layout rule of the two grids: weights above this screen width, best fit at or
// below it (the same boundary as the stock list's wide layout).
inline bool AgirlikDuzeniMi(int ekranGenisligi) { return GenisDuzenMi(ekranGenisligi); }

} // namespace dorvanto
