/*
 * Loads the three banners over a cloned connection, turns each answer into a BannerKarari and
 * shows it on the main window's controls. BannerYukle makes the server call on the caller's
 * thread; yukleGoster then hands the decision to BannerGoster through GuiIpligindeCalistir. The
 * strip banner keeps its loaded size in a property of its label, so SeritBanneriSigdir can rescale
 * it to any width later.
 */
#include "catalogue/bannerlar.h"

#include "app/beklesin.h"
#include "server/servermethods.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>

#include <algorithm>

namespace dorvanto {

namespace {
// The banner strip's picture size as loaded (a property of its label).
constexpr const char *DogalBoyut = "dogalBoyut";
} // namespace

bool BannerYukle(const ServerConnection &bagc, BannerTuru tur, BannerKarari &karar)
{
    // Reset first so every failing return leaves an empty decision.
    karar = {};
    std::unique_ptr<ServerConnection> klon;
    try {
        klon = bagc.Clone();
    } catch (const std::exception &) {
        return false;
    }
    // False only for a clone or connection failure; errors from the server calls below still
    // return true with an empty decision.
    if (!BaglantiAc(*klon, true))
        return false;
    try {
        TServerMethods1Client istemci(*klon);
        qint64 boy = 0;
        QIODevice *akis = nullptr;
        switch (tur) {
        case BannerTuru::Ust: akis = istemci.BannerResimVer(boy); break;
        case BannerTuru::Serit: akis = istemci.BannerResimVer2(boy); break;
        case BannerTuru::Alt: akis = istemci.BannerResimVer3(boy); break;
        }
        QByteArray baytlar;
        bool tam = false;
        // A zero size or a missing stream leaves tam false and no bytes, and BannerKarariVer
        // decides from that.
        if (boy != 0 && akis) {
            akis->seek(0);
            tam = AkisiOku(akis, boy, baytlar);
        }
        karar = BannerKarariVer(tur, boy, tam, std::move(baytlar));
    } catch (const std::exception &) {
        karar = {};  // a failed banner does not appear
    }
    // Reached after a caught server error too, so the clone is always closed once opened.
    klon->Close();
    return true;
}

namespace {
// Loads a GIF into an animator label; answers the GIF's height, -1 when it does not decode.
int gifYukle(QLabel *l, const QByteArray &baytlar)
{
    // The buffer is given to the movie below, so it is freed with the movie, including when an
    // invalid movie is deleted.
    auto *tampon = new QBuffer;
    tampon->setData(baytlar);
    tampon->open(QIODevice::ReadOnly);
    auto *film = new QMovie(tampon, "gif", l);
    tampon->setParent(film);
    if (!film->isValid()) {
        delete film;
        return -1;
    }
    film->jumpToFrame(0);
    const int yukseklik = film->currentImage().height();
    // The previous movie is deleted later, not at once, because the label still shows it until
    // setMovie.
    if (QMovie *eski = l->movie())
        eski->deleteLater();
    l->setMovie(film);
    film->start();
    return yukseklik;
}
} // namespace

void SeritBanneriSigdir(QLabel *serit, int genislik)
{
    const QSize dogal = serit->property(DogalBoyut).toSize();
    QMovie *film = serit->movie();
    if (!film || dogal.isEmpty() || genislik <= 0)
        return;
    const QSize boyut = SeritBannerBoyutu(dogal, genislik);
    if (film->scaledSize() != boyut) {
        film->setScaledSize(boyut);
        // Jumping to the current frame redraws it at the new size instead of waiting for the next
        // frame.
        film->jumpToFrame(film->currentFrameNumber());   // the frame shown is scaled now
    }
    serit->setFixedHeight(boyut.height());
}

QSize SeritBannerBoyutu(const QSize &dogal, int genislik)
{
    // A 500 × 60 picture at width 800 keeps its size; a zero width returns the size unchanged.
    if (dogal.width() <= genislik || dogal.width() <= 0)
        return dogal;
    // 1000 × 60 at width 800 becomes 800 × 48; max keeps at least one pixel for a very flat
    // picture.
    return QSize(genislik, std::max(1, dogal.height() * genislik / dogal.width()));
}

void BannerGoster(BannerTuru tur, const BannerKarari &k, const BannerHedefleri &h)
{
    switch (k.eylem) {
    case BannerKarari::Hicbiri:
        return;
    case BannerKarari::SeritTemizle:
        // A QPointer is null once its control is destroyed, so each target is checked before use.
        if (h.RxGIFAnimator2) {
            if (QMovie *eski = h.RxGIFAnimator2->movie())
                eski->deleteLater();
            h.RxGIFAnimator2->clear();
            h.RxGIFAnimator2->setFixedHeight(0);
        }
        return;
    case BannerKarari::AltPanelBos:
        if (h.Panel5)
            h.Panel5->setFixedHeight(AltPanelYuksekligi(-1));
        return;
    case BannerKarari::Goster:
        break;
    }
    if (tur == BannerTuru::Ust && h.RxGIFAnimator1) {
        // the header banner is stretched over its place (409 x 100 on a large window)
        if (gifYukle(h.RxGIFAnimator1, k.baytlar) >= 0 && h.RxGIFAnimator1->movie()) {
            QMovie *film = h.RxGIFAnimator1->movie();
            // The header banner is stretched to its label's size without keeping its ratio.
            film->setScaledSize(h.RxGIFAnimator1->size());
            film->jumpToFrame(film->currentFrameNumber());   // the frame shown is scaled too
        }
    } else if (tur == BannerTuru::Serit && h.RxGIFAnimator2) {
        const int y = gifYukle(h.RxGIFAnimator2, k.baytlar);
        if (y >= 0) {
            // The natural size is stored before fitting, so later fits always start from the
            // loaded size.
            h.RxGIFAnimator2->setProperty(DogalBoyut, h.RxGIFAnimator2->movie()->currentImage().size());
            h.RxGIFAnimator2->setFixedHeight(y);
            if (QWidget *w = h.RxGIFAnimator2->window())
                SeritBanneriSigdir(h.RxGIFAnimator2, w->width());
        }
    } else if (tur == BannerTuru::Alt) {
        // The bottom banner is decoded as a bitmap, not played as a GIF.
        QImage bmp = ResimCoz(k.baytlar, QByteArrayLiteral("bmp"));
        if (bmp.isNull())
            return;
        if (h.Image3)
            h.Image3->setPixmap(QPixmap::fromImage(bmp));
        if (h.RealTimeMarquee1) {
            h.RealTimeMarquee1->setFixedHeight(bmp.height());
            h.RealTimeMarquee1->setVisible(true);
        }
        if (h.Panel5)
            h.Panel5->setFixedHeight(AltPanelYuksekligi(bmp.height()));
    }
}

namespace {
void yukleGoster(const ServerConnection &bagc, BannerTuru tur, const BannerHedefleri &h)
{
    BannerKarari k;
    if (!BannerYukle(bagc, tur, k))
        return;
    // k and h are captured by reference, so this call must not return before the display step has
    // run.
    GuiIpligindeCalistir([&] { BannerGoster(tur, k, h); });
}
} // namespace

// Each entry point picks one BannerTuru: header, strip and bottom, in that order.
void BannerREsimAl(const ServerConnection &bagc, const BannerHedefleri &h) { yukleGoster(bagc, BannerTuru::Ust, h); }
void BannerREsimAlUst(const ServerConnection &bagc, const BannerHedefleri &h) { yukleGoster(bagc, BannerTuru::Serit, h); }
void BannerREsimAlAlt(const ServerConnection &bagc, const BannerHedefleri &h) { yukleGoster(bagc, BannerTuru::Alt, h); }

} // namespace dorvanto
