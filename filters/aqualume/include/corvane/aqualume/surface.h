// The rippled surface of one render pass: the per-pass constants derived from
// the parameter slots, and the surface height under the view angle.
#pragma once

#include <cstdint>

#include "corvane/aqualume/wave.h"
#include "corvane/workbench/view_tilt.h"

namespace corvane::aqualume {

struct RippleSettings {
  double larger = 1.0;  // the pass's larger side; positions are in units of it
  double viewAngle = 0.0;
  double refraction = 0.0;       // displacement gain
  double brightnessFloor = 0.0;  // the lighting level of a calm surface
  double lightGain = 0.0;        // contrast
  double crestShadow = 0.0;      // gain of the shadow on the crests
  double sinPhi = 0.0;           // light direction
  double cosPhi = 1.0;
  double lightElevation = 0.0;  // 0..1
  double lightOffsetX = 0.0;
  double lightOffsetY = 0.0;
  bool transparencyMask = false;
  bool keepSamplesInside = true;
  std::uint8_t background[3] = {0, 0, 0};
  bool backgroundOpaque = true;
  Wave waves[2];
};

// Per-pass constants for a pass of width x height pixels.
RippleSettings MakeRippleSettings(const std::int32_t* slots, int width, int height);

struct SurfacePoint {
  double height;
  double sB;  // slope scale along a row
  double sA;  // slope scale along a column
  WaveSample w1;
  WaveSample w2;
};

// The view-angle transform of row a: what SurfaceHeight needs of a.
TiltedRow ViewRow(const RippleSettings& settings, double a);

// Sum of both waves at (a, b), seen under the view angle, with the slope scales.
SurfacePoint SurfaceHeight(const RippleSettings& settings, double a, double b);
// The same for a point of a row whose transform is known.
SurfacePoint SurfaceHeight(const RippleSettings& settings, const TiltedRow& row, double b);
// The same for `count` points of a row: points[i] at b[i]. Each wave is
// evaluated over all points before the next, which keeps the work of
// neighbouring points independent and alike.
void SurfaceHeights(const RippleSettings& settings, const TiltedRow& row, const double* b, int count,
                    SurfacePoint* points);

}  // namespace corvane::aqualume
