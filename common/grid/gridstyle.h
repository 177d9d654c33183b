// Colours and sizes the parts of a DataGrid draw with (internal to the grid folder).
#pragma once

#include <QColor>

namespace dorvanto::gridstyle {

inline const QColor kGridLine(0xD8, 0xDE, 0xE6);
inline const QColor kGroupRow(0xE6, 0xEE, 0xF6);
inline const QColor kFooterRow(0xF2, 0xF4, 0xF7);
inline const QColor kFocusRect(0x5B, 0x9B, 0xC8);
inline const QColor kFilterActive(0x1F, 0x6F, 0xD1);
inline constexpr int kCellPadding = 3;
inline constexpr int kIconSize = 18;
inline constexpr int kFilterButton = 14;    // the header's filter button, square
inline constexpr int kIndicatorWidth = 16;  // the row indicator column
inline constexpr int kMultiLineFitCap = 400; // best fit of a multi-line column, per line

} // namespace dorvanto::gridstyle
