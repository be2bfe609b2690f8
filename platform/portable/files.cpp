/*
 * Lists folder entries matching a file pattern, reads file times, and changes, creates or reports
 * the working folder, all through POSIX calls. Times from struct stat go through TimesOf and
 * ToFileTime, which turn them into 100 ns counts from 1601. FindFiles and GetFileTimes both use
 * TimesOf.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "corvane/platform/files.h"

namespace corvane::platform {

namespace {

// Unix time to Windows file time (100 ns units since 1601).
FileTime ToFileTime(const timespec& time) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;
  // Seconds are shifted to the 1601 epoch and scaled to 100 ns units, and nanoseconds are divided
  // by 100. For example, tv_sec 0 with tv_nsec 500 gives 11644473600 * 10000000 + 5 =
  // 116444736000000005.
  return (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
         static_cast<uint64_t>(time.tv_nsec) / 100;
}

// The status change time fills the creation field, so creation can be later than the last write.
FileTimes TimesOf(const struct stat& info) {
  FileTimes times;
  // Linux keeps no creation time in struct stat; the last status change is
  // the closest stand-in.
  times.creation = ToFileTime(info.st_ctim);
  times.lastAccess = ToFileTime(info.st_atim);
  times.lastWrite = ToFileTime(info.st_mtim);
  return times;
}

}  // namespace

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  // If getcwd fails, for example because the path exceeds PATH_MAX, an empty string is returned
  // rather than a partial path.
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool ChangeFolder(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

bool MakeFolder(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::vector<FoundFile> found;
  std::string folder = FolderOf(pattern);
  std::string_view namePattern = pattern.substr(folder.size());
  // The name part is whatever follows the folder part; a pattern with no name part matches
  // nothing.
  if (namePattern.empty()) return found;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return found;
  // Entries come in readdir's order, unsorted, and "." and ".." are tested against the pattern
  // like any other name.
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!MatchesFilePattern(name, namePattern)) continue;
    FoundFile file;
    file.name = std::string(name);
    struct stat info {};
    // An entry whose stat fails is still listed, keeping its name with default folder, size and
    // time fields.
    if (::stat((folder + file.name).c_str(), &info) == 0) {
      file.isFolder = S_ISDIR(info.st_mode);
      file.size = static_cast<uint64_t>(info.st_size);
      file.times = TimesOf(info);
    }
    found.push_back(std::move(file));
  }
  ::closedir(dir);
  return found;
}

std::optional<FileTimes> GetFileTimes(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return TimesOf(info);
}

}  // namespace corvane::platform
