// The picture of the twenty waveshapes that both shape selectors show: cells
// of 26 x 26 pixels, four a row, shape n at column n mod 4 and row n / 4,
// each the wave's height seen from above as a shade from dark to yellow.
#pragma once

#include "corvane/platform/surface.h"

namespace corvane::aqualume {

inline constexpr int kWaveshapeColumns = 4;
inline constexpr int kWaveshapeCellSize = 26;
inline constexpr int kWaveshapeSheetWidth = 104;
inline constexpr int kWaveshapeSheetHeight = 130;

// Paints the twenty cells into the sheet (104 x 130 from its top-left).
void DrawWaveshapeSheet(platform::Surface& sheet);

}  // namespace corvane::aqualume
