#pragma once
// Reading an editor's text settings file line by line.

#include <functional>
#include <string>

namespace corvane::installer {

// Longest piece of a line handed over at once; longer lines come in pieces.
inline constexpr std::size_t kMaxLineLength = 200;

// Calls `take` with each line of the file (without its line end) until it
// returns true; returns whether it did. A file that cannot be opened has no
// lines.
bool FindLine(const std::string& nativePath, const std::function<bool(const std::string&)>& take);

// Position of the first ASCII letter at or after `from`, or npos.
std::size_t FindLetter(const std::string& text, std::size_t from);

}  // namespace corvane::installer
