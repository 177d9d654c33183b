// The proxy's reading of an answer body: the result array with every accessor on every
// position (integers, numbers, booleans, texts, tables, transfer objects, arrays of
// objects, base64 streams through AkisiOku with their announced size), and the message
// of a failure answer. Bad input must end in ServerError, TableError or TransferError.
#include "server/servermethods.h"
#include "server/sunucucevabi.h"
#include "server/transfernesneleri.h"

#include <QBuffer>
#include <QJsonArray>

#include <cstdint>

using namespace dorvanto;

namespace {

template <typename F>
void dene(F &&f)
{
    try {
        f();
    } catch (const ServerError &) {
    } catch (const TableError &) {
    } catch (const TransferError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    const QByteArray govde(reinterpret_cast<const char *>(veri), qsizetype(boyut));
    (void)SunucuHataMesaji(boyut % 2 ? 500 : 400, govde);
    for (int adet = 0; adet <= 3; ++adet) {
        std::unique_ptr<SunucuCevabi> c;
        dene([&] { c = std::make_unique<SunucuCevabi>(govde, "Deneme", adet); });
        if (!c)
            continue;
        for (int i = 0; i < adet; ++i) {
            dene([&] { (void)c->tamsayi(i); });
            dene([&] { (void)c->tamsayi64(i); });
            dene([&] { (void)c->reel(i); });
            dene([&] { (void)c->mantiksal(i); });
            dene([&] { (void)c->metin(i); });
            dene([&] { (void)c->tablo(i); });
            dene([&] {
                const QJsonValue n = c->nesne(i);
                (void)TSonucBilgisi::JsondanOku(n);
                (void)TSiparisDipAyrinti::JsondanOku(n);
                (void)TTusSonuclari::JsondanOku(n);
                (void)TAcilisEkran::JsondanOku(n);
                (void)TAcilisEkranlariki::JsondanOku(n);
                (void)TMobilCariBilgisi::JsondanOku(n);
                (void)TMobilStok::JsondanOku(n);
                (void)TMobilSepet::JsondanOku(n);
            });
            dene([&] {
                QByteArray akis = c->akis(i);
                QBuffer b(&akis);
                b.open(QIODevice::ReadOnly);
                QByteArray hedef;
                // the announced size: the previous value when it is a number, else the length
                qint64 boy = akis.size();
                dene([&] { boy = c->tamsayi64(i > 0 ? i - 1 : i); });
                (void)AkisiOku(&b, boy, hedef);
            });
        }
    }
    return 0;
}
