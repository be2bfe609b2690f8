#pragma once
// Reading and writing the REGEDIT4 text that holds the portable registry.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corvane/platform/registry.h"

namespace corvane::platform::portable {

// A comment line inside a key's section and where it stood: above the value
// named `beforeValue`, or (atEnd) after the section's last value.
struct ScriptComment {
  std::string text;  // the whole line, from its ';'
  std::string beforeValue;
  bool atEnd = false;
};

struct ScriptKey {
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::vector<std::string> path;     // components below the root
  std::vector<RegistryValue> values; // in the order they were first written
  std::vector<std::string> leadingComments;  // the comment lines just above the section
  std::vector<ScriptComment> comments;       // the comment lines inside it
  std::unordered_map<std::string, size_t> valueIndex;  // upper-case name -> position in values
};

struct Script {
  std::vector<ScriptKey> keys;
  std::vector<std::string> headComments;  // comment lines that belong to no key
  bool damaged = false;                   // something could not be understood and was skipped
  size_t damagedLines = 0;
  size_t firstDamagedLine = 0;  // counted from 1
  // Canonical key path -> position in keys; canonical path prefix -> the
  // spelling its last component has in the file.
  std::unordered_map<std::string, size_t> keyIndex;
  std::unordered_map<std::string, std::string> spellings;
};

// Reads what is valid of a REGEDIT4 or REGEDIT5 ("Windows Registry Editor
// Version 5.00") file, in UTF-8 or, as Windows' registry editor writes it,
// UTF-16LE; anything else sets `damaged` and is skipped. Comment lines are
// kept. Takes time in proportion to the size of the file.
Script ParseRegistryScript(std::string_view bytes);

// The whole file: "REGEDIT4", a blank line, then every key in ascending path
// order with its comments and values, each key followed by a blank line;
// UTF-8, CR LF line ends.
std::string FormatRegistryScript(const Script& script);

// Whether a value name can be written into a script (no line breaks or zeros).
bool IsStorableValueName(std::string_view name);

constexpr size_t kNoKey = static_cast<size_t>(-1);

// Index of the key in script.keys, appending an empty key when it is missing
// (keys above it that exist keep their spelling).
size_t KeyIndex(Script& script, RegistryRoot root, const std::vector<std::string>& path);
// Index of the key, or kNoKey.
size_t FindKeyIndex(const Script& script, RegistryRoot root, const std::vector<std::string>& path);
const RegistryValue* FindValue(const ScriptKey& key, std::string_view name);
// Replaces a value of the same name in place, else appends it.
void SetValue(ScriptKey& key, RegistryValue value);
// False when there was no such value.
bool RemoveValue(ScriptKey& key, std::string_view name);

bool EqualNoCase(std::string_view a, std::string_view b);
// Splits "A\B\\C" into {"A", "B", "C"}.
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace corvane::platform::portable
