/*
 * Wraps Win32 file-system calls in the platform's own types: the current folder, changing and
 * creating folders, listing the entries that match a wildcard pattern, and reading a file's
 * creation, access and write times. Times are packed by ToFileTime from the two 32-bit halves of a
 * FILETIME into one 64-bit count.
 */
#include <windows.h>

#include "corvane/platform/files.h"

namespace corvane::platform {

namespace {

FileTime ToFileTime(const FILETIME& time) {
  // The high half goes to the upper 32 bits: high 1 and low 2 give 0x100000002.
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::string CurrentFolder() {
  // Asked with no buffer, the call returns the size including the terminator; the second call
  // returns the length without it, so the resize drops the terminator.
  DWORD length = GetCurrentDirectoryA(0, nullptr);
  if (length == 0) return {};
  std::string folder(length, '\0');
  length = GetCurrentDirectoryA(length, folder.data());
  folder.resize(length);
  return folder;
}

bool ChangeFolder(const std::string& path) {
  // An empty path fails without calling the system.
  return !path.empty() && SetCurrentDirectoryA(path.c_str()) != 0;
}

bool MakeFolder(const std::string& path) {
  return !path.empty() && CreateDirectoryA(path.c_str(), nullptr) != 0;
}

// No filtering is done: every entry the system reports for the pattern is returned, and a pattern
// with no match gives an empty list.
std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::vector<FoundFile> found;
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(std::string(pattern).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    FoundFile file;
    file.name = data.cFileName;
    file.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    file.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    file.times = {ToFileTime(data.ftCreationTime), ToFileTime(data.ftLastAccessTime),
                  ToFileTime(data.ftLastWriteTime)};
    found.push_back(std::move(file));
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return found;
}

std::optional<FileTimes> GetFileTimes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A missing or unreadable path gives nullopt.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return FileTimes{ToFileTime(data.ftCreationTime), ToFileTime(data.ftLastAccessTime),
                   ToFileTime(data.ftLastWriteTime)};
}

}  // namespace corvane::platform
