/*
 * Decodes a wave's stored integer slider slots into the WaveParams and shape that the waveform
 * code evaluates. MakeWave chooses the first or second wave's slot set, validates the shape, then
 * scales each slider into its term.
 */
#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/wave.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::aqualume {
namespace {

// The slots of Wave-I and the matching slots of Wave-II.
struct WaveSlots {
  int intensity, frequency, decay, sweep, shape, rotation, expander, spirality;
  int placementVertical, placementHorizontal, visibility;
};

constexpr WaveSlots kWaveSlots[2] = {
    {kWave1Intensity, kWave1Frequency, kWave1Decay, kWave1Sweep, kWave1Shape, kWave1Rotation,
     kWave1Expander, kWave1Spirality, kWave1PlacementVertical, kWave1PlacementHorizontal,
     kWave1Visibility},
    {kWave2Intensity, kWave2Frequency, kWave2Decay, kWave2Sweep, kWave2Shape, kWave2Rotation,
     kWave2Expander, kWave2Spirality, kWave2PlacementVertical, kWave2PlacementHorizontal,
     kWave2Visibility},
};

}  // namespace

int SpiralityFromSlot(std::int32_t stored) {
  const std::int32_t k = (3 * stored) / 2;
  // Integer division truncates, so stored 4 gives k 6 and stays 6, while stored 5 gives k 7, which
  // maps to -8.
  return k <= 6 ? k : k - 15;
}

WaveShape ShapeFromSlot(std::int32_t stored) {
  return stored >= 0 && stored < kWaveShapeCount ? static_cast<WaveShape>(stored) : kRings;
}

Wave MakeWave(const std::int32_t* slots, WaveIndex which) {
  const WaveSlots& s = kWaveSlots[which == WaveIndex::kFirst ? 0 : 1];
  Wave wave;
  WaveParams& P = wave.params;
  wave.shape = ShapeFromSlot(slots[s.shape]);

  // A hidden wave gets amplitude 0, which EvaluateWave treats as a flat sample.
  P.A = slots[s.visibility] == 0 ? 0.0 : slots[s.intensity] * 0.01;
  // The spiral counts whole arms.
  P.F = wave.shape == kSpiral ? static_cast<double>(slots[s.frequency] / 5 + 4)
                                   : slots[s.frequency] * 0.2 + 5;
  // For example, decay 5 gives 30 / 15 = 2.
  P.D = (slots[s.decay] + 25) * (1.0 / 15);
  P.S = slots[s.sweep] * 0.01;
  // Slider 50 means no turn; 100 gives about 1.571.
  const double angle = (slots[s.rotation] - 50) * 0.031415926535897934;
  P.sinR = engine_math::Sin(angle);
  P.cosR = engine_math::Cos(angle);
  P.E = (slots[s.expander] - 50) * 0.02;
  P.M = SpiralityFromSlot(slots[s.spirality]);
  // Slider 50 centres at 0; 0 gives -0.5 and 100 gives 0.5.
  P.cr = 2 * (slots[s.placementVertical] * 0.005) - 0.5;
  P.cc = 2 * (slots[s.placementHorizontal] * 0.005) - 0.5;
  return wave;
}

}  // namespace corvane::aqualume
