// Binary settings files that hold a folder as a length-prefixed record.
#include <cstdio>
#include <vector>

#include "corvane/installer/detection.h"

namespace corvane::installer {
namespace {

constexpr unsigned char kRecordMark = 0x80;
// Longest record text scanned; a record whose text runs past 250 bytes never matches.
constexpr std::size_t kMaxRecordText = 250;

std::vector<unsigned char> ReadWholeFile(const std::string& nativePath) {
  std::vector<unsigned char> bytes;
  if (nativePath.empty()) return bytes;
  std::FILE* file = std::fopen(nativePath.c_str(), "rb");
  if (file == nullptr) return bytes;
  unsigned char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(file);
  return bytes;
}

// The record: 0x80, the text's length, then the text: a drive letter, ':',
// '\', ... up to a terminating zero.
bool IsRecordStart(const std::vector<unsigned char>& bytes, std::size_t at) {
  // Needs five bytes from `at`: the mark, the length byte, then a letter, ':' and '\'; the length
  // counts only the text, which starts at at + 2.
  return at + 5 <= bytes.size() && bytes[at] == kRecordMark && IsAsciiLetter(static_cast<char>(bytes[at + 2])) &&
         bytes[at + 3] == ':' && bytes[at + 4] == '\\';
}

}  // namespace

// Adds at most one candidate, from the first record whose length byte matches; a file that cannot
// be read gives no bytes and so nothing.
void HostDetector::ScanSettingsFile(std::string_view path) {
  const std::vector<unsigned char> bytes = ReadWholeFile(machine_.NativePath(path));
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (!IsRecordStart(bytes, at)) {
      ++at;
      continue;
    }
    const std::size_t length = bytes[at + 1];
    const std::size_t start = at + 2;
    std::size_t end = start;
    while (end < bytes.size() && end - start < kMaxRecordText && bytes[end] != 0) ++end;
    // For 0x80, 0x08, "C:\Tools", 0: the text runs eight bytes to the zero, equal to its length
    // byte, so "C:\Tools" is taken.
    if (end - start == length) {
      AddCandidate(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end)));
      return;
    }
    // Resumes past the zero, or where the scan stopped; end is at least at + 2, so the loop always
    // moves on.
    at = end < bytes.size() && bytes[end] == 0 ? end + 1 : end;
  }
}

}  // namespace corvane::installer
