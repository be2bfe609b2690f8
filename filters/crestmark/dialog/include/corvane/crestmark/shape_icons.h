// The 24 pictures the shape selectors show: each shape of the catalogue
// rendered as a small embossed relief, 26 x 26 pixels, drawn from the shape
// generator with the run's noise tables.
#pragma once

#include "corvane/crestmark/noise_tables.h"
#include "corvane/crestmark/shape.h"
#include "corvane/platform/surface.h"

namespace corvane::crestmark {

inline constexpr int kIconSize = 26;
inline constexpr int kIconsPerRow = 4;
// The canvas the three shape selectors share: 104 x 156 pixels, the id of no
// bitmap resource, so the kit makes a blank canvas the dialog paints.
inline constexpr std::uint32_t kShapeIconCanvas = 0x809C8068;

// The layer an icon is drawn from: shape `shape` at full intensity, without
// rotation, phase, expansion or gap, with a frequency and shifts chosen per
// shape so that each shows a typical part of its pattern. Its noise seed is
// large enough for the noise indices of the noise shapes to wrap around.
LayerShape IconLayer(int shape);

// Draws every icon onto `canvas`: shape k in column k % 4 and row k / 4.
// Pixels outside the canvas are left out.
void DrawShapeIcons(platform::Surface& canvas, const NoiseTables& tables);

}  // namespace corvane::crestmark
