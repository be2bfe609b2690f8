#pragma once
// The portable registry store (non-Windows builds): one REGEDIT4 text file,
// from $CORVANE_REGISTRY, else $XDG_CONFIG_HOME/corvane/registry.reg (default
// ~/.config/corvane/registry.reg). Every change takes an exclusive lock on
// "<file>.lock", re-reads the file, applies the change, writes a temporary
// file, syncs it and renames it over the store; readers take a shared lock.
// A file with lines that cannot be understood is read as far as it is valid;
// the next write first keeps the original as "<file>.damaged-<time>".

#include <string>

namespace corvane::platform {

std::string RegistryStorePath();

// Test hook: called once the temporary file is written and synced, just
// before it replaces the store. nullptr removes it.
void SetRegistryStoreBeforeReplaceHook(void (*hook)());

}  // namespace corvane::platform
