// The payload files written by us: the preset scripts hold valid preset
// records under their product's key, and the read-me counts them right.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "corvane/presets/preset_record.h"
#include "installer_test_support.h"
#include "payload_table.h"
#include "registry_script.h"

namespace corvane::installer::testing {
namespace {

using platform::portable::ParseRegistryScript;
using platform::portable::Script;

// The scripts the read-me lists, with their counts.
std::map<std::string, int> ReadMeCounts() {
  std::map<std::string, int> counts;
  std::istringstream readMe(ReadFileBytes(PAYLOAD_SOURCE_DIR "/Additional Ppresets.txt"));
  // Matches indented lines that name a .reg file followed by a preset count and allows a trailing
  // CR, since getline leaves it on CR LF lines; capture 1 is the file name, capture 2 the count.
  const std::regex line(R"(^\s+(\S.*\.reg)\s+(\d+) presets for .*\r?$)");
  for (std::string text; std::getline(readMe, text);) {
    std::smatch match;
    if (std::regex_match(text, match, line)) counts[match[1]] = std::stoi(match[2]);
  }
  return counts;
}

TEST(PayloadFilesTest, PresetScriptsHoldValidRecordsAndTheReadMeCountsThem) {
  // The registry key name each product's scripts must use; at() throws for a .reg whose product is
  // not listed here.
  const std::map<std::string, std::string> productKeys = {{"Purlo 2000 demo", "Purlo2000"},
                                                          {"Gridanne XP demo", "GridanneXP"}};
  std::map<std::string, int> counted;
  for (const ExpectedPayloadFile& file : ExpectedPayload()) {
    if (!file.file.ends_with(".reg")) continue;
    const std::string text = ReadFileBytes(file.source);
    EXPECT_TRUE(text.starts_with("REGEDIT4\r\n\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\")) << file.file;
    // Equal counts of CR and LF are taken to mean that every line ends in CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
        << file.file << ": CR LF line ends";
    const Script script = ParseRegistryScript(text);
    EXPECT_FALSE(script.damaged) << file.file;
    ASSERT_EQ(script.keys.size(), 1u) << file.file;
    const auto& key = script.keys[0];
    EXPECT_EQ(key.root, platform::RegistryRoot::LocalMachine);
    EXPECT_EQ(key.path, (std::vector<std::string>{"SOFTWARE", "Corvane", productKeys.at(file.product)})) << file.file;
    ASSERT_FALSE(key.values.empty()) << file.file;
    // The filter id is byte 4 of the first value's data, or 0 if that value is too short; every
    // value in the script is checked against this one id.
    const std::uint8_t filterId = key.values[0].data.size() > 4 ? key.values[0].data[4] : 0;
    for (const platform::RegistryValue& value : key.values) {
      EXPECT_EQ(value.type, platform::kRegBinary) << value.name;
      // Records are exactly 64 bytes; the ASSERT stops before IsValidRecord could read a shorter
      // buffer.
      ASSERT_EQ(value.data.size(), 64u) << value.name;
      EXPECT_TRUE(IsValidRecord(filterId, value.data.data())) << file.file << " " << value.name;
    }
    counted[file.file] = static_cast<int>(key.values.size());
  }
  // Four preset scripts are expected, and the read-me must list exactly these names with the same
  // counts.
  EXPECT_EQ(counted.size(), 4u);
  EXPECT_EQ(ReadMeCounts(), counted);
}

}  // namespace
}  // namespace corvane::installer::testing
