/*
 * Draws the server's generated pictures with QPainter on in-memory images. The outputs are
 * hand-encoded animated GIF banners, BMP banners, JPEG announcement images, and part pictures
 * whose shape, colour and format follow the stock number. Everything except the GIF is encoded
 * through QImageWriter into a byte array. The GIF is assembled byte by byte with its own palette
 * and bit packer.
 */
#include "appserver/resimler.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace dorvanto::appserver {

namespace {

// Each step of n moves the hue 47 degrees modulo 360, so neighbouring numbers look clearly
// different; n 8 gives hue 16.
QColor renk(int n, int s = 160, int v = 220) { return QColor::fromHsv((n * 47) % 360, s, v); }

// Encodes through a buffer opened on the returned byte array. bicim picks the Qt image format, and
// kalite is handed to the writer.
QByteArray yaz(const QImage &img, const char *bicim, int kalite = 85)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, bicim);
    w.setQuality(kalite);
    w.write(img);
    return b;
}

// ---- GIF ------------------------------------------------------------------------
// 128-colour palette (5 x 5 x 5 colour cube and three greys); pixels are written as
// literal LZW codes of constant width, with a clear code often enough that the
// decoder's table never grows past 8-bit codes.
std::vector<QRgb> gifPaleti()
{
    std::vector<QRgb> p;
    for (int r = 0; r < 5; ++r)
        for (int g = 0; g < 5; ++g)
            for (int b = 0; b < 5; ++b)
                p.push_back(qRgb(r * 255 / 4, g * 255 / 4, b * 255 / 4));
    p.push_back(qRgb(64, 64, 64));
    p.push_back(qRgb(160, 160, 160));
    p.push_back(qRgb(224, 224, 224));
    return p;
}

// Rounds each channel to the nearest of five levels and indexes the colour cube. qRgb(200,100,30)
// gives levels 3, 2 and 0, so the index is 75+10+0 = 85. Only the cube indices 0–124 come out of
// this mapping.
int paletIndeksi(QRgb c)
{
    auto k = [](int v) { return (v * 4 + 127) / 255; };
    return k(qRed(c)) * 25 + k(qGreen(c)) * 5 + k(qBlue(c));
}

// Packs codes least significant bit first, as GIF LZW data needs. With 8-bit codes, fewer than 8
// bits are ever left over, so the accumulator stays small.
class BitYazici {
public:
    void yaz(unsigned kod, int genislik)
    {
        m_birikim |= kod << m_bit;
        m_bit += genislik;
        while (m_bit >= 8) {
            m_veri.push_back(char(m_birikim & 0xff));
            m_birikim >>= 8;
            m_bit -= 8;
        }
    }
    QByteArray bitir()
    {
        if (m_bit > 0)
            m_veri.push_back(char(m_birikim & 0xff));
        return m_veri;
    }

private:
    QByteArray m_veri;
    unsigned m_birikim = 0;
    int m_bit = 0;
};

void u16(QByteArray &c, int v)
{
    c.append(char(v & 0xff));
    c.append(char((v >> 8) & 0xff));
}

} // namespace

// Each frame is painted, then written as a graphic control extension, an image descriptor and LZW
// data in length-prefixed sub-blocks of at most 255 bytes, ending with a zero block. The trailer
// byte closes the file.
QByteArray GifAfis(int w, int h, int kare, const QString &yazi)
{
    const auto palet = gifPaleti();
    QByteArray c("GIF89a");
    u16(c, w);
    u16(c, h);
    c.append(char(0xF6));  // global colour table, 7 bits per colour, 128 entries
    c.append(char(0));
    c.append(char(0));
    for (QRgb p : palet) {
        c.append(char(qRed(p)));
        c.append(char(qGreen(p)));
        c.append(char(qBlue(p)));
    }
    c.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
    for (int f = 0; f < kare; ++f) {
        QImage img(w, h, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, renk(f * 2 + 5, 200, 200));
        g.setColorAt(1, renk(f * 2 + 9, 200, 120));
        p.fillRect(img.rect(), g);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(10, h / 3));
        font.setBold(true);
        // the text always fits: smaller type for a narrow banner, and it drifts only
        // through the room that is left
        while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(yazi) > w - 20)
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        p.setPen(Qt::white);
        // bos is the width left over after the text, never below 0. The text slides from x 10 to
        // 10+bos across the frames. With w 300 and text 180 wide, bos is 100, and with 5 frames
        // frame 2 starts at x 60.
        const int bos = std::max(0, w - 20 - QFontMetrics(font).horizontalAdvance(yazi));
        const int x = 10 + (kare > 1 ? bos * f / (kare - 1) : 0);
        p.drawText(QRect(x, 0, w - x, h), Qt::AlignVCenter | Qt::AlignLeft, yazi);
        p.end();
        // graphic control: 80 cs delay
        c.append("\x21\xF9\x04\x00", 4);
        u16(c, 80);
        c.append(char(0));
        c.append(char(0));
        // Image descriptor placed at 0,0 covering the whole canvas, with no local colour table.
        c.append(char(0x2C));
        u16(c, 0);
        u16(c, 0);
        u16(c, w);
        u16(c, h);
        c.append(char(0));
        c.append(char(7));  // LZW minimum code size
        BitYazici by;
        // With minimum code size 7, code 128 clears, 129 ends, and new table entries start at 130.
        // A clear after every 100 pixel codes keeps the decoder's next free code at 229 at most.
        // That stays below 256, where codes would widen to 9 bits, so fixed 8-bit codes remain
        // valid.
        const unsigned temizle = 128, son = 129;
        int say = 0;
        by.yaz(temizle, 8);
        for (int y = 0; y < h; ++y) {
            const QRgb *satir = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int xx = 0; xx < w; ++xx) {
                if (say == 100) {
                    by.yaz(temizle, 8);
                    say = 0;
                }
                by.yaz(unsigned(paletIndeksi(satir[xx])), 8);
                ++say;
            }
        }
        by.yaz(son, 8);
        const QByteArray veri = by.bitir();
        for (qsizetype i = 0; i < veri.size(); i += 255) {
            const qsizetype n = std::min<qsizetype>(255, veri.size() - i);
            c.append(char(n));
            c.append(veri.constData() + i, n);
        }
        c.append(char(0));
    }
    c.append(char(0x3B));
    return c;
}

QByteArray BmpAfis(int w, int h, const QString &yazi)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    g.setColorAt(1, QColor(0x4f, 0x9d, 0xd9));
    p.fillRect(img.rect(), g);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The type is half the banner height and never below 10 pixels. It is centred both ways and,
    // unlike the GIF text, is not shrunk to fit.
    font.setPixelSize(std::max(10, h / 2));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, yazi);
    p.end();
    return yaz(img, "bmp");
}

QByteArray DuyuruResmi(int no, const QString &baslik, const QString &altYazi)
{
    QImage img(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, renk(no * 3 + 1, 120, 250));
    g.setColorAt(1, renk(no * 3 + 2, 200, 150));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 6));
    p.drawRoundedRect(QRect(20, 20, 560, 360), 24, 24);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(40, 60, 520, 180), Qt::AlignCenter | Qt::TextWordWrap, baslik);
    font.setPixelSize(24);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(40, 250, 520, 100), Qt::AlignCenter | Qt::TextWordWrap, altYazi);
    p.end();
    return yaz(img, "jpeg", 80);
}

QByteArray ParcaResmi(int stokno, const QString &barkod, const QString &adi, QString &icerikTuru)
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(0xf4, 0xf6, 0xf9));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = renk(stokno, 140, 200);
    p.setBrush(c);
    p.setPen(QPen(c.darker(150), 4));
    // The shape follows stokno modulo 4: a ring, a rounded rectangle, a cross or a triangle.
    switch (stokno % 4) {
    case 0: p.drawEllipse(QPoint(160, 100), 70, 70); p.setBrush(QColor(0xf4, 0xf6, 0xf9)); p.drawEllipse(QPoint(160, 100), 25, 25); break;
    case 1: p.drawRoundedRect(QRect(80, 40, 160, 120), 16, 16); break;
    case 2: p.drawRect(QRect(60, 70, 200, 60)); p.drawRect(QRect(130, 30, 60, 140)); break;
    default: {
        const QPoint pts[] = {QPoint(160, 30), QPoint(250, 170), QPoint(70, 170)};
        p.drawPolygon(pts, 3);
    }
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 180, 320, 26), Qt::AlignCenter, barkod);
    font.setPixelSize(13);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(4, 208, 312, 28), Qt::AlignCenter, adi);
    p.end();
    // The BMP test comes first, so stock numbers ending in 7 are BMP even though they are odd.
    // Other odd numbers are PNG and even ones JPEG: 17 gives BMP, 13 gives PNG and 12 gives JPEG.
    // icerikTuru is set to match each format.
    if (stokno % 10 == 7) {
        icerikTuru = QStringLiteral("image/bmp");
        return yaz(img, "bmp");
    }
    if (stokno % 2 == 1) {
        icerikTuru = QStringLiteral("image/png");
        return yaz(img, "png");
    }
    icerikTuru = QStringLiteral("image/jpeg");
    return yaz(img, "jpeg", 85);
}

} // namespace dorvanto::appserver
