/*
 * Moves preset records between text, a filter's user presets and its factory presets.
 * ParseRecordHex and RecordToHex convert a record to and from hexadecimal text. ReadUserPresets
 * and FindPreset read the user store that StoreOf opens under the filter's key, and FindPreset
 * falls back to the factory presets read from the plug-in file. CheckRecord tests a record's
 * checksum and filter id byte, and StoreAsLastUsed writes it into the user store under the
 * last-used name.
 */
#include "corvane/hostapp/preset_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "corvane/platform/registry.h"
#include "corvane/presets/preset_names.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/preset_store.h"

namespace corvane::hostapp {
namespace {

// The number of positions the user store is opened with; ReadUserPresets looks at no more than
// these.
constexpr int kMaxUserPresets = 1000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each char goes through unsigned char so that bytes above 127 are valid toupper arguments.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

// Digits are read in pairs, high digit first, and spaces, commas and colons may sit between bytes,
// so "0a:1B" and "0a1b" both give 0x0A 0x1B; the text must give exactly kRecordSize bytes.
bool ParseRecordHex(const std::string& text, Record& record, std::string& error) {
  record.clear();
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == ',' || c == ':') {
      // Parsing stops at a separator after a lone digit, and the leftover digit then fails the
      // check below.
      if (high >= 0) break;  // a separator inside a byte
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) {
      error = "the record holds a character that is not a hexadecimal digit";
      return false;
    }
    if (high < 0) {
      high = digit;
    } else {
      record.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0 || record.size() != static_cast<std::size_t>(kRecordSize)) {
    error = "a record is 64 bytes: 128 hexadecimal digits";
    return false;
  }
  return true;
}

// Two lowercase digits per byte with no separators, a form ParseRecordHex reads back.
std::string RecordToHex(const Record& record) {
  std::string hex;
  char two[3];
  for (std::uint8_t b : record) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

namespace {

std::uint8_t FilterIdOf(const PluginInfo& plugin) {
  const auto factory = ReadFactoryPresets(plugin.path);
  // The filter id byte of the first factory preset, or 0 when the plug-in file has none.
  return factory.empty() ? 0 : factory.front().record[kRecordFilterIdOffset];
}

// The filter's user presets where its runs keep them: the machine's key, or
// the user's when the machine's cannot be written (as the plug-in decides).
PresetStore StoreOf(const PluginInfo& plugin) {
  const std::string key = FilterKeyPath(plugin.name);
  return PresetStore(ChoosePresetRoot(key), key, FilterIdOf(plugin), kMaxUserPresets);
}

}  // namespace

std::vector<UserPreset> ReadUserPresets(const PluginInfo& plugin) {
  std::vector<UserPreset> presets;
  const PresetStore store = StoreOf(plugin);
  // Positions are read in order up to the first one holding no entry; entries the store reports as
  // not valid are still listed, marked so.
  for (int position = 0; position < store.limit(); ++position) {
    UserPreset preset;
    preset.record.assign(kRecordSize, 0);
    const PresetStore::Entry entry = store.ReadAt(position, preset.name, preset.record.data());
    if (entry == PresetStore::Entry::kNone) break;
    preset.valid = entry == PresetStore::Entry::kValid;
    presets.push_back(std::move(preset));
  }
  return presets;
}

bool FindPreset(const PluginInfo& plugin, const std::string& name, Record& record, std::string& error) {
  Record user(kRecordSize, 0);
  // An invalid user preset is still the one asked for: the check then says why.
  if (StoreOf(plugin).Read(name, user.data()) != PresetStore::Entry::kNone) {
    record = user;
    return true;
  }
  // Factory presets match without regard to case, by resource name, by the name turned into a
  // resource name, or by display name; the first match in file order wins.
  const std::string wanted = Upper(name);
  const std::string asResource = ResourceNameFromEntry(name);
  for (const FactoryPreset& preset : ReadFactoryPresets(plugin.path)) {
    if (Upper(preset.resourceName) == wanted || Upper(preset.resourceName) == asResource ||
        Upper(preset.displayName) == wanted) {
      record = preset.record;
      return true;
    }
  }
  error = "no preset \"" + name + "\" in " + plugin.name + " (see: corvane presets " + plugin.name + ")";
  return false;
}

bool CheckRecord(const PluginInfo& plugin, const Record& record, std::string& error) {
  // The size is checked first, so the checksum and the filter id byte are read only from a
  // full-size record.
  if (record.size() != static_cast<std::size_t>(kRecordSize) || StoredChecksum(record.data()) != ComputeChecksum(record.data())) {
    error = "the record's checksum does not match its contents";
    return false;
  }
  const auto factory = ReadFactoryPresets(plugin.path);
  // A plug-in file without factory presets gives nothing to compare with, so any filter id passes.
  if (!factory.empty() && factory.front().record[kRecordFilterIdOffset] != record[kRecordFilterIdOffset]) {
    error = "the record belongs to another filter";
    return false;
  }
  return true;
}

bool StoreAsLastUsed(const PluginInfo& plugin, const Record& record, std::string& error) {
  // Any result other than kErrorSuccess becomes the error, with the registry's own text for that
  // code.
  const long result = StoreOf(plugin).Write(kLastUsedPresetName, record.data());
  if (result != platform::kErrorSuccess) {
    // The registry store says on its own what is wrong with its file.
    error = "cannot hand the record to " + plugin.name + ": storing it as \"Last Used\" failed (" +
            platform::RegistryErrorText(result) + ")";
    return false;
  }
  return true;
}

}  // namespace corvane::hostapp
