// The built Tessaform.8bf, driven by the corvane host like an image editor
// would: the same bytes as the engine's goldens, and the factory presets it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corvane/hostapp/image.h"
#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/presets/preset_record.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/test_support/host_run.h"
#include "goldens.h"
#include "render_support.h"

namespace corvane::tessaform::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kPatternIdBit = 64;  // after the two 8-bit shifts

// Each test gets a fresh folder holding 97 by 61 RGB and RGBA images and a one-plane soft mask of
// the same size; TearDown deletes it together with the registry the host writes there.
class TessaformPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeTestFolder("tessaform_plugin_");
    WriteTestImage(3, "rgb.png");
    WriteTestImage(4, "rgba.png");
    test_support::WriteImageFile(Path("mask.png"), {97, 61, 1, MakeSoftMask(97, 61)});
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteTestImage(int planes, const std::string& name) {
    const Image image = MakeTestImage(97, 61, planes);
    test_support::WriteImageFile(Path(name), {97, 61, planes, image.pixels});
  }

  // Runs `corvane run Tessaform` and returns the hash of the written pixels.
  std::uint64_t Run(const std::string& input, const std::string& extra) {
    // The registry file lives in the test's own folder, so every test starts with no remembered
    // settings and runs within a test share them.
    return test_support::RunAndHash({CORVANE_EXE, "Tessaform", TESSAFORM_PLUGIN_DIR}, Path("registry.reg"), Path(input),
                                    Path("out.png"), extra);
  }

  // The factory record with "Input Image" as its pattern, as --record text.
  static std::string InputImageRecord(const char* preset) {
    // The record starts zeroed; if no factory preset has this name it stays zero but is still
    // edited and sealed. The loop does not stop at a match, so the last matching name wins.
    std::uint8_t record[kRecordSize] = {};
    for (const FactoryPreset& factory : kFactoryPresets) {
      if (std::string(factory.name) == preset) {
        const std::vector<std::uint8_t> bytes = FactoryResource(kFactoryPresetSet, factory);
        std::copy(bytes.begin(), bytes.begin() + kRecordSize, record);
      }
    }
    int cursor = kPatternIdBit;
    // The edit comes before SealRecord, so the seal is computed over the changed bytes.
    WriteBits(record, cursor, 32, 1);
    SealRecord(record, kFilterId, kRevision);
    std::string hex;
    char digits[3];
    for (std::uint8_t b : record) {
      // Each byte becomes two lowercase hex digits; the three-char buffer holds them plus the
      // terminator.
      std::snprintf(digits, sizeof digits, "%02x", b);
      hex += digits;
    }
    return hex;
  }

  fs::path dir_;
};

TEST_F(TessaformPlugin, EveryFactoryPresetRendersTheEngineGoldens) {
  // The mask path is single-quoted because the arguments pass through a shell command line.
  const std::string mask = "--mask '" + Path("mask.png") + "'";
  for (const Golden& golden : kGoldens) {
    const std::string preset = std::string("--preset ") + golden.preset;
    EXPECT_EQ(Run("rgb.png", preset), golden.rgb) << golden.preset << " RGB";
    EXPECT_EQ(Run("rgba.png", preset), golden.rgba) << golden.preset << " RGBA";
    // Each golden is checked four ways: RGB and RGBA, each without and with the soft mask as
    // selection.
    EXPECT_EQ(Run("rgb.png", preset + " " + mask), golden.rgbSelected) << golden.preset << " RGB with selection";
    EXPECT_EQ(Run("rgba.png", preset + " " + mask), golden.rgbaSelected) << golden.preset << " RGBA with selection";
  }
}

TEST_F(TessaformPlugin, InputImagePatternRendersTheEngineGoldens) {
  const std::string mask = "--mask '" + Path("mask.png") + "'";
  for (const Golden& golden : kInputImageGoldens) {
    const std::string record = "--record " + InputImageRecord(golden.preset);
    EXPECT_EQ(Run("rgb.png", record), golden.rgb) << golden.preset;
    // Only two of the four combinations are compared for these records: plain RGB and masked RGBA.
    EXPECT_EQ(Run("rgba.png", record + " " + mask), golden.rgbaSelected) << golden.preset;
  }
}

TEST_F(TessaformPlugin, FirstRunStartsFromCanvasAndRepeatsTheLastSettings) {
  // The registry must not exist yet, so the first bare run shows the settings used with no
  // history.
  ASSERT_FALSE(fs::exists(Path("registry.reg")));
  EXPECT_EQ(Run("rgb.png", ""), kGoldens[0].rgb);  // CANVAS
  Run("rgb.png", "--preset THE_WALL");
  // A bare run after the THE_WALL run must give the golden the test pairs with THE_WALL.
  EXPECT_EQ(Run("rgb.png", ""), kGoldens[7].rgb);
}

TEST_F(TessaformPlugin, RelativePathsOfTheHostKeepTheirMeaning) {
  // Loading the pattern library visits the plug-in's folder; the host's own
  // current folder must be the same afterwards.
  const std::string command = "cd '" + dir_.string() + "' && CORVANE_REGISTRY=registry.reg '" CORVANE_EXE
                              "' run Tessaform rgb.png relative.png --preset CANVAS --plugins '" TESSAFORM_PLUGIN_DIR "'";
  // The whole line runs in a shell; the run only counts if the shell exits with status 0.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(fs::exists(Path("relative.png")));
  // The output must land in the test folder; the removal below clears any copy that did land
  // beside the plug-in, so it cannot affect later runs.
  EXPECT_FALSE(fs::exists(TESSAFORM_PLUGIN_DIR "/relative.png"));
  fs::remove(TESSAFORM_PLUGIN_DIR "/relative.png");
}

TEST_F(TessaformPlugin, CarriesTheFactoryRecordsInNameOrder) {
  // The presets are read from the built plug-in file and compared index by index, so count, order,
  // names and record bytes must all match kFactoryPresets.
  const auto presets = hostapp::ReadFactoryPresets(TESSAFORM_PLUGIN_DIR "/Tessaform.8bf");
  ASSERT_EQ(presets.size(), std::size(kFactoryPresets));
  for (std::size_t i = 0; i < presets.size(); ++i) {
    EXPECT_EQ(presets[i].resourceName, kFactoryPresets[i].name);
    EXPECT_EQ(presets[i].record, FactoryResource(kFactoryPresetSet, kFactoryPresets[i]));
  }
  EXPECT_TRUE(fs::exists(TESSAFORM_PLUGIN_DIR "/Textures03.8tx"));
}

}  // namespace
}  // namespace corvane::tessaform::testing
