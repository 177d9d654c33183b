/*
 * Computes grid column widths from width weights, and turns a display picture into an Excel number
 * format. weightedWidths gives each counted column a whole multiple of one unit.
 * weightedWidthsWithMinimums runs it, then moves pixels from columns above their minimum to those
 * below it. stretchedWidths shares out the available width exactly. All three answer one entry per
 * weight, with -1 for each column left alone, and use counts to pick the columns.
 */
#include "common/grid/gridcolumn.h"

#include "server/sayibicimi.h"

#include <cmath>

namespace dorvanto {

namespace {
// A column counts when it is visible and not skipped; an index past the end of visible counts as
// hidden, and one past the end of skip as not skipped.
bool counts(const std::vector<bool> &visible, const std::vector<bool> &skip, std::size_t i)
{
    return i < visible.size() && visible[i] && !(i < skip.size() && skip[i]);
}
} // namespace

std::vector<int> weightedWidths(const std::vector<int> &weights, const std::vector<bool> &visible, int gridWidth,
                                const std::vector<bool> &skip)
{
    std::vector<int> out(weights.size(), -1);
    long long sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (counts(visible, skip, i))
            sum += weights[i];
    if (sum <= 0)
        return out;
    // For weights 1, 2, 1 and a 430-pixel grid, S is 4 and the unit is 100, giving widths 100, 200
    // and 100.
    const double unitExact = double(gridWidth - 30) / double(sum);
    const long long unit = std::max(0LL, (long long)std::trunc(unitExact));
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (counts(visible, skip, i))
            out[i] = int(std::max(0LL, weights[i] * unit));
    return out;
}

std::vector<int> weightedWidthsWithMinimums(const std::vector<int> &weights, const std::vector<bool> &visible,
                                            int gridWidth, const std::vector<bool> &skip,
                                            const std::vector<int> &minimums)
{
    std::vector<int> out = weightedWidths(weights, visible, gridWidth, skip);
    const auto minOf = [&](std::size_t i) { return i < minimums.size() ? std::max(0, minimums[i]) : 0; };
    // deficit is what the columns below their minimum lack, slack is what the others have above
    // theirs; -1 entries take no part.
    long long deficit = 0, slack = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] < 0)
            continue;
        if (out[i] < minOf(i))
            deficit += minOf(i) - out[i];
        else
            slack += out[i] - minOf(i);
    }
    if (deficit == 0)
        return out;
    // At most the slack is moved, so when deficit exceeds slack the raised columns add up to more
    // than the grid width.
    const long long take = std::min(deficit, slack);
    long long taken = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] < 0)
            continue;
        if (out[i] < minOf(i)) {
            out[i] = minOf(i);
        } else if (slack > 0 && out[i] > minOf(i)) {
            // Each donor gives in proportion to its slack, rounded down: with 100, 200, 100 and
            // minimums 150, 0, 0, take is 50 and the donors give 33 and 16, one short.
            const long long share = take * (out[i] - minOf(i)) / slack;
            out[i] -= int(share);
            taken += share;
        }
    }
    // what the truncation left over comes from the last donor that can give it
    for (std::size_t i = out.size(); taken < take && i-- > 0;) {
        if (out[i] < 0 || out[i] <= minOf(i))
            continue;
        // In that example the missing 1 comes off the third column, ending at 150, 167, 83, still
        // 400 in all.
        const long long more = std::min<long long>(take - taken, out[i] - minOf(i));
        out[i] -= int(more);
        taken += more;
    }
    return out;
}

std::vector<int> stretchedWidths(const std::vector<int> &weights, const std::vector<bool> &visible, int available,
                                 const std::vector<bool> &skip)
{
    std::vector<int> out(weights.size(), -1);
    long long sum = 0;
    std::size_t last = weights.size();
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (counts(visible, skip, i)) {
            sum += std::max(1, weights[i]);
            last = i;
        }
    if (sum <= 0 || available <= 0)
        return out;
    int used = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!counts(visible, skip, i))
            continue;
        if (i == last) {
            out[i] = std::max(0, available - used);
        } else {
            // For 100 pixels over three counted weights of 1, the first two get 33 each and the
            // last gets 100 - 66 = 34.
            out[i] = int((long long)available * std::max(1, weights[i]) / sum);
            used += out[i];
        }
    }
    return out;
}

QString excelNumberFormat(const QString &picture)
{
    if (picture.isEmpty())
        return {};
    const SayiDeseni p = SayiDeseniCoz(picture);
    QString ints = QString(std::max(p.minInt, 1), QLatin1Char('0'));
    if (p.grouping)
        ints = QStringLiteral("#,") + QString(std::max(0, 3 - int(ints.size())), QLatin1Char('#')) + ints;
    return p.decimals.isEmpty() ? ints : ints + QLatin1Char('.') + p.decimals;
}

} // namespace dorvanto
