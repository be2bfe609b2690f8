#include "corvane/aqualume/waveshape_sheet.h"

#include <algorithm>

#include "corvane/aqualume/wave.h"

namespace corvane::aqualume {

void DrawWaveshapeSheet(platform::Surface& sheet) {
  // A wave centred in its cell, not turned, without decay, sweep or
  // expander; only the rippled lines get a spirality, which draws their
  // cross ripple.
  WaveParams P;
  P.A = 1;
  P.F = 5;
  P.D = 0;
  P.S = 0;
  P.sinR = 0;
  P.cosR = 1;
  P.E = 0;
  P.cr = 0.5;
  P.cc = 0.5;
  constexpr double kCellStep = 0.038461538461538464;  // 1 / 26
  for (int shape = 0; shape < kWaveShapeCount; ++shape) {
    P.M = shape == kRippledLines ? 3 : 0;
    const int left = kWaveshapeCellSize * (shape % kWaveshapeColumns);
    const int top = kWaveshapeCellSize * (shape / kWaveshapeColumns);
    for (int y = 0; y < kWaveshapeCellSize; ++y) {
      for (int x = 0; x < kWaveshapeCellSize; ++x) {
        const double h = std::clamp(EvaluateWave(y * kCellStep, x * kCellStep, P, shape).h, -1.0, 1.0);
        const auto g = static_cast<std::uint8_t>((h + 1) * 127);
        sheet.SetPixel(left + x, top + y, platform::Rgb(g, g, 0));
      }
    }
  }
}

}  // namespace corvane::aqualume
