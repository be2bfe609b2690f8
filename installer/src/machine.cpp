#include "corvane/installer/machine.h"

#include <vector>

#include "corvane/platform/files.h"
#include "corvane/platform/system.h"

namespace corvane::installer {
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view path) { return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':'; }

// Splits on either separator and drops empty parts: "\a\\b\" gives {"a","b"}.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsPathSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The name of an existing entry of `folder` that equals `name` without regard
// to case (the exact spelling first); `name` itself when there is none.
std::string ExistingName(const std::string& folder, std::string_view name) {
  // A name with wildcards is returned as it is, so it is never used as a search pattern.
  if (name.find_first_of("*?") != std::string_view::npos) return std::string(name);
  std::string found;
  std::string pattern = folder;
  if (pattern.back() != platform::kPathSeparator) pattern += platform::kPathSeparator;
  pattern += name;
  for (const platform::FoundFile& entry : platform::FindFiles(pattern)) {
    if (entry.name == name) return entry.name;
    if (found.empty()) found = entry.name;
  }
  // When nothing matches, the name itself is used, so a path whose later components do not exist
  // yet is still built in full.
  return found.empty() ? std::string(name) : found;
}

}  // namespace

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void Machine::SetDriveFolder(char letter, std::string folder) {
  while (folder.size() > 1 && folder.back() == platform::kPathSeparator) folder.pop_back();
  // Letters are stored in capitals, so 'c' and 'C' name the same drive.
  drives_[UpperAscii(letter)] = std::move(folder);
}

std::string Machine::WindowsFolder() const {
  return windowsFolder_.empty() ? platform::WindowsFolder() : windowsFolder_;
}

std::string Machine::NativePath(std::string_view path) const {
  if (!HasDrive(path)) {
    // A network path is Windows's own; a path from '/' is this system's.
    const bool network = drives_.empty() && path.starts_with("\\\\");
    const bool rooted = !path.empty() && path[0] == '/';
    return network || rooted ? std::string(path) : std::string();
  }
  if (drives_.empty()) return std::string(path);  // Windows: the machine's own paths

  const auto drive = drives_.find(UpperAscii(path[0]));
  if (drive == drives_.end()) return {};
  // "." and ".." are settled by name, never above the drive's folder.
  std::vector<std::string> parts;
  for (std::string_view part : Components(path.substr(2))) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." at the top stays at the drive's folder: "C:\..\x" gives <folder of C>/x.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(part);
  }
  std::string native = drive->second;
  for (const std::string& part : parts) {
    // With C standing for "/mnt/c", "C:\Program Files\Ed" takes the spelling an existing entry
    // has, such as "/mnt/c/program files/Ed".
    const std::string name = ExistingName(native, part);
    if (native.back() != platform::kPathSeparator) native += platform::kPathSeparator;
    native += name;
  }
  if (IsPathSeparator(path.back()) && native.back() != platform::kPathSeparator) {
    native += platform::kPathSeparator;
  }
  return native;
}

// An empty native path is refused before the current folder is touched.
bool CanEnterFolder(const Machine& machine, std::string_view path) {
  const std::string native = machine.NativePath(path);
  if (native.empty()) return false;
  CurrentFolderKeeper keep;
  return platform::ChangeFolder(native);
}

CurrentFolderKeeper::CurrentFolderKeeper() : folder_(platform::CurrentFolder()) {}

CurrentFolderKeeper::~CurrentFolderKeeper() {
  // When the current folder could not be read at construction, nothing is restored.
  if (!folder_.empty()) platform::ChangeFolder(folder_);
}

}  // namespace corvane::installer
