/*
 * Builds the shared bottom bar of the mail and request windows and returns its panel and both
 * buttons for the caller to place and connect.
 */
#include "requests/istekpenceresi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace dorvanto {

GonderKapatCubugu GonderKapatCubuguKur(QWidget *pencere)
{
    GonderKapatCubugu c;
    c.cubuk = new QWidget(pencere);
    c.cubuk->setObjectName(QStringLiteral("Panel2"));
    auto *duzen = new QHBoxLayout(c.cubuk);
    duzen->setContentsMargins(16, 8, 16, 12);
    auto dugme = [&](const QString &metin, const char *ad) {
        auto *d = new QPushButton(metin, c.cubuk);
        d->setObjectName(QLatin1String(ad));
        d->setAutoDefault(false);
        d->setMinimumSize(110, 32);
        return d;
    };
    c.gonder = dugme(QStringLiteral("Gönder"), "Button1");
    c.kapat = dugme(QStringLiteral("Kapat"), "Button2");
    duzen->addWidget(c.gonder);
    // The stretch keeps "Kapat" at the right edge, however wide the window is.
    duzen->addStretch(1);
    duzen->addWidget(c.kapat);
    return c;
}

} // namespace dorvanto
