// The money format and the two-decimal rounding: any finite amount formatted with
// "#,###,##0.00" reads back within half a cent, the rounding lands on a whole cent,
// and both give the same figures under the Turkish and the C locale.
#include "common/yardimci.h"
#include "server/sayibicimi.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace dorvanto;

namespace {

double geriOku(QString metin, const QLocale &yerel)
{
    metin.remove(yerel.groupSeparator());
    metin.replace(yerel.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double d = metin.toDouble(&ok);
    if (!ok)
        __builtin_trap();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boyut)
{
    if (boyut < sizeof(double))
        return 0;
    double x;
    std::memcpy(&x, veri, sizeof x);
    // amounts a dealer can meet: finite, below a trillion
    if (!std::isfinite(x) || std::fabs(x) >= 1e12)
        return 0;
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    static const QLocale c(QLocale::C);
    const QString metinTr = FormatFloat(QString::fromLatin1(ParaBicimi), x, tr);
    const QString metinC = FormatFloat(QString::fromLatin1(ParaBicimi), x, c);
    const double a = geriOku(metinTr, tr);
    const double b = geriOku(metinC, c);
    if (a != b)
        __builtin_trap();
    if (std::fabs(a - x) > 0.005 + std::fabs(x) * 1e-15)
        __builtin_trap();
    const double y = IkiHaneYuvarla(x, tr);
    if (y != IkiHaneYuvarla(x, c))
        __builtin_trap();
    if (std::fabs(y - x) > 0.005 + std::fabs(x) * 1e-15)
        __builtin_trap();
    const double kurus = y * 100.0;
    if (std::fabs(kurus - std::round(kurus)) > 1e-6 * std::max(1.0, std::fabs(kurus)))
        __builtin_trap();
    return 0;
}
