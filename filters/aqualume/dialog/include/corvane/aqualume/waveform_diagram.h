// The waveform diagrams of the dialog: a cross-section of each wave drawn as
// 106 x 50 levels, dark below the curve and the panel's beige above it, and
// the key that says when a wave's diagram must be drawn again. Intensity,
// rotation, placement and visibility do not change a diagram.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/aqualume/wave.h"
#include "corvane/platform/surface.h"

namespace corvane::aqualume {

inline constexpr int kDiagramWidth = 106;
inline constexpr int kDiagramFirstRow = -4;  // rows -4..45 of the curve
inline constexpr int kDiagramHeight = 50;

// What a wave's diagram depends on: its frequency, decay, sweep, shape,
// expander and spirality.
std::uint32_t DiagramKey(const Wave& wave);

// Level b of each diagram pixel, row by row from row -4: 0 at and below the
// curve, 255 well above it, a soft edge between.
using DiagramLevels = std::array<std::uint8_t, kDiagramWidth * kDiagramHeight>;
DiagramLevels DrawDiagram(const Wave& wave);

// The colour of level b: (16, 0, 0) at 0 to the panel's (227, 217, 203) at 255.
platform::Colour DiagramColour(int level);

// One wave's diagram as last drawn, kept for as long as the library: every
// paint shows it, and it is drawn again only for a new key.
struct DiagramCache {
  bool drawn = false;
  std::uint32_t key = 0xFFFFFFFF;
  DiagramLevels levels{};
  int draws = 0;  // how often it was drawn (tests)

  // Draws the wave's diagram unless the cache holds it already; true when it drew.
  bool Update(const Wave& wave);
};

// The diagram caches of Wave-I (0) and Wave-II (1) in the loaded library.
DiagramCache& LibraryDiagramCache(int wave);

}  // namespace corvane::aqualume
