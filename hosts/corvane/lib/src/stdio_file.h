// A C stdio file that closes itself, for the image codecs (their libraries
// read and write through FILE*).
#pragma once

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
