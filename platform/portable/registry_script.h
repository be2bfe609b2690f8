#pragma once
// Reading and writing the REGEDIT4 text that holds the portable registry.

#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/registry.h"

namespace corvane::platform::portable {

struct ScriptKey {
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::vector<std::string> path;     // components below the root
  std::vector<RegistryValue> values; // in the order they were first written
};

struct Script {
  std::vector<ScriptKey> keys;
  bool damaged = false;  // some line could not be understood and was skipped
};

// Reads what is valid; anything else sets `damaged` and is skipped.
Script ParseRegistryScript(std::string_view text);

// The whole file: "REGEDIT4", a blank line, then every key in ascending path
// order with its values, each key followed by a blank line; CR LF line ends.
std::string FormatRegistryScript(const Script& script);

// Whether a value name can be written into a script (no line breaks or zeros).
bool IsStorableValueName(std::string_view name);

// Index of the key in script.keys, appending an empty key when it is missing.
size_t KeyIndex(Script& script, RegistryRoot root, const std::vector<std::string>& path);
// Replaces a value of the same name in place, else appends it.
void SetValue(ScriptKey& key, RegistryValue value);
// False when there was no such value.
bool RemoveValue(ScriptKey& key, std::string_view name);

bool EqualNoCase(std::string_view a, std::string_view b);
// Splits "A\B\\C" into {"A", "B", "C"}.
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace corvane::platform::portable
