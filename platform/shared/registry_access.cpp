// The two value-level calls the preset store and the dialogs use, on top of
// RegistryKey; the same on every platform.
#include <cstring>

#include "corvane/platform/registry.h"

namespace corvane::platform {

std::string RegistryValue::Text() const {
  std::string text(data.begin(), data.end());
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

std::string_view RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::Users: return "HKEY_USERS";
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
  }
  return "";
}

std::string RegistryErrorText(long code) {
  switch (code) {
    case kErrorSuccess: return "no error";
    case kErrorFileNotFound: return "not found";
    case kErrorAccessDenied: return "access denied";
    case kErrorInvalidParameter: return "invalid name or data";
    case kErrorMoreData: return "the value is larger than expected";
    case kErrorRegistryIoFailed: return "the settings could not be read or written";
    default: return "error " + std::to_string(code);
  }
}

long AccessRegistryValue(RegistryRoot root, std::string_view keyPath, std::string& name,
                         void* data, int index, uint32_t size) {
  if (index < -1) return kErrorInvalidParameter;
  RegistryKey key;
  if (long result = key.Open(root, keyPath); result != kErrorSuccess) return result;

  if (index == -1) return key.Delete(name);

  RegistryValue value;
  long result = index == 0 ? key.Read(name, value)
                           : key.EnumValue(static_cast<uint32_t>(index - 1), value);
  if (result != kErrorSuccess) return result;
  // The name needs room for its terminating zero too.
  if (index > 0 && value.name.size() + 1 > size) return kErrorMoreData;
  if (value.data.size() > size) return kErrorMoreData;
  if (!value.data.empty()) {
    if (data == nullptr) return kErrorInvalidParameter;
    std::memcpy(data, value.data.data(), value.data.size());
  }
  if (index > 0) name = value.name;
  return kErrorSuccess;
}

long WriteRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        const void* data, uint32_t size, RegistryFormat format) {
  if (data == nullptr && size != 0) return kErrorInvalidParameter;
  RegistryKey key;
  if (long result = key.Create(root, keyPath); result != kErrorSuccess) return result;
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::span<const uint8_t> span(bytes, size);
  return key.Write(name, format == RegistryFormat::Text ? kRegText : kRegBinary, span);
}

}  // namespace corvane::platform
