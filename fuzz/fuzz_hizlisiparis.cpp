// The quick order's readers: a pasted text or a .csv/.txt file's bytes (encoding
// detection, then the line and field split), and an .xlsx workbook (libzip and the XML
// of its first sheet). The first byte chooses the way in:
//   0 — the rest is a text file's bytes;
//   1 — the rest is a whole workbook file;
//   2 — the rest is the first sheet's XML and, after a NUL, the shared strings' XML,
//       packed here into a workbook so the fuzzer reaches the XML readers directly.
// Whatever the input, the readers return lines that hold a code, in increasing input
// order, with a quantity that is positive when it is valid.
#include "catalogue/hizlisiparis.h"
#include "tests/support/bellekzip.h"

#include <QStringDecoder>


#include <cstdint>
#include <cstring>

using namespace dorvanto;

namespace {

void denetle(const QVector<HizliGirdi> &girdiler, int satirSiniri)
{
    int onceki = 0;
    for (const HizliGirdi &g : girdiler) {
        if (g.kod.isEmpty() || g.kod != g.kod.trimmed())
            __builtin_trap();
        if (g.satirNo <= onceki || g.satirNo > satirSiniri)
            __builtin_trap();
        onceki = g.satirNo;
        if (g.miktarGecerli ? g.miktar <= 0 : g.miktar != 0)
            __builtin_trap();
    }
}

void metinYolu(const QByteArray &ham)
{
    const QString metin = HizliMetinCoz(ham);
    const bool bom = ham.startsWith("\xEF\xBB\xBF");
    const QByteArray govde = bom ? ham.mid(3) : ham;
    // valid UTF-8 reads as UTF-8; anything else one character per byte
    QStringDecoder denetci(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString utf8 = denetci.decode(govde);
    if (!denetci.hasError()) {
        // a second byte-order mark after the first is dropped as well
        if (utf8.startsWith(QChar(0xFEFF)))
            utf8.remove(0, 1);
        if (metin != utf8)
            __builtin_trap();
    } else if (metin.size() != govde.size()) {
        __builtin_trap();
    }
    const int satirSayisi = int(metin.count(u'\n') + metin.count(u'\r')) + 1;
    denetle(HizliMetniAyir(metin), satirSayisi);
}

void kitapYolu(const QByteArray &kitap)
{
    QVector<QStringList> hucreler;
    QString hata;
    if (!XlsxIlkIkiSutunVeri(kitap, hucreler, hata)) {
        if (hata.isEmpty())
            __builtin_trap();
        return;
    }
    for (const QStringList &s : hucreler)
        if (s.size() != 2)
            __builtin_trap();
    if (!hucreler.isEmpty() && hucreler.last().at(0).trimmed().isEmpty() && hucreler.last().at(1).trimmed().isEmpty())
        __builtin_trap();
    denetle(HizliHucreleriAyir(hucreler), int(hucreler.size()));
}

// A workbook holding only the given members, stored without compression.
QByteArray kitapYap(const QByteArray &sayfa, const QByteArray &paylasilan)
{
    QList<QPair<const char *, QByteArray>> uyeler{{"xl/worksheets/sheet1.xml", sayfa}};
    if (!paylasilan.isEmpty())
        uyeler.append({"xl/sharedStrings.xml", paylasilan});
    return dorvanto::test::BellekteZip(uyeler, ZIP_CM_STORE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    if (boyut < 1)
        return 0;
    const QByteArray govde(reinterpret_cast<const char *>(veri) + 1, qsizetype(boyut - 1));
    switch (veri[0] % 3) {
    case 0:
        metinYolu(govde);
        break;
    case 1:
        kitapYolu(govde);
        break;
    default: {
        const qsizetype nul = govde.indexOf('\0');
        const QByteArray sayfa = nul < 0 ? govde : govde.left(nul);
        const QByteArray paylasilan = nul < 0 ? QByteArray() : govde.mid(nul + 1);
        const QByteArray kitap = kitapYap(sayfa, paylasilan);
        if (kitap.isEmpty())
            __builtin_trap();   // packing a stored workbook never fails
        kitapYolu(kitap);
        break;
    }
    }
    return 0;
}
