/*
 * Reads and writes one filter's user presets as registry values under the run's chosen root. Each
 * call opens the key itself, so nothing is kept between calls. ReadAt, Read and List pass every
 * value through Judge, which zeroes the caller's record and sorts the value into unlistable,
 * invalid or valid. List stops at the first unlistable value, so list position i and ReadAt(i)
 * name the same value while the key is unchanged.
 */
#include "corvane/presets/preset_store.h"

#include <cstring>

namespace corvane {
namespace {

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;

}  // namespace

RegistryRoot ChoosePresetRoot(std::string_view keyPath) {
  // An empty key path stores nothing, so there is no key to probe.
  if (keyPath.empty()) return RegistryRoot::LocalMachine;
  RegistryKey key;
  // Opening for writing is the test. A missing key is created first, as the first save would
  // create it.
  long result = key.Open(RegistryRoot::LocalMachine, keyPath, RegistryAccess::Write);
  if (result == platform::kErrorFileNotFound) {
    result = key.Create(RegistryRoot::LocalMachine, keyPath, RegistryAccess::Write);
  }
  // Only a refusal moves the store; any other failure stays where it was
  // (its writes fail as they would have).
  return result == platform::kErrorAccessDenied ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
}

PresetStore::PresetStore(RegistryRoot root, std::string keyPath, std::uint8_t filterId, int limit)
    : root_(root), keyPath_(std::move(keyPath)), filterId_(filterId), limit_(limit) {}

PresetStore::Entry PresetStore::Judge(const RegistryValue& value, std::uint8_t* record) const {
  std::memset(record, 0, kRecordSize);
  // Example: a 63-character name needs 64 bytes with its terminator and is still listed; a
  // 64-character name, or data longer than 64 bytes, is not.
  if (value.name.size() + 1 > static_cast<std::size_t>(kPresetValueRoom) ||
      value.data.size() > static_cast<std::size_t>(kRecordSize)) {
    return Entry::kNone;
  }
  // A shorter value is no record: never judge it with bytes it does not hold.
  if (value.data.size() < static_cast<std::size_t>(kRecordSize)) return Entry::kInvalid;
  std::memcpy(record, value.data.data(), kRecordSize);
  // Only a value of exactly 64 bytes reaches this copy and is checked against this filter's id.
  return IsValidRecord(filterId_, record) ? Entry::kValid : Entry::kInvalid;
}

PresetStore::Entry PresetStore::ReadAt(int position, std::string& name, std::uint8_t* record) const {
  std::memset(record, 0, kRecordSize);
  // A negative position or an empty key path yields kNone with an all-zero record.
  if (keyPath_.empty() || position < 0) return Entry::kNone;
  RegistryKey key;
  if (key.Open(root_, keyPath_, RegistryAccess::Read) != platform::kErrorSuccess) return Entry::kNone;
  RegistryValue value;
  if (key.EnumValue(static_cast<std::uint32_t>(position), value) != platform::kErrorSuccess) return Entry::kNone;
  const Entry entry = Judge(value, record);
  // The name is written only for listable values; otherwise the caller's string keeps its old
  // contents.
  if (entry != Entry::kNone) name = value.name;
  return entry;
}

PresetStore::Entry PresetStore::Read(std::string_view name, std::uint8_t* record) const {
  std::memset(record, 0, kRecordSize);
  if (keyPath_.empty()) return Entry::kNone;
  RegistryKey key;
  if (key.Open(root_, keyPath_, RegistryAccess::Read) != platform::kErrorSuccess) return Entry::kNone;
  RegistryValue value;
  if (key.Read(name, value) != platform::kErrorSuccess) return Entry::kNone;
  return Judge(value, record);
}

std::vector<PresetStore::UserPreset> PresetStore::List() const {
  std::vector<UserPreset> presets;
  if (keyPath_.empty()) return presets;
  RegistryKey key;
  if (key.Open(root_, keyPath_, RegistryAccess::Read) != platform::kErrorSuccess) return presets;
  std::uint8_t record[kRecordSize];
  // At most limit_ values are read. A failed enumeration, as when no values remain, also ends the
  // listing.
  for (int position = 0; position < limit_; ++position) {
    RegistryValue value;
    if (key.EnumValue(static_cast<std::uint32_t>(position), value) != platform::kErrorSuccess) break;
    const Entry entry = Judge(value, record);
    // One unlistable value hides every value after it, which keeps list positions equal to
    // enumeration positions.
    if (entry == Entry::kNone) break;
    presets.push_back({value.name, entry == Entry::kValid});
  }
  return presets;
}

long PresetStore::Write(std::string_view name, const std::uint8_t* record) const {
  // The empty-name check comes first, so a run without a key also gets 87 for an empty name.
  if (name.empty()) return platform::kErrorInvalidParameter;
  if (keyPath_.empty()) return platform::kErrorInvalidHandle;  // a run that keeps nothing
  return platform::WriteRegistryValue(root_, keyPath_, name, record, kRecordSize, platform::RegistryFormat::Binary);
}

long PresetStore::Delete(std::string_view name) const {
  // A run without a key reports the same code as a name that does not exist.
  if (keyPath_.empty()) return platform::kErrorFileNotFound;
  std::string exact(name);
  return platform::AccessRegistryValue(root_, keyPath_, exact, nullptr, -1, kRecordSize);
}

}  // namespace corvane
