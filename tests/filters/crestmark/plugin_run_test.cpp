// The built Crestmark.8bf, driven by the corvane host as an image editor
// would: the same bytes as the engine's goldens, and the factory presets it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/test_support/host_run.h"
#include "goldens.h"
#include "render_fixture.h"

namespace corvane::crestmark {
namespace {

namespace fs = std::filesystem;

class CrestmarkPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeTestFolder("crestmark_plugin_");
    WriteTestImage(3, "rgb.png");
    WriteTestImage(4, "rgba.png");
    const std::vector<std::uint8_t> mask = testing::MakeSoftMask(testing::kGoldenWidth, testing::kGoldenHeight);
    test_support::WriteImageFile(Path("mask.png"), {testing::kGoldenWidth, testing::kGoldenHeight, 1, mask});
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteTestImage(int planes, const std::string& name) {
    const testing::Image image = testing::MakeTestImage(testing::kGoldenWidth, testing::kGoldenHeight, planes);
    test_support::WriteImageFile(Path(name), {image.width, image.height, planes, image.pixels});
  }

  // Runs `corvane run Crestmark` and returns the hash of the written pixels.
  std::uint64_t Run(const std::string& input, const std::string& extra) {
    return test_support::RunAndHash({CORVANE_EXE, "Crestmark", CRESTMARK_PLUGIN_DIR}, Path("registry.reg"), Path(input),
                                    Path("out.png"), extra);
  }

  fs::path dir_;
};

TEST_F(CrestmarkPlugin, EveryFactoryPresetRendersTheEngineGoldens) {
  const std::string mask = "--mask '" + Path("mask.png") + "'";
  for (const testing::Golden& golden : testing::kGoldens) {
    const std::string preset = std::string("--preset ") + golden.name;
    EXPECT_EQ(Run("rgb.png", preset), golden.rgb) << golden.name << " RGB";
    EXPECT_EQ(Run("rgba.png", preset), golden.rgba) << golden.name << " RGBA";
    EXPECT_EQ(Run("rgb.png", preset + " " + mask), golden.rgbMasked) << golden.name << " RGB with selection";
  }
}

TEST_F(CrestmarkPlugin, FirstRunUsesFloorTilesThenTheLastSettings) {
  ASSERT_FALSE(fs::exists(Path("registry.reg")));
  EXPECT_EQ(Run("rgb.png", ""), testing::kGoldens[3].rgb);  // FLOOR_TILES
  Run("rgb.png", "--preset STROKES");
  EXPECT_EQ(Run("rgb.png", ""), testing::kGoldens[9].rgb);
}

TEST_F(CrestmarkPlugin, CarriesTheGeneratedFactoryRecords) {
  const auto presets = hostapp::ReadFactoryPresets(CRESTMARK_PLUGIN_DIR "/Crestmark.8bf");
  ASSERT_EQ(presets.size(), static_cast<std::size_t>(kFactoryPresetCount));
  for (int i = 0; i < kFactoryPresetCount; ++i) {
    const std::vector<std::uint8_t> expected = FactoryResource(kFactoryPresetSet, kFactoryPresets[i]);
    // Listed in ascending name order, which is the table's order.
    EXPECT_EQ(presets[i].resourceName, kFactoryPresets[i].name);
    EXPECT_EQ(presets[i].record, std::vector<std::uint8_t>(expected.begin(), expected.begin() + kRecordSize))
        << kFactoryPresets[i].name;
  }
}

}  // namespace
}  // namespace corvane::crestmark
