// RegistryKey on top of the portable registry file. A key exists when the file
// has a section for it or for a key below it; an open key is just its path,
// and every call reads (or changes) the file afresh.
#include <algorithm>

#include "corvane/platform/registry.h"
#include "registry_file.h"
#include "registry_rights.h"

namespace corvane::platform {

using portable::ChangeRegistryFile;
using portable::EqualNoCase;
using portable::ReadRegistryFile;
using portable::Script;
using portable::ScriptKey;
using portable::SplitKeyPath;

namespace {

// Whether `key` is `path` (exact) or lies below it.
bool StartsWithPath(const ScriptKey& key, RegistryRoot root, const std::vector<std::string>& path) {
  // Compares path parts without regard to case, so key A\B\C starts with path a\b.
  return key.root == root && key.path.size() >= path.size() &&
         std::equal(path.begin(), path.end(), key.path.begin(), EqualNoCase);
}

const ScriptKey* FindKey(const Script& script, RegistryRoot root, const std::vector<std::string>& path) {
  const size_t index = portable::FindKeyIndex(script, root, path);
  return index == portable::kNoKey ? nullptr : &script.keys[index];
}

bool KeyExists(const Script& script, RegistryRoot root, const std::vector<std::string>& path) {
  // Given only a section for A\B\C, opening A\B succeeds because a key below it exists, even
  // though A\B has no section of its own.
  if (path.empty() || FindKey(script, root, path) != nullptr) return true;  // the roots always exist
  // A key without a section of its own exists when a key below it does.
  return std::any_of(script.keys.begin(), script.keys.end(),
                     [&](const ScriptKey& key) { return StartsWithPath(key, root, path); });
}

// Uppercases ASCII letters only; other bytes compare as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool UpperLess(const std::string& a, const std::string& b) {
  // Orders names case-insensitively by their unsigned bytes, so "b" sorts before "X".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
  });
}

// What Windows grants a handle opened with these rights.
bool MayRead(RegistryAccess access) { return access != RegistryAccess::Write; }
// Every access other than Read allows writing, and every access other than Write allows reading.
bool MayWrite(RegistryAccess access) { return access != RegistryAccess::Read; }

}  // namespace

RegistryKey::~RegistryKey() { Close(); }

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : open_(other.open_), root_(other.root_), access_(other.access_), path_(std::move(other.path_)) {
  // The moved-from key is marked closed so it refuses further calls.
  other.open_ = false;
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    open_ = other.open_;
    root_ = other.root_;
    access_ = other.access_;
    path_ = std::move(other.path_);
    other.open_ = false;
  }
  return *this;
}

void RegistryKey::Close() {
  // An open key holds no file or lock, so closing only forgets the path.
  open_ = false;
  path_.clear();
}

long RegistryKey::Open(RegistryRoot root, std::string_view path, RegistryAccess access) {
  Close();
  // Write rights are refused before the file is read at all.
  if (MayWrite(access) && portable::RootRefusesWrites(root)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path);
  // Existence is checked only here; later calls read the file again and can find the key gone.
  long result = ReadRegistryFile([&](const Script& script) {
    return KeyExists(script, root, parts) ? kErrorSuccess : kErrorFileNotFound;
  });
  if (result != kErrorSuccess) return result;
  open_ = true;
  root_ = root;
  access_ = access;
  path_ = std::string(path);
  return kErrorSuccess;
}

long RegistryKey::Create(RegistryRoot root, std::string_view path, RegistryAccess access) {
  Close();
  if (MayWrite(access) && portable::RootRefusesWrites(root)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path);
  long result = ReadRegistryFile([&](const Script& script) {
    // Only a key's own section counts here, so a key that exists only through keys below it still
    // gets a section added.
    return FindKey(script, root, parts) != nullptr || parts.empty() ? kErrorSuccess
                                                                    : kErrorFileNotFound;
  });
  // On a root that refuses writes, a missing key fails with access denied even when the access
  // asked for is read-only.
  if (result == kErrorFileNotFound && portable::RootRefusesWrites(root)) return kErrorAccessDenied;
  if (result == kErrorFileNotFound) {
    result = ChangeRegistryFile([&](Script& script, bool& changed) {
      size_t before = script.keys.size();
      portable::KeyIndex(script, root, parts);
      // The file is rewritten only when KeyIndex added sections.
      changed = script.keys.size() != before;
      return kErrorSuccess;
    });
  }
  if (result != kErrorSuccess) return result;
  open_ = true;
  root_ = root;
  access_ = access;
  path_ = std::string(path);
  return kErrorSuccess;
}

// The file is read afresh on each call; if the key's section is gone, the result is not found.
long RegistryKey::Read(std::string_view name, RegistryValue& value) const {
  if (!open_) return kErrorInvalidHandle;
  if (!MayRead(access_)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path_);
  return ReadRegistryFile([&](const Script& script) {
    const ScriptKey* key = FindKey(script, root_, parts);
    const RegistryValue* found = key != nullptr ? portable::FindValue(*key, name) : nullptr;
    if (found == nullptr) return kErrorFileNotFound;
    value = *found;
    return kErrorSuccess;
  });
}

long RegistryKey::Write(std::string_view name, uint32_t type, std::span<const uint8_t> data) {
  if (!open_) return kErrorInvalidHandle;
  if (!MayWrite(access_)) return kErrorAccessDenied;
  if (!portable::IsStorableValueName(name)) return kErrorInvalidParameter;
  std::vector<std::string> parts = SplitKeyPath(path_);
  return ChangeRegistryFile([&](Script& script, bool& changed) {
    // KeyIndex gives the key's section, adding one if a key below it was the only reason it
    // existed.
    ScriptKey& key = script.keys[portable::KeyIndex(script, root_, parts)];
    portable::SetValue(key, RegistryValue{std::string(name), type, {data.begin(), data.end()}});
    changed = true;
    return kErrorSuccess;
  });
}


long RegistryKey::Delete(std::string_view name) {
  if (!open_) return kErrorInvalidHandle;
  if (!MayWrite(access_)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path_);
  return ChangeRegistryFile([&](Script& script, bool& changed) {
    const size_t index = portable::FindKeyIndex(script, root_, parts);
    // Marking changed only on a real removal means a missing value leaves the file untouched and
    // reports not found.
    changed = index != portable::kNoKey && portable::RemoveValue(script.keys[index], name);
    return changed ? kErrorSuccess : kErrorFileNotFound;
  });
}

long RegistryKey::EnumValue(uint32_t position, RegistryValue& value) const {
  if (!open_) return kErrorInvalidHandle;
  if (!MayRead(access_)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path_);
  return ReadRegistryFile([&](const Script& script) {
    const ScriptKey* key = FindKey(script, root_, parts);
    // Positions follow the values' order in the file at this moment, so a change between calls
    // shifts later positions.
    if (key == nullptr || position >= key->values.size()) return kErrorNoMoreItems;
    value = key->values[position];
    return kErrorSuccess;
  });
}

long RegistryKey::EnumSubkey(uint32_t position, std::string& name) const {
  if (!open_) return kErrorInvalidHandle;
  if (!MayRead(access_)) return kErrorAccessDenied;
  std::vector<std::string> parts = SplitKeyPath(path_);
  return ReadRegistryFile([&](const Script& script) {
    std::vector<std::string> children;
    for (const ScriptKey& key : script.keys) {
      // Collects the first path part under this key from every deeper section, keeping the first
      // spelling of names that differ only in case.
      if (key.path.size() <= parts.size() || !StartsWithPath(key, root_, parts)) continue;
      const std::string& child = key.path[parts.size()];
      if (std::none_of(children.begin(), children.end(),
                       [&](const std::string& c) { return EqualNoCase(c, child); })) {
        children.push_back(child);
      }
    }
    if (position >= children.size()) return kErrorNoMoreItems;
    // Given sections A\x\1, A\X\2 and A\b, the children of A are x and b, which sort as b then x,
    // so position 1 gives x.
    std::sort(children.begin(), children.end(), UpperLess);
    name = children[position];
    return kErrorSuccess;
  });
}

}  // namespace corvane::platform
