#pragma once
// Folders, file search and file times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The folder part of a path, up to and including its last separator (empty
// when there is none).
std::string FolderOf(std::string_view path);

std::string CurrentFolder();
// Makes the folder the process's current folder; false when it cannot.
bool ChangeFolder(const std::string& path);
// Creates one folder (its parent must exist); false when it cannot.
bool MakeFolder(const std::string& path);

// Windows file time: 100-nanosecond units since 1601-01-01 UTC.
using FileTime = uint64_t;

struct FileTimes {
  FileTime creation = 0;
  FileTime lastAccess = 0;
  FileTime lastWrite = 0;
};

struct FoundFile {
  std::string name;  // name only, without the folder
  bool isFolder = false;
  uint64_t size = 0;
  FileTimes times;
};

// Files and folders matching a pattern "folder<sep>name-pattern", where the
// name pattern may hold '*' (any run of characters) and '?' (one character),
// compared without regard to ASCII case; "*.*" matches every name. Like a
// Windows search, "." and ".." are listed when they match. Order is the file
// system's.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// True when the name matches the pattern by the rules above.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

std::optional<FileTimes> GetFileTimes(const std::string& path);

}  // namespace corvane::platform
