#pragma once
// A file opened for reading only when it is a regular file (or a link to
// one). Folders, devices and pipes are refused, and opening never waits for
// one: a pipe named like a pattern file cannot stall a run.

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane::platform {

class ReadableFile {
 public:
  ReadableFile() = default;
  explicit ReadableFile(const std::string& path) { Open(path); }
  ~ReadableFile() { Close(); }
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  // False when the path is missing, unreadable or not a regular file.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != kNoHandle; }

  // The size when the file was opened.
  uint64_t Size() const { return size_; }

  // Reads up to `size` bytes at `offset`; returns how many were read (fewer
  // at the end of the file or on a read error).
  size_t ReadAt(uint64_t offset, void* buffer, size_t size) const;
  bool ReadExactly(uint64_t offset, void* buffer, size_t size) const { return ReadAt(offset, buffer, size) == size; }

 private:
  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
  uint64_t size_ = 0;
};

}  // namespace corvane::platform
