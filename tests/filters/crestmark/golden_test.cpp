// Every factory preset on a fixed procedural image, compared byte for byte
// through FNV-1a 64 hashes. CORVANE_UPDATE_GOLDENS=1 prints the table anew for
// goldens.h (after a deliberate change of the engine maths).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "goldens.h"
#include "render_fixture.h"

namespace corvane::crestmark {
namespace {

using testing::Golden;
using testing::kGoldens;
constexpr int kWidth = testing::kGoldenWidth;
constexpr int kHeight = testing::kGoldenHeight;

Golden RenderGolden(const FactoryPreset& preset) {
  const testing::Image rgb = testing::MakeTestImage(kWidth, kHeight, 3);
  const testing::Image rgba = testing::MakeTestImage(kWidth, kHeight, 4);
  const std::vector<std::uint8_t> mask = testing::MakeSoftMask(kWidth, kHeight);
  return {preset.name, testing::PixelHash(testing::Render(rgb, preset.slots)),
          testing::PixelHash(testing::Render(rgba, preset.slots)),
          testing::PixelHash(testing::Render(rgb, preset.slots, {mask.data(), 0}))};
}

TEST(Goldens, FactoryPresetsRenderTheRecordedBytes) {
  const char* update = std::getenv("CORVANE_UPDATE_GOLDENS");
  const bool updating = update && update[0] == '1';
  for (int i = 0; i < kFactoryPresetCount; ++i) {
    const Golden g = RenderGolden(kFactoryPresets[i]);
    if (updating) {
      std::printf("    {\"%s\", 0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},\n", g.name, g.rgb, g.rgba,
                  g.rgbMasked);
      continue;
    }
    EXPECT_STREQ(g.name, kGoldens[i].name);
    EXPECT_EQ(g.rgb, kGoldens[i].rgb) << g.name << " (3 planes)";
    EXPECT_EQ(g.rgba, kGoldens[i].rgba) << g.name << " (4 planes)";
    EXPECT_EQ(g.rgbMasked, kGoldens[i].rgbMasked) << g.name << " (soft mask)";
  }
}

}  // namespace
}  // namespace corvane::crestmark
