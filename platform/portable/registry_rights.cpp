/*
 * Decides whether a registry root refuses changes by comparing each comma-separated entry of
 * CORVANE_REGISTRY_READ_ONLY with the root's script name, without regard to case.
 */
#include "registry_rights.h"

#include <cstdlib>
#include <string_view>

#include "registry_script.h"

namespace corvane::platform::portable {

bool RootRefusesWrites(RegistryRoot root) {
  const char* list = std::getenv("CORVANE_REGISTRY_READ_ONLY");
  if (list == nullptr) return false;
  const std::string_view name = RegistryRootName(root);
  std::string_view rest = list;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Entries are not trimmed, so "HKEY_USERS, HKEY_LOCAL_MACHINE" matches only the first name; an
    // empty entry never matches.
    if (EqualNoCase(rest.substr(0, comma), name)) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace corvane::platform::portable
