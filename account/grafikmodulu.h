// What the client hands the chart module (account/grafikmodulu.cpp) to draw the balance
// chart: plain data, so the module needs nothing of the client but this header.
#pragma once

#include "account/ekstrehesap.h"

#include <QString>

class QWidget;

namespace dorvanto {

struct BakiyeGrafigiVerisi {
    const GrafikNoktasi *noktalar = nullptr;
    int adet = 0;
    bool gecikmeVar = false;
    double gecikenTutar = 0;
    QString bakiyeSerisi;   // the series names as the chart shows them
    QString gecikmeSerisi;
};

// dorvanto_bakiye_grafigi_olustur: a new chart view (a QChartView, objectName
// "grafikgorunumu") under `ebeveyn`.
using BakiyeGrafigiOlusturucu = QWidget *(*)(const BakiyeGrafigiVerisi *veri, QWidget *ebeveyn);

} // namespace dorvanto
