/*
 * Gives one module-wide CrtRandom to the overloads that take no generator. RandomInt scales a draw
 * into a to b, and RandomPick maps any result above c to d.
 */
#include "corvane/workbench/random.h"

namespace corvane {
namespace {

// 1 / 32767 as the double 3.051850947599719e-05.
constexpr double kDrawScale = 1.0 / 32767;

}  // namespace

CrtRandom& ModuleRandom() {
  static CrtRandom random;
  return random;
}

void SeedRandom(std::uint32_t seed) { ModuleRandom().Seed(seed); }

int DrawRandom() { return ModuleRandom().Draw(); }

int RandomInt(CrtRandom& random, int a, int b) {
  double x = random.Draw() * kDrawScale;
  if (x > 1.0) x = 1.0;
  // The draw is scaled to 0..1 and the +0.4999 rounds. For a=0 and b=10, a draw of 16384 gives
  // x≈0.50002, and 5.00015+0.4999 truncates to 5; a draw of 32767 gives exactly b.
  return a + static_cast<int>((b - a) * x + 0.4999);
}

int RandomInt(int a, int b) { return RandomInt(ModuleRandom(), a, b); }

int RandomPick(CrtRandom& random, int a, int b, int c, int d) {
  const int r = RandomInt(random, a, b);
  return r > c ? d : r;
}

int RandomPick(int a, int b, int c, int d) { return RandomPick(ModuleRandom(), a, b, c, d); }

}  // namespace corvane
