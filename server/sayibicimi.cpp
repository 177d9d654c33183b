#include "server/sayibicimi.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace dorvanto {

SayiDeseni SayiDeseniCoz(const QString &picture)
{
    SayiDeseni p;
    bool afterPoint = false;
    for (QChar ch : picture) {
        if (ch == QLatin1Char('.')) {
            afterPoint = true;
        } else if (!afterPoint) {
            if (ch == QLatin1Char(','))
                p.grouping = true;
            else if (ch == QLatin1Char('0'))
                ++p.minInt;
        } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            p.decimals += ch;
        }
    }
    return p;
}

namespace {
// Whether |v| lies exactly halfway between two numbers of `decimals` places. A double
// is M * 2^E with M odd; with E < 0 its exact decimal expansion has -E places and ends
// in a 5, so it is a tie exactly when -E == decimals + 1.
bool exactTie(double v, int decimals)
{
    if (v == 0.0)
        return false;
    int e = 0;
    const double m = std::frexp(v, &e);
    auto M = static_cast<std::uint64_t>(std::ldexp(m, 53));
    e -= 53;
    while ((M & 1u) == 0) {
        M >>= 1;
        ++e;
    }
    return e < 0 && -e == decimals + 1;
}

void splitDigits(const char *s, std::size_t n, std::string &intPart, std::string &decPart)
{
    const std::string_view t(s, n);
    const std::size_t point = t.find('.');
    intPart.assign(t.substr(0, point));
    decPart.assign(point == std::string_view::npos ? std::string_view() : t.substr(point + 1));
}

// Exact decimal digits of |v| with `decimals` places, rounded half away from zero.
// Answers integer digits and decimal digits separately.
void roundExact(double v, int decimals, std::string &intPart, std::string &decPart)
{
    // glibc prints the exact binary value correctly rounded to the nearest; that is
    // rounding half away from zero except on an exact tie, so only a tie needs the
    // whole expansion (a short print is what a table's paint does for every amount).
    if (!exactTie(std::fabs(v), decimals)) {
        char kisa[512];
        const int n = std::snprintf(kisa, sizeof kisa, "%.*f", decimals, std::fabs(v));
        if (n > 0 && std::size_t(n) < sizeof kisa) {
            splitDigits(kisa, std::size_t(n), intPart, decPart);
            return;
        }
    }
    // glibc prints the exact binary value; 1100 places cover every double.
    static thread_local std::string buf(1500, '\0');
    int n = std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(v));
    std::string s(buf.data(), std::size_t(n));
    const std::size_t point = s.find('.');
    std::string ip = s.substr(0, point);
    std::string dp = s.substr(point + 1);
    const bool up = dp.size() > std::size_t(decimals) && dp[std::size_t(decimals)] >= '5';
    dp.resize(std::size_t(decimals));
    std::string digits = ip + dp;
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
            } else {
                ++digits[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    intPart = digits.substr(0, digits.size() - std::size_t(decimals));
    decPart = digits.substr(digits.size() - std::size_t(decimals));
}
} // namespace

QString FormatFloat(const QString &picture, double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    const SayiDeseni p = SayiDeseniCoz(picture);
    const int reqDec = p.requiredDecimals();
    const int decimals = int(p.decimals.size());
    std::string ip, dp;
    roundExact(value, decimals, ip, dp);

    // Optional decimals are dropped when they are zero.
    while (int(dp.size()) > reqDec && dp.back() == '0')
        dp.pop_back();
    // Integer digits: strip leading zeros down to the required minimum.
    std::size_t firstNonZero = ip.find_first_not_of('0');
    std::string digits = firstNonZero == std::string::npos ? std::string() : ip.substr(firstNonZero);
    while (int(digits.size()) < p.minInt)
        digits.insert(digits.begin(), '0');

    const bool negative = std::signbit(value) && (digits.find_first_not_of('0') != std::string::npos
                                                  || dp.find_first_not_of('0') != std::string::npos);
    QString out;
    if (negative)
        out += locale.negativeSign();
    const QString group = locale.groupSeparator();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (p.grouping && i > 0 && (digits.size() - i) % 3 == 0)
            out += group;
        out += QLatin1Char(digits[i]);
    }
    if (!dp.empty()) {
        out += locale.decimalPoint();
        out += QLatin1String(dp.c_str());
    }
    return out;
}

} // namespace dorvanto
