/*
 * Builds, sends and settles the quick order's basket calls. HizliGonderimleriKur groups the
 * sendable lines by stock number into one call per part. A part the current basket already holds
 * becomes a change of that line, and any other part becomes an add. HizliGonder sends the calls in
 * order on one connection and stops at the first exception. HizliSonuclariUygula writes each
 * call's outcome back into its lines, comparing HizliSepetStoklari taken before the sending with
 * the reloaded basket to recognise calls whose answer was lost.
 */
#include "catalogue/hizlisepet.h"

#include "catalogue/fiyatsunumu.h"
#include "server/baglanti.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "server/transfernesneleri.h"

#include <QHash>

namespace dorvanto {

namespace {

// A line goes only when its quantity parsed, it is not already Eklendi and it stands for one stock
// row (a single match or a pick); leaving Eklendi lines out keeps a resend from adding them twice.
bool gonderilebilir(const HizliSatir &s)
{
    return s.girdi.miktarGecerli && s.durum != HizliDurum::Eklendi && HizliSeciliSatir(s) >= 0;
}

// Prefers the message carried by the program's own server and table errors over what(); the result
// can be empty, which HizliGonder replaces with its own text.
QString hataMetni(const std::exception &e)
{
    if (auto s = dynamic_cast<const ServerError *>(&e))
        return s->message();
    if (auto t = dynamic_cast<const TableError *>(&e))
        return t->message();
    return QString::fromUtf8(e.what());
}

} // namespace

QSet<int> HizliSepetStoklari(const ResultTable &sepet)
{
    QSet<int> sonuc;
    const int k = sepet.fieldIndex(QStringLiteral("STOKNO"));
    // An inactive table or one without STOKNO gives an empty set; null STOKNO cells are skipped.
    if (!sepet.active() || k < 0)
        return sonuc;
    for (int r = 0; r < sepet.recordCount(); ++r)
        if (!sepet.isNull(r, k))
            sonuc.insert(sepet.asInteger(r, k));
    return sonuc;
}

QVector<HizliGonderim> HizliGonderimleriKur(const QVector<HizliSatir> &satirlar, const ResultTable &sepet,
                                            const TSonucBilgisi &sbilgi, int musteriTipi)
{
    QVector<HizliGonderim> sonuc;
    QHash<int, int> parcaGonderimi;   // STOK_STOKNO → index in sonuc
    // Sum of the quantities of the sendable lines of each part, keyed by STOK_STOKNO.
    QHash<int, double> toplam;
    QHash<int, QPair<int, int>> ilkSatir;   // part → (line, stock row) of its first line
    for (int i = 0; i < satirlar.size(); ++i) {
        const HizliSatir &s = satirlar.at(i);
        if (!gonderilebilir(s))
            continue;
        const int sr = HizliSeciliSatir(s);
        const int stokno = AlanTamsayi(*s.stok, sr, QStringLiteral("STOK_STOKNO"));
        auto it = parcaGonderimi.find(stokno);
        if (it == parcaGonderimi.end()) {
            HizliGonderim g;
            g.stokno = stokno;
            it = parcaGonderimi.insert(stokno, int(sonuc.size()));
            sonuc << g;
            ilkSatir.insert(stokno, {i, sr});
        }
        sonuc[*it].satirlar << i;
        toplam[stokno] += s.girdi.miktar;
    }

    // Unless both basket columns exist, no part finds a basket line and every call becomes an add.
    const int sepetStok = sepet.active() ? sepet.fieldIndex(QStringLiteral("STOKNO")) : -1;
    const int sepetSira = sepet.active() ? sepet.fieldIndex(QStringLiteral("SIRANO")) : -1;
    for (HizliGonderim &g : sonuc) {
        const double miktar = toplam.value(g.stokno);
        int sepetSatiri = -1;
        // The first basket row holding the part is the one changed.
        if (sepetStok >= 0 && sepetSira >= 0)
            for (int r = 0; r < sepet.recordCount() && sepetSatiri < 0; ++r)
                if (!sepet.isNull(r, sepetStok) && sepet.asInteger(r, sepetStok) == g.stokno)
                    sepetSatiri = r;
        if (sepetSatiri >= 0) {
            // As the change dialog of the basket line: its unit price, the new quantity.
            g.tur = HizliGonderim::Tur::Guncelle;
            g.sepettekiMiktar = AlanReel(sepet, sepetSatiri, QStringLiteral("MIKTAR"));
            const double birimFiyat =
                FiyatSunumuHesapla(sepet, sepetSatiri, Kaynak::SepetSatiri, musteriTipi).birimFiyat;
            // The new quantity is the basket's plus the lines' sum: 4 in the basket and 5 from the
            // lines send 9.
            g.guncelle = SepetGuncelleArgumanlariOku(sepet, sepetSatiri, sepet.asInteger(sepetSatiri, sepetSira),
                                                     g.sepettekiMiktar + miktar, birimFiyat, sbilgi);
        } else {
            // As the add-to-basket dialog: the stock row at the cursor.
            const auto [satir, sr] = ilkSatir.value(g.stokno);
            ResultTable &stok = *satirlar.at(satir).stok;
            // The shared stock table of the part's first line is moved to that line's chosen row
            // before the arguments are read from it.
            stok.setRecNo(sr);
            g.tur = HizliGonderim::Tur::Ekle;
            g.ekle = SepetEkleArgumanlariOku(stok, miktar, sbilgi);
        }
    }
    return sonuc;
}

QVector<HizliGonderimSonucu> HizliGonder(ServerConnection &klon, const TSonucBilgisi &bilgi,
                                         const QVector<HizliGonderim> &gonderimler, std::atomic<int> *ilerleme)
{
    // One result per call, at the same index; an empty list returns before any connection is
    // opened.
    QVector<HizliGonderimSonucu> sonuc(gonderimler.size());
    if (gonderimler.isEmpty())
        return sonuc;
    // Without a connection every call gets the no-connection reason and none counts as sent.
    if (!BaglantiAc(klon, false)) {
        for (HizliGonderimSonucu &s : sonuc)
            s.neden = QString::fromUtf8(HizliBaglantiYokMesaji);
        return sonuc;
    }
    int i = 0;
    for (; i < gonderimler.size(); ++i) {
        const HizliGonderim &g = gonderimler.at(i);
        try {
            TServerMethods1Client proxy(klon);
            int cevap = 0;
            if (g.tur == HizliGonderim::Tur::Ekle) {
                const SepetEkleArgumanlari &a = g.ekle;
                cevap = proxy.SepetEkle2(bilgi.Kopya(), a.carino, a.stokno, a.barkod, a.stokadi, a.miktar, a.kdv,
                                         a.fiyat, a.ind1, a.verenid, a.k, a.ind2, a.ind3, a.ind4);
            } else {
                const SepetGuncelleArgumanlari &a = g.guncelle;
                cevap = proxy.SepetGuncelle2(bilgi.Kopya(), a.carino, a.stokno, a.barkod, a.stokadi, a.miktar,
                                             a.kdv, a.fiyat, a.ind1, a.verenid, a.sepetsirano, a.ind2, a.ind3, a.ind4);
            }
            // An answer other than 1 is a refusal, but the call still counts as sent, so
            // HizliSonuclariUygula never looks for it in the reloaded basket.
            sonuc[i].gonderildi = true;
            sonuc[i].tamam = cevap == 1;
            if (!sonuc[i].tamam)
                sonuc[i].neden = QString::fromUtf8(HizliReddedildiMesaji);
        } catch (const std::exception &e) {
            // gonderildi stays false because the answer is unknown; the failed call is counted and
            // i moves past it, so the loop below gives only the later calls the not-sent reason.
            sonuc[i].neden = hataMetni(e);
            if (sonuc[i].neden.isEmpty())
                sonuc[i].neden = QString::fromUtf8(BaglantiKurulamiyorMesaji);
            if (ilerleme)
                ++*ilerleme;
            ++i;
            break;
        }
        if (ilerleme)
            ++*ilerleme;
    }
    for (; i < gonderimler.size(); ++i)
        sonuc[i].neden = QString::fromUtf8(HizliGonderilmediMesaji);
    // Reached on every path after the connection opened, including after an error.
    klon.Close();
    return sonuc;
}

void HizliSonuclariUygula(QVector<HizliSatir> &satirlar, const QVector<HizliGonderim> &gonderimler,
                          const QVector<HizliGonderimSonucu> &sonuclar, const QSet<int> &oncekiStoklar,
                          const ResultTable &sepetSonra)
{
    const QSet<int> sonraki = HizliSepetStoklari(sepetSonra);
    for (int i = 0; i < gonderimler.size() && i < sonuclar.size(); ++i) {
        const HizliGonderim &g = gonderimler.at(i);
        const HizliGonderimSonucu &s = sonuclar.at(i);
        bool girdi = s.tamam;
        // A lost add counts as in only when the part was absent before and present after, so a
        // basket line that already existed is never taken as proof.
        if (!girdi && !s.gonderildi && g.tur == HizliGonderim::Tur::Ekle && !oncekiStoklar.contains(g.stokno)
            && sonraki.contains(g.stokno))
            girdi = true;   // the answer was lost, the line is there
        // A lost change counts as in when a basket line of the part holds exactly the new
        // quantity, 9 in the example above.
        if (!girdi && !s.gonderildi && g.tur == HizliGonderim::Tur::Guncelle && sepetSonra.active()) {
            // a change whose answer was lost went in when the line holds its new quantity
            const int k = sepetSonra.fieldIndex(QStringLiteral("STOKNO"));
            for (int r = 0; k >= 0 && r < sepetSonra.recordCount(); ++r)
                if (sepetSonra.asInteger(r, k) == g.stokno
                    && AlanReel(sepetSonra, r, QStringLiteral("MIKTAR")) == g.guncelle.miktar)
                    girdi = true;
        }
        // Every line of a call gets the same outcome; a line that went in has its reason cleared.
        for (int satir : g.satirlar) {
            HizliSatir &h = satirlar[satir];
            h.durum = girdi ? HizliDurum::Eklendi : HizliDurum::EklenemeDi;
            h.neden = girdi ? QString() : s.neden;
        }
    }
}

} // namespace dorvanto
