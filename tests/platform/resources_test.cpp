// Resources of a module, read from its own code and by another program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corvane/platform/files.h"
#include "corvane/platform/module.h"
#include "corvane/platform/resources.h"

namespace {

using corvane::platform::LoadedModule;
using corvane::platform::ResourceId;
using corvane::platform::ResourceModule;

// Joins each id's ToString with single spaces, in the form of kPresetOrder, and gives "" for an
// empty list.
std::string Joined(const std::vector<ResourceId>& ids) {
  std::string joined;
  for (const ResourceId& id : ids) {
    if (!joined.empty()) joined += ' ';
    joined += id.ToString();
  }
  return joined;
}

// A failed load shows as "<missing>", so it differs from data that loads but is empty, which shows
// as "".
std::string Text(const std::optional<std::span<const uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Windows order: names by their capitals ('_' sorts after the letters), then ids.
constexpr const char* kPresetOrder = "BOW JEWELS JEWEL_MOUNTING X-CHECKERS 5 300";

// Digits with or without '#' parse as numbers. "0" and "65536" are kept as names. Comparison
// ignores case and puts names before numbers.
TEST(ResourceId, ParsesNumbersAndNamesAndOrdersAsWindows) {
  EXPECT_TRUE(ResourceId::Parse("2000").IsNumber());
  EXPECT_TRUE(ResourceId::Parse("#16000").IsNumber());
  EXPECT_EQ(ResourceId::Parse("#16000").Number(), 16000);
  for (const char* name : {"PiPL", "0", "65536", "12a", "", "#"}) {
    EXPECT_FALSE(ResourceId::Parse(name).IsNumber()) << name;
  }
  EXPECT_EQ(ResourceId("pipl"), ResourceId("PiPL"));
  // Compared in capitals, 'S' (83) sorts before '_' (95).
  EXPECT_LT(ResourceId("JEWELS"), ResourceId("JEWEL_MOUNTING"));
  EXPECT_LT(ResourceId("ZZZ"), ResourceId(1));
  EXPECT_LT(ResourceId(5), ResourceId(300));
}

// Lists resources by numeric type and by named type, and loads them by name or by id.
TEST(Resources, SecondModuleListsFindsAndLoads) {
  auto module = ResourceModule::Open(TEST_MODULE_PATH);
  ASSERT_TRUE(module.has_value());
  EXPECT_EQ(Joined(module->Names(2000)), kPresetOrder);
  EXPECT_EQ(Joined(module->Names(3000)), "ALLBYTES.BIN AQUALUME.HTM EMPTY.TXT GENERATED.TXT");
  EXPECT_EQ(Joined(module->Names("PiPL")), "16000");
  EXPECT_TRUE(module->Names(2001).empty());

  EXPECT_EQ(Text(module->Load(2000, "bow")), "BOW preset bytes");  // names ignore case
  EXPECT_EQ(Text(module->Load(2000, 5)), "numbered resource five");
  EXPECT_EQ(Text(module->Load(3000, "AQUALUME.HTM")), "<html>help</html>");
  EXPECT_EQ(Text(module->Load(3000, "GENERATED.TXT")), "made at build time");
  EXPECT_EQ(Text(module->Load("pipl", 16000)), "pipl");
  // 512 bytes where byte i equals i % 256.
  auto allBytes = module->Load(3000, "ALLBYTES.BIN");  // every byte value, twice
  ASSERT_TRUE(allBytes.has_value());
  ASSERT_EQ(allBytes->size(), 512u);
  for (size_t i = 0; i < allBytes->size(); ++i) ASSERT_EQ((*allBytes)[i], i % 256) << i;
  auto empty = module->Load(3000, "EMPTY.TXT");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_FALSE(module->Load(2000, "NOPE").has_value());
  // Id 6 is missing although 5 exists, so ids must match exactly.
  EXPECT_FALSE(module->Load(2000, 6).has_value());
  EXPECT_FALSE(module->Load(2001, "BOW").has_value());
}

TEST(Resources, BitmapIsKeptWithoutItsFileHeader) {
  auto module = ResourceModule::Open(TEST_MODULE_PATH);
  ASSERT_TRUE(module.has_value());
  auto bitmap = module->Load(corvane::platform::kResourceTypeBitmap, 117);
  ASSERT_TRUE(bitmap.has_value());
  // The data starts with the info header, whose first field is its own size, 40.
  ASSERT_EQ(bitmap->size(), 48u);  // 40-byte info header + 8 bytes of pixels
  EXPECT_EQ((*bitmap)[0], 40);
}

// The casts must match the module's exported signatures, or the calls are undefined.
TEST(Resources, ModuleReadsItsOwnResourcesNotTheProgramsOrAnothers) {
  std::string error;
  auto module = LoadedModule::Load(TEST_MODULE_PATH, &error);
  ASSERT_TRUE(module.has_value()) << error;
  auto names = reinterpret_cast<void (*)(unsigned, char*, size_t)>(module->Symbol("TestModuleNames"));
  auto load = reinterpret_cast<int (*)(unsigned, const char*, char*, size_t)>(module->Symbol("TestModuleLoad"));
  auto path = reinterpret_cast<void (*)(char*, size_t)>(module->Symbol("TestModulePath"));
  ASSERT_TRUE(names && load && path);
  EXPECT_EQ(module->Symbol("NoSuchExport"), nullptr);

  char buffer[512];
  names(2000, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, kPresetOrder);
  // The load returns the byte count and leaves the data zero-terminated in the buffer.
  EXPECT_EQ(load(2000, "X-CHECKERS", buffer, sizeof buffer), 10);
  EXPECT_STREQ(buffer, "x-checkers");
  // PROGRAM_ONLY is in the test program's table, so the module's own lookup must not find it.
  EXPECT_EQ(load(2000, "PROGRAM_ONLY", buffer, sizeof buffer), -1);
  path(buffer, sizeof buffer);
  // The module reports its own file, not the program's.
  EXPECT_EQ(std::string(buffer), TEST_MODULE_PATH);

  // And this program sees its own table.
  EXPECT_EQ(Joined(ResourceModule::Self().Names(2000)), "PROGRAM_ONLY");
}

// A module loaded by a bare file name is the one in the current folder, and
// still knows its full path after the current folder changes.
TEST(Module, LoadedByBareNameKnowsItsFullPath) {
  const std::string full = TEST_MODULE_PATH;
  const std::string saved = corvane::platform::CurrentFolder();
  ASSERT_TRUE(corvane::platform::ChangeFolder(corvane::platform::FolderOf(full)));
  std::string error;
  // Strips the folder part, so the load is by bare file name from the current folder.
  auto module = LoadedModule::Load(full.substr(corvane::platform::FolderOf(full).size()), &error);
  // The module is asked for its path only after the current folder has moved, so a path built from
  // the current folder at that point would be wrong.
  ASSERT_TRUE(corvane::platform::ChangeFolder("/"));
  ASSERT_TRUE(module.has_value()) << error;
  auto path = reinterpret_cast<void (*)(char*, size_t)>(module->Symbol("TestModulePath"));
  ASSERT_NE(path, nullptr);
  char buffer[512];
  path(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), full);
  // Puts the current folder back for the tests that follow.
  ASSERT_TRUE(corvane::platform::ChangeFolder(saved));
}

TEST(Resources, MissingModuleIsReportedNotFatal) {
  EXPECT_FALSE(ResourceModule::Open("/nonexistent/Nothing.8bf").has_value());
  std::string error;
  // The load also fills error with a message.
  EXPECT_FALSE(LoadedModule::Load("/nonexistent/Nothing.8bf", &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(Module, ProgramPathIsAbsolute) {
  std::string path = corvane::platform::ModuleFilePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // The program's own path must be absolute and name the test binary.
  EXPECT_NE(path.find("platform_tests"), std::string::npos);
}

// The resource compiler refuses lists it cannot turn into resources.
TEST(ResourceCompiler, RejectsBadLists) {
  struct Case {
    const char* what;
    const char* list;
  };
  // Each list must make the resource compiler exit with a nonzero status.
  const Case cases[] = {
      {"duplicate name (case ignored)", "2000 BOW a.bin\n2000 bow a.bin\n"},
      {"missing file column", "2000 BOW\n"},
      {"quote in a name", "2000 \"BOW\" a.bin\n"},
      {"string type that is no identifier", "Pi-PL 16000 a.bin\n"},
      {"@gen without a generated folder", "2000 BOW @gen/a.bin\n"},
      {"unreadable file", "2000 BOW missing.bin\n"},
      {"missing included list", "include missing.list\n"},
      {"list that includes itself", "include bad.list\n"},
      {"name listed again by an included list", "2000 BOW a.bin\ninclude presets/presets.list\n"},
  };
  // TempDir ends with a separator, so paths are built by plain concatenation.
  std::string dir = ::testing::TempDir();
  std::ofstream(dir + "a.bin") << "x";
  std::filesystem::create_directories(dir + "presets");
  // This included list names BOW in its own folder, so adding it to a list that already has BOW
  // makes a duplicate.
  std::ofstream(dir + "presets/presets.list") << "2000 BOW a.bin\n";
  std::ofstream(dir + "presets/a.bin") << "y";
  for (const Case& c : cases) {
    // bad.list is rewritten for each case, so the case that includes bad.list includes itself.
    std::ofstream(dir + "bad.list") << c.list;
    std::string command = std::string(RESCOMP_PATH) + " --list " + dir + "bad.list --format table --output " +
                          dir + "out.cpp 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << c.what;
  }
}

// An included list adds its entries; their files are relative to its own folder.
TEST(ResourceCompiler, IncludedListAddsItsEntries) {
  // A subfolder of its own, apart from the files the other compiler tests write into TempDir.
  std::string dir = ::testing::TempDir() + "included/";
  std::filesystem::create_directories(dir + "gen/presets");
  std::ofstream(dir + "a.bin") << "x";
  std::ofstream(dir + "gen/presets/b.bin") << "y";
  std::ofstream(dir + "gen/presets/presets.list") << "# generated\n2000 GALAXY b.bin\n";
  // The @gen prefix is resolved against the folder given by --generated-dir.
  std::ofstream(dir + "main.list") << "2000 BOW a.bin\ninclude @gen/presets/presets.list\n";
  std::string command = std::string(RESCOMP_PATH) + " --list " + dir + "main.list --format rc --output " + dir +
                        "out.rc --generated-dir " + dir + "gen --depfile " + dir + "out.d";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir + "out.rc");
  std::string rc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(rc.find("\"BOW\" 2000 \"" + dir + "a.bin\""), std::string::npos) << rc;
  // b.bin is found next to the included list, not next to main.list.
  EXPECT_NE(rc.find("\"GALAXY\" 2000 \"" + dir + "gen/presets/b.bin\""), std::string::npos) << rc;
  std::ifstream depIn(dir + "out.d");
  std::string deps((std::istreambuf_iterator<char>(depIn)), std::istreambuf_iterator<char>());
  // The dependency file lists the included list as well.
  EXPECT_NE(deps.find(dir + "gen/presets/presets.list"), std::string::npos) << deps;
}

TEST(ResourceCompiler, WritesRcWithQuotedNamesAndEscapedPaths) {
  std::string dir = ::testing::TempDir();
  // A lowercase name, a named type and the BITMAP type, with a comment line that must be skipped.
  std::ofstream(dir + "ok.list") << "# comment\n2000 x-checkers a.bin\nPiPL 16000 a.bin\nBITMAP 117 a.bin\n";
  std::string command = std::string(RESCOMP_PATH) + " --list " + dir + "ok.list --format rc --output " + dir + "out.rc";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir + "out.rc");
  std::string rc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name comes out in capitals and quoted, followed by its numeric type and the quoted path.
  EXPECT_NE(rc.find("\"X-CHECKERS\" 2000 \"" + dir + "a.bin\""), std::string::npos) << rc;
  // A numbered id is written unquoted, before its type name in capitals.
  EXPECT_NE(rc.find("16000 PIPL \""), std::string::npos) << rc;
  EXPECT_NE(rc.find("117 BITMAP "), std::string::npos) << rc;
}

}  // namespace
