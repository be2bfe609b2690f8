// Feeds arbitrary bytes to the settings file reader. Beyond not crashing, what
// the store writes must read back as it was written: formatting what was read
// is stable, and a written file is never taken for a damaged one. The store's
// changes (keys added, values set and removed) run on what was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry_script.h"

using namespace corvane::platform;
using namespace corvane::platform::portable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Script script = ParseRegistryScript(bytes);
  const std::string written = FormatRegistryScript(script);
  const Script again = ParseRegistryScript(written);
  if (again.damaged || FormatRegistryScript(again) != written) std::abort();

  // A change as a write makes it: a value set in a new key and an old one,
  // one removed, and the result written again.
  const std::size_t added = KeyIndex(script, RegistryRoot::LocalMachine, {"Software", "Corvane", "Tessaform"});
  SetValue(script.keys[added], RegistryValue{"Last Used", kRegBinary, {1, 2, 3}});
  if (!script.keys.empty() && !script.keys.front().values.empty()) {
    ScriptKey& first = script.keys.front();
    const std::string name = first.values.front().name;
    if (!RemoveValue(first, name) || FindValue(first, name) != nullptr) std::abort();
  }
  const std::string changed = FormatRegistryScript(script);
  if (ParseRegistryScript(changed).damaged) std::abort();
  return 0;
}
