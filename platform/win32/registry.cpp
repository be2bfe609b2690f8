// RegistryKey on the Windows registry (ANSI calls, as the stored names are).
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "corvane/platform/registry.h"

namespace corvane::platform {

namespace {

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    // Roots outside the switch fall back to local machine.
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::Users: return HKEY_USERS;
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
  }
  return HKEY_LOCAL_MACHINE;
}

HKEY Handle(void* native) { return static_cast<HKEY>(native); }

REGSAM Rights(RegistryAccess access) {
  switch (access) {
    case RegistryAccess::Read: return KEY_READ;
    // Write asks only for the set-value right, so a key opened that way cannot be read; unknown
    // values fall back to read rights.
    case RegistryAccess::Write: return KEY_SET_VALUE;
    case RegistryAccess::ReadWrite: return KEY_READ | KEY_SET_VALUE;
    case RegistryAccess::Full: return KEY_ALL_ACCESS;
  }
  return KEY_READ;
}

}  // namespace

RegistryKey::~RegistryKey() { Close(); }

// The moved-from key is left closed with a null handle, so its destructor and Close release
// nothing.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : open_(other.open_), root_(other.root_), native_(other.native_) {
  other.open_ = false;
  other.native_ = nullptr;
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    // The key held here is closed before the other's handle is taken.
    Close();
    open_ = other.open_;
    root_ = other.root_;
    native_ = other.native_;
    other.open_ = false;
    other.native_ = nullptr;
  }
  return *this;
}

void RegistryKey::Close() {
  if (native_ != nullptr) RegCloseKey(Handle(native_));
  native_ = nullptr;
  open_ = false;
}

// Close runs first, so a failed open leaves the key closed and returns the system's error code.
long RegistryKey::Open(RegistryRoot root, std::string_view path, RegistryAccess access) {
  Close();
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(RootKey(root), std::string(path).c_str(), 0, Rights(access), &key);
  if (result != ERROR_SUCCESS) return result;
  native_ = key;
  root_ = root;
  open_ = true;
  return kErrorSuccess;
}

long RegistryKey::Create(RegistryRoot root, std::string_view path, RegistryAccess access) {
  Close();
  HKEY key = nullptr;
  // Missing keys along the path are created and an existing key is opened; non-volatile keys
  // persist across restarts.
  LONG result = RegCreateKeyExA(RootKey(root), std::string(path).c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, Rights(access), nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  native_ = key;
  root_ = root;
  open_ = true;
  return kErrorSuccess;
}

// The first query offers 256 bytes; ERROR_MORE_DATA reports the size needed, so a 1000-byte value
// resizes the buffer to 1000 and the next query succeeds; `value` is only written on success.
long RegistryKey::Read(std::string_view name, RegistryValue& value) const {
  if (!open_) return kErrorInvalidHandle;
  std::string valueName(name);
  std::vector<uint8_t> data(256);
  for (;;) {
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(data.size());
    LONG result = RegQueryValueExA(Handle(native_), valueName.c_str(), nullptr, &type, data.data(), &size);
    if (result == ERROR_MORE_DATA) {
      data.resize(size);  // the value needs more room; ask again
      continue;
    }
    if (result != ERROR_SUCCESS) return result;
    data.resize(size);
    value.name = valueName;
    value.type = type;
    value.data = std::move(data);
    return kErrorSuccess;
  }
}

long RegistryKey::Write(std::string_view name, uint32_t type, std::span<const uint8_t> data) {
  if (!open_) return kErrorInvalidHandle;
  // Empty data is passed as a null pointer with size 0.
  return RegSetValueExA(Handle(native_), std::string(name).c_str(), 0, type,
                        data.empty() ? nullptr : data.data(), static_cast<DWORD>(data.size()));
}


// Removes a value of the open key, not a subkey.
long RegistryKey::Delete(std::string_view name) {
  if (!open_) return kErrorInvalidHandle;
  return RegDeleteValueA(Handle(native_), std::string(name).c_str());
}

// Buffers are sized from the key's longest value name and data; the extra byte on the name leaves
// room for its terminator, since the reported name length excludes it.
long RegistryKey::EnumValue(uint32_t position, RegistryValue& value) const {
  if (!open_) return kErrorInvalidHandle;
  DWORD maxName = 0, maxData = 0;
  LONG result = RegQueryInfoKeyA(Handle(native_), nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &maxName, &maxData, nullptr, nullptr);
  if (result != ERROR_SUCCESS) return result;
  std::vector<char> name(maxName + 1);
  std::vector<uint8_t> data(maxData + 1);
  for (;;) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    result = RegEnumValueA(Handle(native_), position, name.data(), &nameSize, nullptr, &type,
                           data.data(), &dataSize);
    // The name buffer grows by doubling plus 256, and the data buffer to at least the size the
    // system reported.
    if (result == ERROR_MORE_DATA) {  // changed since we asked: grow and retry
      name.resize(name.size() * 2 + 256);
      data.resize(std::max<size_t>(data.size() * 2, dataSize));
      continue;
    }
    // Past the last value the system returns ERROR_NO_MORE_ITEMS, which is passed through.
    if (result != ERROR_SUCCESS) return result;
    value.name.assign(name.data(), nameSize);
    value.type = type;
    value.data.assign(data.begin(), data.begin() + dataSize);
    return kErrorSuccess;
  }
}

long RegistryKey::EnumSubkey(uint32_t position, std::string& name) const {
  if (!open_) return kErrorInvalidHandle;
  char buffer[256];  // key names have at most 255 characters
  // The size is in characters and includes the terminator; on return it excludes it, which is what
  // the assign uses.
  DWORD size = sizeof buffer;
  LONG result = RegEnumKeyExA(Handle(native_), position, buffer, &size, nullptr, nullptr, nullptr, nullptr);
  if (result != ERROR_SUCCESS) return result;
  name.assign(buffer, size);
  return kErrorSuccess;
}

// The Windows registry always keeps what is written.
bool RegistryKeepsNothing() { return false; }
// Nothing needs setting up or releasing for a scratch registry here.
ScratchRegistry::ScratchRegistry() = default;
ScratchRegistry::~ScratchRegistry() = default;

}  // namespace corvane::platform
