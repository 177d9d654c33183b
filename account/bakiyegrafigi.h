// "Bakiye Grafiği": the running balance of the statement over its dates as a line,
// the debit side above zero and the credit side below it, with the amount of the
// overdue warning marked when there is one. It draws what the statement tab holds and
// calls nothing. The chart itself comes from the module `dorvanto_grafikmodulu`
// (beside the program), loaded at the first chart, so the client does not load Qt
// Charts at start; without the module the window says the chart cannot be shown.
#pragma once

#include "account/ekstrehesap.h"

#include <QDialog>

#include <optional>

namespace dorvanto {

class TBakiyeGrafigi : public QDialog {
    Q_OBJECT
public:
    TBakiyeGrafigi(const QVector<GrafikNoktasi> &noktalar, std::optional<double> gecikenTutar,
                   QWidget *sahip = nullptr);
};

// The series names of the chart.
inline constexpr const char *BakiyeSerisiAdi = "Bakiye";
inline constexpr const char *GecikmeSerisiAdi = "Vadesi geçmiş bakiye";

} // namespace dorvanto
