// `corvane run Aqualume IN OUT --dialog` driven by a replay script: what the
// dialog applies is exactly what `corvane run Aqualume --record` renders
// from the record the dialog stored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/hostapp/image.h"
#include "corvane/platform/registry.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"
#include "test_support.h"

namespace {

using namespace corvane::aqualume;

class AqualumeDialogRun : public ScratchFolder {
 protected:
  // `corvane run Aqualume ARGUMENTS`, driven by a replay script when one is given.
  int Corvane(const std::string& arguments, const std::string& script = "") {
    // An empty script leaves CORVANE_UI_SCRIPT unset; otherwise the prefixed assignment sets it
    // for this one command only.
    const std::string replay = script.empty() ? "" : "CORVANE_UI_SCRIPT='" + script + "' ";
    // Standard error goes to the scratch file "stderr" so that failing assertions can print it.
    const std::string command = replay + "'" + std::string(CORVANE_TEST_PROGRAM) + "' run Aqualume " + arguments +
                                " --plugins '" + CORVANE_TEST_PLUGIN_DIR + "' 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; a run that did not exit normally maps
    // to -1, which fails every check against 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Any nonzero result from reading "Last Used" under kRegistryKey yields nullopt instead of a
  // partly filled buffer.
  std::optional<std::vector<std::uint8_t>> LastUsed() {
    std::vector<std::uint8_t> record(corvane::kRecordSize);
    std::string name = "Last Used";
    if (corvane::platform::AccessRegistryValue(corvane::platform::RegistryRoot::LocalMachine, kRegistryKey, name,
                                               record.data(), 0, corvane::kRecordSize) != 0) {
      return std::nullopt;
    }
    return record;
  }
  // Reads raw bytes, so PNG outputs can be compared byte for byte; a file that cannot be opened
  // gives an empty string.
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Writes two lowercase digits per byte, so {0x0a, 0xff} gives "0aff"; the third char of digits
  // holds snprintf's terminator.
  static std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char digits[3];
    for (std::uint8_t b : bytes) {
      std::snprintf(digits, sizeof digits, "%02x", b);
      text += digits;
    }
    return text;
  }
};

// The fixture's script picks Dance Floor from the list, drags Wave-I
// Frequency to 60, right-clicks the Wave-II shape selector and applies.
TEST_F(AqualumeDialogRun, AppliedSettingsRenderAsTheStoredRecordDoes) {
  // The script picks Dance Floor, so index 1 must hold DANCE_FLOOR; this assertion catches a
  // reordered table.
  const FactoryPreset& danceFloor = kFactoryPresets[1];
  ASSERT_STREQ(danceFloor.name, "DANCE_FLOOR");
  for (const int channels : {3, 4}) {
    // With the registry file gone, the record read back can only come from this pass's dialog.
    std::filesystem::remove(registry_);
    std::string error;
    ASSERT_TRUE(corvane::hostapp::WriteImage(Path("in.png"), PatternImage(90, 70, channels), error)) << error;
    ASSERT_EQ(Corvane("'" + Path("in.png") + "' '" + Path("dialog.png") + "' --dialog", CORVANE_TEST_SCRIPT), 0)
        << Text(Path("stderr"));

    const auto record = LastUsed();
    ASSERT_TRUE(record) << channels << " channels";
    std::int32_t slots[corvane::kParamBlockSlots] = {};
    corvane::UnpackRecord(kAqualumeFieldTable, corvane::ParamSlots(slots), record->data(), {});
    EXPECT_EQ(slots[kWave1Frequency], 60);
    EXPECT_EQ(slots[kWave1PlacementVertical], danceFloor.slots[kWave1PlacementVertical]);
    EXPECT_EQ(slots[kWave1Shape], danceFloor.slots[kWave1Shape]);
    // Either shape or spirality may repeat on a reroll, so only a change in at least one of them
    // is required.
    EXPECT_TRUE(slots[kWave2Shape] != danceFloor.slots[kWave2Shape] ||
                slots[kWave2Spirality] != danceFloor.slots[kWave2Spirality]);

    ASSERT_EQ(Corvane("'" + Path("in.png") + "' '" + Path("record.png") + "' --record " + Hex(*record)), 0)
        << Text(Path("stderr"));
    ASSERT_EQ(Corvane("'" + Path("in.png") + "' '" + Path("preset.png") + "' --preset DANCE_FLOOR"), 0)
        << Text(Path("stderr"));
    EXPECT_EQ(Text(Path("dialog.png")), Text(Path("record.png"))) << channels << " channels";
    // The plain preset render must differ, so the equality above shows that the dialog's edits
    // reached the pixels, not the preset alone.
    EXPECT_NE(Text(Path("dialog.png")), Text(Path("preset.png"))) << channels << " channels";
  }
}

}  // namespace
