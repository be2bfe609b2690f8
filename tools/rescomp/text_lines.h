#pragma once
// Helpers of the line-based inputs (resource lists, dialog descriptions).

#include <string>
#include <utility>
#include <vector>

namespace rescomp {

// The lines of a file that say something (not blank, not a '#' comment),
// trimmed, with their line numbers. False when the file cannot be read.
bool ReadStatements(const std::string& path, std::vector<std::pair<int, std::string>>& statements);

// The line without leading and trailing blanks (spaces, tabs, a CR).
std::string TrimLine(const std::string& line);

// A file named in `from`: absolute as it is, otherwise relative to the folder
// that holds `from`.
std::string ResolveBeside(const std::string& from, const std::string& file);

}  // namespace rescomp
