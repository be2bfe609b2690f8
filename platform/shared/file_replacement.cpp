// Committing and abandoning a FileReplacement; opening it is the system's part.
#include <cerrno>
#include <cstring>

#include "corvane/platform/file_replacement.h"
#include "file_replacement_os.h"

namespace corvane::platform {

// With no temporary name, the stream writes the target directly, and committing only flushes and
// closes it. Otherwise the temporary is synced, closed and moved over the target, and any failure
// abandons it.
bool FileReplacement::Commit(std::string& error) {
  if (stream_ == nullptr) {
    error = "not open";
    return false;
  }
  const bool direct = temporary_.empty();
  bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  if (written && !direct) written = replacement::SyncToDisk(stream_);
  // Saved before fclose, which may change errno, so the message reports the write failure when
  // that came first.
  const int writeError = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) {
    error = "cannot write: " + std::string(std::strerror(written ? errno : writeError));
    Abandon();
    return false;
  }
  if (direct) return true;
  if (!replacement::MoveOver(temporary_, target_, error)) {
    error = "cannot replace: " + error;
    Abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

void FileReplacement::Abandon() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) replacement::RemoveFile(temporary_);
  temporary_.clear();
}

}  // namespace corvane::platform
