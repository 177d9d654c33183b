/*
 * Helpers for pictures received as bytes. They pick a decoder from a content type, decode with
 * exactly that decoder, turn hex text into bytes, decide what a banner slot does with a download,
 * and size the bottom panel. Each function works on its arguments only.
 */
#include "catalogue/resimkurallari.h"

#include <QImageReader>

namespace dorvanto {

// Drops the first six characters and compares the rest in lower case, e.g. "image/PNG" → "png" and
// "image/jpg" → "jpeg". Anything else, a shorter string included, gives an empty name, which
// ResimCoz rejects.
QByteArray ResimCozucuBul(const QString &icerikTuru)
{
    const QString kalan = icerikTuru.mid(6).toLower();
    if (kalan == QLatin1String("png"))
        return QByteArrayLiteral("png");
    if (kalan == QLatin1String("bmp"))
        return QByteArrayLiteral("bmp");
    if (kalan == QLatin1String("jpeg") || kalan == QLatin1String("jpg"))
        return QByteArrayLiteral("jpeg");
    return {};
}

QImage ResimCoz(const QByteArray &veri, const QByteArray &cozucu)
{
    // Empty data or an empty decoder name gives a null image, as does a failed read below.
    if (cozucu.isEmpty() || veri.isEmpty())
        return {};
    QBuffer tampon;
    tampon.setData(veri);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, cozucu);
    // The decoder is the one the header named; never guess another from the bytes.
    okuyucu.setDecideFormatFromContent(false);
    QImage resim;
    if (!okuyucu.read(&resim))
        return {};
    return resim;
}

namespace {
int hexDegeri(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

// Reads two hex digits per byte, high digit first: "4a" → 0x4A. An odd trailing digit becomes a
// byte of its own value, so "abc" → 0xAB, 0x0C. A bad digit throws with the offending one or two
// characters.
QByteArray HexCozBaytlar(const QString &metin)
{
    QByteArray sonuc;
    sonuc.reserve(metin.size() / 2 + 1);
    for (qsizetype i = 0; i < metin.size(); i += 2) {
        const int y = hexDegeri(metin.at(i));
        if (i + 1 >= metin.size()) {
            if (y < 0)
                throw HexHatasi(QStringLiteral("'%1' geçerli bir onaltılık sayı değil").arg(metin.mid(i, 1)));
            sonuc.append(char(y));
            break;
        }
        const int d = hexDegeri(metin.at(i + 1));
        if (y < 0 || d < 0)
            throw HexHatasi(QStringLiteral("'%1' geçerli bir onaltılık sayı değil").arg(metin.mid(i, 2)));
        sonuc.append(char((y << 4) | d));
    }
    return sonuc;
}

// The returned buffer is open for reading at position 0, and the caller owns it.
std::unique_ptr<QBuffer> HexCoz(const QString &metin)
{
    auto akis = std::make_unique<QBuffer>();
    akis->setData(HexCozBaytlar(metin));
    akis->open(QIODevice::ReadOnly);
    akis->seek(0);
    return akis;
}

// An announced size of 0 clears the strip or empties the bottom panel, depending on the slot. An
// incomplete or negative size, a byte count that differs from the announced one, or a bottom image
// under AltBannerEnAzBayt bytes all keep the default decision. Example: 4096 announced, 4096
// received and complete gives Goster with those bytes.
BannerKarari BannerKarariVer(BannerTuru tur, qint64 duyurulanBoy, bool tam, QByteArray baytlar)
{
    BannerKarari k;
    if (duyurulanBoy == 0) {
        if (tur == BannerTuru::Serit)
            k.eylem = BannerKarari::SeritTemizle;
        else if (tur == BannerTuru::Alt)
            k.eylem = BannerKarari::AltPanelBos;
        return k;
    }
    if (!tam || duyurulanBoy < 0 || baytlar.size() != duyurulanBoy)
        return k;  // never half a picture
    if (tur == BannerTuru::Alt && baytlar.size() < AltBannerEnAzBayt)
        return k;
    k.eylem = BannerKarari::Goster;
    k.baytlar = std::move(baytlar);
    return k;
}

// A negative image height means no image, so only the ticker height remains; a height of 120 gives
// 120 plus the ticker height.
int AltPanelYuksekligi(int resimYuksekligi)
{
    return resimYuksekligi < 0 ? KayanYaziYuksekligi : resimYuksekligi + KayanYaziYuksekligi;
}

} // namespace dorvanto
