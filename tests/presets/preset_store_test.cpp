// The user presets in the registry: what a listing shows and where it stops,
// what reads and writes refuse, and where a run keeps its presets when the
// machine-wide key cannot be written.
#include "corvane/presets/preset_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preset_test_support.h"

namespace corvane::preset_test {
namespace {

// Aqualume's key; every store and every direct registry write in these tests uses it.
const std::string kKey = kAqualume.keyPath;

// Builds a store for Aqualume's key and filter id under the given root, with the listing limit
// defaulting to 150.
PresetStore Store(RegistryRoot root = RegistryRoot::LocalMachine, int limit = 150) {
  return PresetStore(root, kKey, kAqualume.filterId, limit);
}

// Marks each listed preset with > when valid and ? otherwise, so one string shows both its name
// and its validity.
std::vector<std::string> Listed(const PresetStore& store) {
  std::vector<std::string> names;
  for (const PresetStore::UserPreset& preset : store.List()) names.push_back((preset.valid ? ">" : "?") + preset.name);
  return names;
}

class PresetStoreTest : public RegistryTest {};

// A record resealed with Crestmark's id in byte 4 and one with a flipped byte 20 are still listed,
// as invalid; a 65-byte value or a 64-character name instead ends the listing, so values after it
// are never shown.
TEST_F(PresetStoreTest, ListsValuesInRegistryOrderAndStopsAtTheFirstThatCannotBeListed) {
  const Record valid = UserRecord(kAqualume, 7);
  Record otherFilter = valid;
  otherFilter[4] = kCrestmark.filterId;
  SealRecord(otherFilter.data(), kCrestmark.filterId, 0);
  Record damaged = valid;
  damaged[20] ^= 1;  // checksum no longer matches

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> values;
    std::vector<std::string> listed;
  };
  const std::vector<std::uint8_t> v(valid.begin(), valid.end());
  // One byte more than the 64 a record takes.
  const std::vector<std::uint8_t> longer = [&] { auto d = v; d.push_back(0); return d; }();
  const std::vector<Case> cases = {
      {"valid, another filter's, damaged",
       {{"Alpha", v}, {"Crest", {otherFilter.begin(), otherFilter.end()}}, {"Damaged", {damaged.begin(), damaged.end()}}},
       {">Alpha", "?Crest", "?Damaged"}},
      // The first 63 bytes of a valid record, and an empty value: no record.
      {"short values", {{"Short", {v.begin(), v.end() - 1}}, {"Empty", {}}, {"Beta", v}}, {"?Short", "?Empty", ">Beta"}},
      {"65 bytes end the list", {{"Alpha", v}, {"Long", longer}, {"Beta", v}}, {">Alpha"}},
      {"a 63-character name fits, 64 end the list",
       {{std::string(63, 'n'), v}, {std::string(64, 'm'), v}, {"Beta", v}}, {">" + std::string(63, 'n')}},
  };
  // Each case first deletes every value under the key, so values of an earlier case cannot reach
  // its listing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RegistryKey key;
    for (const auto& [name, data] : Values(RegistryRoot::LocalMachine, kKey)) {
      ASSERT_EQ(key.Open(RegistryRoot::LocalMachine, kKey, platform::RegistryAccess::Write), 0);
      key.Delete(name);
    }
    for (const auto& [name, data] : c.values) PutValue(RegistryRoot::LocalMachine, kKey, name, data);
    EXPECT_EQ(Listed(Store()), c.listed);
  }
}

// ReadAt and Read both zero the whole record for a 40-byte value instead of leaving the 0xEE
// filler, and Read finds "Short" by its lowercase name.
TEST_F(PresetStoreTest, AShortValueReadsAsInvalidWithAnEmptyRecordNotStaleBytes) {
  const Record valid = UserRecord(kAqualume, 7);
  PutValue(RegistryRoot::LocalMachine, kKey, "Short", {valid.begin(), valid.begin() + 40});
  Record record;
  record.fill(0xEE);
  std::string name;
  EXPECT_EQ(Store().ReadAt(0, name, record.data()), PresetStore::Entry::kInvalid);
  EXPECT_EQ(name, "Short");
  EXPECT_EQ(record, Record{});
  record.fill(0xEE);
  EXPECT_EQ(Store().Read("short", record.data()), PresetStore::Entry::kInvalid);
  EXPECT_EQ(record, Record{});
}

TEST_F(PresetStoreTest, ReadsByPositionAndByName) {
  PutRecord(RegistryRoot::LocalMachine, kKey, "Alpha", UserRecord(kAqualume, 1));
  PutRecord(RegistryRoot::LocalMachine, kKey, "Last Used", UserRecord(kAqualume, 2));
  Record record{};
  std::string name;
  EXPECT_EQ(Store().ReadAt(1, name, record.data()), PresetStore::Entry::kValid);
  EXPECT_EQ(name, "Last Used");
  EXPECT_EQ(record, UserRecord(kAqualume, 2));
  // Index 2 is one past the two values and -1 lies before them; both give kNone.
  EXPECT_EQ(Store().ReadAt(2, name, record.data()), PresetStore::Entry::kNone);
  EXPECT_EQ(Store().ReadAt(-1, name, record.data()), PresetStore::Entry::kNone);
  // Name lookup ignores case: "ALPHA" finds the value "Alpha".
  EXPECT_EQ(Store().Read("ALPHA", record.data()), PresetStore::Entry::kValid);
  EXPECT_EQ(record, UserRecord(kAqualume, 1));
  EXPECT_EQ(Store().Read("Gamma", record.data()), PresetStore::Entry::kNone);
}

// With five values, limit 3 stops the listing at three, while limit 1000 returns all five.
TEST_F(PresetStoreTest, ListingReadsAtMostTheLimit) {
  for (int i = 0; i < 5; ++i) PutRecord(RegistryRoot::LocalMachine, kKey, std::string(1, char('A' + i)), UserRecord(kAqualume, i));
  EXPECT_EQ(Store(RegistryRoot::LocalMachine, 3).List().size(), 3u);
  EXPECT_EQ(Store(RegistryRoot::LocalMachine, 1000).List().size(), 5u);
}

// An empty name is refused before anything is written; Delete fails for a trailing space or a
// shortened name and removes the value only with "Slate".
TEST_F(PresetStoreTest, WriteRefusesAnEmptyNameAndDeleteNeedsTheExactName) {
  const Record record = UserRecord(kAqualume, 9);
  EXPECT_EQ(Store().Write("", record.data()), platform::kErrorInvalidParameter);
  EXPECT_TRUE(Values(RegistryRoot::LocalMachine, kKey).empty());

  ASSERT_EQ(Store().Write("Slate", record.data()), platform::kErrorSuccess);
  EXPECT_EQ(Store().Delete("Slate "), platform::kErrorFileNotFound);
  EXPECT_EQ(Store().Delete("Slat"), platform::kErrorFileNotFound);
  EXPECT_EQ(Values(RegistryRoot::LocalMachine, kKey).size(), 1u);
  EXPECT_EQ(Store().Delete("Slate"), platform::kErrorSuccess);
  EXPECT_TRUE(Values(RegistryRoot::LocalMachine, kKey).empty());
}

// With an empty key path writing fails, the listing is empty and the registry file is never
// created.
TEST_F(PresetStoreTest, ARunWithoutAKeyPathKeepsNothing) {
  const PresetStore store(RegistryRoot::LocalMachine, "", kAqualume.filterId, 150);
  const Record record = UserRecord(kAqualume, 9);
  EXPECT_NE(store.Write("Slate", record.data()), platform::kErrorSuccess);
  EXPECT_TRUE(store.List().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "registry.reg"));
}

// A standard Windows account may read HKEY_LOCAL_MACHINE but not change it:
// the run's presets then live under HKEY_CURRENT_USER, all of them.
TEST_F(PresetStoreTest, PresetsMoveToTheUsersKeyWhereTheMachinesCannotBeWritten) {
  // While the machine's key is writable it is the one chosen.
  EXPECT_EQ(ChoosePresetRoot(kKey), RegistryRoot::LocalMachine);

  // One preset goes under the machine's key; the next line then makes the test registry refuse
  // changes under HKEY_LOCAL_MACHINE while still reading it.
  PutRecord(RegistryRoot::LocalMachine, kKey, "Machine", UserRecord(kAqualume, 1));
  ::setenv("CORVANE_REGISTRY_READ_ONLY", "HKEY_LOCAL_MACHINE", 1);
  // The machine's key still reads, it only refuses to change.
  EXPECT_EQ(Listed(Store(RegistryRoot::LocalMachine)), std::vector<std::string>{">Machine"});
  EXPECT_EQ(Store(RegistryRoot::LocalMachine).Write("Lost", UserRecord(kAqualume, 2).data()),
            platform::kErrorAccessDenied);

  // A refusal under HKEY_LOCAL_MACHINE moves the choice to the user's root, even for a key that
  // does not exist yet.
  const RegistryRoot root = ChoosePresetRoot(kKey);
  EXPECT_EQ(root, RegistryRoot::CurrentUser);
  EXPECT_EQ(ChoosePresetRoot("Software\\Corvane\\NotThereYet"), RegistryRoot::CurrentUser);
  const PresetStore store = Store(root);
  ASSERT_EQ(store.Write("Kept", UserRecord(kAqualume, 3).data()), platform::kErrorSuccess);
  // The user's store lists only its own value, not "Machine"; the write lands under
  // HKEY_CURRENT_USER while the machine's single value stays.
  EXPECT_EQ(Listed(store), std::vector<std::string>{">Kept"});
  EXPECT_EQ(Values(RegistryRoot::CurrentUser, kKey).size(), 1u);
  EXPECT_EQ(Values(RegistryRoot::LocalMachine, kKey).size(), 1u);
  EXPECT_EQ(store.Delete("Kept"), platform::kErrorSuccess);

  // Other roots' refusals do not move it.
  ::setenv("CORVANE_REGISTRY_READ_ONLY", "HKEY_USERS,HKEY_CLASSES_ROOT", 1);
  // Only a refusal under HKEY_LOCAL_MACHINE moves presets; read-only HKEY_USERS and
  // HKEY_CLASSES_ROOT leave the machine's key chosen.
  EXPECT_EQ(ChoosePresetRoot(kKey), RegistryRoot::LocalMachine);
}

}  // namespace
}  // namespace corvane::preset_test
