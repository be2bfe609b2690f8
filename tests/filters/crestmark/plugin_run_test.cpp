// The built Crestmark.8bf, driven by the corvane host as an image editor
// would: the same bytes as the engine's goldens, and the factory presets it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/platform/registry.h"
#include "corvane/presets/record_fields.h"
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

// The dialog driven by a replay script (a preset from the list, a slider, a
// layer's reset, the random settings, Apply) writes exactly what a run of the
// record it stored as "Last Used" writes.
TEST_F(CrestmarkPlugin, DialogRunMatchesARunOfItsRecord) {
  ::setenv("CORVANE_UI_SCRIPT", CRESTMARK_DIALOG_SCRIPT, 1);
  const std::uint64_t fromDialog = Run("rgb.png", "--dialog");
  ::unsetenv("CORVANE_UI_SCRIPT");

  ::setenv("CORVANE_REGISTRY", Path("registry.reg").c_str(), 1);
  std::uint8_t record[kRecordSize] = {};
  std::string name = "Last Used";
  const long read =
      platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, kRegistryKey, name, record, 0, kRecordSize);
  ::unsetenv("CORVANE_REGISTRY");
  ASSERT_EQ(read, 0L);
  std::int32_t slots[kParamBlockSlots] = {};
  UnpackRecord(kCrestmarkFieldTable, slots, record, nullptr);
  EXPECT_EQ(slots[kBrightnessOfEffect], 70);  // the slider; the generator leaves it
  EXPECT_EQ(slots[kRefraction], 50);         // Blossom's
  EXPECT_EQ(slots[kLayer1Visibility], kToggleOn);

  std::string hex;
  for (std::uint8_t byte : record) {
    static const char* digits = "0123456789abcdef";
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  EXPECT_EQ(Run("rgb.png", "--record " + hex), fromDialog);
}

}  // namespace
}  // namespace corvane::crestmark
