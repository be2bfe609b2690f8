// Registry keys and values, and the preset store's two calls on top of them.
#include <array>
#include <cstring>
#include <vector>

#include "corvane/platform/registry.h"
#include "registry_test_support.h"

namespace {

using namespace corvane::platform;

// Shorthand for the root that every test here uses unless it names another.
constexpr auto kLm = RegistryRoot::LocalMachine;
// The key that most tests create and read, as a registry path with backslashes between its parts.
constexpr const char* kKey = "Software\\Corvane\\Tessaform";

// Byte i is seed + 7 * i, cut to 8 bits; for example, Bytes(3, 250) gives 250, 1, 8. Each seed
// gives different data, so a test can tell which write a stored value came from.
std::vector<uint8_t> Bytes(size_t count, uint8_t seed) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// Stores the data in the binary format under kKey by default; the key argument lets a test write
// under another key, such as the Fit key.
long WriteBinary(const std::string& name, const std::vector<uint8_t>& data, const char* key = kKey) {
  return WriteRegistryValue(kLm, key, name, data.data(), static_cast<uint32_t>(data.size()),
                            RegistryFormat::Binary);
}

using RegistryTest = TemporaryRegistry;

// The codes differ by what is missing: a missing key gives file-not-found, while an existing key
// that has run out of values gives no-more-items.
TEST_F(RegistryTest, MissingKeyAndValuesGiveWin32Codes) {
  RegistryKey key;
  EXPECT_EQ(key.Open(kLm, kKey), kErrorFileNotFound);
  std::string name = "x";
  std::array<uint8_t, 64> data{};
  // In AccessRegistryValue, index 0 reads by name, an index n of 1 or more enumerates position n -
  // 1, and -1 deletes. With no key, both enumeration and delete report file-not-found.
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, data.data(), 1, 64), kErrorFileNotFound);
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, data.data(), -1, 64), kErrorFileNotFound);

  ASSERT_EQ(key.Create(kLm, kKey), kErrorSuccess);
  RegistryValue value;
  EXPECT_EQ(key.Read("x", value), kErrorFileNotFound);
  EXPECT_EQ(key.EnumValue(0, value), kErrorNoMoreItems);
  EXPECT_EQ(key.Delete("x"), kErrorFileNotFound);
  // The key exists now, so the same enumeration that gave file-not-found before it was created
  // runs off the end with no-more-items.
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, data.data(), 1, 64), kErrorNoMoreItems);
  // Keys above a created key exist; roots always do.
  EXPECT_EQ(key.Open(kLm, "Software\\Corvane"), kErrorSuccess);
  // An empty path opens the root itself.
  EXPECT_EQ(key.Open(kLm, ""), kErrorSuccess);
  // Keys belong to one root: this path was created only under LocalMachine.
  EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kKey), kErrorFileNotFound);
}

// Exercises all three modes of AccessRegistryValue on one key of three values: by name, by
// position and delete.
TEST_F(RegistryTest, AccessRegistryValueReadsEnumeratesAndDeletes) {
  ASSERT_EQ(WriteBinary("Slate", Bytes(64, 1)), kErrorSuccess);
  ASSERT_EQ(WriteBinary("Last Used", Bytes(64, 2)), kErrorSuccess);
  ASSERT_EQ(WriteBinary("Short", Bytes(10, 3)), kErrorSuccess);

  std::array<uint8_t, 256> scratch{};
  std::string name = "Last Used";
  // The last argument is the room in the buffer; 64 bytes fit each 64-byte value exactly.
  ASSERT_EQ(AccessRegistryValue(kLm, kKey, name, scratch.data(), 0, 64), kErrorSuccess);
  EXPECT_EQ(std::vector<uint8_t>(scratch.begin(), scratch.begin() + 64), Bytes(64, 2));
  name = "last used";  // value names ignore case
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, scratch.data(), 0, 64), kErrorSuccess);

  // Enumeration: position n - 1, name and data returned, in writing order.
  const char* expected[] = {"Slate", "Last Used", "Short"};
  for (int index = 1; index <= 3; ++index) {
    name.clear();
    // Refilling with 0xEE makes any byte the call does not write visible afterwards.
    scratch.fill(0xEE);
    ASSERT_EQ(AccessRegistryValue(kLm, kKey, name, scratch.data(), index, 64), kErrorSuccess);
    EXPECT_EQ(name, expected[index - 1]);
  }
  // The 10-byte value fills only its own bytes.
  EXPECT_EQ(scratch[9], Bytes(10, 3)[9]);
  // The last enumeration returned "Short", which is 10 bytes long, so byte 10 keeps its fill.
  EXPECT_EQ(scratch[10], 0xEE);
  // Index 4 asks for position 3, past the three values.
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, scratch.data(), 4, 64), kErrorNoMoreItems);

  name = "Last Used";
  // Delete needs no buffer. A second delete finds nothing to remove.
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, nullptr, -1, 64), kErrorSuccess);
  EXPECT_EQ(AccessRegistryValue(kLm, kKey, name, nullptr, -1, 64), kErrorFileNotFound);
  name.clear();
  // After "Last Used" is deleted, the later values move up, so index 2 (position 1) is now
  // "Short".
  ASSERT_EQ(AccessRegistryValue(kLm, kKey, name, scratch.data(), 2, 64), kErrorSuccess);
  EXPECT_EQ(name, "Short");
}

// A name or data that does not fit the room given is an error that leaves the
// caller's buffer alone; this is how a preset list ends at an odd value.
TEST_F(RegistryTest, AccessRegistryValueRefusesWhatDoesNotFit) {
  // One value per case: its name, its data size and the result expected when it is enumerated into
  // 64 bytes of room.
  struct Case {
    const char* what;
    std::string name;
    size_t dataSize;
    long expected;
  };
  const Case cases[] = {
      {"name of 63 characters fits", std::string(63, 'n'), 64, kErrorSuccess},
      {"name of 64 characters does not", std::string(64, 'n'), 64, kErrorMoreData},
      {"data of 64 bytes fits", "ok", 64, kErrorSuccess},
      {"data of 65 bytes does not", "big", 65, kErrorMoreData},
      {"128-byte record does not", "record", 128, kErrorMoreData},
      {"empty data fits", "empty", 0, kErrorSuccess},
  };
  // Each case deletes its value at the end, so the key holds exactly one value and index 1 always
  // enumerates it.
  for (const Case& c : cases) {
    RegistryKey key;
    ASSERT_EQ(key.Create(kLm, "Software\\Corvane\\Fit"), kErrorSuccess);
    ASSERT_EQ(WriteBinary(c.name, Bytes(c.dataSize, 9), "Software\\Corvane\\Fit"), kErrorSuccess);
    std::array<uint8_t, 256> scratch;
    scratch.fill(0xAB);
    std::string name;
    // By enumeration both the name and the data must fit the 64 bytes of room: names of 63
    // characters pass and names of 64 fail, while data passes up to 64 bytes.
    EXPECT_EQ(AccessRegistryValue(kLm, "Software\\Corvane\\Fit", name, scratch.data(), 1, 64), c.expected)
        << c.what;
    // A refused call must leave the buffer untouched, so byte 0 still has its 0xAB fill.
    if (c.expected != kErrorSuccess) {
      EXPECT_EQ(scratch[0], 0xAB) << c.what;
      std::string byName = c.name;
      // By name only the data has to fit: the 64-character name with 64 bytes of data fails by
      // enumeration but succeeds here.
      EXPECT_EQ(AccessRegistryValue(kLm, "Software\\Corvane\\Fit", byName, scratch.data(), 0, 64),
                c.dataSize > 64 ? kErrorMoreData : kErrorSuccess)
          << c.what;
      // For that name case, byte 0 becomes Bytes(1, 9)[0], which is 9. For the 65- and 128-byte
      // cases it stays 0xAB.
      EXPECT_EQ(scratch[0], c.dataSize > 64 ? 0xAB : Bytes(1, 9)[0]) << c.what;
    }
    ASSERT_EQ(key.Delete(c.name), kErrorSuccess);
  }
}

// Value names match without regard to case, so a write to an existing name changes data in place
// and leaves the order alone.
TEST_F(RegistryTest, ReplacingKeepsPositionAndNewValuesGoLast) {
  ASSERT_EQ(WriteBinary("A", Bytes(64, 1)), kErrorSuccess);
  ASSERT_EQ(WriteBinary("B", Bytes(64, 2)), kErrorSuccess);
  // "a" matches "A", so this replaces A's data with the seed-3 bytes instead of adding a fourth
  // value.
  ASSERT_EQ(WriteBinary("a", Bytes(64, 3)), kErrorSuccess);  // same value, other case
  ASSERT_EQ(WriteBinary("C", Bytes(64, 4)), kErrorSuccess);
  RegistryKey key;
  ASSERT_EQ(key.Open(kLm, kKey), kErrorSuccess);
  RegistryValue value;
  ASSERT_EQ(key.EnumValue(0, value), kErrorSuccess);
  EXPECT_EQ(value.name, "A");  // keeps the name it was created with
  EXPECT_EQ(value.data, Bytes(64, 3));
  // "C" sits at position 2, not 3, because writing "a" added nothing.
  ASSERT_EQ(key.EnumValue(2, value), kErrorSuccess);
  EXPECT_EQ(value.name, "C");
  EXPECT_EQ(key.EnumValue(3, value), kErrorNoMoreItems);
}

// Subkey names are compared without regard to case. A key created twice in different spellings
// keeps the first spelling: "adobe" is created before "Adobe".
TEST_F(RegistryTest, SubkeysEnumerateInAscendingOrderAcrossRoots) {
  RegistryKey key;
  for (const char* path : {"Software\\Jasc\\Paint Shop", "Software\\adobe\\Photoshop\\8.0",
                           "software\\Adobe\\Photoshop\\7.0", "Software\\Corvane", "Software\\B_x",
                           "Software\\BB"}) {
    ASSERT_EQ(key.Create(RegistryRoot::CurrentUser, path), kErrorSuccess) << path;
  }
  // A key under Users must not appear among CurrentUser's subkeys.
  ASSERT_EQ(key.Create(RegistryRoot::Users, ".default\\Software\\Jasc"), kErrorSuccess);
  // "SOFTWARE" opens the key created as "Software".
  ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, "SOFTWARE"), kErrorSuccess);
  std::vector<std::string> names;
  std::string name;
  for (uint32_t i = 0; key.EnumSubkey(i, name) == kErrorSuccess; ++i) names.push_back(name);
  // "BB" comes before "B_x" because names are compared in capitals, where '_' (95) sorts after 'B'
  // (66). In lowercase, '_' would sort before 'b' (98).
  EXPECT_EQ(names, (std::vector<std::string>{"adobe", "BB", "B_x", "Corvane", "Jasc"}));
  // Photoshop has the subkeys 7.0 and 8.0, so index 2 is past the end.
  ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, "Software\\Adobe\\Photoshop"), kErrorSuccess);
  ASSERT_EQ(key.EnumSubkey(0, name), kErrorSuccess);
  EXPECT_EQ(name, "7.0");
  EXPECT_EQ(key.EnumSubkey(2, name), kErrorNoMoreItems);
  // ClassesRoot has nothing under it, although other roots do.
  ASSERT_EQ(key.Open(RegistryRoot::ClassesRoot, ""), kErrorSuccess);
  EXPECT_EQ(key.EnumSubkey(0, name), kErrorNoMoreItems);
}

// Every size and kind of value the system stores comes back exactly.
TEST_F(RegistryTest, ValuesRoundTripExactly) {
  // Adds "x\" until the text reaches at least 259 characters, then trims it to exactly 259.
  std::string longPath = "C:\\Program Files\\Editor \"Pro\"\\Plug-Ins\\";
  while (longPath.size() < 259) longPath += "x\\";
  longPath.resize(259);  // MAX_PATH without the terminating zero
  std::vector<uint8_t> allBytes(256);
  for (int i = 0; i < 256; ++i) allBytes[i] = static_cast<uint8_t>(i);
  // Byte 0xFC must come back as that one byte, not recoded.
  std::string latin1Path = "C:\\Fotos\\M\xfcller\\";  // ANSI text is bytes

  struct Case {
    std::string name;
    uint32_t type;
    std::vector<uint8_t> data;
  };
  // Text as its bytes with no terminating zero, so Write stores exactly these bytes.
  auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  // The names cover an empty name, quotes, backslashes, surrounding spaces and characters that
  // mean something in the file's syntax.
  const std::vector<Case> cases = {
      {"PluginsDir", kRegText, text(longPath)},
      {"Empty Text", kRegText, {}},
      {"Latin-1", kRegText, text(latin1Path)},
      {"Text with line breaks", kRegText, text("one\r\ntwo")},
      {"Zero inside", kRegText, {'a', 0, 'b', 0}},
      {"Last Used", kRegBinary, Bytes(64, 5)},
      {"Empty Binary", kRegBinary, {}},
      {"All bytes", kRegBinary, allBytes},
      {"Long record", kRegBinary, Bytes(5000, 11)},
      {"a name with \"quotes\" and \\ backslashes\\", kRegBinary, Bytes(64, 6)},
      {"22 characters exactly", kRegBinary, Bytes(64, 7)},
      {"", kRegText, text("default value")},
      {"Number", kRegDword, {0x78, 0x56, 0x34, 0x12}},
      {"Odd type", kRegMultiText, {'a', 0, 'b', 0, 0}},
      {"  spaces  ", kRegBinary, Bytes(3, 8)},
      {"=[@];#", kRegText, text("[not a key]")},
  };
  RegistryKey key;
  ASSERT_EQ(key.Create(kLm, kKey), kErrorSuccess);
  // Write stores the given type and bytes as they are; text written this way gets no zero added.
  for (const Case& c : cases) ASSERT_EQ(key.Write(c.name, c.type, c.data), kErrorSuccess) << c.name;

  // Read back by name and by position, from the file as written.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    RegistryValue value;
    ASSERT_EQ(key.Read(c.name, value), kErrorSuccess) << c.name;
    EXPECT_EQ(value.type, c.type) << c.name;
    EXPECT_EQ(value.data, c.data) << c.name;
    // The position matches the order of the cases because no two names are equal when case is
    // ignored.
    ASSERT_EQ(key.EnumValue(static_cast<uint32_t>(i), value), kErrorSuccess);
    EXPECT_EQ(value.name, c.name);
  }
  RegistryValue pluginsDir;
  ASSERT_EQ(key.Read("PluginsDir", pluginsDir), kErrorSuccess);
  EXPECT_EQ(pluginsDir.Text(), longPath);
  // rfind with start position 0 checks only the prefix: the file must begin with the header, a
  // blank line and the key.
  EXPECT_EQ(FileText().rfind("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform]\r\n", 0), 0u)
      << FileText();
}

// REG_SZ as Windows programs read it: the text and its terminating zero, so a
// reader that takes the stored bytes as a C string never runs past them.
TEST_F(RegistryTest, TextWritesStoreTheTerminatingZero) {
  // sizeof folder counts the array's terminating zero, so sizeof folder - 1 passes only the 17
  // characters.
  const char folder[] = "/usr/lib/corvane/";
  ASSERT_EQ(WriteRegistryValue(kLm, "Software\\Corvane", "PluginsDir", folder, sizeof folder - 1,
                               RegistryFormat::Text),
            kErrorSuccess);
  // In the file the value is a quoted string, without a visible zero.
  EXPECT_NE(FileText().find("\"PluginsDir\"=\"/usr/lib/corvane/\"\r\n"), std::string::npos) << FileText();
  RegistryKey key;
  // The lowercase path opens the key created as "Software\Corvane".
  ASSERT_EQ(key.Open(kLm, "software\\corvane"), kErrorSuccess);
  ASSERT_EQ(key.WriteText("Other", "abc"), kErrorSuccess);

  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  };
  // Text written in the text format reads back with one zero added.
  const Case cases[] = {
      {"pluginsdir", std::vector<uint8_t>(folder, folder + sizeof folder)},  // zero included
      {"Other", {'a', 'b', 'c', 0}},
  };
  for (const Case& c : cases) {
    RegistryValue value;
    ASSERT_EQ(key.Read(c.name, value), kErrorSuccess) << c.name;
    EXPECT_EQ(value.type, kRegText) << c.name;
    EXPECT_EQ(value.data, c.data) << c.name;
  }
  // The preset store's reader gets the zero too, and nothing beyond it.
  std::string name = "PluginsDir";
  std::array<char, 32> text;
  text.fill('#');
  // The room is 18 bytes, the 17 characters plus their zero, which is just enough.
  ASSERT_EQ(AccessRegistryValue(kLm, "Software\\Corvane", name, text.data(), 0, sizeof folder), kErrorSuccess);
  EXPECT_STREQ(text.data(), folder);
  // text[18] keeps its '#', so nothing past the zero was written.
  EXPECT_EQ(text[sizeof folder], '#');
  // With 17 bytes of room the zero does not fit, so the call refuses.
  EXPECT_EQ(AccessRegistryValue(kLm, "Software\\Corvane", name, text.data(), 0, sizeof folder - 1),
            kErrorMoreData);
}

// A quoted string in the file is REG_SZ with its zero (as regedit imports it);
// text stored without one stays exactly that, written in hex.
TEST_F(RegistryTest, FileTextAndTerminatorsRoundTrip) {
  // SetFileText writes the file directly. The doubled backslashes are the file's escapes for
  // single ones.
  SetFileText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane]\r\n\"Quoted\"=\"C:\\\\X\\\\\"\r\n");
  RegistryKey key;
  ASSERT_EQ(key.Open(kLm, "Software\\Corvane"), kErrorSuccess);
  RegistryValue value;
  ASSERT_EQ(key.Read("Quoted", value), kErrorSuccess);
  // The quoted string reads as its characters plus a terminating zero.
  EXPECT_EQ(value.data, (std::vector<uint8_t>{'C', ':', '\\', 'X', '\\', 0}));
  EXPECT_EQ(value.Text(), "C:\\X\\");

  const std::vector<uint8_t> bare = {'a', 'b'};
  // Text bytes with no zero cannot be a quoted string, so they are kept in hex with the text type
  // number (1).
  ASSERT_EQ(key.Write("Bare", kRegText, bare), kErrorSuccess);
  EXPECT_NE(FileText().find("\"Bare\"=hex(1):61,62\r\n"), std::string::npos) << FileText();
  // The quoted value, which has its zero, keeps its quoted form when the file is rewritten.
  EXPECT_NE(FileText().find("\"Quoted\"=\"C:\\\\X\\\\\"\r\n"), std::string::npos) << FileText();
  ASSERT_EQ(key.Read("Bare", value), kErrorSuccess);
  EXPECT_EQ(value.data, bare);
}

// Each operation opens its key with the rights it needs; the portable store
// refuses what the handle's rights do not allow, as Windows does.
TEST_F(RegistryTest, KeysGrantOnlyTheRightsTheyWereOpenedWith) {
  // Rights are checked per handle: a read handle may read and enumerate, and a write handle may
  // write and delete.
  ASSERT_EQ(WriteBinary("Slate", Bytes(64, 1)), kErrorSuccess);
  RegistryValue value;
  RegistryKey reader;
  ASSERT_EQ(reader.Open(kLm, kKey, RegistryAccess::Read), kErrorSuccess);
  EXPECT_EQ(reader.Read("Slate", value), kErrorSuccess);
  EXPECT_EQ(reader.EnumValue(0, value), kErrorSuccess);
  EXPECT_EQ(reader.Write("New", kRegBinary, Bytes(4, 1)), kErrorAccessDenied);
  EXPECT_EQ(reader.Delete("Slate"), kErrorAccessDenied);

  RegistryKey writer;
  ASSERT_EQ(writer.Open(kLm, kKey, RegistryAccess::Write), kErrorSuccess);
  EXPECT_EQ(writer.Read("Slate", value), kErrorAccessDenied);
  EXPECT_EQ(writer.Write("New", kRegBinary, Bytes(4, 1)), kErrorSuccess);
  EXPECT_EQ(writer.Delete("New"), kErrorSuccess);

  // Moving the key carries its read-only rights, so writing is still refused.
  RegistryKey moved(std::move(reader));  // the rights move with the key
  EXPECT_EQ(moved.Write("New", kRegBinary, Bytes(4, 1)), kErrorAccessDenied);
}

TEST_F(RegistryTest, NamesThatCannotBeStoredAreRefused) {
  RegistryKey key;
  ASSERT_EQ(key.Create(kLm, kKey), kErrorSuccess);
  // A line break in a name is refused rather than stored.
  EXPECT_EQ(key.Write("two\nlines", kRegBinary, Bytes(4, 1)), kErrorInvalidParameter);
  // The explicit length keeps the zero inside the 10-character name.
  EXPECT_EQ(key.Write(std::string("nul\0inside", 10), kRegBinary, Bytes(4, 1)), kErrorInvalidParameter);
  RegistryValue value;
  // The refused writes left the key empty.
  EXPECT_EQ(key.EnumValue(0, value), kErrorNoMoreItems);
  RegistryKey closed;
  // A key that was never opened has no handle to use.
  EXPECT_EQ(closed.Read("x", value), kErrorInvalidHandle);
}

}  // namespace
