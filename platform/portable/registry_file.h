#pragma once
// Locked access to the portable registry file (see registry_store.h).

#include <functional>
#include <string>

#include "registry_script.h"

namespace corvane::platform::portable {

// The file that holds the registry: a symbolic link is followed, so that the
// file it points to is replaced, not the link.
std::string ResolvedStorePath();

// True when the path names the null device (or a link to it).
bool IsNullDevicePath(const std::string& path);

// Runs `use` on the file's contents under a shared lock. A missing file reads
// as empty.
long ReadRegistryFile(const std::function<long(const Script&)>& use);

// Runs `change` on the contents under an exclusive lock; when it returns 0
// and sets `changed`, the file is replaced atomically with the new contents.
long ChangeRegistryFile(const std::function<long(Script&, bool& changed)>& change);

}  // namespace corvane::platform::portable
