// A C stdio file that closes itself, for the image codecs (their libraries
// read and write through FILE*).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace corvane::hostapp {

class StdioFile {
 public:
  StdioFile(const std::string& path, const char* mode) : f_(std::fopen(path.c_str(), mode)) {}
  ~StdioFile() {
    if (f_) std::fclose(f_);
  }
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;
  std::FILE* get() const { return f_; }
  // The size of the file (read from its start again), or the largest size
  // when it cannot be told.
  std::uint64_t Size() const {
    const bool known = f_ && std::fseek(f_, 0, SEEK_END) == 0;
    const long size = known ? std::ftell(f_) : -1L;
    if (f_) std::rewind(f_);
    return size >= 0 ? static_cast<std::uint64_t>(size) : UINT64_MAX;
  }
  // Closes and tells whether everything reached the file.
  bool Close() {
    const bool ok = f_ && std::fclose(f_) == 0;
    f_ = nullptr;
    return ok;
  }

 private:
  std::FILE* f_;
};

}  // namespace corvane::hostapp
