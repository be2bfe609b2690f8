#include "corvane/crestmark/shape_icons.h"

#include <algorithm>

#include "corvane/workbench/soft_limit.h"

namespace corvane::crestmark {
namespace {

constexpr std::int32_t kIconSeed = 2010399036;
// Pattern coordinates of an icon's pixels: rows from 0.2 on, columns from 0,
// 0.0125 a pixel.
constexpr double kIconStep = 0.0125;
constexpr double kIconTop = 0.2;

struct IconView {
  double shiftVertical;
  double shiftHorizontal;
  double frequency;
};

constexpr IconView kIconViews[kShapeCount] = {
    {0.26, 0.185, 5},                           // kNoisyStripes
    {0.22, 0.455, 5},                           // kNoisyBlocks
    {0.9, 0.235, 5},                            // kNoiseBands
    {0.1, 0.185, 5},                            // kWavyNoiseStripes
    {-0.01, 0.135, 10},                         // kHexagonCells
    {0.05, 0.035, 10},                          // kHexagonRings
    {0, -0.003, 6},                             // kWovenSquares
    {0, 0, 6},                                  // kDoubleRidges
    {0.01, 0.05, 5},                            // kWavyRails
    {0.08, 0.12, 7},                            // kBraid
    {0.158, 0.168, 9},                          // kKnobGrid
    {0.08, 0.12, 7},                            // kCrossingRopes
    {0.1, 0.12, 6},                             // kScales
    {0.08, 0.188, 7},                           // kTwinRope
    {0.08, 0.12, 7},                            // kRopeMesh
    {0.08, 0.12, 7},                            // kStuds
    {0.049, 0.03, 8.66025403784438},            // kTriangleBars
    {0.04, 0, 5.1961524227066285},              // kStarGrid
    {0.049, 0.03, 8.66025403784438},            // kTriangleRidges
    {0.06, -0.045, 4},                          // kBrickBonds
    {-0.013, -0.002, 9},                        // kPillows
    {-0.01, -0.07, 6.5},                        // kWovenStrips
    {0.005, 0.045, 7},                          // kWindowPanes
    {0.005, 0.045, 7},                          // kCushions
};

// The relief's brightness at a height, as the renderer lifts a layer and
// sharpens its peaks.
double Lift(double h) {
  double c = Squash(h * 2 * 0.6) * 0.5 + 0.2;
  if (c < 0) c = 0;
  const double c2 = c * c;
  return Squash(c2 * c2 * 2 * 8 * 0.6) * 4;
}

// The icon's shade at row p, column q: the slope between the point and its
// lower-right neighbour, lit from the upper left.
int Shade(int p, int q, const LayerShape& layer, const NoiseTables& tables) {
  const double h1 = EvaluateShape(p * kIconStep + kIconTop, q * kIconStep, layer, tables);
  const double h2 = EvaluateShape((p + 1) * kIconStep + kIconTop, (q + 1) * kIconStep, layer, tables);
  const double d = std::clamp((Lift(h2) - Lift(h1)) * 0.8, -1.0, 1.0);
  return static_cast<int>((d + 1) * 127) & 255;
}

}  // namespace

LayerShape IconLayer(int shape) {
  const IconView& view = kIconViews[std::clamp(shape, 0, kShapeCount - 1)];
  LayerShape layer;
  layer.phase = 0;
  layer.shape = shape;
  layer.intensity = 1;
  layer.frequency = view.frequency;
  layer.expander = 1;
  layer.sine = 0;
  layer.cosine = 1;
  layer.gap = 0;
  layer.shiftHorizontal = view.shiftHorizontal;
  layer.shiftVertical = view.shiftVertical;
  layer.seed = kIconSeed;
  return layer;
}

void DrawShapeIcons(platform::Surface& canvas, const NoiseTables& tables) {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    const LayerShape layer = IconLayer(shape);
    const int left = (shape % kIconsPerRow) * kIconSize, top = (shape / kIconsPerRow) * kIconSize;
    for (int p = 0; p < kIconSize; ++p) {
      for (int q = 0; q < kIconSize; ++q) {
        const int g = Shade(p, q, layer, tables);
        canvas.SetPixel(left + q, top + p, platform::Rgb(g, g, 0));
      }
    }
  }
}

}  // namespace corvane::crestmark
