// Aqualume's random commands: new settings drawn from the C runtime's
// generator in a fixed order and written straight into the controls.
//   196 "Random Settings Generator": both visible waves, view angle and
//       refraction, then everything of 198;
//   197 "Wave Variations": the visible waves only;
//   198 "Light/Shadow Variations": light, brightness and contrast;
//   301, 303 (right click on a shape selector): that wave's shape and spirality.
#pragma once

#include <cstdint>

#include "corvane/shell/generator_slots.h"
#include "corvane/workbench/random.h"

namespace corvane::aqualume {

inline constexpr std::int32_t kCommandRandomSettings = 196;
inline constexpr std::int32_t kCommandWaveVariations = 197;
inline constexpr std::int32_t kCommandLightVariations = 198;
inline constexpr std::int32_t kCommandWave1RandomShape = 301;  // a shape selector's command + 1
inline constexpr std::int32_t kCommandWave2RandomShape = 303;

// The controls as the commands see them.
using shell::GeneratorSlots;

bool IsGeneratorCommand(std::int32_t command);

// Runs one of the commands above; false (and nothing drawn) for any other number.
bool RunGeneratorCommand(std::int32_t command, CrtRandom& random, GeneratorSlots& slots);

}  // namespace corvane::aqualume
