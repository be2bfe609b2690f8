// Writing the payload: the real one this test program carries (the same
// resource list as the installer), and small payloads that go wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "corvane/installer/payload.h"
#include "corvane/installer/products.h"
#include "corvane/platform/files.h"
#include "installer_test_support.h"
#include "payload_table.h"

namespace corvane::installer::testing {
namespace {

// Machine path of the target folder with its trailing backslash; SetUp creates only its parent, so
// a successful install has to create the Corvane folder itself, while a missing grandparent (see
// the Missing case below) makes the folder unusable.
constexpr const char* kFolder = "C:\\Editor\\Plug-Ins\\Corvane\\";

// Gathers names through a std::set so the result comes back sorted whatever order the directory
// yields, ready to compare with Sorted(...); subfolders count as entries too.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return {names.begin(), names.end()};
}

// Takes the list by value so callers keep their own order, such as report.written, which follows
// the payload order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class InstallTest : public TemporaryMachine {
 protected:
  void SetUp() override {
    TemporaryMachine::SetUp();
    MakeFolders("C:\\Editor\\Plug-Ins");
  }
  std::filesystem::path Installed() const { return HostPath(kFolder); }
  // Built once per test; the first test pins its Names() to the resource column of
  // ExpectedPayload, in the same order.
  const OwnPayload payload_;
};

TEST_F(InstallTest, ResourceNamesDecodeToTheFileNames) {
  std::vector<std::string> resources;
  for (const ExpectedPayloadFile& file : ExpectedPayload()) {
    resources.push_back(file.resource);
    EXPECT_EQ(PayloadFileName(file.resource), file.file);
  }
  // Order matters: other tests compare report.written and report.skipped against the table order.
  EXPECT_EQ(payload_.Names(), resources);
}

TEST_F(InstallTest, NamesThatWouldLeaveTheFolderAreRefused) {
  // Path separators of both kinds, a doubled colon, and the empty and dot names must all map to
  // nullopt, so no payload name can place a file outside the folder.
  for (const char* name : {"..", ".", "", "A\\B.TXT", "../B.TXT", "C::X.TXT"}) {
    EXPECT_EQ(PayloadFileName(name), std::nullopt) << name;
  }
}

TEST_F(InstallTest, WritesAllFifteenFilesWithTheirBytes) {
  // With an empty skip list, all fifteen table entries must appear in written, in table order, and
  // nothing in skipped.
  const InstallReport report = InstallPayload(machine_, kFolder, {}, payload_);
  EXPECT_TRUE(report.Succeeded());
  EXPECT_TRUE(report.skipped.empty());
  std::vector<std::string> expected;
  for (const ExpectedPayloadFile& file : ExpectedPayload()) {
    expected.push_back(file.file);
    const std::string written = ReadFileBytes(Installed() / file.file);
    EXPECT_FALSE(written.empty()) << file.file;
    // Compares byte for byte with the build or source file named in the table, so a payload
    // carrying other bytes fails here.
    EXPECT_TRUE(written == ReadFileBytes(file.source)) << file.file << " differs from " << file.source;
  }
  EXPECT_EQ(report.written, expected);
  // The folder must hold exactly the written files and nothing else.
  EXPECT_EQ(FilesIn(Installed()), Sorted(expected));
}

TEST_F(InstallTest, UncheckedProductsLeaveOutTheirFiles) {
  for (std::size_t product = 0; product < kProducts.size(); ++product) {
    // Cleared each round so files from the previous product's run can't hide a missing write.
    std::filesystem::remove_all(Installed());
    ProductChoice checked = kAllProducts;
    checked[product] = false;
    const InstallReport report = InstallPayload(machine_, kFolder, SkipListFor(checked), payload_);
    EXPECT_TRUE(report.Succeeded()) << kProducts[product].label;

    std::vector<std::string> kept, left;
    for (const ExpectedPayloadFile& file : ExpectedPayload()) {
      (file.product == kProducts[product].label ? left : kept).push_back(file.file);
    }
    // Guards against a label that matches no table entry, which would leave both skipped and left
    // empty and let the next check pass with nothing tested.
    EXPECT_FALSE(left.empty()) << kProducts[product].label << " has no files";
    // skipped lists the left-out files in table order.
    EXPECT_EQ(report.skipped, left) << kProducts[product].label;
    EXPECT_EQ(FilesIn(Installed()), Sorted(kept)) << kProducts[product].label;
  }
}

TEST_F(InstallTest, ASecondInstallReplacesTheFiles) {
  ASSERT_TRUE(InstallPayload(machine_, kFolder, {}, payload_).Succeeded());
  // Saved to show that the second run restores the original bytes.
  const std::string aqualume = ReadFileBytes(Installed() / "Aqualume.8bf");
  // One file is cut down to a few bytes and the other grown by 5000 bytes, so the second install
  // must truncate an existing longer file, not just overwrite its start.
  std::ofstream(Installed() / "Aqualume.8bf", std::ios::binary | std::ios::trunc) << "changed";
  std::ofstream(Installed() / "CorvanePlugins.htm", std::ios::binary | std::ios::app) << std::string(5000, 'x');

  const InstallReport again = InstallPayload(machine_, kFolder, {}, payload_);
  EXPECT_TRUE(again.Succeeded());
  // Files that already exist are rewritten, not skipped, so the count stays at 15.
  EXPECT_EQ(again.written.size(), 15u);
  EXPECT_TRUE(ReadFileBytes(Installed() / "Aqualume.8bf") == aqualume);
  EXPECT_TRUE(ReadFileBytes(Installed() / "CorvanePlugins.htm") ==
              ReadFileBytes(PAYLOAD_SOURCE_DIR "/CorvanePlugins.htm"));
}

TEST_F(InstallTest, AFolderThatCannotBeUsedWritesNothing) {
  // Recorded to show that checking an unusable folder leaves the process's current folder as it
  // was.
  const std::string before = platform::CurrentFolder();
  // A path whose parent is missing, the string the program's --list output ends with, an empty
  // path, and a drive the test machine never maps; each must be refused before any file is
  // written.
  for (const char* folder : {"C:\\Missing\\Plug-Ins\\Corvane\\", "******** BROWS ********", "", "D:\\Corvane\\"}) {
    const InstallReport report = InstallPayload(machine_, folder, {}, payload_);
    EXPECT_FALSE(report.folderUsable) << folder;
    EXPECT_FALSE(report.Succeeded()) << folder;
    EXPECT_TRUE(report.written.empty()) << folder;
  }
  // No part of the missing path may have been created.
  EXPECT_FALSE(std::filesystem::exists(HostPath("C:\\Missing")));
  // The --list string must not have been created as a folder relative to the current folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(before) / "******** BROWS ********"));
  EXPECT_EQ(platform::CurrentFolder(), before);
}

TEST_F(InstallTest, FilesThatCannotBeWrittenAreFailuresNotSuccess) {
  // A folder where a file should go: the file cannot be created.
  std::filesystem::create_directories(Installed() / "Aqualume.8bf");
  const InstallReport report = InstallPayload(machine_, kFolder, {}, payload_);
  EXPECT_TRUE(report.folderUsable);
  EXPECT_FALSE(report.Succeeded());
  // Exactly one failure: the blocked file does not stop the other 14 from being written (15 − 1 =
  // 14).
  ASSERT_EQ(report.failures.size(), 1u);
  // A Create failure lets the loop go on, unlike Interrupted, which ends it.
  EXPECT_EQ(report.failures[0].kind, InstallFailure::Kind::Create);
  EXPECT_EQ(report.failures[0].name, "Aqualume.8bf");
  EXPECT_EQ(report.written.size(), 14u);
}

TEST_F(InstallTest, AReadOnlyFolderIsAFailure) {
  // The superuser ignores the missing write bit, so the install would succeed and the test would
  // prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold back the superuser";
  std::filesystem::create_directories(Installed());
  // The folder exists but is not writable, so it still counts as usable while each of the 15
  // creates fails.
  std::filesystem::permissions(Installed(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  const InstallReport report = InstallPayload(machine_, kFolder, {}, payload_);
  // Restored right after the install so TearDown can delete the folder's contents.
  std::filesystem::permissions(Installed(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(report.folderUsable);
  EXPECT_FALSE(report.Succeeded());
  EXPECT_EQ(report.failures.size(), 15u);
  EXPECT_TRUE(report.written.empty());
}

// A payload made up by a test: names and contents in the order given.
class MadeUpPayload : public PayloadSource {
 public:
  // Test payload: Load returns a span into the stored string, which stays valid only while this
  // object lives and files_ is unchanged.
  explicit MadeUpPayload(std::vector<std::pair<std::string, std::string>> files) : files_(std::move(files)) {}
  std::vector<std::string> Names() const override {
    std::vector<std::string> names;
    for (const auto& file : files_) names.push_back(file.first);
    return names;
  }
  // Linear search; for duplicate names the first entry wins, and an unknown name gives nullopt.
  std::optional<std::span<const std::uint8_t>> Load(std::string_view name) const override {
    for (const auto& file : files_) {
      if (file.first == name) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.second.data()),
                                             file.second.size());
      }
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::string>> files_;
};

TEST_F(InstallTest, AnEmptyResourceEndsTheInstallationAsAFailure) {
  // B.TXT has empty content, so the install stops there: A is written, C never is, and the single
  // failure is Interrupted rather than Create.
  const MadeUpPayload payload({{"A.TXT", "a"}, {"B.TXT", ""}, {"C.TXT", "c"}});
  const InstallReport report = InstallPayload(machine_, kFolder, {}, payload);
  EXPECT_FALSE(report.Succeeded());
  // written holds the mapped file names, not the resource names ("A.TXT" is written as "A.txt").
  EXPECT_EQ(report.written, std::vector<std::string>{"A.txt"});
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].kind, InstallFailure::Kind::Interrupted);
  EXPECT_FALSE(std::filesystem::exists(Installed() / "C.txt"));
}

TEST_F(InstallTest, NamesThatWouldLeaveTheFolderAreNotWritten) {
  // Made in advance so the parent folder's listing at the end depends only on where the refused
  // names might have gone.
  MakeFolders("C:\\Editor\\Plug-Ins\\Corvane");
  // Each of the four escaping names gives one failure and is not written; KEPT.TXT comes after
  // them and is still written, so a refused name does not end the install the way an empty
  // resource does.
  const MadeUpPayload payload({{"..", "x"}, {"..\\ESCAPED.TXT", "x"}, {"../ESCAPED.TXT", "x"}, {"C::ESCAPED.TXT", "x"},
                               {"KEPT.TXT", "k"}});
  const InstallReport report = InstallPayload(machine_, kFolder, {}, payload);
  EXPECT_FALSE(report.Succeeded());
  EXPECT_EQ(report.failures.size(), 4u);
  EXPECT_EQ(report.written, std::vector<std::string>{"Kept.txt"});
  EXPECT_EQ(FilesIn(Installed()), std::vector<std::string>{"Kept.txt"});
  // The parent must hold only the Corvane folder, so no ESCAPED.TXT landed beside it.
  EXPECT_EQ(FilesIn(HostPath("C:\\Editor\\Plug-Ins")), std::vector<std::string>{"Corvane"});
}

}  // namespace
}  // namespace corvane::installer::testing
