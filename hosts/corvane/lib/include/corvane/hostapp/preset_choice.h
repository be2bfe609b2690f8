// Choosing the record a run applies: by preset name or as hex, stored as the
// filter's "Last Used" record, which a run without a dialog then renders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/hostapp/plugin_catalog.h"

namespace corvane::hostapp {

using Record = std::vector<std::uint8_t>;  // 64 bytes

// 128 hexadecimal digits; spaces, commas and colons between bytes are allowed.
bool ParseRecordHex(const std::string& text, Record& record, std::string& error);

std::string RecordToHex(const Record& record);

// A user preset of that exact name (valid or not), else a
// factory preset whose resource name or list name matches (ASCII case ignored).
bool FindPreset(const PluginInfo& plugin, const std::string& name, Record& record, std::string& error);

// The checksum holds and, when the filter's factory presets tell its id,
// byte 4 is that id.
bool CheckRecord(const PluginInfo& plugin, const Record& record, std::string& error);

// Writes the record as the filter's "Last Used" value, where the filter's
// runs keep their presets.
bool StoreAsLastUsed(const PluginInfo& plugin, const Record& record, std::string& error);

struct UserPreset {
  std::string name;
  Record record;  // all zero when the value is not 64 bytes long
  bool valid = false;  // a record of this filter
};

// User presets of the filter in registry order, up to the first value that
// cannot be one (a name of 64 characters or more, data over 64 bytes), from
// where the filter's runs keep them: HKEY_LOCAL_MACHINE, or HKEY_CURRENT_USER
// when the machine's key cannot be written.
std::vector<UserPreset> ReadUserPresets(const PluginInfo& plugin);

}  // namespace corvane::hostapp
