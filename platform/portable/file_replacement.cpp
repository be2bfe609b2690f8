/*
 * Portable half of FileReplacement. Open resolves a symbolic link to the file it names and refuses
 * folders. It writes straight into files that are not regular, and otherwise into a hidden
 * temporary beside the target that carries the target's mode bits. The replacement helpers then
 * flush to disk, rename the temporary over the target and sync its folder, or unlink the
 * temporary.
 */
#include "corvane/platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "corvane/platform/files.h"
#include "../shared/file_replacement_os.h"

namespace corvane::platform {
namespace {

std::string ErrorText() { return std::strerror(errno); }

// The file a path names, following a symbolic link.
std::string Resolved(const std::string& path) {
  struct stat info {};
  char resolved[PATH_MAX];
  // Only a link is resolved; when realpath fails (a dangling link) the path is kept as given.
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), resolved) != nullptr)
    return resolved;
  return path;
}

// A new file beside `target`, hidden and named so that no other writer
// (another run writing the same output) picks the same name.
int CreateBeside(const std::string& target, std::string& temporary) {
  static unsigned counter = 0;
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // With pid 4321, a first attempt and a target named out.jpg, the name is .out.jpg.4321-1.tmp
    // in the target's folder.
    temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // O_EXCL with O_NOFOLLOW fails with EEXIST on any existing name, a link included, so the next
    // counter is tried; any other error ends the search.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

namespace replacement {

bool SyncToDisk(std::FILE* stream) { return ::fsync(::fileno(stream)) == 0; }

bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = ErrorText();
    return false;
  }
  // Make the rename itself durable.
  const std::string folder = FolderOf(to);
  // An empty folder part means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace replacement

bool FileReplacement::Open(const std::string& target, std::string& error) {
  Abandon();
  target_ = Resolved(target);
  struct stat info {};
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    error = "it is a folder";
    return false;
  }
  // Devices and pipes cannot be renamed over, so they are opened and written in place.
  if (exists && !S_ISREG(info.st_mode)) {
    stream_ = std::fopen(target_.c_str(), "wb");
    if (stream_ == nullptr) error = "cannot open: " + ErrorText();
    return stream_ != nullptr;
  }
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    error = "cannot write: " + ErrorText();
    return false;
  }
  const int fd = CreateBeside(target_, temporary_);
  if (fd < 0) {
    error = "cannot create a file in its folder: " + ErrorText();
    temporary_.clear();
    return false;
  }
  // A new target keeps 0666 less the umask; an existing one passes on its permission bits.
  if (exists) ::fchmod(fd, info.st_mode & 07777);
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    error = "cannot create: " + ErrorText();
    ::close(fd);
    Abandon();
    return false;
  }
  return true;
}

}  // namespace corvane::platform
