// Tessaform's resets and random commands. They share one sequence of
// blocks, each setting one group of slots: C (colour variations), P
// (pattern), PC (pattern colour), F (frame), IC (image colour), E (effects)
// and O (opacity). A command runs one block (with the block that belongs to
// it: P brings PC, E brings O); "Reset All" and "Random Settings Generator"
// run all of them, in that order and each once.
#pragma once

#include <cstdint>

namespace corvane::tessaform {

inline constexpr std::int32_t kCommandRandomSettings = 196;
inline constexpr std::int32_t kCommandRandomPatterns = 197;
inline constexpr std::int32_t kCommandFrameVariations = 198;
inline constexpr std::int32_t kCommandEffectVariations = 242;
inline constexpr std::int32_t kCommandColourVariations = 243;
inline constexpr std::int32_t kCommandResetAll = 248;
inline constexpr std::int32_t kCommandResetOpacity = 249;
inline constexpr std::int32_t kCommandResetPattern = 250;
inline constexpr std::int32_t kCommandResetPatternColour = 251;
inline constexpr std::int32_t kCommandResetFrame = 252;
inline constexpr std::int32_t kCommandResetImageColour = 253;
inline constexpr std::int32_t kCommandResetEffects = 254;

bool IsGeneratorCommand(std::int32_t command);

// Where the blocks read and write: the dialog's controls by slot, and the
// pattern library for a random pattern.
class GeneratorTarget {
 public:
  virtual ~GeneratorTarget() = default;
  virtual std::int32_t Value(int slot) const = 0;
  // Written as it is (the values drawn always lie within the controls' ranges).
  virtual void Write(int slot, std::int32_t value) = 0;
  // Library entries in load order: how many, whether one can be chosen, and
  // making it the effect's pattern.
  virtual int PatternCount() const = 0;
  virtual bool PatternUsable(int index) const = 0;
  virtual void UsePattern(int index) = 0;
};

// Runs a command of the list above with the module's random generator; any
// other number does nothing.
void RunGeneratorCommand(std::int32_t command, GeneratorTarget& target);

}  // namespace corvane::tessaform
