// The built Aqualume.8bf, driven by the corvane host like an image editor
// would: the same bytes as the engine's goldens, and the factory presets it carries.
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "corvane/aqualume/factory_presets.h"
#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/test_support/host_run.h"
#include "goldens.h"
#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding a 97 x 61 RGB and RGBA test image and a one-plane soft
// mask of the same size, the inputs the goldens were hashed from. TearDown deletes all of it,
// including the registry file.
class AqualumePlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = corvane::test_support::MakeTestFolder("aqualume_plugin_");
    WriteTestImage(3, "rgb.png");
    WriteTestImage(4, "rgba.png");
    const std::vector<std::uint8_t> mask = aqualume_test::MakeSoftMask(97, 61);
    corvane::test_support::WriteImageFile(Path("mask.png"), {97, 61, 1, mask});
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteTestImage(int planes, const std::string& name) {
    const aqualume_test::Image image = aqualume_test::MakeTestImage(97, 61, planes);
    corvane::test_support::WriteImageFile(Path(name), {image.width, image.height, planes, image.pixels});
  }

  // Runs `corvane run Aqualume` and returns the hash of the written pixels.
  std::uint64_t Run(const std::string& input, const std::string& extra) {
    // The registry file lives in the test folder, so settings that a run stores carry over only to
    // later runs in the same test.
    return corvane::test_support::RunAndHash({CORVANE_EXE, "Aqualume", AQUALUME_PLUGIN_DIR}, Path("registry.reg"),
                                             Path(input), Path("out.png"), extra);
  }

  fs::path dir_;
};

// Each preset gets four runs, matching the four hashes of its golden: RGB, RGBA, and both again
// with the mask as selection.
TEST_F(AqualumePlugin, EveryFactoryPresetRendersTheEngineGoldens) {
  const std::string mask = "--mask '" + Path("mask.png") + "'";
  for (const aqualume_test::Golden& golden : aqualume_test::kGoldens) {
    const std::string preset = std::string("--preset ") + golden.preset;
    EXPECT_EQ(Run("rgb.png", preset), golden.rgb) << golden.preset << " RGB";
    EXPECT_EQ(Run("rgba.png", preset), golden.rgba) << golden.preset << " RGBA";
    EXPECT_EQ(Run("rgb.png", preset + " " + mask), golden.rgbSelected) << golden.preset << " RGB with selection";
    EXPECT_EQ(Run("rgba.png", preset + " " + mask), golden.rgbaSelected) << golden.preset << " RGBA with selection";
  }
}

TEST_F(AqualumePlugin, FirstRunWithoutSettingsUsesTheDefaultPreset) {
  ASSERT_FALSE(fs::exists(Path("registry.reg")));
  // No registry file exists yet, so the run must fall back to the default preset; kGoldens[4] is
  // GRIDDLE.
  EXPECT_EQ(Run("rgb.png", ""), aqualume_test::kGoldens[4].rgb);  // GRIDDLE
  // ... and a repeated run applies the last settings.
  Run("rgb.png", "--preset WHIRLPOOL");
  // The WHIRLPOOL run stored its settings, so an empty run now matches kGoldens[9], which is
  // WHIRLPOOL's RGB hash.
  EXPECT_EQ(Run("rgb.png", ""), aqualume_test::kGoldens[9].rgb);
}

TEST_F(AqualumePlugin, CarriesTheGeneratedFactoryRecords) {
  const auto presets = corvane::hostapp::ReadFactoryPresets(AQUALUME_PLUGIN_DIR "/Aqualume.8bf");
  // There are ten records. With every factory name found below and the names strictly ascending,
  // none is extra or repeated.
  ASSERT_EQ(presets.size(), 10u);
  for (const corvane::aqualume::FactoryPreset& preset : corvane::aqualume::kFactoryPresets) {
    const std::vector<std::uint8_t> expected = corvane::FactoryResource(corvane::aqualume::kFactoryPresetSet, preset);
    bool found = false;
    // The inner loop does not stop at the first match, so every carried record with this name is
    // compared.
    for (const auto& carried : presets) {
      if (carried.resourceName != preset.name) continue;
      found = true;
      EXPECT_EQ(carried.record, expected) << preset.name;
    }
    EXPECT_TRUE(found) << preset.name;
  }
  // Listed in ascending name order.
  for (std::size_t i = 1; i < presets.size(); ++i) EXPECT_LT(presets[i - 1].resourceName, presets[i].resourceName);
}

}  // namespace
