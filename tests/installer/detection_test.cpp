// The search for plug-ins folders on machines made of a registry file, a
// folder standing for drive C: and a Windows folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "corvane/installer/detection.h"
#include "corvane/platform/files.h"
#include "detection_cases.h"
#include "installer_test_support.h"

namespace corvane::installer::testing {

// Test names and failures show a case by its name.
void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.name; }

namespace {

using platform::RegistryRoot;

// Each instance runs one DetectionCase on its own TemporaryMachine, since gtest makes a new
// fixture object for every test.
class DetectionCaseTest : public TemporaryMachine, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionCaseTest, FindsTheFoldersInOrder) {
  const DetectionCase& c = GetParam();
  // HostPath maps each of the case's machine paths into this test's machine, and windows_ is where
  // the case's .ini files go, so everything lands where DetectHosts looks.
  FixtureMachine fixture([this](const std::string& path) { return HostPath(path); }, windows_.string());
  std::string error;
  // A failed Plant stops the test here, so a half-planted machine is never searched.
  ASSERT_TRUE(fixture.Plant(c, error)) << error;
  // The comparison keeps order: a right folder found in the wrong position fails, as does an extra
  // or missing entry.
  EXPECT_EQ(DetectHosts(machine_).EntryTexts(), c.expected);
}

// gtest takes each case's name as its test name, so the names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Machines, DetectionCaseTest, ::testing::ValuesIn(DetectionCases()),
                         [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

using DetectorTest = TemporaryMachine;

TEST_F(DetectorTest, AddCandidateChecksAndNormalisesEachPath) {
  MakeFolders("C:\\Fixture\\Editor\\Plug-Ins\\Corvane Filters");
  MakeFolders("C:\\Fixture\\my plug-ins\\x_y.z");
  MakeFolders("C:\\Fixture\\iGrafx\\Plugins");
  WriteFile("C:\\Fixture\\Editor\\Plug-Ins\\readme.txt", "text");
  std::string deep = "C:\\Fixture";
  // Four levels of 1 + 99 characters after the 10 of C:\Fixture give 410 characters, past the
  // 399-character limit that a row below checks.
  for (int i = 0; i < 4; ++i) deep += "\\" + std::string(99, 'd');
  MakeFolders(deep);

  struct Row {
    const char* what;
    std::string path;
    std::vector<std::string> entries;
  };
  // Entries come out with a capital first letter and a capital after every non-letter, lower case
  // elsewhere (iGrafx gives Igrafx, x_y.z gives X_Y.Z), and end in a backslash; the maker's
  // subfolder Corvane is appended except for iGrafx folders.
  const std::vector<Row> rows = {
      {"an existing folder", "C:\\Fixture\\Editor\\Plug-Ins\\", {"C:\\Fixture\\Editor\\Plug-Ins\\Corvane\\"}},
      {"any case, no backslash", "c:\\FIXTURE\\editor\\PLUG-INS", {"C:\\Fixture\\Editor\\Plug-Ins\\Corvane\\"}},
      {"a file gives its folder", "C:\\Fixture\\Editor\\Plug-Ins\\readme.txt",
       {"C:\\Fixture\\Editor\\Plug-Ins\\Corvane\\"}},
      {"a missing last folder gives its parent", "C:\\Fixture\\Editor\\Plug-Ins\\Missing\\",
       {"C:\\Fixture\\Editor\\Plug-Ins\\Corvane\\"}},
      {"never two levels up", "C:\\Fixture\\Editor\\Missing\\Deeper", {}},
      {"the maker's subfolder gives its parent", "C:\\Fixture\\Editor\\Plug-Ins\\Corvane Filters",
       {"C:\\Fixture\\Editor\\Plug-Ins\\Corvane\\"}},
      {"capitals after every non-letter", "C:\\Fixture\\my plug-ins\\x_y.z", {"C:\\Fixture\\My Plug-Ins\\X_Y.Z\\Corvane\\"}},
      {"igrafx folders get no maker subfolder", "C:\\Fixture\\iGrafx\\Plugins", {"C:\\Fixture\\Igrafx\\Plugins\\"}},
      {"a drive without a stand-in", "D:\\Fixture\\Editor\\Plug-Ins", {}},
      {"a relative path", "Fixture\\Editor\\Plug-Ins", {}},
      {"a path longer than 399 characters", deep, {}},
      {"nothing", "", {}},
  };
  for (const Row& row : rows) {
    // A new detector for each row, since AddCandidate adds to one list and earlier rows would
    // otherwise show up in later ones.
    HostDetector detector(machine_);
    detector.AddCandidate(row.path);
    EXPECT_EQ(detector.candidates().EntryTexts(), row.entries) << row.what;
  }
}

TEST_F(DetectorTest, TheListHoldsTwentyFoldersAndNoMore) {
  HostDetector detector(machine_);
  for (int i = 0; i < 25; ++i) {
    const std::string folder = "C:\\Fixture\\F" + std::to_string(i);
    MakeFolders(folder);
    detector.AddCandidate(folder);
  }
  ASSERT_EQ(detector.candidates().size(), 20u);
  // With F0 to F24 offered, the last entry being F19 shows the five extra folders are dropped, not
  // swapped in for earlier ones.
  EXPECT_EQ(detector.candidates().entries().back().path, "C:\\Fixture\\F19\\");
}

TEST_F(DetectorTest, ProgramFolderOfARegisteredCommand) {
  struct Row {
    const char* what;
    std::string command;
    std::uint32_t type;
    std::optional<std::string> folder;
  };
  const std::vector<Row> rows = {
      {"quoted program and argument", "\"C:\\Program Files\\Ed\\ed.exe\" \"%1\"", platform::kRegText,
       "C:\\Program Files\\Ed\\"},
      {"unquoted", "C:\\Ed\\ed.exe %1", platform::kRegText, "C:\\Ed\\"},
      {"a backslash at the very end does not count", "C:\\Ed\\Bin\\", platform::kRegText, "C:\\Ed\\"},
      {"no folder", "ed.exe %1", platform::kRegText, std::nullopt},
      {"no drive", "\\\\server\\share\\ed.exe", platform::kRegText, std::nullopt},
      {"longer than 256 bytes", "C:\\Ed\\" + std::string(260, 'x') + ".exe", platform::kRegText, std::nullopt},
      {"not plain text", "C:\\Ed\\ed.exe", platform::kRegExpandText, std::nullopt},
  };
  for (const Row& row : rows) {
    platform::RegistryKey key;
    ASSERT_EQ(key.Create(RegistryRoot::ClassesRoot, "Ed.Doc\\shell\\open\\command"), 0);
    // The same key is rewritten for every row, so the unnamed value holds only this row's command,
    // as its bytes without a terminating zero and with the row's type.
    ASSERT_EQ(key.Write("", row.type, {reinterpret_cast<const std::uint8_t*>(row.command.data()), row.command.size()}), 0);
    HostDetector detector(machine_);
    EXPECT_EQ(detector.ProgramFolderOfClass(RegistryRoot::ClassesRoot, "Ed.Doc", "shell\\open\\command"), row.folder)
        << row.what;
  }
  // A class with no such key gives no folder.
  HostDetector detector(machine_);
  EXPECT_EQ(detector.ProgramFolderOfClass(RegistryRoot::ClassesRoot, "Missing.Doc", "shell\\open\\command"),
            std::nullopt);
}

TEST_F(DetectorTest, BinarySettingsFileNeverReadsPastItsEnd) {
  MakeFolders("C:\\Fixture\\Plugins");
  const std::string folder = "C:\\Fixture\\Plugins";
  const std::string mark("\x80", 1);
  const std::string zero(1, '\0');
  // The length is one byte, so a record's length stays below 256; the folder used here is 18
  // characters.
  auto length = [](std::size_t n) { return std::string(1, static_cast<char>(n)); };
  struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
  };
  // A record is the byte 0x80, the length byte, the text and a zero, which may be left out only at
  // the file's end; in the 250 row, the 250 bytes read are the 18-character folder, a backslash
  // and 231 x's, a missing folder whose parent Plugins gives the entry.
  const std::vector<Row> rows = {
      {"a record", mark + length(folder.size()) + folder + zero, {"C:\\Fixture\\Plugins\\Corvane\\"}},
      {"a record at the very end, without its zero", "xx" + mark + length(folder.size()) + folder,
       {"C:\\Fixture\\Plugins\\Corvane\\"}},
      {"the length must match", mark + length(folder.size() + 1) + folder + zero, {}},
      {"the pattern cut off by the end", "abc" + mark + length(18) + "C:", {}},
      {"only the mark", mark, {}},
      {"a text is read up to 250 bytes", mark + length(250) + folder + "\\" + std::string(300, 'x'),
       {"C:\\Fixture\\Plugins\\Corvane\\"}},
      {"an empty file", "", {}},
  };
  for (const Row& row : rows) {
    // Each row overwrites the same file and scans it with a fresh detector, so no row sees
    // another's bytes or entries.
    WriteFile("C:\\Fixture\\painter.set", row.bytes);
    HostDetector detector(machine_);
    detector.ScanSettingsFile("C:\\Fixture\\painter.set");
    EXPECT_EQ(detector.candidates().EntryTexts(), row.entries) << row.what;
  }
}

TEST_F(DetectorTest, TheSearchLeavesTheCurrentFolderAsItWas) {
  MakeFolders("C:\\Fixture\\Plug-Ins");
  platform::RegistryKey key;
  ASSERT_EQ(key.Create(RegistryRoot::LocalMachine, "Software\\Corvane"), 0);
  // This one value, naming an existing folder, makes the search find exactly one candidate, so the
  // check below follows a search that ran.
  ASSERT_EQ(key.WriteText("PluginsDir", "C:\\Fixture\\Plug-Ins"), 0);
  const std::string before = platform::CurrentFolder();
  EXPECT_EQ(DetectHosts(machine_).size(), 1u);
  // Whatever the search does, the process's current folder must be the same afterwards.
  EXPECT_EQ(platform::CurrentFolder(), before);
}

}  // namespace
}  // namespace corvane::installer::testing
