// Every transfer object: read from JSON, written back, read again; the second reading
// must write the very same bytes (what we write we read back the same).
#include "server/transfernesneleri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

using namespace dorvanto;

namespace {

template <typename T>
void gidisDonus(const QJsonValue &v)
{
    std::unique_ptr<T> a;
    try {
        a = T::JsondanOku(v);
    } catch (const TransferError &) {
        return;
    }
    if (!a)
        return;
    QByteArray ilk;
    a->JsonYaz(ilk);
    const QJsonDocument d = QJsonDocument::fromJson("[" + ilk + "]");
    if (!d.isArray())
        __builtin_trap();   // we wrote what no reader can parse
    std::unique_ptr<T> b = T::JsondanOku(d.array().at(0));   // must not throw
    QByteArray ikinci;
    b->JsonYaz(ikinci);
    if (ilk != ikinci)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(veri), qsizetype(boyut)));
    QJsonValue v;
    if (d.isObject())
        v = d.object();
    else if (d.isArray())
        v = d.array().isEmpty() ? QJsonValue() : d.array().at(0);
    else
        return 0;
    gidisDonus<TSonucBilgisi>(v);
    gidisDonus<TSiparisDipAyrinti>(v);
    gidisDonus<TTusSonuclari>(v);
    gidisDonus<TAcilisEkran>(v);
    gidisDonus<TAcilisEkranlariki>(v);
    gidisDonus<TMobilCariBilgisi>(v);
    gidisDonus<TMobilStok>(v);
    gidisDonus<TMobilSepet>(v);
    return 0;
}
