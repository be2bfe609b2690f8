// Files, time, the single-instance guard and opening documents.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "corvane/platform/files.h"
#include "corvane/platform/instance_guard.h"
#include "corvane/platform/shell.h"
#include "corvane/platform/system.h"

namespace {

using namespace corvane::platform;
namespace fs = std::filesystem;

// Gives each test its own empty folder under the gtest temporary directory. The process id in the
// name keeps test processes running at the same time apart, and remove_all first clears anything
// left by an earlier run with the same id.
fs::path FreshFolder(const std::string& name) {
  fs::path folder = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(FilePattern, MatchesLikeAWindowsSearch) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // Matching ignores case. A '*' may match nothing, so ".8tx" and "" match, and '?' takes exactly
  // one character. "*.*" still matches a name without a dot, and an empty pattern matches nothing.
  // "*abd" against "abcabcabd" needs the star to move past the false start at the first "ab".
  const Case cases[] = {
      {"Stone.8tx", "*.8tx", true},        {"STONE.8TX", "*.8tx", true},
      {"stone.8tx.bak", "*.8tx", false},   {".8tx", "*.8tx", true},
      {"photoshop.ini", "photos*.ini", true}, {"Photoshop 7.ini", "PHOTOS*.INI", true},
      {"photo.ini", "photos*.ini", false}, {"a.b", "?.?", true},
      {"ab.b", "?.?", false},              {"README", "*.*", true},
      {"", "*", true},                     {"abcabcabd", "*abd", true},
      {"abc", "", false},                  {"a*c", "a*c", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
  }
}

TEST(Files, FolderOfKeepsTheSeparator) {
  // The trailing separator is kept, so a file name can be appended directly; a bare name gives an
  // empty folder and the root stays "/".
  EXPECT_EQ(FolderOf("/usr/lib/corvane/Aqualume.8bf"), "/usr/lib/corvane/");
  EXPECT_EQ(FolderOf("Aqualume.8bf"), "");
  EXPECT_EQ(FolderOf("/"), "/");
}

TEST(Files, FindFilesListsMatchesWithTimes) {
  fs::path folder = FreshFolder("find");
  std::ofstream(folder / "One.8tx") << "12345";
  std::ofstream(folder / "two.8TX") << "1";
  std::ofstream(folder / "three.jpg") << "1";
  // A folder whose name fits the pattern is listed too, marked isFolder, so the search is not
  // limited to plain files.
  fs::create_directory(folder / "Sub.8tx");

  auto found = FindFiles((folder / "*.8tx").string());
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  // "two.8TX" is found by "*.8tx" because matching ignores case; "three.jpg" is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"One.8tx", "Sub.8tx", "two.8TX"}));
  for (const auto& f : found) {
    EXPECT_EQ(f.isFolder, f.name == "Sub.8tx");
    if (f.name == "One.8tx") {
      EXPECT_EQ(f.size, 5u);
    }
    // This constant is the FileTime that the Time tests below convert to 1970-01-01 00:00.
    EXPECT_GT(f.times.lastWrite, 116444736000000000ULL);  // after 1970
  }
  auto all = FindFiles((folder / "*").string());
  // A bare "*" also yields the ".." entry of the folder.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const FoundFile& f) { return f.name == ".."; }));
  // A folder that does not exist gives an empty list rather than an error, and GetFileTimes
  // reports a missing file with an empty optional.
  EXPECT_TRUE(FindFiles((folder / "missing" / "*").string()).empty());
  EXPECT_FALSE(GetFileTimes((folder / "nothing").string()).has_value());
  fs::remove_all(folder);
}

TEST(Files, FoldersCanBeMadeAndEntered) {
  fs::path folder = FreshFolder("folders");
  // The current folder is shared by the whole process, so it is saved here and restored before the
  // folder is deleted. The ASSERT at the end stops the test if restoring fails.
  std::string saved = CurrentFolder();
  std::string child = (folder / "Corvane").string();
  EXPECT_TRUE(MakeFolder(child));
  EXPECT_FALSE(MakeFolder(child));  // already there
  // Only the last component is created: with "a" missing, "a/b" fails.
  EXPECT_FALSE(MakeFolder((folder / "a" / "b").string()));  // one level only
  EXPECT_TRUE(ChangeFolder(child));
  // Both sides are compared after canonical, so a temporary directory reached through a symbolic
  // link still compares equal.
  EXPECT_EQ(fs::path(CurrentFolder()), fs::canonical(child));
  EXPECT_FALSE(ChangeFolder((folder / "missing").string()));
  EXPECT_FALSE(ChangeFolder(""));
  ASSERT_TRUE(ChangeFolder(saved));
  fs::remove_all(folder);
}

TEST(Time, FileTimesConvertToCalendarDates) {
  struct Case {
    FileTime time;
    SystemTime expected;
  };
  // Times 2000-02-29 23:59:59.999 and 2000-03-01 differ by 10000, so one FileTime unit is 100
  // nanoseconds, counted from 1601-01-01 at zero. dayOfWeek sits between month and day: 1601-01-01
  // gives 1 and 1970-01-01 gives 4, so 0 stands for Sunday.
  const Case cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {116444736000000000ULL, {1970, 1, 4, 1, 0, 0, 0, 0}},
      // 2000-02-29 23:59:59.999, a Tuesday in a leap year divisible by 400.
      {125963423999990000ULL, {2000, 2, 2, 29, 23, 59, 59, 999}},
      {125963424000000000ULL, {2000, 3, 3, 1, 0, 0, 0, 0}},
      // 2100-03-01 is right after a February without 29th.
      {157520160000000000ULL, {2100, 3, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SystemTime t = ToSystemTime(c.time);
    EXPECT_EQ(std::tie(t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds),
              std::tie(c.expected.year, c.expected.month, c.expected.dayOfWeek, c.expected.day,
                       c.expected.hour, c.expected.minute, c.expected.second, c.expected.milliseconds))
        << c.time;
  }
  SystemTime now = CurrentSystemTime();
  EXPECT_GE(now.year, 2024);
}

// Local time follows the zone (TZ); a time no calendar of the system holds
// gives nothing.
TEST(Time, FileTimesConvertToLocalDates) {
  // TZ is process-wide, so its old value, or its absence, is kept and put back with tzset
  // afterwards, and later tests see the original zone.
  const char* saved = std::getenv("TZ");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("TZ", "EST5", 1);
  ::tzset();
  // 2000-03-01 03:30:00 UTC is 22:30 the day before at five hours west.
  constexpr FileTime kHalfPastThree = 125963424000000000ULL + 126000000000ULL;
  // 126000000000 units is 12600 seconds, 3.5 hours after midnight of 2000-03-01. EST5 is five
  // hours behind UTC, so this lands on 2000-02-29 at 22:30.
  const std::optional<SystemTime> local = ToLocalSystemTime(kHalfPastThree);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->year, 2000);
  EXPECT_EQ(local->month, 2);
  EXPECT_EQ(local->day, 29);
  EXPECT_EQ(local->hour, 22);
  EXPECT_EQ(local->minute, 30);
  EXPECT_FALSE(ToLocalSystemTime(0xFFFFFFFFFFFFFFFFULL));
  if (saved != nullptr) {
    ::setenv("TZ", previous.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(Time, TickCountCountsMilliseconds) {
  uint32_t start = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Unsigned subtraction keeps the difference right even if the 32-bit counter wraps between the
  // reads. The lower bound allows a millisecond of rounding, and the upper bound is loose for a
  // busy machine.
  uint32_t elapsed = TickCount() - start;
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(System, WindowsFolderStandIn) {
  ::setenv("CORVANE_WINDOWS_DIR", "/srv/win", 1);
  // The environment variable decides the folder when set; without it a non-empty default is still
  // returned.
  EXPECT_EQ(WindowsFolder(), "/srv/win");
  ::unsetenv("CORVANE_WINDOWS_DIR");
  EXPECT_FALSE(WindowsFolder().empty());
}

TEST(System, UserDataFolderFollowsXdgThenHome) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  // XDG_DATA_HOME is used only when absolute. Otherwise the result is HOME plus "/.local/share",
  // and with neither set it is the empty string.
  EXPECT_EQ(UserDataFolder(), "/srv/data");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not an absolute path: ignored
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(UserDataFolder(), "/home/someone/.local/share");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(UserDataFolder(), "");
  if (home != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(InstanceGuard, SecondHolderOfANameIsTurnedAway) {
  fs::path runtime = FreshFolder("runtime");
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // XDG_RUNTIME_DIR points at a fresh folder so no other run can turn the first guard away. A
  // second guard is refused a name that is held, and a different name, even one holding slashes,
  // is independent. After Release the name can be taken again.
  InstanceGuard first, second, other;
  EXPECT_EQ(first.Acquire(" "), InstanceGuard::Result::Acquired);  // the installer's name: one space
  EXPECT_EQ(second.Acquire(" "), InstanceGuard::Result::AlreadyRunning);
  EXPECT_EQ(other.Acquire("../other/name"), InstanceGuard::Result::Acquired);
  first.Release();
  EXPECT_EQ(second.Acquire(" "), InstanceGuard::Result::Acquired);
  ::unsetenv("XDG_RUNTIME_DIR");
  fs::remove_all(runtime);
}

// The target reaches the opener as one argument, untouched by any shell.
TEST(Shell, OpenDocumentPassesTheTargetAsOneArgument) {
  fs::path bin = FreshFolder("bin");
  fs::path log = bin / "args.txt";
  {
    std::ofstream script(bin / "xdg-open");
    // The fake opener found through PATH writes its argument count and then each argument, each
    // followed by '|', so "1|x|" proves exactly one argument arrived.
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << log.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.c_str(), 1);

  struct Case {
    std::string target;
    std::string seen;
  };
  // Shell metacharacters arrive literally. A target starting with a dash reaches the opener as
  // "./--help", so it cannot be taken for an option.
  const Case cases[] = {
      {"/plug ins/Aqualume.htm; rm -rf x $(id) `id`", "1|/plug ins/Aqualume.htm; rm -rf x $(id) `id`|"},
      {"https://example.invalid/aqualume?a=1&b=2", "1|https://example.invalid/aqualume?a=1&b=2|"},
      {"--help", "1|./--help|"},
  };
  for (const Case& c : cases) {
    fs::remove(log);
    ASSERT_TRUE(OpenDocument(c.target));
    std::string seen;
    // OpenDocument returns before the opener has run, so the log is polled every 10 ms for about
    // two seconds at most.
    for (int i = 0; i < 200 && seen.empty(); ++i) {  // the opener runs detached
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream in(log);
      std::getline(in, seen);
    }
    EXPECT_EQ(seen, c.seen);
  }
  // An empty target fails, and so does any target when PATH holds no opener.
  EXPECT_FALSE(OpenDocument(""));
  ::setenv("PATH", (bin / "none").c_str(), 1);
  EXPECT_FALSE(OpenDocument("/x"));
  ::setenv("PATH", savedPath.c_str(), 1);
  fs::remove_all(bin);
}

}  // namespace
