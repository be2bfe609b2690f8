// The export of the user presets to a registry script from the save dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "corvane/platform/registry.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/tessaform/dialog/preset_export.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "registry_test_support.h"

namespace corvane::tessaform {
namespace {

using platform::RegistryRoot;

// Expected start of every script for the LocalMachine root: the REGEDIT4 signature, blank lines,
// then the bracketed key, all lines ending in CRLF. With no presets stored, the script is exactly
// this text.
constexpr char kHeader[] = "REGEDIT4\r\n\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform]\r\n\r\n";

// Each test starts from an empty temporary registry and a fresh headless UI.
class PresetExport : public TemporaryRegistry {
 protected:
  void SetUp() override {
    TemporaryRegistry::SetUp();
    platform::headless::Reset();
  }
  static PresetStore Store() { return PresetStore(RegistryRoot::LocalMachine, kRegistryKey, kFilterId, 1000); }
  // Writes a binary value straight to the registry. The ASSERT inside this helper only leaves the
  // helper on failure, not the calling test.
  static void Put(const std::string& name, const std::vector<std::uint8_t>& data) {
    ASSERT_EQ(platform::WriteRegistryValue(RegistryRoot::LocalMachine, kRegistryKey, name, data.data(),
                                           std::uint32_t(data.size()), platform::RegistryFormat::Binary),
              platform::kErrorSuccess);
  }
  // A factory preset's resource bytes, cut or zero-padded by resize to exactly kRecordSize.
  static std::vector<std::uint8_t> Record(int index) {
    std::vector<std::uint8_t> bytes = FactoryResource(kFactoryPresetSet, kFactoryPresets[index]);
    bytes.resize(kRecordSize);
    return bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Remembered() const {
    platform::RegistryKey key;
    platform::RegistryValue value;
    if (key.Open(RegistryRoot::LocalMachine, "Software\\Corvane", platform::RegistryAccess::Read) != 0 ||
        key.Read(kPresetsExportDirValue, value) != 0) {
      return "<none>";
    }
    return value.Text();
  }
  // Formats whatever ExportablePresetValues takes from the store; the command's written file is
  // compared against this same text.
  std::string Script() const { return FormatPresetScript(RegistryRoot::LocalMachine, kRegistryKey,
                                                         ExportablePresetValues(Store())); }
};

TEST_F(PresetExport, NoPresetsGiveTheHeaderOnly) { EXPECT_EQ(Script(), kHeader); }

// One line per value in the registry's order, "Last Used" included: the
// quoted name (escaped as scripts want it), =hex: and every byte.
TEST_F(PresetExport, OneLinePerValueInRegistryOrder) {
  const std::vector<std::uint8_t> slate = Record(0);
  Put("Slate", slate);
  Put("Last Used", Record(1));
  Put("Say \"hi\" \\ go", Record(2));
  Put("Short", {1, 2, 0xAB});
  const std::string script = Script();
  // sizeof kHeader - 1 leaves out the array's terminating NUL.
  ASSERT_EQ(script.substr(0, sizeof kHeader - 1), kHeader);
  std::vector<std::string> lines;
  std::istringstream rest(script.substr(sizeof kHeader - 1));
  // getline splits only on \n, so each line keeps its trailing \r.
  for (std::string line; std::getline(rest, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  std::string expected = "\"Slate\"=hex:";
  for (std::size_t i = 0; i < slate.size(); ++i) {
    char hex[4];
    // The first byte is written without a comma and every later one with one, each as two
    // lowercase hex digits: {1, 2, 0xAB} gives "01,02,ab".
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", slate[i]);
    expected += hex;
  }
  EXPECT_EQ(lines[0], expected + "\r");
  // Only the prefix is checked here, since the bytes follow the same rule as the first line.
  EXPECT_EQ(lines[1].substr(0, 16), "\"Last Used\"=hex:");
  // Quotes and backslashes in a name each get a backslash before them.
  EXPECT_EQ(lines[2].substr(0, 23), "\"Say \\\"hi\\\" \\\\ go\"=hex:");
  EXPECT_EQ(lines[3], "\"Short\"=hex:01,02,ab\r");
}

// The project's own registry reads the script back into the same values.
TEST_F(PresetExport, ScriptReadsBackIntoTheSameValues) {
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> values = {
      {"Slate", Record(0)}, {"Last Used", Record(3)}, {"Odd \"one\" \\", Record(5)}};
  for (const auto& [name, data] : values) Put(name, data);
  const std::string script = (folder_ / "export.reg").string();
  std::ofstream(script, std::ios::binary) << Script();
  ::setenv("CORVANE_REGISTRY", script.c_str(), 1);
  for (const auto& [name, data] : values) {
    std::vector<std::uint8_t> back(kRecordSize);
    std::string n = name;
    // Reads kRecordSize bytes from offset 0 of each value back into a buffer of that size.
    ASSERT_EQ(platform::AccessRegistryValue(RegistryRoot::LocalMachine, kRegistryKey, n, back.data(), 0, kRecordSize),
              0)
        << name;
    EXPECT_EQ(back, data) << name;
  }
}

// The command: the chooser proposes "Tessaform Presets"; the written file
// remembers its folder.
TEST_F(PresetExport, WritesTheChosenFileAndRemembersItsFolder) {
  Put("Slate", Record(0));
  const std::string path = (folder_ / "out" / "mine.reg").string();
  std::filesystem::create_directories(folder_ / "out");
  platform::headless::AnswerFile(path);
  EXPECT_TRUE(ExportUserPresets(nullptr, Store()));
  // The file holds exactly what FormatPresetScript gives for the same store.
  EXPECT_EQ(Read(path), Script());
  EXPECT_EQ(Remembered(), (folder_ / "out").string() + "/");
}

// Cancel on the replace question asks again; cancelling that chooser gives
// up: the file is untouched and nothing is remembered. A file that cannot be
// created is a failure too (the save dialog stays open).
TEST_F(PresetExport, RefusedReplacementOrUnwritableFileWritesNothing) {
  Put("Slate", Record(0));
  const std::string existing = (folder_ / "old.reg").string();
  std::ofstream(existing) << "keep me";
  // Queued in order: the chosen file, Cancel on the replace question, then Cancel on the chooser
  // that follows.
  platform::headless::AnswerFile(existing);
  platform::headless::AnswerMessageBox(platform::kIdCancel);
  platform::headless::AnswerCancel();
  EXPECT_FALSE(ExportUserPresets(nullptr, Store()));
  EXPECT_EQ(Read(existing), "keep me");

  // A file under a missing folder cannot be created: false, and no folder is stored.
  platform::headless::AnswerFile((folder_ / "missing" / "x.reg").string());
  EXPECT_FALSE(ExportUserPresets(nullptr, Store()));
  EXPECT_EQ(Remembered(), "<none>");
}

TEST_F(PresetExport, ReplacingAfterOkWritesTheScript) {
  const std::string existing = (folder_ / "old.reg").string();
  std::ofstream(existing) << "old";
  platform::headless::AnswerFile(existing);
  platform::headless::AnswerMessageBox(platform::kIdOk);
  EXPECT_TRUE(ExportUserPresets(nullptr, Store()));
  // No presets are stored, so replacing "old" leaves only the header.
  EXPECT_EQ(Read(existing), kHeader);
}

}  // namespace
}  // namespace corvane::tessaform
