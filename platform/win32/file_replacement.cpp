/*
 * Prepares a replacement for a target file: Open checks what sits at the target and, for a missing
 * or ordinary file, writes into a uniquely named temporary file in the same folder through a C
 * stream kept in stream_ and named in temporary_. Folders and read-only files are refused, and
 * devices or pipes are opened directly for writing with no temporary. The helpers in the
 * replacement namespace flush a stream's handle to disk, move one file over another, or delete a
 * file, reporting system failures as trimmed message text.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "corvane/platform/file_replacement.h"
#include "corvane/platform/files.h"
#include "../shared/file_replacement_os.h"

namespace corvane::platform {
namespace {

// Fetches the system's message for the code into a 256-byte buffer; a failed lookup yields length
// 0 and so an empty message. Trailing newlines, carriage returns and periods are trimmed, so text
// ending ".\r\n" loses all three characters, and an empty result becomes "error " followed by the
// code number.
std::string SystemErrorText(DWORD code) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

// What is at the path: nothing, a folder, a disk file, or something else (a device, a pipe).
enum class Kind { Missing, Folder, File, Other };

// Opening with no access rights and backup semantics lets folders be opened as well as files; any
// failure to open, a denied one included, is reported as Missing.
Kind KindOf(const std::string& path) {
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Kind::Missing;
  Kind kind = Kind::Other;
  BY_HANDLE_FILE_INFORMATION info{};
  // Handles that are not disk files, or whose information cannot be read, stay Other.
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info))
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
  CloseHandle(handle);
  return kind;
}

}  // namespace

namespace replacement {

// Flushes only the system's buffers for the stream's underlying handle; bytes still held in the
// stream's own buffer are not included.
bool SyncToDisk(std::FILE* stream) {
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != 0;
}

bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
  // An existing destination is replaced, and write-through makes the call return only once the
  // move is on disk; `error` is only written on failure.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  error = SystemErrorText(GetLastError());
  return false;
}

// A failed delete is ignored.
void RemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }

}  // namespace replacement

bool FileReplacement::Open(const std::string& target, std::string& error) {
  // Any earlier replacement is dropped before the new target is recorded.
  Abandon();
  target_ = target;
  const Kind kind = KindOf(target_);
  if (kind == Kind::Folder) {
    error = "it is a folder";
    return false;
  }
  // Devices and pipes are written directly through fopen, with no temporary name made.
  if (kind == Kind::Other) {
    stream_ = std::fopen(target_.c_str(), "wb");
    if (stream_ == nullptr) error = std::string("cannot open: ") + std::strerror(errno);
    return stream_ != nullptr;
  }
  // A Missing target falls through as well, so the temporary file is still made.
  if (kind == Kind::File) {
    const DWORD attributes = GetFileAttributesA(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
      error = "cannot write: the file is read-only";
      return false;
    }
  }
  // Static, so every Open in the process draws the next number; together with the process id this
  // keeps names apart within and across processes.
  static unsigned counter = 0;
  const std::string folder = FolderOf(target_);
  // Takes whatever follows FolderOf's prefix: if that prefix were "C:\\d\\" for "C:\\d\\a.txt",
  // the first temporary would be "C:\\d\\~a.txt.<pid>-1.tmp".
  const std::string name = target_.substr(folder.size());
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD failure = 0;
  // Up to 100 names are tried; CREATE_NEW fails when the name already exists, and only such a
  // clash moves on to the next counter value.
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary_ = folder + "~" + name + "." + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter) + ".tmp";
    file = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    failure = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    // Success leaves failure at 0, which also ends the loop here.
    if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) break;
  }
  // After 100 clashes the reported text is the message for the "already exists" code.
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot create a file in its folder: " + SystemErrorText(failure);
    temporary_.clear();
    return false;
  }
  // On success the descriptor owns the handle and the stream then owns the descriptor; on failure
  // whichever still owns it is closed, so the handle is closed exactly once.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  stream_ = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
  if (stream_ == nullptr) {
    error = "cannot create a file in its folder";
    if (fd >= 0) _close(fd);
    else CloseHandle(file);
    Abandon();
    return false;
  }
  return true;
}

}  // namespace corvane::platform
