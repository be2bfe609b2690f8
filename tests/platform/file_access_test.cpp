// Reading only regular files, and replacing a file whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corvane/platform/file_replacement.h"
#include "corvane/platform/readable_file.h"

namespace {

using namespace corvane::platform;
namespace fs = std::filesystem;

// Each test gets its own folder under the test framework's temporary directory; the process id and
// test name keep separate runs and separate tests from sharing files.
class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    // For example, process 4242 running ReplacementIsWholeOrNothing works in
    // "files-4242-ReplacementIsWholeOrNothing".
    folder_ = fs::path(::testing::TempDir()) /
              ("files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes anything left behind by an earlier run that had the same process id
    // and test name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The last test leaves the folder read and execute only, so write permission is restored
    // first; otherwise remove_all could not delete the entries inside it.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names in the folder, to see that no temporary file stays behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Writes the text through Open, a plain fwrite on the replacement's stream, and Commit, and
  // returns false with error filled if Open or Commit fails. The fwrite result is not checked, so
  // a failed write has to surface at Commit, which FailedWriteLeavesTheTargetAndNoTemporaryFile
  // relies on.
  static bool Write(const std::string& target, const std::string& text, std::string& error) {
    FileReplacement file;
    if (!file.Open(target, error)) return false;
    std::fwrite(text.data(), 1, text.size(), file.stream());
    return file.Commit(error);
  }

  fs::path folder_;
};

TEST_F(FileAccess, ReadableFileOpensRegularFilesOnlyAndNeverWaits) {
  Put(Path("plain.8tx"), "0123456789");
  fs::create_symlink(Path("plain.8tx"), Path("link.8tx"));
  fs::create_directory(Path("folder.8tx"));
  // Opening a FIFO for reading normally blocks until a writer appears, so ReadableFile has to
  // reject it without opening it for reading.
  ASSERT_EQ(::mkfifo(Path("pipe.8tx").c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool opens;
  };
  const Case cases[] = {{Path("plain.8tx"), true},  {Path("link.8tx"), true}, {Path("folder.8tx"), false},
                        {Path("pipe.8tx"), false},  {"/dev/null", false},     {Path("missing.8tx"), false}};
  ::alarm(20);  // a pipe that blocks would hang the test instead of failing it
  for (const Case& c : cases) {
    ReadableFile file;
    EXPECT_EQ(file.Open(c.path), c.opens) << c.path;
    EXPECT_EQ(file.IsOpen(), c.opens) << c.path;
  }
  ::alarm(0);

  // The file holds the ten bytes "0123456789".
  ReadableFile file(Path("plain.8tx"));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 10u);
  char bytes[8] = {};
  EXPECT_TRUE(file.ReadExactly(2, bytes, 3));
  EXPECT_EQ(std::string(bytes, 3), "234");
  // Only bytes 7 to 9 remain from offset 7, so three of the eight requested bytes are read.
  EXPECT_EQ(file.ReadAt(7, bytes, 8), 3u);  // short at the end
  EXPECT_EQ(file.ReadAt(50, bytes, 8), 0u);
  // Bytes 8 to 10 are needed but only 8 and 9 exist, so an exact read fails where ReadAt would
  // have returned a short count.
  EXPECT_FALSE(file.ReadExactly(8, bytes, 3));
}

TEST_F(FileAccess, ReplacementIsWholeOrNothing) {
  std::string error;
  // A new file, then a replacement of it, and a replacement given up.
  ASSERT_TRUE(Write(Path("out.png"), "first", error)) << error;
  ASSERT_TRUE(Write(Path("out.png"), "second", error)) << error;
  EXPECT_EQ(Get(Path("out.png")), "second");
  {
    FileReplacement file;
    ASSERT_TRUE(file.Open(Path("out.png"), error)) << error;
    // The text is never committed, so when file is destroyed the target must keep "second" and its
    // temporary file must be gone, which Names checks.
    std::fputs("half", file.stream());
  }  // never committed
  EXPECT_EQ(Get(Path("out.png")), "second");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
}

// Forking keeps the file-size limit and the ignored signal inside the child, so the parent can
// still read and clean up the folder.
TEST_F(FileAccess, FailedWriteLeavesTheTargetAndNoTemporaryFile) {
  Put(Path("out.png"), "the good old result");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file-size limit far below what is written; the write fails instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes against a payload of 1 << 20 = 1048576 bytes, so the write into the
    // temporary file must fail long before it completes.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // The child exits with 0 only if Write reported failure and its error contains "cannot write";
    // any other outcome gives 1 and fails the parent's check.
    const bool ok = Write(Path("out.png"), std::string(1 << 20, 'x'), error);
    ::_exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Get(Path("out.png")), "the good old result");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
}

TEST_F(FileAccess, ReplacementKeepsLinksPermissionsAndRefusesWhatMayNotBeWritten) {
  std::string error;
  Put(Path("real.png"), "old");
  // A distinctive mode, 0640, is set here so the check after the write can show that the
  // replacement kept it.
  fs::permissions(Path("real.png"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(Path("real.png"), Path("link.png"));
  // Writing through the link has to change real.png and leave link.png a symbolic link.
  ASSERT_TRUE(Write(Path("link.png"), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(Path("link.png")));
  EXPECT_EQ(Get(Path("real.png")), "new");
  EXPECT_EQ(fs::status(Path("real.png")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A device is written directly and stays a device; a folder is no file.
  ASSERT_TRUE(Write("/dev/null", "discarded", error)) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  fs::create_directory(Path("folder.png"));
  // A directory target is refused and the error text must mention the folder.
  EXPECT_FALSE(Write(Path("folder.png"), "x", error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;

  if (::geteuid() != 0) {  // root may write anything
    Put(Path("locked.png"), "keep");
    fs::permissions(Path("locked.png"), fs::perms::owner_read);
    EXPECT_FALSE(Write(Path("locked.png"), "x", error));
    EXPECT_EQ(Get(Path("locked.png")), "keep");
    // With the folder read and execute only, no temporary file can be made beside real.png, so the
    // write must fail with a folder error even though real.png itself stays writable.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Write(Path("real.png"), "x", error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_EQ(Get(Path("real.png")), "new");
  }
}

}  // namespace
