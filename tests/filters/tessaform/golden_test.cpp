// Byte-exact results of every factory preset with the factory pattern
// database, on 3 and 4 planes, with and without a soft selection, and with
// the "Input Image" pattern.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "goldens.h"
#include "render_support.h"

namespace corvane::tessaform::testing {
namespace {

// Only the exact value "1" turns on update mode; an unset variable or any other value means
// compare.
bool UpdatingGoldens() {
  const char* flag = std::getenv("CORVANE_UPDATE_GOLDENS");
  return flag && std::string(flag) == "1";
}

// Renders the preset on the 97x61 test image four times, without and then with the soft mask, each
// on 3 then 4 planes: the order of rgb, rgba, rgbSelected and rgbaSelected.
Golden RenderGolden(const char* preset, bool inputImage) {
  std::vector<std::int32_t> slots = FactorySlots(preset);
  // Pattern identifier 1 replaces the preset's pattern with the input image.
  if (inputImage) slots[kPatternId] = 1;
  const std::vector<std::uint8_t> mask = MakeSoftMask(97, 61);
  std::uint64_t hashes[4];
  int i = 0;
  for (const std::uint8_t* selection : {static_cast<const std::uint8_t*>(nullptr), mask.data()}) {
    for (int bpp : {3, 4}) {
      const Image image = MakeTestImage(97, 61, bpp);
      RenderRequest request;
      request.image = &image;
      request.mask = selection;
      const std::vector<std::uint8_t> out = RenderWithLibrary(CORVANE_TESSAFORM_DATABASE_DIR, slots.data(), request);
      EXPECT_EQ(out.size(), static_cast<std::size_t>(97 * 61 * bpp));
      hashes[i++] = Fnv1a64(out);
    }
  }
  return {preset, hashes[0], hashes[1], hashes[2], hashes[3]};
}

void ExpectGoldens(const Golden* goldens, std::size_t count, bool inputImage) {
  for (std::size_t i = 0; i < count; ++i) {
    const Golden& expected = goldens[i];
    const Golden got = RenderGolden(expected.preset, inputImage);
    // In update mode each preset is printed as one table line and nothing is compared, so the test
    // passes.
    if (UpdatingGoldens()) {
      std::printf("    {\"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n",
                  got.preset, got.rgb, got.rgba, got.rgbSelected, got.rgbaSelected);
      continue;
    }
    EXPECT_EQ(got.rgb, expected.rgb) << expected.preset << " 3 planes";
    EXPECT_EQ(got.rgba, expected.rgba) << expected.preset << " 4 planes";
    EXPECT_EQ(got.rgbSelected, expected.rgbSelected) << expected.preset << " 3 planes, selection";
    EXPECT_EQ(got.rgbaSelected, expected.rgbaSelected) << expected.preset << " 4 planes, selection";
  }
}

TEST(Goldens, FactoryPresetsWithTheFactoryDatabase) {
  // kGoldens must list exactly the factory presets, name for name and in the same order, before
  // any hash is checked.
  ASSERT_EQ(std::size(kGoldens), std::size(kFactoryPresets));
  for (std::size_t i = 0; i < std::size(kGoldens); ++i) {
    EXPECT_STREQ(kGoldens[i].preset, kFactoryPresets[i].name);
  }
  ExpectGoldens(kGoldens, std::size(kGoldens), false);
}

TEST(Goldens, InputImageAsThePattern) { ExpectGoldens(kInputImageGoldens, std::size(kInputImageGoldens), true); }

TEST(Goldens, EveryPresetFindsItsPatternAndChangesTheImage) {
  // A missing pattern would fall back to the flat default silently: compare
  // with a render that forces the default pattern.
  for (const FactoryPreset& preset : kFactoryPresets) {
    std::vector<std::int32_t> slots = FactorySlots(preset.name);
    const Image image = MakeTestImage(97, 61, 3);
    RenderRequest request;
    request.image = &image;
    const std::vector<std::uint8_t> withPattern = RenderWithLibrary(CORVANE_TESSAFORM_DATABASE_DIR, slots.data(), request);
    // Pattern 0 forces the flat default; the preset's own render must differ from it and from the
    // unchanged input pixels.
    slots[kPatternId] = 0;
    const std::vector<std::uint8_t> flat = RenderWithLibrary(CORVANE_TESSAFORM_DATABASE_DIR, slots.data(), request);
    EXPECT_NE(withPattern, flat) << preset.name;
    EXPECT_NE(withPattern, image.pixels) << preset.name;
  }
}

}  // namespace
}  // namespace corvane::tessaform::testing
