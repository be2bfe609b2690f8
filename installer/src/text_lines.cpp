/*
 * Reads a file byte by byte into lines, handing each to a callback until it accepts one, and finds
 * the first ASCII letter in text.
 */
#include "text_lines.h"

#include <cstdio>

#include "corvane/installer/machine.h"

namespace corvane::installer {

bool FindLine(const std::string& nativePath, const std::function<bool(const std::string&)>& take) {
  if (nativePath.empty()) return false;
  std::FILE* file = std::fopen(nativePath.c_str(), "rb");
  if (file == nullptr) return false;
  bool found = false;
  std::string line;
  // Hands over the line gathered so far; a CR before LF is part of the line end.
  auto hand = [&](bool atLineEnd) {
    // Only a full line loses its CR; a 200-byte piece ending in CR keeps it.
    if (atLineEnd && !line.empty() && line.back() == '\r') line.pop_back();
    found = take(line);
    line.clear();
    return found;
  };
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') {
      if (hand(true)) break;
      continue;
    }
    line.push_back(static_cast<char>(c));
    // A 450-byte line goes out as 200, 200 and 50 bytes; a line of exactly 200 is handed once,
    // then its newline hands an empty one.
    if (line.size() == kMaxLineLength && hand(false)) break;
  }
  // A last line with no newline is still handed over.
  if (!found && !line.empty()) hand(true);
  std::fclose(file);
  return found;
}

std::size_t FindLetter(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (IsAsciiLetter(text[i])) return i;
  }
  return std::string::npos;
}

}  // namespace corvane::installer
