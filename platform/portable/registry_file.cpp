#include "registry_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <memory>
#include <optional>

#include "corvane/platform/registry_store.h"
#include "registry_notices.h"

namespace corvane::platform {

namespace {

void (*g_beforeReplaceHook)() = nullptr;

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::string RegistryStorePath() {
  if (const char* path = std::getenv("CORVANE_REGISTRY"); path != nullptr && path[0] != '\0') {
    return path;
  }
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else if (std::string home = HomeFolder(); !home.empty()) {
    config = home + "/.config";
  } else {
    return {};
  }
  return config + "/corvane/registry.reg";
}

void SetRegistryStoreBeforeReplaceHook(void (*hook)()) { g_beforeReplaceHook = hook; }

bool RegistryKeepsNothing() {
  const std::string path = portable::ResolvedStorePath();
  return !path.empty() && portable::IsNullDevicePath(path);
}

ScratchRegistry::ScratchRegistry() {
  if (!RegistryKeepsNothing()) return;
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder != nullptr && folder[0] == '/' ? folder : "/tmp") + "/corvane-settings-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  ::close(fd);
  if (const char* setting = std::getenv("CORVANE_REGISTRY")) previous_ = setting;
  path_ = name;
  ::setenv("CORVANE_REGISTRY", path_.c_str(), 1);
}

ScratchRegistry::~ScratchRegistry() {
  if (path_.empty()) return;
  for (const char* suffix : {"", ".lock", ".tmp"}) ::unlink((path_ + suffix).c_str());
  if (previous_.empty()) ::unsetenv("CORVANE_REGISTRY");
  else ::setenv("CORVANE_REGISTRY", previous_.c_str(), 1);
}

namespace portable {

namespace {

// A file descriptor closed on scope exit.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace

// The file that holds the registry: a symbolic link is followed so the
// target, not the link, is replaced.
std::string ResolvedStorePath() {
  std::string path = RegistryStorePath();
  if (path.empty()) return path;
  char resolved[PATH_MAX];
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
      ::realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return path;
}

namespace {

// What the store's path names. Only a regular file (or nothing yet) is read
// and replaced; the null device means "no settings".
enum class StoreKind { Missing, Regular, NullDevice, Other };

StoreKind KindOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? StoreKind::Missing : StoreKind::Regular;
  if (S_ISREG(info.st_mode)) return StoreKind::Regular;
  struct stat null {};
  if (S_ISCHR(info.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && null.st_rdev == info.st_rdev)
    return StoreKind::NullDevice;
  return StoreKind::Other;
}

// A file nobody may write (0444), or that this process may not write.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
}

}  // namespace

bool IsNullDevicePath(const std::string& path) { return KindOf(path) == StoreKind::NullDevice; }

namespace {

bool LockFile(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Creates the folder and any missing folders above it (private to the user).
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string FolderPart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

// What a read of the file found.
struct Loaded {
  std::string bytes;  // the file as it is (for a copy of a damaged file)
  Script script;
  bool exists = false;
  mode_t mode = 0600;
};

// Parsed contents of the last file read, reused while the file is unchanged:
// each write replaces the file, so a new identity means new contents.
struct Cache {
  std::mutex mutex;
  std::string path;
  std::optional<FileIdentity> identity;
  std::shared_ptr<const Loaded> loaded;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Reads and parses the file; the caller holds the lock.
long Load(const std::string& path, std::shared_ptr<const Loaded>& out) {
  // O_NONBLOCK: a pipe put in the file's place must not stall the program.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    out = std::make_shared<const Loaded>();
    if (error == ENOENT) return kErrorSuccess;
    NoticeUnreadable(path, error);
    return error == EACCES ? kErrorAccessDenied : kErrorRegistryIoFailed;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return kErrorRegistryIoFailed;
  if (!S_ISREG(info.st_mode)) {
    NoticeNotAFile(path);
    return kErrorAccessDenied;
  }
  FileIdentity identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};

  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  if (cache.path == path && cache.identity && *cache.identity == identity) {
    out = cache.loaded;
    return kErrorSuccess;
  }
  auto fresh = std::make_shared<Loaded>();
  Loaded& loaded = *fresh;
  loaded.exists = true;
  loaded.mode = info.st_mode & 0777;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      NoticeUnreadable(path, errno);
      return kErrorRegistryIoFailed;
    }
    if (n == 0) break;
    loaded.bytes.append(buffer, static_cast<size_t>(n));
  }
  loaded.script = ParseRegistryScript(loaded.bytes);
  if (loaded.script.damaged) NoticeDamaged(path, loaded.script.damagedLines, loaded.script.firstDamagedLine);
  cache.path = path;
  cache.identity = identity;
  cache.loaded = fresh;
  out = std::move(fresh);
  return kErrorSuccess;
}

// Keeps the damaged file's bytes beside it, under a name no other file has
// (given in `copy`).
bool KeepDamagedCopy(const std::string& path, const std::string& bytes, std::string& copy) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = path + ".damaged-" + stamp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    copy = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    Fd fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    return WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  }
  return false;
}

// Writes the contents to a temporary file and renames it over the store.
long Replace(const std::string& path, const std::string& text, mode_t mode) {
  std::string temporary = path + ".tmp";
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
  if (fd.get() < 0) {
    const int error = errno;
    NoticeUnwritable(path, error);
    return error == EACCES ? kErrorAccessDenied : kErrorRegistryIoFailed;
  }
  if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) {
    NoticeUnwritable(path, errno);
    ::unlink(temporary.c_str());
    return kErrorRegistryIoFailed;
  }
  fd.Reset();
  if (g_beforeReplaceHook != nullptr) g_beforeReplaceHook();
  // Under the lock, right before the rename: the path must still name a
  // regular file or nothing (a device or pipe put there is never replaced).
  if (const StoreKind kind = KindOf(path); kind != StoreKind::Regular && kind != StoreKind::Missing) {
    NoticeNotAFile(path);
    ::unlink(temporary.c_str());
    return kErrorAccessDenied;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    NoticeUnwritable(path, errno);
    ::unlink(temporary.c_str());
    return kErrorRegistryIoFailed;
  }
  // Make the rename itself durable.
  Fd folder(::open(FolderPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return kErrorSuccess;
}

}  // namespace

long ReadRegistryFile(const std::function<long(const Script&)>& use) {
  std::string path = ResolvedStorePath();
  if (path.empty()) return kErrorRegistryIoFailed;
  switch (KindOf(path)) {
    case StoreKind::NullDevice: NoticeSettingsOff(path); return use(Script{});
    case StoreKind::Other: NoticeNotAFile(path); return use(Script{});
    default: break;
  }
  std::shared_ptr<const Loaded> loaded;
  {
    // Without a lock file (a read-only folder) the file is still read: the
    // writer's rename means a reader sees either the old or the new file.
    Fd lock(::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (lock.get() >= 0 && !LockFile(lock.get(), LOCK_SH)) return kErrorRegistryIoFailed;
    if (long result = Load(path, loaded); result != kErrorSuccess) return result;
  }
  return use(loaded->script);
}

long ChangeRegistryFile(const std::function<long(Script&, bool& changed)>& change) {
  std::string path = ResolvedStorePath();
  if (path.empty()) return kErrorRegistryIoFailed;
  switch (KindOf(path)) {
    case StoreKind::NullDevice: NoticeSettingsOff(path); return kErrorSuccess;  // stores nothing
    case StoreKind::Other: NoticeNotAFile(path); return kErrorAccessDenied;
    case StoreKind::Regular:
      if (IsReadOnly(path)) {
        NoticeReadOnly(path);
        return kErrorAccessDenied;
      }
      break;
    case StoreKind::Missing: break;
  }
  if (!MakeFolders(FolderPart(path))) {
    NoticeUnwritable(path, errno);
    return kErrorRegistryIoFailed;
  }
  Fd lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.get() < 0) {
    const int error = errno;
    NoticeUnwritable(path, error);
    return error == EACCES ? kErrorAccessDenied : kErrorRegistryIoFailed;
  }
  if (!LockFile(lock.get(), LOCK_EX)) return kErrorRegistryIoFailed;

  std::shared_ptr<const Loaded> loaded;
  if (long result = Load(path, loaded); result != kErrorSuccess) return result;
  Script script = loaded->script;
  bool changed = false;
  if (long result = change(script, changed); result != kErrorSuccess || !changed) {
    return result;
  }
  if (loaded->script.damaged) {
    std::string copy;
    if (!KeepDamagedCopy(path, loaded->bytes, copy)) {
      NoticeUnwritable(path, errno);
      return kErrorRegistryIoFailed;  // never overwrite what could not be kept
    }
    NoticeSetAside(path, copy, loaded->script.damagedLines, loaded->script.firstDamagedLine);
  }
  script.damaged = false;
  return Replace(path, FormatRegistryScript(script), loaded->mode);
}

}  // namespace portable
}  // namespace corvane::platform
