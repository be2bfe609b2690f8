/*
 * Reads the line-based inputs: ReadStatements numbers lines from 1, trims each with TrimLine and
 * keeps the non-blank ones not starting with '#'. ResolveBeside joins a name to the folder of
 * another path.
 */
#include "text_lines.h"

#include <fstream>

namespace rescomp {

bool ReadStatements(const std::string& path, std::vector<std::pair<int, std::string>>& statements) {
  std::ifstream in(path);
  if (!in) return false;
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string line = TrimLine(raw);
    if (!line.empty() && line.front() != '#') statements.emplace_back(number, line);
  }
  // End of file only sets failbit, so a read error (badbit) is the only failure.
  return !in.bad();
}

std::string TrimLine(const std::string& line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

std::string ResolveBeside(const std::string& from, const std::string& file) {
  if (!file.empty() && file.front() == '/') return file;
  size_t slash = from.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + file;
}

}  // namespace rescomp
