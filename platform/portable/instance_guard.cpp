#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "corvane/platform/instance_guard.h"

namespace corvane::platform {

namespace {

// The lock file for a name: the name in hex (it may hold any character, even
// just a space), in the user's runtime folder; in /tmp the user id is part of
// the name so other users cannot take it first.
std::string LockPath(std::string_view name) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : name) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    return std::string(runtime) + "/corvane-instance-" + hex + ".lock";
  }
  return "/tmp/corvane-instance-" + std::to_string(::getuid()) + "-" + hex + ".lock";
}

}  // namespace

InstanceGuard::~InstanceGuard() { Release(); }

InstanceGuard::Result InstanceGuard::Acquire(std::string_view name) {
  Release();
  int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void InstanceGuard::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next run
  fd_ = -1;
}

}  // namespace corvane::platform
