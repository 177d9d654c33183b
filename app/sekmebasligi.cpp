/*
 * Splits a caption of the form "count=title" into the title, an integer count and a badge text,
 * and builds captions and accessible names from that split.
 */
#include "app/sekmebasligi.h"

#include <QLocale>

#include <cmath>

namespace dorvanto {

TSonuc SekmeBasligiCoz(const QString &baslik)
{
    TSonuc s;
    s.baslik = baslik;
    const int p = baslik.indexOf(QLatin1Char('='));
    if (p < 0)
        return s;
    // The 100-character cut applies only to the part after "="; a caption without "=" is returned
    // whole.
    s.baslik = baslik.mid(p + 1, 100);
    const QString sayiMetni = baslik.left(p).trimmed();
    bool tamsayi = false;
    const int n = sayiMetni.toInt(&tamsayi, 10);
    if (tamsayi) {
        s.sayi = n;
        if (n > 0)
            s.rozet = QStringLiteral("(%1)").arg(n);
        return s;
    }
    // Not an integer: an amount with a decimal point or comma, or text.
    bool sayi = false;
    double d = sayiMetni.toDouble(&sayi);
    if (!sayi) {
        QString virgulsuz = sayiMetni;
        // "12,5" fails the C-locale parse but reads as 12.5 in the Turkish locale, so it gives the
        // badge "(12,5)" as written, with sayi left at 0.
        d = QLocale(QLocale::Turkish).toDouble(virgulsuz, &sayi);
    }
    if (sayi && std::isfinite(d) && d > 0)
        s.rozet = QStringLiteral("(%1)").arg(sayiMetni);
    return s;
}

QString SekmeErisimAdi(const QString &baslik)
{
    const TSonuc s = SekmeBasligiCoz(baslik);
    return s.rozet.isEmpty() ? s.baslik : s.baslik + QLatin1Char(' ') + s.rozet;
}

QString SekmeBasligi(int sayi, const QString &baslik) { return QString::number(sayi) + QLatin1Char('=') + baslik; }

} // namespace dorvanto
