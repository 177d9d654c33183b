#include "account/bakiyegrafigi.h"

#include "server/sayibicimi.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dorvanto {

namespace {
qreal ms(const QDate &gun) { return qreal(gun.startOfDay().toMSecsSinceEpoch()); }
} // namespace

TBakiyeGrafigi::TBakiyeGrafigi(const QVector<GrafikNoktasi> &noktalar, std::optional<double> gecikenTutar,
                               QWidget *sahip)
    : QDialog(sahip)
{
    setObjectName(QStringLiteral("bakiyegrafigi"));
    setWindowTitle(QStringLiteral("Bakiye Grafiği"));
    auto *kok = new QVBoxLayout(this);

    auto *grafik = new QChart;
    grafik->setObjectName(QStringLiteral("grafik"));
    grafik->setTitle(QStringLiteral("Cari bakiyenin seyri (sıfırın üstü borç, altı alacak)"));
    grafik->legend()->setAlignment(Qt::AlignBottom);

    // The balance holds from one movement to the next: a step line.
    auto *bakiye = new QLineSeries;
    bakiye->setName(QString::fromUtf8(BakiyeSerisiAdi));
    QPen kalem(QColor(30, 90, 170));
    kalem.setWidth(2);
    bakiye->setPen(kalem);
    double enAz = 0, enCok = 0;
    for (int i = 0; i < noktalar.size(); ++i) {
        const qreal x = ms(noktalar[i].tarih);
        if (i > 0)
            bakiye->append(x, noktalar[i - 1].bakiye);
        bakiye->append(x, noktalar[i].bakiye);
        enAz = std::min(enAz, noktalar[i].bakiye);
        enCok = std::max(enCok, noktalar[i].bakiye);
    }
    grafik->addSeries(bakiye);

    QDate ilk = noktalar.isEmpty() ? QDate::currentDate() : noktalar.front().tarih;
    QDate son = noktalar.isEmpty() ? QDate::currentDate() : noktalar.back().tarih;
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

    if (gecikenTutar) {
        auto *gecikme = new QLineSeries;
        gecikme->setName(QString::fromUtf8(GecikmeSerisiAdi) + QStringLiteral(": ")
                         + FormatFloat(QLatin1String(ParaBicimi), *gecikenTutar) + QStringLiteral(" TL"));
        gecikme->append(ms(ilk), *gecikenTutar);
        gecikme->append(ms(son), *gecikenTutar);
        QPen p(QColor(200, 20, 20));
        p.setWidth(2);
        p.setStyle(Qt::DashLine);
        gecikme->setPen(p);
        grafik->addSeries(gecikme);
        enCok = std::max(enCok, *gecikenTutar);
        enAz = std::min(enAz, *gecikenTutar);
    }

    auto *zaman = new QDateTimeAxis;
    zaman->setFormat(QStringLiteral("dd.MM.yyyy"));
    zaman->setTitleText(QStringLiteral("Tarih"));
    zaman->setRange(ilk.startOfDay(), son.startOfDay());
    zaman->setTickCount(std::clamp(int(ilk.daysTo(son)) + 1, 2, 8));
    grafik->addAxis(zaman, Qt::AlignBottom);
    auto *tutar = new QValueAxis;
    tutar->setTitleText(QStringLiteral("Bakiye (TL)"));
    tutar->setLabelFormat(QStringLiteral("%.0f"));
    const double pay = std::max(1.0, (enCok - enAz) * 0.08);
    tutar->setRange(enAz - pay, enCok + pay);
    tutar->applyNiceNumbers();
    grafik->addAxis(tutar, Qt::AlignLeft);
    for (QAbstractSeries *s : grafik->series()) {
        s->attachAxis(zaman);
        s->attachAxis(tutar);
    }

    auto *gorunum = new QChartView(grafik, this);
    gorunum->setObjectName(QStringLiteral("grafikgorunumu"));
    gorunum->setAccessibleName(QStringLiteral("Bakiye grafiği"));
    gorunum->setRenderHint(QPainter::Antialiasing);
    kok->addWidget(gorunum, 1);

    auto *alt = new QHBoxLayout;
    auto *son_ = new QLabel(this);
    son_->setObjectName(QStringLiteral("sonbakiye"));
    if (!noktalar.isEmpty()) {
        const double b = noktalar.back().bakiye;
        son_->setText(QStringLiteral("Son bakiye: %1 %2")
                          .arg(FormatFloat(QLatin1String(ParaBicimi), b), BakiyeIsareti(b).trimmed()));
    } else {
        son_->setText(QStringLiteral("Ekstrede hareket yok."));
    }
    alt->addWidget(son_);
    alt->addStretch(1);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapatbtn"));
    kapat->setMinimumSize(120, 34);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(kapat);
    kok->addLayout(alt);
    resize(1000, 560);
}

} // namespace dorvanto
