// The portable registry file: its REGEDIT4 text, damaged files, and several
// processes using it at once (real processes: fork).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "corvane/platform/registry.h"
#include "corvane/platform/registry_store.h"
#include "registry_test_support.h"

namespace {

using namespace corvane::platform;

// A short alias for the root that most tests write under.
constexpr auto kLm = RegistryRoot::LocalMachine;

// rfind(prefix, 0) == 0 is a prefix test. The directory iterator gives no fixed order, so callers
// only count the result or use it when it holds exactly one entry.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                      const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// Retries for as long as waitpid reports an error, such as an interruption by a signal, and
// returns the raw status for the WIFEXITED checks.
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

using RegistryFileTest = TemporaryRegistry;

// The store path is resolved in this order: CORVANE_REGISTRY (which the fixture sets to path_),
// then XDG_CONFIG_HOME plus corvane/registry.reg, then HOME plus .config/corvane/registry.reg.
TEST_F(RegistryFileTest, PathComesFromEnvironment) {
  EXPECT_EQ(RegistryStorePath(), path_);
  ::unsetenv("CORVANE_REGISTRY");
  ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(RegistryStorePath(), "/somewhere/config/corvane/registry.reg");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RegistryStorePath(), "/home/someone/.config/corvane/registry.reg");
}

TEST_F(RegistryFileTest, WritesRegeditFormatWithContinuedHexLines) {
  // Each byte is i * 5, so the record starts 0, 5, 10, 15, which are written as 00,05,0a,0f.
  std::vector<uint8_t> record(64);
  for (int i = 0; i < 64; ++i) record[i] = static_cast<uint8_t>(i * 5);
  ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane\\Tessaform", "Slate", record.data(), 64,
                               RegistryFormat::Binary),
            kErrorSuccess);
  const std::string text = FileText();
  EXPECT_EQ(text.rfind("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform]\r\n"
                       "\"Slate\"=hex:00,05,0a,0f,",
                       0),
            0u)
      << text;
  // Lines are broken as regedit breaks them: a trailing backslash, then two spaces.
  size_t pos = 0;
  int lines = 0;
  // Walks every CRLF and measures the line that ends there, without the CRLF itself; every line,
  // including continued hex lines, must fit in 80 characters.
  while ((pos = text.find("\r\n", pos)) != std::string::npos) {
    // This finds the end of the previous line; the first line has none, so it starts at 0.
    size_t start = text.rfind('\n', pos - 1);
    start = start == std::string::npos ? 0 : start + 1;
    EXPECT_LE(pos - start, 80u);
    pos += 2;
    ++lines;
  }
  EXPECT_NE(text.find(",\\\r\n  "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

// Files written by hand or by another program: what is valid is read.
TEST_F(RegistryFileTest, ReadsHandWrittenScripts) {
  // The script uses LF endings, a comment, a continuation indented by four spaces, spaces around
  // "=", escaped backslashes, a default value, a dword, hex(7), a value deleted with "=-" and a
  // key deleted with "[-...]", whose following value is ignored.
  SetFileText(
      "REGEDIT4\n"
      "\n"
      "; a comment\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Tessaform]\n"
      "\"Slate\"=hex:01,02,\\\n"
      "    03,04\n"
      "\"Plain\" = \"C:\\\\Plug-Ins\\\\\"\n"
      "@=\"default\"\n"
      "\"Count\"=dword:0000002a\n"
      "\"Multi\"=hex(7):61,00,00\n"
      "\"Gone\"=hex:01\n"
      "\"Gone\"=-\n"
      "[-HKEY_LOCAL_MACHINE\\Software\\Removed]\n"
      "\"Ignored\"=hex:01\n");
  // The empty name is the "@" default value and "Gone" is absent because it was deleted. The key
  // was written as SOFTWARE but is read as Software.
  const std::vector<std::string> expectedNames = {"Slate", "Plain", "", "Count", "Multi"};
  EXPECT_EQ(ValueNames("Software\\Corvane\\Tessaform"), expectedNames);
  RegistryKey key;
  ASSERT_EQ(key.Open(kLm, "Software\\Corvane\\Tessaform"), kErrorSuccess);
  RegistryValue value;
  ASSERT_EQ(key.Read("Slate", value), kErrorSuccess);
  EXPECT_EQ(value.data, (std::vector<uint8_t>{1, 2, 3, 4}));
  ASSERT_EQ(key.Read("Plain", value), kErrorSuccess);
  EXPECT_EQ(value.Text(), "C:\\Plug-Ins\\");
  ASSERT_EQ(key.Read("Count", value), kErrorSuccess);
  // dword:0000002a is 42, stored as four little-endian bytes.
  EXPECT_EQ(value.data, (std::vector<uint8_t>{42, 0, 0, 0}));
  EXPECT_EQ(key.Open(kLm, "Software\\Removed"), kErrorFileNotFound);

  // A well-formed file is rewritten in place without a damaged copy.
  ASSERT_EQ(key.Open(kLm, "Software\\Corvane\\Tessaform"), kErrorSuccess);
  ASSERT_EQ(key.WriteText("New", "value"), kErrorSuccess);
  // Writing to a file that parsed cleanly keeps no damaged copy.
  EXPECT_TRUE(FilesStartingWith(folder_, "registry.reg.damaged").empty());
  std::vector<std::string> withNew = expectedNames;
  withNew.push_back("New");
  EXPECT_EQ(ValueNames("Software\\Corvane\\Tessaform"), withNew);
}

TEST_F(RegistryFileTest, AcceptsTheNewerHeaderAndAByteOrderMark) {
  // The first header is REGEDIT4 preceded by a UTF-8 byte order mark; the second is the version
  // 5.00 header. Both must parse without counting as damage.
  for (const char* header : {"\xEF\xBB\xBFREGEDIT4", "Windows Registry Editor Version 5.00"}) {
    SetFileText(std::string(header) + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\X]\r\n\"V\"=\"1\"\r\n");
    RegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, "Software\\X"), kErrorSuccess) << header;
    ASSERT_EQ(key.WriteText("W", "2"), kErrorSuccess);
    EXPECT_TRUE(FilesStartingWith(folder_, "registry.reg.damaged").empty()) << header;
  }
}

// Damaged files: the valid part is read, nothing crashes, and the first write
// keeps the original beside the store before replacing it.
TEST_F(RegistryFileTest, DamagedFileIsReadAsFarAsValidAndKeptOnWrite) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> readable;  // names under Software\Corvane\Aqualume
  };
  const std::string good = "[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Aqualume]\r\n\"Good\"=hex:01,02\r\n";
  // In the "garbage line" case, values after the bad line are still read. A bad hex byte drops
  // only that value, and a value under an unknown root or before any key is dropped.
  const std::vector<Case> cases = {
      {"no header", good, {"Good"}},
      {"garbage line", "REGEDIT4\r\n" + good + "this is not a value\r\n\"After\"=hex:03\r\n", {"Good", "After"}},
      {"bad hex byte", "REGEDIT4\r\n" + good + "\"Bad\"=hex:01,zz,03\r\n", {"Good"}},
      {"unknown root", "REGEDIT4\r\n[HKEY_NOWHERE\\X]\r\n\"Lost\"=hex:01\r\n" + good, {"Good"}},
      {"value before a key", "REGEDIT4\r\n\"Orphan\"=hex:01\r\n" + good, {"Good"}},
      {"cut inside a continued line", "REGEDIT4\r\n" + good + "\"Cut\"=hex:01,02,\\", {"Good"}},
      {"unterminated quote", "REGEDIT4\r\n" + good + "\"Open=\"x\"\r\n", {"Good"}},
      {"binary junk", std::string("REGEDIT4\r\n") + good + std::string("\0\xff\xfe\x01[", 5) + "\r\n", {"Good"}},
      {"truncated key line", "REGEDIT4\r\n" + good + "[HKEY_LOCAL_MACHINE\\Softw", {"Good"}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty folder so damaged copies from earlier cases are not counted.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetFileText(c.text);
    EXPECT_EQ(ValueNames("Software\\Corvane\\Aqualume"), c.readable) << c.what;
    EXPECT_TRUE(FilesStartingWith(folder_, "registry.reg.damaged").empty()) << c.what;  // reading changes nothing

    const char data[] = "x";
    ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "PluginsDir", data, 1, RegistryFormat::Text),
              kErrorSuccess)
        << c.what;
    // The first write after reading a damaged file must leave exactly one copy, holding the
    // original bytes unchanged.
    auto copies = FilesStartingWith(folder_, "registry.reg.damaged-");
    ASSERT_EQ(copies.size(), 1u) << c.what;
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.text)
        << c.what;
    EXPECT_EQ(ValueNames("Software\\Corvane\\Aqualume"), c.readable) << c.what;
    // The rewritten file is clean: the next write keeps no further copy.
    ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "Other", data, 1, RegistryFormat::Text), kErrorSuccess);
    // The rewritten store is well-formed, so the second write adds no further copy.
    EXPECT_EQ(FilesStartingWith(folder_, "registry.reg.damaged-").size(), 1u) << c.what;
  }
}

// Four forked processes each write 25 values under one key, which must end up as 100 distinct
// names with their own data.
TEST_F(RegistryFileTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kValuesEach = 25;
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kValuesEach; ++i) {
        std::string name = "Preset " + std::to_string(writer) + "-" + std::to_string(i);
        std::array<uint8_t, 64> record;
        // The fill byte is writer * 100 + i reduced to a byte; for example writer 3, value 24
        // gives 324, stored as 68, and the read-back check casts the same way.
        record.fill(static_cast<uint8_t>(writer * 100 + i));
        failures += WriteRegistryValue(kLm, "Software\\Corvane\\Aqualume", name, record.data(), 64,
                                       RegistryFormat::Binary) != kErrorSuccess;
      }
      ::_exit(failures);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = WaitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto names = ValueNames("Software\\Corvane\\Aqualume");
  EXPECT_EQ(names.size(), static_cast<size_t>(kWriters * kValuesEach));
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int i = 0; i < kValuesEach; ++i) {
      std::string name = "Preset " + std::to_string(writer) + "-" + std::to_string(i);
      std::array<uint8_t, 64> record{};
      ASSERT_EQ(AccessRegistryValue(kLm, "Software\\Corvane\\Aqualume", name, record.data(), 0, 64),
                kErrorSuccess)
          << name;
      EXPECT_EQ(record[63], static_cast<uint8_t>(writer * 100 + i));
    }
  }
}

// The hook is given a function that takes no parameters, so the pipe's write end reaches
// SignalAndWait through this global.
int g_signalFd = -1;
// Sends one byte so the parent knows the child has reached the point just before the replace, then
// blocks in pause until the parent kills it.
void SignalAndWait() {
  char byte = 1;
  (void)!::write(g_signalFd, &byte, 1);
  ::pause();
}

TEST_F(RegistryFileTest, ProcessKilledBeforeReplaceLeavesPreviousFile) {
  const char before[] = "before";
  ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "State", before, 6, RegistryFormat::Text),
            kErrorSuccess);
  const std::string previous = FileText();

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    g_signalFd = pipeFds[1];
    SetRegistryStoreBeforeReplaceHook(&SignalAndWait);
    const char after[] = "after, much longer than before";
    WriteRegistryValue(kLm, "Software\\Corvane", "State", after, sizeof after - 1, RegistryFormat::Text);
    ::_exit(0);
  }
  char byte = 0;
  // The read blocks until the child's hook has run, so the kill below always lands after the new
  // file is prepared and before it replaces the store.
  ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);  // the child is about to replace the file
  ::kill(pid, SIGKILL);
  WaitFor(pid);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);

  // The killed write must leave the store byte for byte as it was before.
  EXPECT_EQ(FileText(), previous);
  std::string name = "State";
  std::array<char, 64> text{};
  ASSERT_EQ(AccessRegistryValue(kLm, "Software\\Corvane", name, text.data(), 0, 64), kErrorSuccess);
  EXPECT_STREQ(text.data(), "before");
  // The lock died with the process: writing goes on, and the leftover
  // temporary file is simply overwritten.
  text.fill(0);
  const char next[] = "next";
  // This write succeeds because the lock did not outlive the killed child.
  ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "State", next, 4, RegistryFormat::Text), kErrorSuccess);
  ASSERT_EQ(AccessRegistryValue(kLm, "Software\\Corvane", name, text.data(), 0, 64), kErrorSuccess);
  EXPECT_STREQ(text.data(), "next");
}

// The store path is a symbolic link to real.reg; the write must update real.reg and leave the link
// in place.
TEST_F(RegistryFileTest, SymbolicLinkedStoreKeepsTheLink) {
  std::filesystem::path target = folder_ / "real.reg";
  std::ofstream(target) << "REGEDIT4\r\n\r\n";
  std::filesystem::create_symlink(target, path_);
  const char data[] = "v";
  ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "Linked", data, 1, RegistryFormat::Text), kErrorSuccess);
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Linked\"=\"v\""), std::string::npos);
}

// The store is pointed inside /proc, where its folder cannot be created, so the write fails,
// returns an error code and leaves no key to open.
TEST_F(RegistryFileTest, UnwritableLocationFailsCleanly) {
  ::setenv("CORVANE_REGISTRY", "/proc/corvane-cannot-exist/registry.reg", 1);
  const char data[] = "v";
  EXPECT_NE(WriteRegistryValue(kLm, "Software\\Corvane", "X", data, 1, RegistryFormat::Text), kErrorSuccess);
  RegistryKey key;
  EXPECT_EQ(key.Open(kLm, "Software\\Corvane"), kErrorFileNotFound);
}

}  // namespace
