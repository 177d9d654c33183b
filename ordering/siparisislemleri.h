// The server work and the rules of the order screens apart from any widget: previous
// orders and an order's lines and footer, the open balances and their three changes,
// the order movements, and "order again" (an old order's lines into the basket at
// today's prices).
//
// Every function here takes the connection it works on (a clone made on the GUI thread
// by Oturum::Klon()) and touches no control, so the screens run them on a worker with
// Async(...).Await(..., this). Two ways of opening, as the screens need them:
//  - "connection check": BaglantiAc with its retries; false when it fails (with the
//    message "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!" when asked for);
//  - "plain open": ServerConnection::Open, which raises ServerError when the server
//    cannot be reached.
// Errors of the server calls are raised as they come (ServerError, TableError).
#pragma once

#include "server/baglanti.h"
#include "server/tablodata.h"
#include "server/transfernesneleri.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace dorvanto {

// ---- previous orders and an order's detail --------------------------------------------

// OncekiSiparisler of `carino` into `hedef`, float fields in the money format: the
// background step of the previous-orders tab. Connection check without a message.
// True when it worked; any failure (connection, call, answer) answers false and
// leaves `hedef` as it was. Never raises.
bool OncekiSiparisleriGetir(ServerConnection &klon, int carino, TableData &hedef);

// SiparisAyrintisi2 (carino, idnosu) into `hedef`, float fields in the money format.
// Connection check with its message: false when it fails.
bool SiparisSatirlariGetir(ServerConnection &klon, int carino, int idno, TableData &hedef);

// SiparisAytintisiDip with carino 0 and siranosu `idno`, copied into `hedef`. With
// `kontrol` the connection check with its message (false when it fails), without it
// the plain open. A null answer leaves `hedef` empty.
bool SiparisDipGetir(ServerConnection &klon, int idno, TSiparisDipAyrinti &hedef, bool kontrol);

// The text of the memo "Siparişi Alanın Notu:": BizimMesaj, and when SaticiNotu is not
// blank after trimming, three more lines: 22 hyphens, "Satıcı Notu:" and the untrimmed
// note.
QString AlaninNotuMetni(const TSiparisDipAyrinti &dip);

// ---- open balances -------------------------------------------------------------------------

// BakiyelerVer2 of `carino` into `hedef` (money format): plain open.
void BakiyeleriGetir(ServerConnection &klon, int carino, TableData &hedef);

// What the balance changes read from a balance line.
struct BakiyeSatiri {
    int stokno = 0;       // STOK_STOKNO
    int sirano = 0;       // SIRANO, sent as sepetsirano
    int stokharNo = 0;    // STOKHAR_NO, sent as siparissirano
    double miktar = 0;    // MIKTAR
    double kalan = 0;     // KALAN
    double teslimEdilen = 0;
    double birimFiyat = 0;
    double indirim1 = 0;  // INDIRIMORANI1
    double kdv = 18;      // KDV; 18 when the line has none
    QString barkod, aciklama, finishKod, marka, model, eldeki;
};
// The line `satir` of a balance table. Throws TableError when a needed field is missing.
BakiyeSatiri BakiyeSatiriOku(const TableData &tablo, int satir);

// The three changes, each on a plain open of `klon` with a fresh copy of `bilgi`; the
// server's answer is returned, not judged.
// Delete: BakiyeDuzenle with Adet = MIKTAR and Bakiye = KALAN.
int BakiyeSil(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s);
// New quantity: BakiyeDegistir with the new balance as Adet and as Bakiye.
int BakiyeDegistirGonder(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s, double yeni);
// New price: BakiyeFiyatDegistir with stokno 0, MIKTAR as Adet and as Bakiye.
int BakiyeFiyatGonder(ServerConnection &klon, const TSonucBilgisi &bilgi, const BakiyeSatiri &s, double fiyat,
                      double iskonto);

// The price dialog's preview: net = a - a x b / 100 when b > 0, else a; the tax-
// inclusive price at the line's own rate `kdv`. Both formatted "#,###,##00.00".
struct FiyatOnizleme {
    QString net, kdvDahil;
};
FiyatOnizleme NetFiyatHesapla(double fiyat, double iskonto, double kdv);

// A quantity as the quantity dialog shows it: the shortest general form with the
// locale's decimal separator and no grouping ("12", "2,5").
QString SadeSayi(double x, const QLocale &yerel = QLocale());

// ---- order movements ------------------------------------------------------------------------

// TumSiparislerVer (carino, stokno; 0 = every part) into `hedef` (money format): plain open.
void TumSiparisleriGetir(ServerConnection &klon, int carino, int stokno, TableData &hedef);

// ---- order again ----------------------------------------------------------------------------

struct TekrarSiparisSonucu {
    int eklenen = 0;
    // "BARKOD - STOKADI" of the lines left out: parts the stock search no longer
    // finds, and lines the server refused.
    QStringList bulunamayan;
    QStringList reddedilen;
};

// Puts the lines of an order (`satirlar`: STOKNO, BARKOD, STOKADI, MIKTAR) into the
// basket of the record's customer: each part is looked up with StokAraGetir (its code
// as the search text) and added with SepetEkle2 with the line's quantity and the
// dealer's prices of today, as the stock search gives them. Connection check with its
// message: false when it fails (nothing added).
bool TekrarSiparisVer(ServerConnection &klon, const TSonucBilgisi &bilgi, const TableData &satirlar,
                      TekrarSiparisSonucu &sonuc);

// The question before, naming the number of lines, and the message after.
QString TekrarSiparisSorusu(int satirSayisi);
QString TekrarSiparisMesaji(const TekrarSiparisSonucu &sonuc);

inline constexpr const char *TekrarSiparisBosMesaji = "Bu siparişte sepete eklenecek satır yok.";

} // namespace dorvanto
