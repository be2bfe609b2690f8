// What PrepareEffect derives from the parameter slots: the three layers and
// the constants of the lighting, refraction and opacity steps.
#pragma once

#include <cstdint>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/shape.h"
#include "corvane/workbench/view_tilt.h"

namespace corvane::crestmark {

struct RenderConstants {
  int maxdim = 1;           // larger side of the image being rendered
  double step = 1;          // 1 / maxdim, the row and column step
  double tilt = 0;          // perspective of the view angle
  double refraction = 0;    // displacement in pixels per unit slope
  double offset[kLayerCount] = {};
  double sign[kLayerCount] = {};  // -1 for a pressed-in (convex) layer
  double shadow = 0;
  double bright = 0;
  double bright2 = 0;
  int fuzzHigh = 20;
  int fuzzLow = 20;
  double lightX = 0;
  double lightY = 0;
  double frequencyScale = 1;  // of the global frequency
  double heightScale = 1;
  std::uint8_t background[3] = {};
  int backgroundAlpha = 255;  // 0 in transparent mode
  int upperLevel = 100;
  int lowerLevel = 0;
  int upperCut = 255;  // relief levels (0 .. 255 scale) beyond which the opacity falls
  int lowerCut = -1;
  LayerShape layers[kLayerCount];
};

// The view-angle transform of a position (x column, y row, units of the
// larger side): pattern coordinates (a row, b column) and two slope scales,
// P along a row and R across the rows. The emblem's R is limited to 1.
struct Perspective {
  double P, Q, R;
  double a, b;
};

inline Perspective PerspectiveOfRow(const TiltedRow& row, double x) {
  Perspective m;
  m.P = row.stretch;
  m.Q = row.depth;
  m.R = row.SlopeScale();
  if (m.R > 1) m.R = 1;
  m.a = row.a;
  m.b = row.Column(x);
  return m;
}

inline Perspective PerspectiveMap(double x, double y, double tilt) { return PerspectiveOfRow(TiltRow(tilt, y), x); }

// The exact fraction of 100 that a slider step stands for (most steps are
// their own value).
double SliderFraction(int v);

// Everything PrepareEffect sets, from the 41 slots and the image size.
RenderConstants ComputeRenderConstants(const std::int32_t* slots, int width, int height);

}  // namespace corvane::crestmark
