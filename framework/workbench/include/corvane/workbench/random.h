// The C runtime's pseudo-random generator, reproduced exactly (the emblem
// filter's noise tables and every random command depend on its sequence), and
// the helpers of the random settings commands.
#pragma once

#include <cstdint>

namespace corvane {

class CrtRandom {
 public:
  static constexpr int kMax = 32767;

  explicit CrtRandom(std::uint32_t seed = 1) : state_(seed) {}

  void Seed(std::uint32_t seed) { state_ = seed; }

  // state = state * 214013 + 2531011 (mod 2^32); returns bits 16..30 (0..32767).
  int Draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  std::uint32_t State() const { return state_; }

 private:
  std::uint32_t state_;
};

// The module-wide generator that the filters share (one per loaded plug-in,
// as the C runtime's is). Starts with seed 1.
CrtRandom& ModuleRandom();
void SeedRandom(std::uint32_t seed);
int DrawRandom();

// An integer between a and b; both ends come out about half as often as the
// values between.
int RandomInt(CrtRandom& random, int a, int b);
int RandomInt(int a, int b);

// RandomInt(a, b), replaced by d when it exceeds c. Where d is itself a
// RandomPick, d is drawn first (argument evaluation does exactly that).
int RandomPick(CrtRandom& random, int a, int b, int c, int d);
int RandomPick(int a, int b, int c, int d);

}  // namespace corvane
