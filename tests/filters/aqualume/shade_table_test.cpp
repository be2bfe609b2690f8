// The shade table: its entries and how its build is spread over a pass.
#include <cstdint>

#include <gtest/gtest.h>

#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/shade_table.h"

namespace {

using namespace corvane::aqualume;

bool MatchesKey(const ShadeTable& table, std::int32_t key) {
  for (int value = 0; value < corvane::kShadeLevels; ++value) {
    for (int level = 0; level < corvane::kShadeLevels; ++level) {
      if (table.At(value, level) != corvane::CurveShade(key, value, level)) return false;
    }
  }
  return true;
}

// Steps until the table reports complete; returns how many calls that took.
int StepsToComplete(ShadeTable& table, std::int32_t key, int height) {
  int calls = 0;
  while (!table.IsCompleteFor(key) && calls < 10000) {
    table.Step(key, height);
    ++calls;
  }
  return calls;
}

TEST(ShadeTable, BuildIsSpreadOverThePassRows) {
  struct Case {
    int height, calls;
  };
  // A table finished on a pass's last call is marked complete on the next one.
  const Case cases[] = {{1, 1}, {2, 2}, {100, 52}, {256, 129}, {300, 257}, {500, 257}, {2000, 257}};
  for (const Case& c : cases) {
    auto table = std::make_unique<ShadeTable>();
    const std::int32_t key = corvane::EncodeRange(95, 10);
    EXPECT_EQ(StepsToComplete(*table, key, c.height), c.calls) << "height " << c.height;
    EXPECT_LE(c.calls, c.height) << "the first pass must finish the table";
    EXPECT_TRUE(MatchesKey(*table, key)) << "height " << c.height;
  }
}

TEST(ShadeTable, CompleteTableIsKeptAndANewKeyRestartsTheBuild) {
  auto table = std::make_unique<ShadeTable>();
  const std::int32_t first = corvane::EncodeRange(95, 10);
  const std::int32_t second = corvane::EncodeRange(60, 20);
  table->Step(first, 1);
  ASSERT_TRUE(table->IsCompleteFor(first));

  // Half a build of another key (an abandoned pass) ...
  for (int i = 0; i < 100; ++i) table->Step(second, 600);
  EXPECT_FALSE(table->IsCompleteFor(second));
  // ... then back to the first key: its table is rebuilt from row 0.
  EXPECT_EQ(StepsToComplete(*table, first, 600), 257);
  EXPECT_TRUE(MatchesKey(*table, first));
  // The abandoned key starts over as well.
  EXPECT_EQ(StepsToComplete(*table, second, 600), 257);
  EXPECT_TRUE(MatchesKey(*table, second));
}

TEST(ShadeEntry, EndsOfTheCurve) {
  const std::int32_t key = corvane::EncodeRange(100, 10);
  EXPECT_EQ(corvane::CurveShade(key, 0, 128), 0);
  EXPECT_EQ(corvane::CurveShade(key, 255, 255), 255);  // h = 1 at full light: base 1
}

TEST(ShadeEntry, OverflowingPowerSaturatesInsteadOfWrapping) {
  // An edited record can push the curve above 1, where the power turns
  // negative and 0 raised to it is infinite: that is full brightness, like
  // its neighbours, not a black dot.
  const std::int32_t key = corvane::EncodeRange(511, 0);
  EXPECT_EQ(corvane::CurveShade(key, 0, 255), 255);
  EXPECT_EQ(corvane::CurveShade(key, 1, 255), 255);
}

}  // namespace
