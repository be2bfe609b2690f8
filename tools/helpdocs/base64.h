#pragma once
// Base64 text of bytes, for pictures written into a page as data addresses.

#include <cstdint>
#include <string>
#include <vector>

namespace helpdocs {

std::string Base64(const std::vector<std::uint8_t>& bytes);

}  // namespace helpdocs
