// The folder of a program registered in the registry.
#include "corvane/installer/detection.h"

namespace corvane::installer {
namespace {

constexpr std::size_t kMaxCommandBytes = 256;

}  // namespace

std::optional<std::string> HostDetector::ProgramFolderOfClass(platform::RegistryRoot root,
                                                              std::string_view key,
                                                              std::string_view subkey) const {
  std::string path(key);
  if (!subkey.empty()) {
    path += '\\';
    path += subkey;
  }
  platform::RegistryKey command;
  if (command.Open(root, path, platform::RegistryAccess::Read) != platform::kErrorSuccess) return std::nullopt;
  platform::RegistryValue value;
  if (command.Read("", value) != platform::kErrorSuccess || value.type != platform::kRegText ||
      value.data.size() > kMaxCommandBytes) {
    return std::nullopt;
  }
  std::string text = value.Text();
  // Cut after the last backslash; one at the very end does not count.
  if (text.size() < 2) return std::nullopt;
  const std::size_t cut = text.rfind('\\', text.size() - 2);
  if (cut == std::string::npos) return std::nullopt;
  text.resize(cut + 1);
  // A leading quote (or anything else before the drive letter) goes.
  std::size_t first = 0;
  while (first < text.size() && !IsAsciiLetter(text[first])) ++first;
  text.erase(0, first);
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  return text;
}

}  // namespace corvane::installer
