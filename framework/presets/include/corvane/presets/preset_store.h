// One filter's user presets in the registry: 64-byte records stored as binary
// values under the filter's key, named by the user, in the registry's own
// order. "Last Used" is one of them. Every call opens the key with the rights
// it needs (reading, or setting and deleting values) and closes it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/registry.h"
#include "corvane/presets/preset_record.h"

namespace corvane {

inline constexpr char kLastUsedPresetName[] = "Last Used";
// The characters of a user preset's name that are kept.
inline constexpr int kPresetNameLength = 22;
// Values whose name needs this much room or more (its terminating zero
// included), or whose data is longer than a record, end a listing.
inline constexpr int kPresetValueRoom = kRecordSize;

// Where a run keeps its presets: HKEY_LOCAL_MACHINE when the filter's key
// there can be written, else the same key under HKEY_CURRENT_USER (a standard
// Windows account may read the machine's keys but not change them; its
// presets would otherwise be lost without a word). Decided once per run, so
// that reading, saving and deleting all use the same key. May create the
// key under HKEY_LOCAL_MACHINE, as the first save would.
platform::RegistryRoot ChoosePresetRoot(std::string_view keyPath);

class PresetStore {
 public:
  // What a position or a name holds.
  enum class Entry {
    kNone,     // nothing to list there: no value, or one too long to list
    kValid,    // a record of this filter
    kInvalid,  // a value whose data is not such a record (also: shorter than one)
  };

  struct UserPreset {
    std::string name;
    bool valid = false;
  };

  // `limit`: how many values a listing reads at most. An empty key path
  // stores nothing.
  PresetStore(platform::RegistryRoot root, std::string keyPath, std::uint8_t filterId, int limit);

  platform::RegistryRoot root() const { return root_; }
  const std::string& keyPath() const { return keyPath_; }
  int limit() const { return limit_; }

  // The value at enumeration position `position` (from 0): its name and its
  // data in `record` (kRecordSize bytes; all zero unless the value holds
  // exactly a record's worth, valid or not).
  Entry ReadAt(int position, std::string& name, std::uint8_t* record) const;
  // The value called `name` (exactly, without regard to case).
  Entry Read(std::string_view name, std::uint8_t* record) const;
  // The values from position 0 on, up to the first that cannot be listed,
  // at most `limit`.
  std::vector<UserPreset> List() const;

  // Stores the record as a binary value; an empty name is refused (87): it
  // would write the key's default value. Returns the registry's error code.
  long Write(std::string_view name, const std::uint8_t* record) const;
  // Deletes the value called `name` exactly; 2 when there is none.
  long Delete(std::string_view name) const;

 private:
  Entry Judge(const platform::RegistryValue& value, std::uint8_t* record) const;

  platform::RegistryRoot root_;
  std::string keyPath_;
  std::uint8_t filterId_;
  int limit_;
};

}  // namespace corvane
