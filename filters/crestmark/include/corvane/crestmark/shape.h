// One layer of the emblem relief: a repeated shape from a catalogue of 24.
#pragma once

#include <cstdint>

#include "corvane/crestmark/noise_tables.h"

namespace corvane::crestmark {

// The 24 shapes by the number a shape selector stores. The names describe
// what the formulas draw, for orientation; the formulas define them. Other
// numbers give a flat layer.
enum EmblemShape : std::int32_t {
  kNoisyStripes,
  kNoisyBlocks,
  kNoiseBands,
  kWavyNoiseStripes,
  kHexagonCells,
  kHexagonRings,
  kWovenSquares,
  kDoubleRidges,
  kWavyRails,
  kBraid,
  kKnobGrid,
  kCrossingRopes,
  kScales,
  kTwinRope,
  kRopeMesh,
  kStuds,
  kTriangleBars,
  kStarGrid,
  kTriangleRidges,
  kBrickBonds,
  kPillows,
  kWovenStrips,
  kWindowPanes,
  kCushions,
  kShapeCount
};

struct LayerShape {
  double phase = 0;            // shape-specific offset, from the expander slider
  std::int32_t shape = 0;      // an EmblemShape; any other value gives a flat layer
  double intensity = 0;        // below 0.005 the layer is off
  double frequency = 1;        // pattern repeats per unit length
  double expander = 1;         // shape-specific proportion, 1 = neutral
  double sine = 0;             // of the layer's rotation
  double cosine = 1;
  std::int32_t gap = 0;        // non-zero: every second row, column or cell is left out
  double shiftHorizontal = 0;  // the pattern moves by 2 * h * frequency periods along the columns
  double shiftVertical = 0;    // likewise along the rows
  std::int32_t seed = 0;       // noise seed: 0, 12345 or 54321 for layers 1, 2, 3
};

// Value EvaluateShape returns for a layer that is off.
constexpr double kLayerOff = -10.0;

// Height of the layer's pattern at row coordinate a and column coordinate b
// (units of the image's larger side). Pure and allocation-free.
double EvaluateShape(double a, double b, const LayerShape& layer, const NoiseTables& tables);

// EvaluateShape at (a, b[i]) into values[i] for i < count: the same values,
// one shape's code for the whole run of points.
void EvaluateShapes(double a, const double* b, int count, const LayerShape& layer, const NoiseTables& tables,
                    double* values);

}  // namespace corvane::crestmark
