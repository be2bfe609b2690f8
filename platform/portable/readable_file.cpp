/*
 * Opens regular files read-only and reads from them at any offset, with no shared file position.
 */
#include "corvane/platform/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace corvane::platform {

bool ReadableFile::Open(const std::string& path) {
  Close();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Anything that is not a regular file, such as a FIFO or device, is refused, and its descriptor
  // is closed.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  size_ = static_cast<uint64_t>(info.st_size);
  return true;
}

void ReadableFile::Close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  size_ = 0;
}

size_t ReadableFile::ReadAt(uint64_t offset, void* buffer, size_t size) const {
  if (handle_ == kNoHandle) return 0;
  size_t done = 0;
  // Short reads are repeated until the request is filled, end of file is reached or an error
  // occurs, so the result is below size only in those cases.
  while (done < size) {
    const uint64_t position = offset + done;
    // Stops before a position that does not fit the signed off_t.
    if (position > static_cast<uint64_t>(INT64_MAX)) break;
    const ssize_t n = ::pread(static_cast<int>(handle_), static_cast<char*>(buffer) + done, size - done,
                              static_cast<off_t>(position));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace corvane::platform
