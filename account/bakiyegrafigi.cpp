#include "account/bakiyegrafigi.h"

#include "account/grafikmodulu.h"
#include "common/modulyukle.h"
#include "server/sayibicimi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvanto {

namespace {

// The chart module's entry, resolved at the first chart and kept for the program's
// life; looked for beside the program, then in the folder the build put it in. Null
// when it cannot be loaded, with the reason in `hata`.
BakiyeGrafigiOlusturucu Olusturucu(QString &hata)
{
    static BakiyeGrafigiOlusturucu olustur = nullptr;
    static QString sonHata;
    if (!olustur)
        olustur = reinterpret_cast<BakiyeGrafigiOlusturucu>(
            ModulIslevi(QStringLiteral("dorvanto_grafikmodulu"), "dorvanto_bakiye_grafigi_olustur",
                        QStringLiteral(DORVANTO_GRAFIK_MODULU_DIZINI), sonHata));
    hata = sonHata;
    return olustur;
}

} // namespace

TBakiyeGrafigi::TBakiyeGrafigi(const QVector<GrafikNoktasi> &noktalar, std::optional<double> gecikenTutar,
                               QWidget *sahip)
    : QDialog(sahip)
{
    setObjectName(QStringLiteral("bakiyegrafigi"));
    setWindowTitle(QStringLiteral("Bakiye Grafiği"));
    auto *kok = new QVBoxLayout(this);

    BakiyeGrafigiVerisi veri;
    veri.noktalar = noktalar.constData();
    veri.adet = int(noktalar.size());
    veri.bakiyeSerisi = QString::fromUtf8(BakiyeSerisiAdi);
    if (gecikenTutar) {
        veri.gecikmeVar = true;
        veri.gecikenTutar = *gecikenTutar;
        veri.gecikmeSerisi = QString::fromUtf8(GecikmeSerisiAdi) + QStringLiteral(": ")
                             + FormatFloat(QLatin1String(ParaBicimi), *gecikenTutar) + QStringLiteral(" TL");
    }
    QString hata;
    if (BakiyeGrafigiOlusturucu olustur = Olusturucu(hata)) {
        kok->addWidget(olustur(&veri, this), 1);
    } else {
        // without the chart module the chart cannot be drawn; the window says so
        auto *yok = new QLabel(QStringLiteral("Grafik gösterilemiyor: grafik bileşeni yüklenemedi (%1)").arg(hata), this);
        yok->setObjectName(QStringLiteral("grafikyok"));
        yok->setWordWrap(true);
        yok->setAlignment(Qt::AlignCenter);
        kok->addWidget(yok, 1);
    }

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
