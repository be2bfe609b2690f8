/*
 * Implements the random commands by drawing values from the C-runtime generator and writing them
 * into generator slots. The order of the calls fixes the sequence of draws, so moving any draw
 * changes every later value for a given seed. RandomWave fills one wave's shape, placements,
 * frequency, intensity, decay, sweep, rotation, spirality and expander. RandomWaves does this only
 * for waves whose visibility slot is non-zero. RandomLight fills lighting, brightness correction
 * and contrast, and RandomShape fills only shape and spirality.
 */
#include "corvane/aqualume/generator_commands.h"

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/wave.h"
#include "corvane/presets/control_values.h"

namespace corvane::aqualume {

namespace {

// Beyond every draw: the replacement of RandomPick never happens.
constexpr int kNeverReplaced = 0xFFFFFF;

// Slot numbers of one wave's controls. lowestIntensity is the lower bound of both the intensity
// and the decay draw.
struct WaveSlots {
  int shape, vertical, horizontal, frequency, intensity, decay, sweep, rotation, spirality, expander, visibility;
  int lowestIntensity;  // Wave-II starts its intensity and decay at 20
};

// Index 0 is Wave-I and index 1 is Wave-II; commands 301 and 303 pick by this index.
constexpr WaveSlots kWaves[2] = {
    {kWave1Shape, kWave1PlacementVertical, kWave1PlacementHorizontal, kWave1Frequency, kWave1Intensity, kWave1Decay,
     kWave1Sweep, kWave1Rotation, kWave1Spirality, kWave1Expander, kWave1Visibility, 10},
    {kWave2Shape, kWave2PlacementVertical, kWave2PlacementHorizontal, kWave2Frequency, kWave2Intensity, kWave2Decay,
     kWave2Sweep, kWave2Rotation, kWave2Spirality, kWave2Expander, kWave2Visibility, 20},
};

// A placement between 20 and 130, or, when the draw goes past 130, one
// between 80 and 120 drawn before it.
int RandomPlacement(CrtRandom& random) {
  // nearMiddle is computed first on every call, whether or not the second pick uses it.
  const int nearMiddle = RandomPick(random, 80, 120, kNeverReplaced, 0);
  return RandomPick(random, 20, 180, 130, nearMiddle);
}

// 0, 2, 4, 6, 8 or 10 (which means no spiral, as 0 does).
int RandomSpirality(CrtRandom& random) { return (RandomPick(random, 0, 100, 50, 0) / 10) * 2; }

void RandomWave(const WaveSlots& w, CrtRandom& random, GeneratorSlots& slots) {
  // The draws follow the order of the writes. visibility is read by RandomWaves and never written.
  slots.Write(w.shape, RandomInt(random, 0, kWaveShapeCount - 1));
  slots.Write(w.vertical, RandomPlacement(random));
  slots.Write(w.horizontal, RandomPlacement(random));
  slots.Write(w.frequency, RandomInt(random, 10, 90));
  // Wave-I draws intensity and decay from 10..90, and Wave-II from 20..90.
  slots.Write(w.intensity, RandomInt(random, w.lowestIntensity, 90));
  slots.Write(w.decay, RandomInt(random, w.lowestIntensity, 90));
  slots.Write(w.sweep, RandomInt(random, 0, 90));
  slots.Write(w.rotation, RandomInt(random, 0, 100));
  slots.Write(w.spirality, RandomSpirality(random));
  slots.Write(w.expander, RandomPick(random, 20, 200, 80, 50));
}

void RandomWaves(CrtRandom& random, GeneratorSlots& slots) {
  for (const WaveSlots& w : kWaves) {
    // A hidden wave keeps its settings and draws nothing, so the other wave gets the values the
    // draws would give it alone.
    if (slots.Value(w.visibility) != 0) RandomWave(w, random, slots);
  }
}

void RandomLight(CrtRandom& random, GeneratorSlots& slots) {
  // x is drawn before y, and both (0..50) are packed into the one pad value.
  const int x = RandomInt(random, 0, 50);
  const int y = RandomInt(random, 0, 50);
  slots.Write(kLighting, EncodePad(x, y));
  // first (80..100) and second are packed by EncodeRange into one brightness-correction value.
  const int first = RandomInt(random, 80, 100);
  const int second = RandomPick(random, 5, 50, 25, 15);
  slots.Write(kBrightnessCorrection, EncodeRange(first, second));
  slots.Write(kContrast, RandomPick(random, 25, 150, 75, 50));
}

void RandomShape(const WaveSlots& w, CrtRandom& random, GeneratorSlots& slots) {
  slots.Write(w.shape, RandomInt(random, 0, kWaveShapeCount - 1));
  slots.Write(w.spirality, RandomSpirality(random));
}

}  // namespace

// Must list the same numbers as the cases of RunGeneratorCommand.
bool IsGeneratorCommand(std::int32_t command) {
  switch (command) {
    case kCommandRandomSettings:
    case kCommandWaveVariations:
    case kCommandLightVariations:
    case kCommandWave1RandomShape:
    case kCommandWave2RandomShape:
      return true;
    default:
      return false;
  }
}

bool RunGeneratorCommand(std::int32_t command, CrtRandom& random, GeneratorSlots& slots) {
  switch (command) {
    case kCommandRandomSettings:
      // Wave draws first, then view angle and refraction, then light: the draws of 197 followed by
      // those of 198, with two more in between.
      RandomWaves(random, slots);
      slots.Write(kViewAngle, RandomInt(random, 40, 90));
      slots.Write(kRefraction, RandomPick(random, 25, 150, 75, 50));
      RandomLight(random, slots);
      return true;
    case kCommandWaveVariations:
      RandomWaves(random, slots);
      return true;
    case kCommandLightVariations:
      RandomLight(random, slots);
      return true;
    case kCommandWave1RandomShape:
      RandomShape(kWaves[0], random, slots);
      return true;
    case kCommandWave2RandomShape:
      RandomShape(kWaves[1], random, slots);
      return true;
    // Unknown numbers draw nothing and write nothing.
    default:
      return false;
  }
}

}  // namespace corvane::aqualume
