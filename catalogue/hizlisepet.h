// The quick order's add to the basket: which calls the lines need (a new basket line
// through SepetEkle2, or a change of the part's existing line through SepetGuncelle2
// to the sum) with the add-to-basket dialog's own argument readers, and the sending
// of those calls one after the other on one connection.
#pragma once

#include "catalogue/hizlisiparis.h"
#include "ordering/sepethesap.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>

namespace dorvanto {

class ServerConnection;
class TSonucBilgisi;

// One call for one part: the lines (indexes into the window's list) it carries.
struct HizliGonderim {
    enum class Tur { Ekle, Guncelle };
    Tur tur = Tur::Ekle;
    int stokno = 0;
    QVector<int> satirlar;
    SepetEkleArgumanlari ekle;           // Tur::Ekle
    SepetGuncelleArgumanlari guncelle;   // Tur::Guncelle
    double sepettekiMiktar = 0;          // Tur::Guncelle: the line's quantity before
};

// The calls for every line that can go: found (or picked) with a valid quantity and
// not yet in the basket from an earlier add. Lines of the same part go as one call
// with their quantities summed. A part the basket `sepet` already holds becomes a
// change of that line to its quantity plus the lines' sum, with the unit price the
// change dialog shows for the line; any other part an add with the arguments the
// add-to-basket dialog gives for the row.
QVector<HizliGonderim> HizliGonderimleriKur(const QVector<HizliSatir> &satirlar, const ResultTable &sepet,
                                            const TSonucBilgisi &sbilgi, int musteriTipi);

// How one call ended.
struct HizliGonderimSonucu {
    bool gonderildi = false;   // a call was made and answered
    bool tamam = false;        // the server answered 1
    QString neden;             // otherwise why
};

inline constexpr const char *HizliReddedildiMesaji = "Sunucu satırı kabul etmedi.";
inline constexpr const char *HizliGonderilmediMesaji = "Önceki satırda sunucu hatası oluştuğu için gönderilmedi.";
inline constexpr const char *HizliBaglantiYokMesaji = "Sunucuya bağlanılamadı.";

// Sends the calls in order on `klon` (opened without a message, closed at the end).
// The first call that fails with an error stops the sending: it carries the server's
// message, the ones after it HizliGonderilmediMesaji. `ilerleme` counts the calls made.
// Touches nothing but `klon`; any thread.
QVector<HizliGonderimSonucu> HizliGonder(ServerConnection &klon, const TSonucBilgisi &bilgi,
                                         const QVector<HizliGonderim> &gonderimler,
                                         std::atomic<int> *ilerleme = nullptr);

// Writes the outcome into the lines: lines of a call answered 1 become Eklendi,
// the others EklenemeDi with the reason. A new part whose call failed without an
// answer but that the reloaded basket `sepetSonra` now holds (and `oncekiStoklar`,
// the basket's parts before the sending, did not) did go in: it is marked Eklendi,
// so that a retry never adds it twice.
void HizliSonuclariUygula(QVector<HizliSatir> &satirlar, const QVector<HizliGonderim> &gonderimler,
                          const QVector<HizliGonderimSonucu> &sonuclar, const QSet<int> &oncekiStoklar,
                          const ResultTable &sepetSonra);

// The parts (STOKNO) of a basket table.
QSet<int> HizliSepetStoklari(const ResultTable &sepet);

} // namespace dorvanto
