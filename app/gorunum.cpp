/*
 * Builds the program's look at run time. GorunumUygula sets the Fusion style, a blue palette and a
 * Tahoma substitute, and TurkceCevirileriYukle installs Qt's own Turkish texts. The painting
 * functions draw the logo, the login background and the named icons into pixmaps, so no image
 * files are read. MesgulGostergesi is a spinner whose timer is started and stopped by its show and
 * hide events, so any way of showing or hiding it drives the animation. BuyukHarfZorla upper-cases
 * what the user types into an edit.
 */
#include "app/gorunum.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <QFontDatabase>

#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace dorvanto {

bool TurkceCevirileriYukle(QApplication &app)
{
    // The translator is parented to the application, which then owns it. On a failed load it is
    // deleted at once, because it was never installed.
    auto *ceviri = new QTranslator(&app);
    // QTranslator tries the locale's name variants in Qt's translations folder, such as
    // qtbase_tr_TR.qm and then qtbase_tr.qm.
    if (!ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    app.installTranslator(ceviri);
    return true;
}

void GorunumUygula(QApplication &app)
{
    // The screens are designed in Tahoma. Where it is missing the condensed DejaVu
    // face stands in: about as wide, with every Turkish letter.
    const QStringList yuzler = QFontDatabase::families();
    // The substitution needs both conditions. If neither face is installed, nothing is substituted
    // and Qt's normal font fallback applies.
    if (!yuzler.contains(QStringLiteral("Tahoma")) && yuzler.contains(QStringLiteral("DejaVu Sans Condensed")))
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A default-constructed palette starts from the application's current palette, so only the
    // roles set below change.
    QPalette p;
    const QColor pencere(232, 240, 250);
    const QColor dugme(214, 228, 246);
    const QColor vurgu(33, 102, 184);
    p.setColor(QPalette::Window, pencere);
    p.setColor(QPalette::WindowText, QColor(16, 38, 72));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(240, 246, 253));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Text, QColor(16, 30, 50));
    p.setColor(QPalette::Button, dugme);
    p.setColor(QPalette::ButtonText, QColor(16, 38, 72));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, vurgu);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, vurgu);
    p.setColor(QPalette::PlaceholderText, QColor(120, 130, 150));
    // setColor without a group sets every colour group, so the disabled colours must be set after
    // the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 150, 165));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 150, 165));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 150, 165));
    app.setPalette(p);
}

QPixmap LogoResmi(const QSize &boyut)
{
    QPixmap pm(boyut);
    // The transparent fill lets the rounded corners show whatever lies beneath the logo.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel inset on each side keeps the anti-aliased edge inside the pixmap. For example,
    // 200x60 gives r = (2, 2, 196, 56).
    const QRectF r(2, 2, boyut.width() - 4, boyut.height() - 4);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(18, 64, 140));
    g.setColorAt(1, QColor(40, 120, 205));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, 10, 10);
    // a gear
    const qreal cap = r.height() * 0.62;
    // With r 56 high, cap is 34.72 and the gear centre is (30, 30), so the gear fills roughly the
    // first r.height of width.
    const QPointF merkez(r.left() + r.height() * 0.5, r.center().y());
    p.setBrush(QColor(255, 196, 40));
    QPainterPath disli;
    // There are eight teeth at 45-degree steps, each a square 0.22·cap wide centred 0.42·cap from
    // the middle. With cap 34.72, that is about 7.6 px squares 14.6 px out.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QRectF dis(0, 0, cap * 0.22, cap * 0.22);
        dis.moveCenter(merkez + QPointF(std::cos(a), std::sin(a)) * cap * 0.42);
        disli.addRect(dis);
    }
    QRectF govde(0, 0, cap * 0.8, cap * 0.8);
    govde.moveCenter(merkez);
    disli.addEllipse(govde);
    // simplified() merges the overlapping teeth and body into one outline. Under the path's
    // default odd-even fill, the overlaps would otherwise be left as holes.
    p.drawPath(disli.simplified());
    p.setBrush(QColor(18, 64, 140));
    QRectF delik(0, 0, cap * 0.32, cap * 0.32);
    delik.moveCenter(merkez);
    // The hole is filled with the gradient's starting colour, so it reads as the background.
    p.drawEllipse(delik);
    // the name
    const qreal x = r.left() + r.height() * 1.0;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The size is 34% of the height, truncated: 56 × 0.34 gives 19 px. The second line below uses
    // 17%, giving 9 px.
    f.setPixelSize(int(r.height() * 0.34));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, r.top() + r.height() * 0.12, r.right() - x - 6, r.height() * 0.45),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DORVANTO"));
    f.setBold(false);
    f.setPixelSize(int(r.height() * 0.17));
    p.setFont(f);
    p.setPen(QColor(255, 220, 120));
    p.drawText(QRectF(x, r.top() + r.height() * 0.55, r.right() - x - 6, r.height() * 0.3),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("OTOMOTİV YEDEK PARÇA"));
    return pm;
}

QPixmap GirisArkaPlani(const QSize &boyut)
{
    QPixmap pm(boyut);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, boyut.height());
    g.setColorAt(0, QColor(16, 56, 124));
    g.setColorAt(0.55, QColor(42, 116, 196));
    g.setColorAt(1, QColor(210, 226, 246));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    // Five faint circles (alpha 22 of 255) sit on one line at 32% of the height. Their centres run
    // from 20% to 92% of the width, and the radius shrinks by 12 each time, from 90 down to 42.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(boyut.width() * (0.2 + 0.18 * i), boyut.height() * 0.32), 90.0 - i * 12, 90.0 - i * 12);
    return pm;
}

QIcon Simge(const QString &ad, const QColor &renk)
{
    // Every icon is drawn on a 48x48 canvas with a 4-pixel round-capped pen. Names are compared
    // exactly, several names share a picture, and an unknown name gets a plain circle.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen kalem(renk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    if (ad == QLatin1String("ara")) {
        p.drawEllipse(QRectF(8, 8, 22, 22));
        p.drawLine(QPointF(27, 27), QPointF(40, 40));
    } else if (ad == QLatin1String("temizle")) {
        p.drawLine(12, 12, 36, 36);
        p.drawLine(36, 12, 12, 36);
    } else if (ad == QLatin1String("menu")) {
        for (int y : {12, 24, 36})
            p.drawLine(10, y, 38, y);
    } else if (ad == QLatin1String("stok") || ad == QLatin1String("liste")) {
        p.drawRect(QRectF(8, 8, 32, 32));
        // The rows land at y 16, 24 and 32.
        for (int y : {18, 26, 34})
            p.drawLine(14, y - 2, 34, y - 2);
    } else if (ad == QLatin1String("sepet")) {
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(12, 10), QPointF(17, 30), QPointF(38, 30), QPointF(42, 16), QPointF(14, 16)}));
        p.drawEllipse(QPointF(19, 38), 3, 3);
        p.drawEllipse(QPointF(35, 38), 3, 3);
    } else if (ad == QLatin1String("onceki") || ad == QLatin1String("goruldu")) {
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawLine(24, 24, 24, 14);
        p.drawLine(24, 24, 32, 28);
    } else if (ad == QLatin1String("ekstre") || ad == QLatin1String("bakiye")) {
        p.drawRect(QRectF(12, 6, 24, 36));
        p.drawLine(17, 16, 31, 16);
        p.drawLine(17, 24, 31, 24);
        p.drawLine(17, 32, 26, 32);
    } else if (ad == QLatin1String("yeni") || ad == QLatin1String("alindi")) {
        p.drawLine(24, 8, 24, 40);
        p.drawLine(8, 24, 40, 24);
    } else if (ad == QLatin1String("kampanya")) {
        p.drawPolygon(QPolygonF({QPointF(24, 6), QPointF(29, 19), QPointF(42, 19), QPointF(31, 27), QPointF(35, 41),
                                 QPointF(24, 33), QPointF(13, 41), QPointF(17, 27), QPointF(6, 19), QPointF(19, 19)}));
    } else if (ad == QLatin1String("duyuru")) {
        p.drawPolygon(QPolygonF({QPointF(8, 18), QPointF(18, 18), QPointF(34, 8), QPointF(34, 40), QPointF(18, 30), QPointF(8, 30)}));
    } else if (ad == QLatin1String("pos")) {
        p.drawRoundedRect(QRectF(6, 12, 36, 24), 4, 4);
        p.drawLine(6, 20, 42, 20);
    } else if (ad == QLatin1String("onay") || ad == QLatin1String("hazir")) {
        p.drawPolyline(QPolygonF({QPointF(10, 24), QPointF(20, 34), QPointF(38, 14)}));
    } else if (ad == QLatin1String("eksik")) {
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawLine(16, 24, 32, 24);
    } else if (ad == QLatin1String("sevk")) {
        p.drawRect(QRectF(4, 14, 24, 18));
        p.drawPolyline(QPolygonF({QPointF(28, 20), QPointF(38, 20), QPointF(44, 28), QPointF(44, 32), QPointF(28, 32)}));
        p.drawEllipse(QPointF(13, 37), 3, 3);
        p.drawEllipse(QPointF(36, 37), 3, 3);
    } else if (ad == QLatin1String("musteri")) {
        p.drawEllipse(QRectF(16, 6, 16, 16));
        // Arc angles are in sixteenths of a degree, so 0 to 180·16 draws only the upper half of
        // the ellipse: y 24 to 39, inside the canvas.
        p.drawArc(QRectF(8, 24, 32, 30), 0, 180 * 16);
    } else {
        p.drawEllipse(QRectF(10, 10, 28, 28));
    }
    return QIcon(pm);
}

// The timer is parented to the widget, so it is deleted with it. Twelve steps of 80 ms make one
// turn in about 0.96 s.
MesgulGostergesi::MesgulGostergesi(QWidget *parent) : QWidget(parent), m_zaman(new QTimer(this))
{
    m_zaman->setInterval(80);
    connect(m_zaman, &QTimer::timeout, this, [this] {
        m_adim = (m_adim + 1) % 12;
        update();
    });
    // The size is fixed at the size hint of 22x22.
    setFixedSize(sizeHint());
}

void MesgulGostergesi::Baslat()
{
    // Only shows the widget. The timer is started in showEvent, so showing it any other way
    // animates it too.
    show();
}

void MesgulGostergesi::Durdur()
{
    hide();
}

void MesgulGostergesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Each appearance restarts from the same frame.
    m_adim = 0;
    m_zaman->start();
}

void MesgulGostergesi::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    m_zaman->stop();
}

bool MesgulGostergesi::Calisiyor() const { return m_zaman->isActive(); }

void MesgulGostergesi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    // The radius is half the shorter side minus 2, so the round caps stay inside: for 22x22 it is
    // 9, and the spokes run from 4.05 to 9.
    const qreal yaricap = std::min(width(), height()) / 2.0 - 2;
    for (int i = 0; i < 12; ++i) {
        QColor c = palette().color(QPalette::Highlight);
        // Adding 12 keeps the left operand of % non-negative. The spoke with offset 11 is fully
        // opaque and the one with offset 0 is at 0.15. For example, with m_adim 3, spoke 2 is
        // brightest and spoke 3 faintest.
        c.setAlphaF(0.15 + 0.85 * (((i - m_adim + 12) % 12) / 11.0));
        p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.save();
        // Twelve spokes at 30 degrees each make the full circle.
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -yaricap * 0.45), QPointF(0, -yaricap));
        p.restore();
    }
}

void BuyukHarfZorla(QLineEdit *e)
{
    // textEdited fires only for the user's edits, not for setText, so the setText below does not
    // trigger this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int p = e->cursorPosition();
            e->setText(u);
            // The upper-case text may differ in length, so the old cursor position is clamped to
            // the new length.
            e->setCursorPosition(std::min(p, int(u.size())));
        }
    });
}

} // namespace dorvanto
