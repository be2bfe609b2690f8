// The registry walk over an editor maker's keys.
#include <array>

#include "corvane/installer/detection.h"

namespace corvane::installer {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;

// Keys below the vendor's key that are still visited.
constexpr int kMaxDepth = 19;
// Values larger than this, or with longer names, read as empty.
constexpr std::size_t kMaxTextBytes = 256;
constexpr std::size_t kMaxNameLength = 256;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Value names under which editors list their plug-ins folders by number.
bool NamesNumberedDirectory(std::string_view lowerName) {
  return Contains(lowerName, "directory1") || Contains(lowerName, "directory2") ||
         Contains(lowerName, "directory3");
}

// The text of a value that may name a folder: text values only, within the
// size limits; empty for anything else.
std::string FolderText(const RegistryValue& value) {
  if (value.type != platform::kRegText || value.data.size() > kMaxTextBytes ||
      value.name.size() > kMaxNameLength) {
    return {};
  }
  return value.Text();  // ends at the first zero, or at the data's end
}

std::string StripLeadingNonLetters(std::string text) {
  std::size_t first = 0;
  while (first < text.size() && !IsAsciiLetter(text[first])) ++first;
  return text.substr(first);
}

}  // namespace

void HostDetector::ScanVendorKeys(std::string_view vendor, std::string_view productWord,
                                  std::string_view valueNameWord, std::string_view subfolder) {
  const std::string key = "software\\" + std::string(vendor);
  const std::array<std::pair<RegistryRoot, std::string>, 3> places = {{
      {RegistryRoot::CurrentUser, key},
      {RegistryRoot::LocalMachine, key},
      {RegistryRoot::Users, ".default\\" + key},
  }};
  for (const auto& [root, path] : places) WalkKey(root, path, 0, productWord, valueNameWord, subfolder);
}

void HostDetector::WalkKey(RegistryRoot root, const std::string& path, int depth,
                           std::string_view productWord, std::string_view valueNameWord,
                           std::string_view subfolder) {
  RegistryKey key;
  if (key.Open(root, path, platform::RegistryAccess::Read) != platform::kErrorSuccess) return;
  const std::string lowerPath = LowerAscii(path);
  const bool productKey = productWord.empty() || Contains(lowerPath, productWord);

  RegistryValue value;
  for (std::uint32_t position = 0; productKey && key.EnumValue(position, value) == platform::kErrorSuccess;
       ++position) {
    std::string data = StripLeadingNonLetters(FolderText(value));
    if (data.size() < 2 || data[1] != ':') continue;
    const std::string lowerName = LowerAscii(value.name);
    const bool speaksOfPlugins = Contains(lowerPath, "plug") || Contains(lowerName, "plug") ||
                                 NamesNumberedDirectory(lowerName);
    if (!speaksOfPlugins) {
      // An installation folder: taken only under the name the editor uses
      // for it, with its plug-ins folder appended.
      if (valueNameWord.empty() || !Contains(lowerName, valueNameWord)) continue;
      if (!subfolder.empty()) {
        if (data.back() != '\\') data += '\\';
        data += subfolder;
      }
    }
    AddCandidate(data);
  }

  if (depth >= kMaxDepth) return;
  std::string subkey;
  for (std::uint32_t position = 0; key.EnumSubkey(position, subkey) == platform::kErrorSuccess; ++position) {
    WalkKey(root, path + "\\" + subkey, depth + 1, productWord, valueNameWord, subfolder);
  }
}

}  // namespace corvane::installer
