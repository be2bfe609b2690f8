// Editors' text settings files below their program folders, and .ini files in
// the Windows folder.
#include <algorithm>

#include "corvane/installer/detection.h"
#include "corvane/platform/files.h"
#include "text_lines.h"

namespace corvane::installer {
namespace {

// Folders below the start folder that are still searched.
constexpr int kMaxSearchDepth = 9;
// Longest machine path the search builds (the ANSI path limit of Windows);
// longer paths are not followed.
constexpr std::size_t kMaxSearchPath = 259;

// A value begins after either '=' or '('.
bool IsValueMark(char c) { return c == '=' || c == '('; }

std::size_t FindValueMark(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (IsValueMark(text[i])) return i;
  }
  return std::string::npos;
}

bool FollowedByColon(const std::string& text, std::size_t letter) {
  return letter + 1 < text.size() && text[letter + 1] == ':';
}

// The folder `levels` above a folder ending in a backslash; the drive's root
// stays where it is.
std::string FolderAbove(std::string folder, int levels) {
  // For "C:\A\B\" one level gives "C:\A\", two give "C:\"; a third finds no backslash before the
  // last one and stops there.
  for (int i = 0; i < levels; ++i) {
    if (folder.size() < 2) break;
    const std::size_t cut = folder.rfind('\\', folder.size() - 2);
    if (cut == std::string::npos) break;
    folder.resize(cut + 1);
  }
  return folder;
}

// Adds the native separator only where one is missing; an empty folder stays empty.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
  return folder;
}

}  // namespace

void HostDetector::ScanDocumentClass(std::string_view documentClass, std::string_view prefix,
                                     std::string_view suffix, std::string_view lineKey, int levelsUp) {
  const std::optional<std::string> program =
      ProgramFolderOfClass(platform::RegistryRoot::ClassesRoot, documentClass, "shell\\open\\command");
  if (!program) return;
  // The search starts levelsUp folders above the program's folder, whose text ends in a backslash
  // as FolderAbove needs.
  const std::string start = FolderAbove(*program, levelsUp);
  const std::string native = machine_.NativePath(start);
  // The limit is checked on the machine path, whose length SearchFolder keeps counting in
  // machineLength beside the native path.
  if (native.empty() || start.size() > kMaxSearchPath) return;
  SearchFolder(WithSeparator(native), start.size(), 0, prefix, suffix, lineKey);
}

// Depth first through subfolders; returns true once a settings line has been taken, and that true
// ends every level above it.
bool HostDetector::SearchFolder(const std::string& nativeFolder, std::size_t machineLength, int depth,
                                std::string_view prefix, std::string_view suffix,
                                std::string_view lineKey) {
  std::vector<platform::FoundFile> entries = platform::FindFiles(nativeFolder + "*.*");
  // Name order, so that every file system gives the same first find.
  std::sort(entries.begin(), entries.end(), [](const platform::FoundFile& a, const platform::FoundFile& b) {
    return LowerAscii(a.name) < LowerAscii(b.name);
  });
  for (const platform::FoundFile& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    // Machine length of the entry's path: with machineLength 20, a folder "Presets" gives 28
    // counting its separator, a file of that name 27.
    const std::size_t length = machineLength + entry.name.size() + (entry.isFolder ? 1 : 0);
    if (length > kMaxSearchPath) continue;
    if (entry.isFolder) {
      // Folders whose names start with a dot are not entered, nor any below depth 9.
      if (entry.name[0] == '.' || depth >= kMaxSearchDepth) continue;
      if (SearchFolder(nativeFolder + entry.name + platform::kPathSeparator, length, depth + 1, prefix,
                       suffix, lineKey)) {
        return true;
      }
      continue;
    }
    const std::string name = LowerAscii(entry.name);
    // Prefix and suffix are matched against the lowered name, so only lower-case ones can match.
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    if (FindLine(nativeFolder + entry.name,
                 [&](const std::string& line) { return TakeSettingsLine(line, lineKey); })) {
      return true;
    }
  }
  return false;
}

bool HostDetector::TakeSettingsLine(const std::string& line, std::string_view lineKey) {
  // The key is looked for in the lowered line, so a key with capitals never matches.
  if (LowerAscii(line).find(lineKey) == std::string::npos) return false;
  for (std::size_t mark = FindValueMark(line, 0); mark != std::string::npos;
       mark = FindValueMark(line, mark + 1)) {
    const std::size_t letter = FindLetter(line, mark + 1);
    // A mark with no letter after it gives up the whole line.
    if (letter == std::string::npos) return false;
    if (FollowedByColon(line, letter)) {
      // For the key "plugins" and the line "plugins = C:\Filters", the mark '=' leads to 'C',
      // followed by ':', so "C:\Filters" is added; the candidate always runs to the line's end.
      AddCandidate(std::string_view(line).substr(letter));
      return true;  // ends the whole search, whether the folder was listed or not
    }
  }
  return false;
}

// Every line holding the key is read, so one file can add several candidates.
void HostDetector::ScanIniInWindowsFolder(std::string_view fileName, std::string_view lineKey) {
  const std::string folder = machine_.WindowsFolder();
  if (folder.empty()) return;
  FindLine(WithSeparator(folder) + std::string(fileName), [&](const std::string& line) {
    if (LowerAscii(line).find(lineKey) != std::string::npos) TakeIniLine(line);
    return false;  // every line
  });
}

void HostDetector::TakeIniLine(const std::string& line) {
  for (std::size_t mark = FindValueMark(line, 0); mark != std::string::npos;
       mark = FindValueMark(line, mark + 1)) {
    // After each mark, letters are taken one after another while each is followed by a colon; the
    // first that is not ends this mark's run, and each candidate runs to the line's end.
    for (std::size_t letter = FindLetter(line, mark + 1);
         letter != std::string::npos && FollowedByColon(line, letter); letter = FindLetter(line, letter + 1)) {
      AddCandidate(std::string_view(line).substr(letter));
    }
  }
}

}  // namespace corvane::installer
