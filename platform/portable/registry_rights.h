#pragma once
// Roots of the portable store that refuse to be changed, standing in for a
// Windows account that may read HKEY_LOCAL_MACHINE but not write to it:
// CORVANE_REGISTRY_READ_ONLY names them as a registry script writes them,
// separated by commas ("HKEY_LOCAL_MACHINE"). A key of such a root opened or
// created with rights to change it gives 5 (access denied), as on Windows.

#include "corvane/platform/registry.h"

namespace corvane::platform::portable {

bool RootRefusesWrites(RegistryRoot root);

}  // namespace corvane::platform::portable
