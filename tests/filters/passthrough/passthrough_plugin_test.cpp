/*
 * Checks the built Passthrough plug-in end to end. Its PiPL resource must match a fixed byte
 * table, that table must equal what the build tool generates, and the host's parser must read the
 * name and category back from it. A second test corrupts or truncates the same table and expects
 * the parser to reject each variant. A third reads the plug-in's factory presets and checks the
 * single one it finds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/preset_record.h"
#include "pipl_bytes.h"

namespace corvane {
namespace {

// The PiPL of a filter named "Passthrough", byte by byte.
const std::vector<std::uint8_t> kExpectedPipl = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,  // version 1, kind version 0, 8 properties
    'M', 'I', 'B', '8', 'd', 'n', 'i', 'k', 0, 0, 0, 0, 4, 0, 0, 0, 'M', 'F', 'B', '8',
    'M', 'I', 'B', '8', 'e', 'm', 'a', 'n', 0, 0, 0, 0, 12, 0, 0, 0,
    11, 'P', 'a', 's', 's', 't', 'h', 'r', 'o', 'u', 'g', 'h',
    'M', 'I', 'B', '8', 'g', 't', 'a', 'c', 0, 0, 0, 0, 8, 0, 0, 0, 7, 'C', 'o', 'r', 'v', 'a', 'n', 'e',
    'M', 'I', 'B', '8', 's', 'r', 'e', 'v', 0, 0, 0, 0, 4, 0, 0, 0, 0x01, 0x00, 0x01, 0x00,
    'M', 'I', 'B', '8', '6', '8', 'x', 'w', 0, 0, 0, 0, 12, 0, 0, 0,
    'E', 'N', 'T', 'R', 'Y', 'P', 'O', 'I', 'N', 'T', 0, 0,
    'M', 'I', 'B', '8', 'e', 'd', 'o', 'm', 0, 0, 0, 0, 4, 0, 0, 0, 0x10, 0x00, 0x00, 0x00,
    'M', 'I', 'B', '8', 'l', 'b', 'n', 'e', 0, 0, 0, 0, 32, 0, 0, 0,
    'i', 'n', ' ', '(', 'P', 'S', 'H', 'O', 'P', '_', 'I', 'm', 'a', 'g', 'e', 'M', 'o', 'd', 'e', ',',
    'R', 'G', 'B', 'M', 'o', 'd', 'e', ')', 0, 0, 0, 0,
    'M', 'I', 'B', '8', 'i', 'c', 'i', 'f', 0, 0, 0, 0, 28, 0, 0, 0,
    1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0, 1, 1, 0x0F, 0,
};

TEST(PassthroughPlugin, CarriesTheExactPiplAndItReadsBack) {
  const auto module = platform::ResourceModule::Open(CORVANE_TEST_PLUGIN);
  ASSERT_TRUE(module);
  // Loads resource type "PiPL" with identifier 16000 from the module; the test stops here if it is
  // absent.
  const auto pipl = module->Load("PiPL", 16000);
  ASSERT_TRUE(pipl);
  const std::vector<std::uint8_t> bytes(pipl->begin(), pipl->end());
  EXPECT_EQ(bytes, kExpectedPipl);
  // The generator is held to the same table, so a change to either the resource or BuildPipl fails
  // here instead of the two drifting apart.
  EXPECT_EQ(tools::BuildPipl("Passthrough"), kExpectedPipl);
  const auto info = hostapp::ParsePipl(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "Passthrough");
  EXPECT_EQ(info->category, "Corvane");
}

TEST(PassthroughPlugin, PiplReaderRejectsWhatIsNotAFilter) {
  std::vector<std::uint8_t> bytes = kExpectedPipl;
  bytes[26] = 'X';  // kind is no longer a filter
  EXPECT_FALSE(hostapp::ParsePipl(bytes));
  // Each prefix of the valid table is incomplete and must be refused; the cut length is streamed
  // so a failure names the prefix that was accepted.
  for (std::size_t cut : {0u, 9u, 30u, 60u}) {
    EXPECT_FALSE(hostapp::ParsePipl(std::vector<std::uint8_t>(kExpectedPipl.begin(), kExpectedPipl.begin() + cut)))
        << cut;
  }
  // Restarts from a clean copy so that only the count byte differs from valid input.
  bytes = kExpectedPipl;
  bytes[6] = 200;  // more properties than there are bytes
  EXPECT_FALSE(hostapp::ParsePipl(bytes));
}

TEST(PassthroughPlugin, FactoryPresetIsAValidRecordOfItsOwn) {
  const auto presets = hostapp::ReadFactoryPresets(CORVANE_TEST_PLUGIN);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0].resourceName, "PLAIN");
  EXPECT_EQ(presets[0].displayName, "Plain");
  // The preset's record bytes must pass validation under identifier 99.
  EXPECT_TRUE(IsValidRecord(99, presets[0].record.data()));
}

}  // namespace
}  // namespace corvane
