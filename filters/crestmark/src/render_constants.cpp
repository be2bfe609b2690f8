/*
 * Turns a preset's control slots and the image size into the constants the renderer reads.
 * ComputeRenderConstants scales the global sliders and computes the global frequency scale and
 * rotation first. It then passes them to MakeLayer for each layer, because every layer's frequency
 * and angle include them. The height scale is taken last, from the finished layers. Per-shape
 * traits change how a layer's rotation, frequency, horizontal shift and expander are derived, and
 * SliderFraction replaces some whole slider offsets with fractional values before they are scaled.
 */
#include "corvane/crestmark/render_constants.h"

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::crestmark {
namespace {

using engine_math::Cos;
using engine_math::Sin;

// Rotation per slider step: a rotation slot 50 steps off centre turns by 50 times this, before the
// shape's share is applied.
constexpr double kAngleStep = 0.031415926535897934;
constexpr double kHexagonStretch = 1.1547005383792524;

// What a layer's shape changes in its settings.
struct ShapeTraits {
  // How far the layer's own rotation turns it: the shapes on triangular grids
  // turn less (by nine-decimal fractions, not thirds).
  double rotationShare = 1;
  bool hexagonFrequency = false;  // the frequency is stretched by 2 / sqrt(3)
  bool hexagonShift = false;      // the horizontal shift is stretched by 2 / sqrt(3)
  bool rootExpander = true;       // the expander's proportion is its square root
};

constexpr double kThirdShare = 0.333333333;
constexpr double kTwoThirdsShare = 0.666666666;

// Indexed by shape number, so entries must stay in catalogue order. The first eight shapes keep
// the expander linear, the two hexagon shapes stretch their frequency, and the triangular-grid
// shapes turn by a third or two thirds.
constexpr ShapeTraits kShapeTraits[kShapeCount] = {
    /* kNoisyStripes */ {.rootExpander = false},
    /* kNoisyBlocks */ {.rootExpander = false},
    /* kNoiseBands */ {.rootExpander = false},
    /* kWavyNoiseStripes */ {.rootExpander = false},
    /* kHexagonCells */ {.hexagonFrequency = true, .rootExpander = false},
    /* kHexagonRings */ {.hexagonFrequency = true, .rootExpander = false},
    /* kWovenSquares */ {.rootExpander = false},
    /* kDoubleRidges */ {.rootExpander = false},
    /* kWavyRails */ {},
    /* kBraid */ {},
    /* kKnobGrid */ {},
    /* kCrossingRopes */ {},
    /* kScales */ {},
    /* kTwinRope */ {},
    /* kRopeMesh */ {},
    /* kStuds */ {},
    /* kTriangleBars */ {.rotationShare = kThirdShare, .hexagonShift = true},
    /* kStarGrid */ {.rotationShare = kTwoThirdsShare},
    /* kTriangleRidges */ {.rotationShare = kThirdShare, .hexagonShift = true},
    /* kBrickBonds */ {},
    /* kPillows */ {},
    /* kWovenStrips */ {},
    /* kWindowPanes */ {},
    /* kCushions */ {},
};

// A flat layer (a shape number beyond the catalogue) draws nothing; only its
// frequency enters the height scale, unstretched.
constexpr ShapeTraits kFlatLayerTraits{};

// Any shape number below zero or at least kShapeCount gets the default traits: full rotation,
// unstretched frequency and a square-root expander.
const ShapeTraits& TraitsOf(std::int32_t shape) {
  return shape >= 0 && shape < kShapeCount ? kShapeTraits[shape] : kFlatLayerTraits;
}

// Growth factor of a centred slider: 1 / (1 - v) below zero, 1 + v above.
double Growth(double v) { return v < 0 ? 1 / (1 - v) : 1 + v; }

// Slot 0 gives 100 and slot 19 gives 24; from 20 up the integer division truncates, so 20 gives
// 20, 23 gives 20 + (-24 / 10) = 18, and 30 gives 12.
int Fuzziness(int v) { return v < 20 ? (25 - v) * 4 : 20 + ((20 - v) * 8) / 10; }

// One seed per layer, handed out in layer order.
constexpr std::int32_t kLayerSeeds[kLayerCount] = {0, 12345, 54321};

LayerShape MakeLayer(const std::int32_t* slots, const LayerSlots& s, double globalAngle, double frequencyScale,
                     std::int32_t seed) {
  LayerShape layer;
  const std::int32_t shape = slots[s.shape];
  layer.shape = shape;
  // Reads the same expander slot as the expander below but goes through SliderFraction first: slot
  // 62 gives 12.5 * 0.01 = 0.125.
  layer.phase = SliderFraction(slots[s.expander] - 50) * 0.01;

  double intensity = slots[s.intensity] * 0.01;
  // A hidden layer keeps its other settings but has zero intensity, which also drops it from the
  // height scale's sum.
  if (slots[s.visibility] == 0) intensity = 0;
  // Doubling maps the slot's 0..100 to 0..2, and values above 1.5 fold back: slot 80 gives 1.6
  // then 1.4, and slot 100 gives 2 then 1.
  intensity = intensity * 2;
  if (intensity > 1.5) intensity = 3 - intensity;
  layer.intensity = intensity;

  const ShapeTraits& traits = TraitsOf(shape);
  // Slot 50 gives Growth(0) = 1, slot 75 gives Growth(1) = 2, and slot 25 gives 1 / 2 = 0.5.
  double frequency = Growth(SliderFraction(slots[s.frequency] - 50) * 0.04);
  if (traits.hexagonFrequency) frequency = frequency * kHexagonStretch;
  // The global scale is multiplied in here, so the height scale's sum already includes it in each
  // layer's frequency.
  frequency = frequency * frequencyScale;
  layer.frequency = frequency;

  // Unlike the phase, the expander skips SliderFraction: slot 100 gives Growth(1) = 2, and slot 0
  // gives 1 / 2.
  double expander = Growth((slots[s.expander] - 50) * 0.02);
  if (traits.rootExpander) expander = engine_math::Sqrt(expander);
  layer.expander = expander;

  // The layer's own rotation is scaled by the shape's share before the global angle is added, so
  // the global rotation turns every shape by the same amount.
  const double angle = SliderFraction(slots[s.rotation] - 50) * kAngleStep * traits.rotationShare + globalAngle;
  layer.sine = Sin(angle);
  layer.cosine = Cos(angle);

  layer.gap = slots[s.gap] != 0 ? 1 : 0;

  double shiftHorizontal = (slots[s.shiftHorizontal] - 20) * 0.0125;
  if (traits.hexagonShift) shiftHorizontal = shiftHorizontal * kHexagonStretch;
  // Both shifts are divided by the layer's final frequency: shift slot 40 gives 0.25, and at
  // frequency 2 that becomes 0.25 / 2 * 2 = 0.25.
  layer.shiftHorizontal = shiftHorizontal / frequency * 2;
  layer.shiftVertical = (slots[s.shiftVertical] - 20) * 0.0125 / frequency * 2;
  layer.seed = seed;
  return layer;
}

}  // namespace

// Only the listed magnitudes are replaced; any other v, including 0, comes back unchanged. The
// sign is restored after the lookup, so -12 gives -12.5.
double SliderFraction(int v) {
  const int magnitude = v < 0 ? -v : v;
  double fraction;
  switch (magnitude) {
    case 6: fraction = 6.25; break;
    case 12: fraction = 12.5; break;
    case 14: fraction = 14.745; break;
    case 17: fraction = 16.666; break;
    case 19: fraction = 18.75; break;
    case 29: fraction = 29.49; break;
    case 33: fraction = 33.333333333; break;
    case 36: fraction = 35.255; break;
    case 38: fraction = 37.5; break;
    case 44: fraction = 43.75; break;
    default: return v;
  }
  return v < 0 ? -fraction : fraction;
}

RenderConstants ComputeRenderConstants(const std::int32_t* slots, int width, int height) {
  RenderConstants c;
  c.maxdim = width > height ? width : height;
  // Clamped to 1 so that step and the height scale never divide by zero for an empty image.
  if (c.maxdim < 1) c.maxdim = 1;
  c.step = 1.0 / c.maxdim;

  // View angle slot 70 gives a tilt of 1.
  c.tilt = slots[kViewAngle] * 0.014285714285714285;
  // Grows with the 2.5th power of the slot and linearly with the image size: slot 100 at maxdim
  // 1000 gives 25.
  c.refraction = engine_math::Pow(slots[kRefraction] * 0.01, 2.5) * c.maxdim * 0.025;
  for (int k = 0; k < kLayerCount; ++k) {
    // Intensity slot 35 gives offset 0, and slot 100 gives 1.
    c.offset[k] = (slots[kLayerSlots[k].intensity] - 35) * 0.015384615384615385;
  }
  // Any nonzero convexity switch turns the layer's sign to -1.
  for (int k = 0; k < kLayerCount; ++k) c.sign[k] = slots[kLayerSlots[k].convexity] != 0 ? -1 : 1;
  c.shadow = slots[kShadowDensity] * 0.0055000000000000005;
  c.bright = slots[kBrightnessOfEffect] * 0.011000000000000001;
  c.bright2 = c.bright * 0.5;
  c.fuzzHigh = Fuzziness(slots[kOpacityHighFuzziness]);
  c.fuzzLow = Fuzziness(slots[kOpacityLowFuzziness]);
  // The global rotation goes through SliderFraction, while the light angle below uses the raw slot
  // offset.
  const double globalAngle = SliderFraction(slots[kGlobalRotation] - 50) * kAngleStep;
  const double lightAngle = (slots[kLightAngle] - 50) * kAngleStep - 1.5707963267948966;
  // The light direction is a vector of length 0.44.
  c.lightX = Cos(lightAngle) * 0.44;
  c.lightY = Sin(lightAngle) * 0.44;

  // Computed before the layers because MakeLayer multiplies each layer's frequency by it; slot 50
  // gives 21.67 * 0.5 = 10.835.
  c.frequencyScale = Growth((slots[kGlobalFrequency] - 50) * 0.04) * 21.67 * 0.5;
  for (int k = 0; k < kLayerCount; ++k) c.layers[k] = MakeLayer(slots, kLayerSlots[k], globalAngle, c.frequencyScale, kLayerSeeds[k]);

  const LayerShape* l = c.layers;
  // Example: with every layer hidden and global frequency at 50, this is maxdim / ((10.835 + 5) *
  // 3) = maxdim / 47.505.
  c.heightScale = c.maxdim / ((l[2].frequency * l[2].intensity + l[1].frequency * l[1].intensity +
                               l[0].frequency * l[0].intensity + c.frequencyScale + 5) * 3);

  const ColourValue colour = DecodeColour(slots[kBackgroundColor]);
  c.background[0] = static_cast<std::uint8_t>(colour.red);
  c.background[1] = static_cast<std::uint8_t>(colour.green);
  c.background[2] = static_cast<std::uint8_t>(colour.blue);
  // Alpha is all or nothing: 0 only when the decoded colour reports itself transparent.
  c.backgroundAlpha = colour.Transparent() ? 0 : 255;

  // The first thumb is the upper level, the second the lower.
  const RangeValue levels = DecodeRange(slots[kOpacityLevels]);
  c.upperLevel = levels.first;
  c.lowerLevel = levels.second;
  // Levels are percentages scaled to 255: an upper level of 100 gives 255, while the lower cut
  // sits one below its scaled level, so a lower level of 0 gives -1.
  c.upperCut = (255 * c.upperLevel) / 100;
  c.lowerCut = (255 * c.lowerLevel) / 100 - 1;
  return c;
}

}  // namespace corvane::crestmark
