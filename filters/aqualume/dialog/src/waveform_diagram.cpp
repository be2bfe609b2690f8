/*
 * Computes the waveform diagrams. DiagramKey sums a checksum of the shape-relevant parameters, and
 * DrawDiagram samples a cross-section of the wave into 106 by 50 levels. DiagramColour maps a
 * level to a colour, and DiagramCache::Update draws again only when the key changes. The two
 * caches are function-local statics that last as long as the library.
 */
#include "corvane/aqualume/waveform_diagram.h"

#include "corvane/presets/preset_record.h"

namespace corvane::aqualume {

std::uint32_t DiagramKey(const Wave& wave) {
  const WaveParams& P = wave.params;
  // Each parameter is scaled by 100 and truncated, so a change below 0.01 can leave the key alone
  // and skip a redraw: F of 0.504 and 0.505 both give 50.
  const std::int32_t parts[] = {static_cast<std::int32_t>(P.F * 100), static_cast<std::int32_t>(P.D * 100),
                                static_cast<std::int32_t>(P.S * 100), static_cast<std::int32_t>(wave.shape),
                                static_cast<std::int32_t>(P.E * 100), static_cast<std::int32_t>(P.M * 100)};
  std::uint32_t key = 0;
  for (std::int32_t part : parts) key += ChecksumShift(static_cast<std::uint32_t>(part)) ^ 0x55u;
  return key;
}

DiagramLevels DrawDiagram(const Wave& wave) {
  // The wave seen from its centre at full amplitude, not turned; the
  // spirals and the offset rings are looked at off their centre.
  WaveParams P = wave.params;
  P.A = 1;
  P.sinR = 0;
  P.cosR = 1;
  double rowPlacement = 0.5;
  if (wave.shape == kSpiral || wave.shape == kStarburst) rowPlacement = 0.4;
  if (wave.shape == kOffsetRings) rowPlacement = 0.3;
  // cr is 2p - 0.5: a placement of 0.5 gives 0.5, 0.4 gives 0.3 and 0.3 gives 0.1.
  P.cr = 2 * rowPlacement - 0.5;
  P.cc = 2 * 0.5 - 0.5;

  DiagramLevels levels{};
  for (int j = 0; j < kDiagramWidth; ++j) {
    // Column j is sampled at b: j = 0 gives -0.3, and j = 105 gives about 1.285.
    const double b = j * 0.009433962264150943 * 1.6 - 0.3;
    // M0 is the curve's row as a fraction of 50: h = 1 gives 0.05 and h = -1 gives 0.95.
    const double M0 = 0.5 - 0.45 * EvaluateWave(0.5, b, P, wave.shape).h;
    for (int row = 0; row < kDiagramHeight; ++row) {
      const int i = row + kDiagramFirstRow;
      int level;
      // Rows at or below the curve give 0, rows more than 8 above give 255, and the 8 between ramp
      // by 31.875 a row: with M0 = 0.5, row 21 gives (25 - 21) * 31.875, which is 127.
      if (i * 0.02 >= M0) {
        level = 0;
      } else if ((i + 8) * 0.02 < M0) {
        level = 255;
      } else {
        level = static_cast<int>((50 * M0 - i) * 31.875);
      }
      levels[static_cast<std::size_t>(row * kDiagramWidth + j)] = static_cast<std::uint8_t>(level);
    }
  }
  return levels;
}

platform::Colour DiagramColour(int level) {
  return platform::Rgb(static_cast<std::uint8_t>((211 * level + 4080) / 255),
                       static_cast<std::uint8_t>(217 * level / 255), static_cast<std::uint8_t>(203 * level / 255));
}

bool DiagramCache::Update(const Wave& wave) {
  const std::uint32_t wanted = DiagramKey(wave);
  // A fresh cache always draws, even when the key matches its starting value.
  if (drawn && wanted == key) return false;
  levels = DrawDiagram(wave);
  key = wanted;
  drawn = true;
  ++draws;
  return true;
}

DiagramCache& LibraryDiagramCache(int wave) {
  static DiagramCache caches[2];
  // Any wave other than 0 gets Wave-II's cache.
  return caches[wave == 0 ? 0 : 1];
}

}  // namespace corvane::aqualume
