// The two value-level calls the preset store and the dialogs use, on top of
// RegistryKey; the same on every platform.
#include <cstring>
#include <span>
#include <vector>

#include "corvane/platform/registry.h"

namespace corvane::platform {

// Stops at the first zero byte, so terminated REG_SZ data comes back without its terminator.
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

namespace {

// REG_SZ data as Windows programs store it: the text and one terminating zero
// (kept as it is when the caller's bytes already end in one).
std::vector<uint8_t> TextWithTerminator(std::span<const uint8_t> text) {
  std::vector<uint8_t> data(text.begin(), text.end());
  // Example: "ab" becomes 'a', 'b', 0, and an empty text becomes a single 0.
  if (data.empty() || data.back() != 0) data.push_back(0);
  return data;
}

}  // namespace

long RegistryKey::WriteText(std::string_view name, std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return Write(name, kRegText, TextWithTerminator({bytes, text.size()}));
}

// The index picks the operation: -1 deletes the value called name, and 0 reads that value. An
// index n above 0 reads the key's value number n - 1 and returns its name in name. Reads copy the
// data into the caller's buffer of size bytes.
long AccessRegistryValue(RegistryRoot root, std::string_view keyPath, std::string& name,
                         void* data, int index, uint32_t size) {
  // Indices below -1 are refused before the key is opened.
  if (index < -1) return kErrorInvalidParameter;
  RegistryKey key;
  const RegistryAccess rights = index == -1 ? RegistryAccess::Write : RegistryAccess::Read;
  if (long result = key.Open(root, keyPath, rights); result != kErrorSuccess) return result;

  if (index == -1) return key.Delete(name);

  RegistryValue value;
  long result = index == 0 ? key.Read(name, value)
                           : key.EnumValue(static_cast<uint32_t>(index - 1), value);
  if (result != kErrorSuccess) return result;
  // The name needs room for its terminating zero too.
  if (index > 0 && value.name.size() + 1 > size) return kErrorMoreData;
  // Data larger than the buffer is an error, not a truncated copy; empty data needs no buffer at
  // all.
  if (value.data.size() > size) return kErrorMoreData;
  if (!value.data.empty()) {
    if (data == nullptr) return kErrorInvalidParameter;
    std::memcpy(data, value.data.data(), value.data.size());
  }
  // name changes only once everything has fit, so a failed enumeration leaves it as it was.
  if (index > 0) name = value.name;
  return kErrorSuccess;
}

// Creates the key when it is missing. Text gets one terminating zero, and every other format is
// stored as binary, byte for byte.
long WriteRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                        const void* data, uint32_t size, RegistryFormat format) {
  // A null pointer is allowed only with a zero size, which writes an empty value.
  if (data == nullptr && size != 0) return kErrorInvalidParameter;
  RegistryKey key;
  if (long result = key.Create(root, keyPath, RegistryAccess::Write); result != kErrorSuccess) {
    return result;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::span<const uint8_t> span(bytes, size);
  if (format == RegistryFormat::Text) return key.Write(name, kRegText, TextWithTerminator(span));
  return key.Write(name, kRegBinary, span);
}

}  // namespace corvane::platform
