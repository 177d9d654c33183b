/*
 * Scrolls a picture leftward across a strip by elapsed time. A timer ticks each frame, and Ilerle
 * turns the milliseconds since the last tick into whole pixels added to m_konum, carrying
 * fractions in m_kesir. paintEvent then maps m_konum to a wrapping x position. Resim, Bosluk and
 * HareketEtmeli are virtual: the base reads the picture from a source label, while KayanYazi
 * renders one HTML item to a pixmap once in Ciz and moves only when started, visible and
 * non-empty. HareketiGuncelle must be called after anything those conditions depend on changes.
 */
#include "app/kayanserit.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace dorvanto {

KayanSerit::KayanSerit(QLabel *kaynak, QWidget *parent) : KayanSerit(parent)
{
    // m_kaynak is a QPointer, so if the label is deleted, Resim returns an empty pixmap and
    // nothing is painted.
    m_kaynak = kaynak;
}

KayanSerit::KayanSerit(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // about 60 frames a second; each paint is one blit of a prepared picture
    m_zamanlayici.setInterval(16);
    m_zamanlayici.setTimerType(Qt::PreciseTimer);
    connect(&m_zamanlayici, &QTimer::timeout, this, &KayanSerit::Ilerle);
}

void KayanSerit::setAdim(int piksel, int ms)
{
    // Values below 1 are raised to 1. For example, setAdim(2, 30) gives about 66.7 px per second,
    // with a 30 ms tick.
    m_hiz = 1000.0 * qMax(1, piksel) / qMax(1, ms);
    m_zamanlayici.setInterval(qMax(1, ms));
}

QPixmap KayanSerit::Resim() const { return m_kaynak ? m_kaynak->pixmap() : QPixmap(); }

bool KayanSerit::HareketEtmeli() const { return isVisible(); }

void KayanSerit::HareketiGuncelle()
{
    if (HareketEtmeli()) {
        if (!m_zamanlayici.isActive()) {
            // The clock restarts only when the timer was stopped, so time spent hidden is never
            // turned into movement.
            m_saat.start();
            m_oncekiMs = 0;
            m_zamanlayici.start();
        }
    } else {
        m_zamanlayici.stop();
    }
}

void KayanSerit::showEvent(QShowEvent *) { HareketiGuncelle(); }

void KayanSerit::hideEvent(QHideEvent *) { m_zamanlayici.stop(); }

void KayanSerit::Ilerle()
{
    const qint64 simdi = m_saat.elapsed();
    // At 50 px/s, a 16 ms tick adds 0.8, which is no whole step yet. The next tick reaches 1.6,
    // moves 1 px and carries 0.6.
    m_kesir += double(simdi - m_oncekiMs) * m_hiz / 1000.0;
    m_oncekiMs = simdi;
    const int adim = int(std::floor(m_kesir));
    if (adim <= 0)
        return;
    m_kesir -= adim;
    m_konum += adim;
    update();
}

void KayanSerit::paintEvent(QPaintEvent *)
{
    const QPixmap resim = Resim();
    if (resim.isNull())
        return;
    // The picture's size is taken in logical pixels, so high-DPI pictures are placed by their
    // displayed size.
    const int rw = qRound(resim.width() / resim.devicePixelRatio());
    const int rh = qRound(resim.height() / resim.devicePixelRatio());
    if (rw <= 0)
        return;
    QPainter p(this);
    // The picture stands at the left edge when the strip appears, moves out to the
    // left and comes back in from the right edge.
    const int tur = rw + Bosluk() + width();
    // With width 300, rw 100 and Bosluk 0, tur is 400. At konum 0, x is 0 (the picture sits at the
    // left edge). At konum 50, x is -50. At konum 100, x is 300 (the picture is entering at the
    // right).
    const int x = width() - ((m_konum + width()) % tur);
    // The picture is centred vertically.
    p.drawPixmap(x, (height() - rh) / 2, resim);
}

// ---- the news ticker -----------------------------------------------------------------

KayanYazi::KayanYazi(QWidget *parent) : KayanSerit(parent)
{
    setFixedHeight(Yukseklik);
    QPalette pl = palette();
    pl.setColor(QPalette::Window, QColor(0xFD, 0xFD, 0xFD));
    setPalette(pl);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(YaziPikseli);
    f.setBold(false);   // not the window's bold: only the item's markup makes text bold
    setFont(f);
    setAccessibleName(QString());
}

bool KayanYazi::HareketEtmeli() const { return m_calisiyor && isVisible() && !m_resim.isNull(); }

void KayanYazi::Durdur()
{
    m_calisiyor = false;
    HareketiGuncelle();
}

void KayanYazi::Baslat()
{
    m_calisiyor = true;
    HareketiGuncelle();
}

void KayanYazi::Temizle()
{
    m_html.clear();
    m_metin.clear();
    m_resim = QPixmap();
    setAccessibleName(QString());
    // With m_resim now null, HareketEtmeli is false, so this stops the timer.
    HareketiGuncelle();
    update();
}

void KayanYazi::Ekle(const QString &html)
{
    m_html = html;
    // Ciz must come first because HareketEtmeli tests the new m_resim.
    Ciz();
    HareketiGuncelle();
    update();
}

void KayanYazi::Ciz()
{
    QTextDocument belge;
    belge.setDefaultFont(font());
    belge.setDocumentMargin(0);
    belge.setHtml(m_html);
    // one line: the item is as wide as its text
    belge.setTextWidth(-1);
    m_metin = belge.toPlainText().simplified();
    setAccessibleName(m_metin);
    const QSizeF boy = belge.size();
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels and carries the ratio, so the text stays sharp.
    // Rounding up keeps the last partial pixel. An empty item gives zero size and a null pixmap,
    // so the strip does not move.
    QPixmap resim(QSize(qCeil(boy.width() * dpr), qCeil(boy.height() * dpr)));
    if (resim.isNull()) {
        m_resim = QPixmap();
        return;
    }
    resim.setDevicePixelRatio(dpr);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    QAbstractTextDocumentLayout::PaintContext c;
    c.palette = palette();
    // The text defaults to black whatever the palette holds, while colours in the markup still
    // apply.
    c.palette.setColor(QPalette::Text, Qt::black);
    belge.documentLayout()->draw(&p, c);
    p.end();
    m_resim = resim;
}

} // namespace dorvanto
