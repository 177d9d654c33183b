// The module behind the balance chart's view (account/bakiyegrafigi.h): the one place
// that links Qt Charts.
#include "account/grafikmodulu.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {
// Turns a date into its local start of day in milliseconds since the epoch, the x value every
// series uses so that they line up on the date-time axis.
qreal ms(const QDate &gun) { return qreal(gun.startOfDay().toMSecsSinceEpoch()); }
} // namespace

extern "C" Q_DECL_EXPORT QWidget *dorvanto_bakiye_grafigi_olustur(const dorvanto::BakiyeGrafigiVerisi *veri,
                                                                  QWidget *ebeveyn)
{
    const dorvanto::GrafikNoktasi *noktalar = veri->noktalar;
    const int adet = veri->adet;

    auto *grafik = new QChart;
    grafik->setObjectName(QStringLiteral("grafik"));
    grafik->setTitle(QStringLiteral("Cari bakiyenin seyri (sıfırın üstü borç, altı alacak)"));
    grafik->legend()->setAlignment(Qt::AlignBottom);

    // The balance holds from one movement to the next: a step line.
    auto *bakiye = new QLineSeries;
    bakiye->setName(veri->bakiyeSerisi);
    QPen kalem(QColor(30, 90, 170));
    kalem.setWidth(2);
    bakiye->setPen(kalem);
    // Both limits start at 0, so the value axis always takes in the zero line even when every
    // balance has the same sign.
    double enAz = 0, enCok = 0;
    for (int i = 0; i < adet; ++i) {
        const qreal x = ms(noktalar[i].tarih);
        // Each point after the first first repeats the previous balance at its own date, which
        // makes the jump vertical: (1 Mar, 100) then (5 Mar, 40) gives (1 Mar, 100), (5 Mar, 100),
        // (5 Mar, 40).
        if (i > 0)
            bakiye->append(x, noktalar[i - 1].bakiye);
        bakiye->append(x, noktalar[i].bakiye);
        enAz = std::min(enAz, noktalar[i].bakiye);
        enCok = std::max(enCok, noktalar[i].bakiye);
    }
    grafik->addSeries(bakiye);

    // With no points the axis is centred on today; a single date, or first and last on the same
    // day, is widened by one day each side so the range never has zero width.
    QDate ilk = adet == 0 ? QDate::currentDate() : noktalar[0].tarih;
    QDate son = adet == 0 ? QDate::currentDate() : noktalar[adet - 1].tarih;
    if (ilk == son) {
        ilk = ilk.addDays(-1);
        son = son.addDays(1);
    }
    auto *sifir = new QLineSeries;
    sifir->setName(QStringLiteral("Sıfır"));
    sifir->append(ms(ilk), 0);
    sifir->append(ms(son), 0);
    sifir->setPen(QPen(Qt::gray, 1));
    grafik->addSeries(sifir);

    if (veri->gecikmeVar) {
        auto *gecikme = new QLineSeries;
        gecikme->setName(veri->gecikmeSerisi);
        gecikme->append(ms(ilk), veri->gecikenTutar);
        gecikme->append(ms(son), veri->gecikenTutar);
        QPen p(QColor(200, 20, 20));
        p.setWidth(2);
        p.setStyle(Qt::DashLine);
        gecikme->setPen(p);
        grafik->addSeries(gecikme);
        enCok = std::max(enCok, veri->gecikenTutar);
        enAz = std::min(enAz, veri->gecikenTutar);
    }

    auto *zaman = new QDateTimeAxis;
    zaman->setFormat(QStringLiteral("dd.MM.yyyy"));
    zaman->setTitleText(QStringLiteral("Tarih"));
    zaman->setRange(ilk.startOfDay(), son.startOfDay());
    // One tick per day, held between 2 and 8: a 3-day span gives 4 ticks, a 30-day span gives 8.
    zaman->setTickCount(std::clamp(int(ilk.daysTo(son)) + 1, 2, 8));
    grafik->addAxis(zaman, Qt::AlignBottom);
    auto *tutar = new QValueAxis;
    tutar->setTitleText(QStringLiteral("Bakiye (TL)"));
    tutar->setLabelFormat(QStringLiteral("%.0f"));
    // Adds 8% of the span, at least 1, above and below: balances from -200 to 800 give a margin of
    // 80 and a range of -280 to 880, before applyNiceNumbers rounds it.
    const double pay = std::max(1.0, (enCok - enAz) * 0.08);
    tutar->setRange(enAz - pay, enCok + pay);
    tutar->applyNiceNumbers();
    grafik->addAxis(tutar, Qt::AlignLeft);
    // Both axes go to every series added so far, including the zero line and the overdue line.
    for (QAbstractSeries *s : grafik->series()) {
        s->attachAxis(zaman);
        s->attachAxis(tutar);
    }

    auto *gorunum = new QChartView(grafik, ebeveyn);
    gorunum->setObjectName(QStringLiteral("grafikgorunumu"));
    gorunum->setAccessibleName(QStringLiteral("Bakiye grafiği"));
    gorunum->setRenderHint(QPainter::Antialiasing);
    return gorunum;
}
