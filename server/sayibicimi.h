// Picture formatting of floating-point numbers, the way the display formats of the
// result tables and the two-decimal rounding of amounts expect it.
#pragma once

#include <QLocale>
#include <QString>

namespace dorvanto {

// A picture of '#', '0', ',' and '.' taken apart (other characters are passed over):
//  - a ',' before the decimal point turns on digit grouping (every three digits);
//  - the '0's before the point give the minimum number of integer digits;
//  - the '0's and '#'s after the point, in their order, are the decimal places: those
//    up to the last '0' are required, the '#'s after it optional.
struct SayiDeseni {
    bool grouping = false;
    int minInt = 0;
    QString decimals; // the placeholders after the point, e.g. "00" or "0#"

    int requiredDecimals() const { return int(decimals.lastIndexOf(QLatin1Char('0'))) + 1; }
};
SayiDeseni SayiDeseniCoz(const QString &picture);

// Formats `value` by a picture (SayiDeseni): required decimals are always written,
// optional ones only when not zero, and a picture without a '0' before the point writes
// a value below one without the leading zero (",50").
// The exact decimal expansion of the double is rounded half away from zero, so a
// value stored slightly below a half rounds down. Separators are the locale's.
QString FormatFloat(const QString &picture, double value, const QLocale &locale = QLocale());

// The money display format of the result tables.
inline constexpr const char *ParaBicimi = "#,###,##0.00";

} // namespace dorvanto
