/*
 * Draws the tab bar of the program's page controls itself. Each visible tab gets a gradient
 * background, its icon, its wrapped title and a count badge, all parsed from the caption by
 * SekmeBasligiCoz. tabSizeHint either uses the fixed size set on the bar or measures the title,
 * icon and badge. A fixed size shrinks so the visible tabs share the width that RozetliSekmeler
 * passes down on every resize. Insertions, removals and layout changes rewrite the accessible
 * names so they follow the current captions.
 */
#include "app/rozetlisekmeler.h"

#include "app/sekmebasligi.h"

#include <QLinearGradient>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTab>

namespace dorvanto {

RozetliSekmeCubugu::RozetliSekmeCubugu(QWidget *parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

void RozetliSekmeCubugu::SetKullanilabilirGenislik(int genislik)
{
    // An unchanged width returns at once, so a resize that keeps the width starts no new layout.
    if (genislik == m_kullanilabilir)
        return;
    m_kullanilabilir = genislik;
    // the tabs are laid out again with their new sizes
    setIconSize(iconSize());
}

QSize RozetliSekmeCubugu::tabSizeHint(int index) const
{
    // With a fixed size, the tabs shrink only when together they overflow. Five visible 120-wide
    // tabs in 500 pixels need 600, so each gets 500 / 5 = 100. In 200 pixels the share would be
    // 40, so 60 is kept and the scroll buttons take over.
    if (m_boyut.isValid()) {
        int gorunen = 0;
        for (int i = 0; i < count(); ++i)
            gorunen += isTabVisible(i) ? 1 : 0;
        QSize boyut = m_boyut;
        if (m_kullanilabilir > 0 && gorunen > 0 && gorunen * boyut.width() > m_kullanilabilir)
            boyut.setWidth(std::max(60, m_kullanilabilir / gorunen));
        return boyut;
    }
    // Without a fixed size the width is the title plus 24, the icon plus 6 when there is one, and
    // the badge plus 4. The result is never smaller than 60 by 32.
    const TSonuc s = SekmeBasligiCoz(tabText(index));
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(s.baslik) + 24;
    if (!tabIcon(index).isNull())
        w += iconSize().width() + 6;
    if (!s.rozet.isEmpty())
        w += fm.horizontalAdvance(s.rozet) + 4;
    return QSize(std::max(w, 60), std::max(fm.height() + 16, 32));
}

void RozetliSekmeCubugu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QColor koyu = pal.color(QPalette::Active, QPalette::Highlight).darker(135);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        // The inset leaves a 2-pixel gap above each tab and 1 pixel at each side between
        // neighbours. A rectangle that is empty after the inset is skipped.
        const QRect r = tabRect(i).adjusted(1, 2, -1, 0);
        if (!r.isValid())
            continue;
        const bool secili = i == currentIndex();
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        const bool sicak = opt.state.testFlag(QStyle::State_MouseOver);

        // Background in three states: selected, hot under the mouse, normal.
        QColor ust, alt;
        if (secili) {
            ust = koyu.lighter(125);
            alt = koyu;
        } else if (sicak) {
            ust = pal.color(QPalette::Active, QPalette::Highlight).lighter(130);
            alt = pal.color(QPalette::Active, QPalette::Highlight);
        } else {
            ust = pal.color(QPalette::Active, QPalette::Highlight).lighter(115);
            alt = pal.color(QPalette::Active, QPalette::Highlight).darker(110);
        }
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, ust);
        g.setColorAt(1, alt);
        QPainterPath yol;
        // The path reaches 4 pixels below the tab and is clipped to it, so only the top corners
        // show rounded and the tab stands square on the bar's lower edge.
        yol.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, 4), 5, 5);
        p.setClipRect(r);
        p.fillPath(yol, g);
        // The selected tab gets a 2-pixel gold outline. The others get a 1-pixel edge darker than
        // their own lower gradient colour.
        p.setPen(QPen(secili ? QColor(255, 200, 60) : alt.darker(130), secili ? 2 : 1));
        // only the outline: a brush left over from an earlier badge would veil the tab
        p.setBrush(Qt::NoBrush);
        p.drawPath(yol);
        p.setClipping(false);

        // The image at the left, vertically centred.
        QRect metinAlani = r.adjusted(0, 5, 0, -5);
        const QIcon simge = tabIcon(i);
        if (!simge.isNull()) {
            const QSize is = iconSize();
            const QRect ir(r.left() + 4, r.top() + (r.height() - is.height()) / 2, is.width(), is.height());
            simge.paint(&p, ir, Qt::AlignCenter, isTabEnabled(i) ? QIcon::Normal : QIcon::Disabled);
            // The text starts 2 pixels right of the icon. Without an icon it keeps the full tab
            // width, inset 5 pixels top and bottom.
            metinAlani.setLeft(ir.right() + 2);
        }

        const TSonuc s = SekmeBasligiCoz(tabText(i));
        p.setFont(font());
        p.setPen(isTabEnabled(i) ? QColor(Qt::white) : QColor(220, 220, 220));
        p.drawText(metinAlani, Qt::AlignCenter | Qt::TextWordWrap, s.baslik);

        if (!s.rozet.isEmpty()) {
            // The badge region reaches 3 pixels above and below the text area, so the badge sits
            // in the tab's top-right corner over the title. The plate is measured by boundingRect
            // with the same alignment flags as drawText, so it lies exactly under the red text.
            const QRect rozetAlani = metinAlani.adjusted(2, -3, -2, 3);
            QFont rf = font();
            rf.setBold(true);
            p.setFont(rf);
            p.setPen(QColor(230, 20, 20));
            // a light plate under the badge keeps red readable on the blue tab
            const QRect br = QFontMetrics(rf).boundingRect(rozetAlani, Qt::AlignRight | Qt::AlignTop, s.rozet);
            p.setBrush(QColor(255, 255, 255, 220));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(br.adjusted(-2, 0, 2, 0), 3, 3);
            p.setPen(QColor(220, 0, 0));
            p.drawText(rozetAlani, Qt::AlignRight | Qt::AlignTop, s.rozet);
        }
    }
}

void RozetliSekmeCubugu::tabInserted(int index)
{
    // Each of these three overrides calls the base first, so the tab list is already updated when
    // the names are written.
    QTabBar::tabInserted(index);
    AdlariYaz();
}

void RozetliSekmeCubugu::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    AdlariYaz();
}

void RozetliSekmeCubugu::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    AdlariYaz();
}

void RozetliSekmeCubugu::AdlariYaz()
{
#if QT_CONFIG(accessibility)
    // Every name is derived anew from the tab's current caption; nothing is cached between calls.
    for (int i = 0; i < count(); ++i)
        setAccessibleTabName(i, SekmeErisimAdi(tabText(i)));
#endif
}

void RozetliSekmeler::resizeEvent(QResizeEvent *e)
{
    // a little room for the frame of the tab bar
    m_cubuk->SetKullanilabilirGenislik(std::max(0, width() - 4));
    // The width reaches the bar before the base class lays the tabs out, so that layout already
    // uses the new size hints.
    QTabWidget::resizeEvent(e);
}

RozetliSekmeler::RozetliSekmeler(QWidget *parent) : QTabWidget(parent), m_cubuk(new RozetliSekmeCubugu(this))
{
    // The bar is installed before any tab is added. It is parented to this widget and kept in
    // m_cubuk for Cubuk().
    setTabBar(m_cubuk);
    setDocumentMode(false);
}

} // namespace dorvanto
