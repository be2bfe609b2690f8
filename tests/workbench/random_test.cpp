/*
 * Checks CrtRandom, a seeded linear congruential generator giving 15-bit draws, against draws
 * traced from known seeds, and the helpers built on it: the shared generator behind SeedRandom,
 * DrawRandom and ModuleRandom, RandomInt's scaling of a draw into a range, and RandomPick's
 * replacement of values above a limit. Each test seeds its generator first, so the expected values
 * depend on the seed alone.
 */
#include "corvane/workbench/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

std::vector<int> Draws(CrtRandom& random, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Draw());
  return draws;
}

TEST(CrtRandomTest, FirstDrawsFromKnownSeeds) {
  // state = state * 214013 + 2531011 (mod 2^32), draw = bits 16..30. Seed 1:
  // 1 * 214013 + 2531011 = 2745024 = 0x0029E2C0, bits 16..30 give 41.
  struct Case {
    std::uint32_t seed;
    std::vector<int> draws;
  };
  // Seed 0: 0 * 214013 + 2531011 = 2531011 = 0x00269EC3, whose bits 16..30 give 0x26 = 38; State
  // reports that raw 32-bit value after the draw.
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
      {12345, {7584, 19164, 25795}},
  };
  for (const Case& c : cases) {
    CrtRandom random(c.seed);
    EXPECT_EQ(Draws(random, static_cast<int>(c.draws.size())), c.draws) << "seed " << c.seed;
  }
}

TEST(CrtRandomTest, DefaultSeedIsOneAndReseedingRestartsTheSequence) {
  CrtRandom fresh;
  EXPECT_EQ(fresh.Draw(), 41);
  CrtRandom random(99);
  random.Draw();
  random.Seed(0);
  EXPECT_EQ(random.Draw(), 38);
  EXPECT_EQ(random.State(), 2531011u);
}

TEST(CrtRandomTest, DrawsStayIn15BitsAcrossStateWraparound) {
  // Starting from the largest seed makes the very first multiplication wrap past 2^32.
  CrtRandom random(0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) {
    const int draw = random.Draw();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, CrtRandom::kMax);
  }
}

TEST(ModuleRandomTest, SeedAndDrawUseTheSharedGenerator) {
  SeedRandom(1);
  EXPECT_EQ(DrawRandom(), 41);
  // ModuleRandom continues the sequence DrawRandom used: 18467 is seed 1's second draw.
  EXPECT_EQ(ModuleRandom().Draw(), 18467);
  SeedRandom(0);
  EXPECT_EQ(RandomInt(0, 32767), 38);  // x = 38 / 32767 exactly, + 0.4999 truncates to 38
}

TEST(RandomIntTest, ScalesDrawsAndRoundsWithTheOffset) {
  // Draws of seed 1: 41, 18467, 6334, 26500, 19169.
  struct Case {
    int a;
    int b;
    std::vector<int> results;
  };
  // Worked numbers for 0..19: 18467 / 32767 * 19 is about 10.71, plus 0.4999 truncates to 11; for
  // -5..5 the draw 41 gives 0.0125 + 0.4999, which truncates to 0 above a, so -5.
  const Case cases[] = {
      {0, 19, {0, 11, 4, 15, 11}},
      {20, 180, {20, 110, 51, 149, 114}},
      {10, 90, {10, 55, 25, 75, 57}},
      {-5, 5, {-5, 1, -3, 3, 1}},
      {7, 7, {7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    CrtRandom random(1);
    std::vector<int> results;
    for (std::size_t i = 0; i < c.results.size(); ++i) results.push_back(RandomInt(random, c.a, c.b));
    EXPECT_EQ(results, c.results) << c.a << ".." << c.b;
  }
}

TEST(RandomIntTest, StaysInRangeAndHitsBothEndsLessOften) {
  CrtRandom random(2024);
  int counts[11] = {};
  for (int i = 0; i < 110000; ++i) {
    const int r = RandomInt(random, 0, 10);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 10);
    ++counts[r];
  }
  // Inner values take 1/10 of the draws, the ends about 1/20 each.
  for (int v = 1; v < 10; ++v) EXPECT_NEAR(counts[v], 11000, 700) << v;
  // With this rounding an end takes only half a step of the scaled range, so about 110000 / 20 =
  // 5500 draws each.
  EXPECT_NEAR(counts[0], 5500, 500);
  EXPECT_NEAR(counts[10], 5500, 500);
}

TEST(RandomPickTest, ReplacementIsDrawnFirst) {
  // Placement of a wave: RandomPick(20, 180, 130, RandomPick(80, 120, 0xFFFFFF, 0)).
  // Seed 1: the inner pick takes 41 -> 80, the outer 18467 -> 110 (kept);
  // then 6334 -> 88 for the inner, 26500 -> 149 for the outer, over 130: 88.
  CrtRandom random(1);
  // The inner RandomPick is an argument, so it takes its draw before the outer call takes its own.
  const int first = RandomPick(random, 20, 180, 130, RandomPick(random, 80, 120, 0xFFFFFF, 0));
  const int second = RandomPick(random, 20, 180, 130, RandomPick(random, 80, 120, 0xFFFFFF, 0));
  EXPECT_EQ(first, 110);
  EXPECT_EQ(second, 88);
}

TEST(RandomPickTest, ReplacesOnlyValuesAboveTheLimit) {
  // Seed 1 with RandomInt(20, 200): 20, 121, 55, 166, 125.
  CrtRandom random(1);
  std::vector<int> results;
  for (int i = 0; i < 5; ++i) results.push_back(RandomPick(random, 20, 200, 121, 50));
  // 166 and 125 are above 121 and become 50; 121 itself is not above the limit and is kept.
  EXPECT_EQ(results, (std::vector<int>{20, 121, 55, 50, 50}));
}

}  // namespace
}  // namespace corvane
