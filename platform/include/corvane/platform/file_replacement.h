#pragma once
// Writing a file so that a failure never leaves it damaged: the bytes go to a
// temporary file in the target's folder, which Commit flushes to the disk and
// renames over the target. Until then, and after any failure, the target is
// as it was and the temporary file is removed. Writing over the file that was
// read is therefore safe too.
// - A link to a file: the file it points to is replaced; the link stays.
// - An existing file that may not be written is refused, as opening it for
//   writing would be; a replaced file keeps its permissions.
// - A target that exists and is no regular file (a device, a pipe) is written
//   directly: there is nothing to replace.

#include <cstdio>
#include <string>

namespace corvane::platform {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file; false with `error` saying why.
  bool Open(const std::string& target, std::string& error);
  // Where the bytes go; null unless open.
  std::FILE* stream() const { return stream_; }
  // Flushes, syncs and closes the temporary file and puts it in place of the
  // target; false with `error` saying why (the target then stays as it was).
  bool Commit(std::string& error);
  // Closes and removes the temporary file; the target stays as it was.
  void Abandon();

 private:
  std::FILE* stream_ = nullptr;
  std::string target_;     // the file Commit replaces (a link resolved)
  std::string temporary_;  // empty when the target is written directly
};

}  // namespace corvane::platform
