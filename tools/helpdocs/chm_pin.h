#pragma once
// Compiled help files as chmcmd writes them: reading their directory, and
// fixing the two places where chmcmd stores the time of compiling (the ITSF
// header and entry 10 of the #SYSTEM file), so that the same sources always
// give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace helpdocs {

struct ChmEntry {
  std::string name;  // "/index.htm", "/#SYSTEM", "::DataSpace/..."
  std::uint64_t section = 0, offset = 0, length = 0;
};

// The directory (every PMGL listing chunk); throws std::runtime_error when the
// bytes are not a compiled help file this reader understands.
std::vector<ChmEntry> ReadChmDirectory(const std::vector<std::uint8_t>& chm);

// Sets both time stamps to `stamp` and returns the number of places changed
// (2 for a file from chmcmd).
int PinChmTimestamps(std::vector<std::uint8_t>& chm, std::uint32_t stamp);

}  // namespace helpdocs
