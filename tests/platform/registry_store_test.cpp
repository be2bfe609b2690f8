// The portable registry store with files that are not what it expects: paths
// that name devices, pipes or folders, settings switched off with the null
// device, damaged files, exports of Windows' registry editor, comments,
// read-only and unreadable files. What happened is said on standard error.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvane/platform/registry.h"
#include "registry_script.h"
#include "registry_test_support.h"

namespace {

using namespace corvane::platform;
namespace fs = std::filesystem;

constexpr auto kLm = RegistryRoot::LocalMachine;
constexpr const char* kKey = "Software\\Corvane\\Aqualume";

long WriteText(const char* name, const std::string& text, const char* key = kKey) {
  return WriteRegistryValue(kLm, key, name, text.data(), static_cast<uint32_t>(text.size()), RegistryFormat::Text);
}

std::string ReadText(const char* name, const char* keyPath = kKey) {
  RegistryKey key;
  RegistryValue value;
  if (key.Open(kLm, keyPath) != kErrorSuccess || key.Read(name, value) != kErrorSuccess) return "(none)";
  return value.Text();
}

std::vector<fs::path> Copies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  return found;
}

// UTF-16LE with a byte-order mark, as Windows' registry editor exports.
std::string Utf16(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

class RegistryStore : public TemporaryRegistry {
 protected:
  void Point(const fs::path& path) { ::setenv("CORVANE_REGISTRY", path.c_str(), 1); }
  // A device of the null device's kind in the test's folder: the real one is
  // never put at risk. Empty when devices cannot be made here.
  fs::path MakeDevice(const char* name, unsigned minor) {
    const fs::path path = folder_ / name;
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return {};
    return path;
  }
};

// A path that names no regular file is never replaced; the null device means
// "no settings": nothing is read, writing succeeds and keeps nothing.
TEST_F(RegistryStore, PathsThatAreNoRegularFileAreNeverReplaced) {
  const fs::path null = MakeDevice("null", 3);
  const fs::path zero = MakeDevice("zero", 5);
  if (null.empty()) GTEST_SKIP() << "no devices can be made here";
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder_ / "pipe2").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  fs::create_symlink(MakeDevice("null2", 3), folder_ / "link-to-null");
  fs::create_symlink(folder_ / "pipe2", folder_ / "link-to-pipe");
  struct Case {
    fs::path path;
    bool settingsOff;  // the null device
    fs::file_type kind;
  };
  const Case cases[] = {
      {null, true, fs::file_type::character},          {folder_ / "link-to-null", true, fs::file_type::character},
      {zero, false, fs::file_type::character},         {folder_ / "pipe", false, fs::file_type::fifo},
      {folder_ / "link-to-pipe", false, fs::file_type::fifo}, {folder_ / "folder", false, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    Point(c.path);
    ::alarm(20);  // a pipe that blocks fails the test instead of hanging it
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadText("Last Used"), "(none)") << c.path;
    EXPECT_EQ(WriteText("Last Used", "x"), c.settingsOff ? kErrorSuccess : kErrorAccessDenied) << c.path;
    EXPECT_EQ(WriteText("Other", "y"), c.settingsOff ? kErrorSuccess : kErrorAccessDenied) << c.path;
    EXPECT_EQ(ReadText("Last Used"), "(none)") << c.path;
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::alarm(0);
    EXPECT_EQ(fs::status(c.path).type(), c.kind) << c.path;
    EXPECT_EQ(RegistryKeepsNothing(), c.settingsOff) << c.path;
    const std::string expected = c.settingsOff ? "no settings are read or stored" : "is not a regular file";
    const std::size_t first = said.find(expected);
    EXPECT_NE(first, std::string::npos) << c.path << ": " << said;
    EXPECT_EQ(said.find(expected, first + 1), std::string::npos) << "said once: " << said;
  }
  for (const char* leftover : {"null.lock", "null.tmp", "pipe.lock", "folder.lock"})
    EXPECT_FALSE(fs::exists(folder_ / leftover)) << leftover;
}

// Settings switched off still hand a record over within one process: a
// scratch registry that starts empty and is thrown away.
TEST_F(RegistryStore, ScratchRegistryStandsInForSettingsSwitchedOff) {
  {
    ScratchRegistry unused;  // an ordinary store: nothing changes
    EXPECT_EQ(std::string(std::getenv("CORVANE_REGISTRY")), path_);
  }
  const fs::path null = MakeDevice("null", 3);
  if (null.empty()) GTEST_SKIP() << "no devices can be made here";
  Point(null);
  std::string scratchPath;
  {
    ScratchRegistry scratch;
    scratchPath = std::getenv("CORVANE_REGISTRY");
    EXPECT_NE(scratchPath, null.string());
    ASSERT_EQ(WriteText("Last Used", "chosen"), kErrorSuccess);
    EXPECT_EQ(ReadText("Last Used"), "chosen");
  }
  EXPECT_EQ(std::string(std::getenv("CORVANE_REGISTRY")), null.string());
  EXPECT_FALSE(fs::exists(scratchPath));
  EXPECT_FALSE(fs::exists(scratchPath + ".lock"));
  EXPECT_EQ(ReadText("Last Used"), "(none)");
}

TEST_F(RegistryStore, DamagedFileIsSetAsideWithAMessageNamingTheCopy) {
  SetFileText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Aqualume]\r\n\"Good\"=\"1\"\r\n"
              "\"Broken\"=hex:zz\r\n\"Also good\"=\"2\"\r\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ValueNames(kKey), (std::vector<std::string>{"Good", "Also good"}));
  ASSERT_EQ(WriteText("New", "3"), kErrorSuccess);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto copies = Copies(folder_);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(said.find("has 1 line that could not be read (line 5)"), std::string::npos) << said;
  EXPECT_NE(said.find("it was kept as " + copies[0].string()), std::string::npos) << said;
  EXPECT_EQ(ValueNames(kKey), (std::vector<std::string>{"Good", "Also good", "New"}));
}

// What Windows' registry editor exports (REGEDIT5, UTF-16LE or UTF-8) reads
// like REGEDIT4, names beyond ASCII included, and is no damaged file.
TEST_F(RegistryStore, ReadsRegistryEditorExports) {
  const std::u16string body =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Aqualume]\r\n"
      u"\"\u00dcber Galaxy\"=hex:01,02,\\\r\n  03\r\n"
      u"\"PluginsDir\"=\"C:\\\\Program Files\\\\\u65e5\u672c\"\r\n"
      u"\"Emoji \U0001F30A\"=dword:0000002a\r\n";
  // The same text in UTF-8, as the reader itself turns it.
  const portable::Script fromUtf16 = portable::ParseRegistryScript(Utf16(body));
  ASSERT_FALSE(fromUtf16.damaged);
  const std::string asUtf8 = portable::FormatRegistryScript(fromUtf16);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-16LE", Utf16(body)},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + asUtf8},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SetFileText(c.bytes);
    EXPECT_EQ(ValueNames(kKey), (std::vector<std::string>{"\xC3\x9C" "ber Galaxy", "PluginsDir", "Emoji \xF0\x9F\x8C\x8A"}))
        << c.what;
    EXPECT_EQ(ReadText("PluginsDir"), "C:\\Program Files\\\xE6\x97\xA5\xE6\x9C\xAC") << c.what;
    std::string name = "\xC3\x9C" "ber Galaxy";
    std::vector<uint8_t> data(3);
    ASSERT_EQ(AccessRegistryValue(kLm, kKey, name, data.data(), 0, 3), kErrorSuccess) << c.what;
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3})) << c.what;
    ASSERT_EQ(WriteText("New", "x"), kErrorSuccess) << c.what;
    EXPECT_TRUE(Copies(folder_).empty()) << c.what;
    EXPECT_EQ(ReadText("PluginsDir"), "C:\\Program Files\\\xE6\x97\xA5\xE6\x9C\xAC") << c.what;
  }
  // A lone surrogate or an odd last byte is damage, not a silent loss.
  EXPECT_TRUE(portable::ParseRegistryScript(Utf16(u"REGEDIT4\r\n; \xD800\r\n")).damaged);
  EXPECT_TRUE(portable::ParseRegistryScript(Utf16(u"REGEDIT4\r\n") + "x").damaged);
}

// Comment lines survive every write, in their places: above the file's
// keys, above a key, above a value, and at a section's end.
TEST_F(RegistryStore, CommentLinesAreKept) {
  SetFileText(
      "REGEDIT4\r\n"
      "; my presets, exported from the old machine\r\n"
      "\r\n"
      "; the ripples\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Aqualume]\r\n"
      "; a calm one\r\n"
      "\"Calm\"=\"1\"\r\n"
      "; about to go\r\n"
      "\"Old\"=\"2\"\r\n"
      "; end of the ripples\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\X]\r\n"
      "\"Y\"=\"3\"\r\n"
      "; the very end\r\n");
  ASSERT_EQ(WriteText("New", "4"), kErrorSuccess);
  RegistryKey key;
  ASSERT_EQ(key.Open(kLm, kKey), kErrorSuccess);
  ASSERT_EQ(key.Delete("Old"), kErrorSuccess);
  const std::string text = FileText();
  EXPECT_TRUE(Copies(folder_).empty());
  EXPECT_NE(text.find("REGEDIT4\r\n\r\n; my presets, exported from the old machine\r\n\r\n; the ripples\r\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Aqualume]\r\n; a calm one\r\n\"Calm\"=\"1\"\r\n"
                      "\"New\"=\"4\"\r\n; about to go\r\n; end of the ripples\r\n\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"Y\"=\"3\"\r\n; the very end\r\n"), std::string::npos) << text;
}

TEST_F(RegistryStore, ReadOnlyAndUnreadableFilesAreRespectedAndNamed) {
  SetFileText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Aqualume]\r\n\"Kept\"=\"1\"\r\n");
  const std::string before = FileText();
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WriteText("New", "2"), kErrorAccessDenied);
  EXPECT_EQ(WriteText("New", "2"), kErrorAccessDenied);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(ReadText("Kept"), "1");
  EXPECT_NE(said.find("the settings file " + path_ + " is read-only: settings are not stored"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("read-only", said.find("read-only") + 1), std::string::npos) << "said once: " << said;
  EXPECT_EQ(RegistryErrorText(kErrorAccessDenied), "access denied");

  if (::geteuid() == 0) return;  // root reads any file
  fs::permissions(path_, fs::perms::none);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadText("Kept"), "(none)");
  said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot read the settings file " + path_ + ": Permission denied"), std::string::npos) << said;
}

// Keys and values are found through indexes built while reading: the same
// answers as a search, for many keys and values, names in any case, values
// removed and written again.
TEST_F(RegistryStore, IndexesAnswerLikeASearch) {
  std::string text = "REGEDIT4\r\n";
  for (int k = 0; k < 3000; ++k) text += "[HKEY_LOCAL_MACHINE\\Software\\Many\\K" + std::to_string(k) + "]\r\n\"V\"=\"" + std::to_string(k) + "\"\r\n";
  text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\corvane\\aqualume]\r\n";
  for (int v = 0; v < 3000; ++v) text += "\"P" + std::to_string(v) + "\"=\"" + std::to_string(v) + "\"\r\n";
  for (int v = 0; v < 3000; v += 2) text += "\"p" + std::to_string(v) + "\"=-\r\n";  // every even one removed
  text += "\"P10\"=\"again\"\r\n\"P11\"=\"replaced\"\r\n";
  SetFileText(text);
  EXPECT_EQ(ReadText("V", "Software\\Many\\K2999"), "2999");
  EXPECT_EQ(ReadText("V", "SOFTWARE\\MANY\\k17"), "17");
  const std::vector<std::string> names = ValueNames(kKey);
  ASSERT_EQ(names.size(), 1501u);
  EXPECT_EQ(names.front(), "P1");
  EXPECT_EQ(names.back(), "P10");  // removed, then written again: at the end
  EXPECT_EQ(ReadText("p11"), "replaced");
  EXPECT_EQ(ReadText("P12"), "(none)");
  ASSERT_EQ(WriteText("P13", "new"), kErrorSuccess);
  // The file keeps the first spelling of the keys above.
  EXPECT_NE(FileText().find("[HKEY_LOCAL_MACHINE\\Software\\corvane\\aqualume]"), std::string::npos);
  EXPECT_EQ(ReadText("P13"), "new");
}

}  // namespace
