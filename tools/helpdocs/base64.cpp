/*
 * Encodes bytes as Base64 text, turning each group of three bytes into four digits and filling out
 * a short last group with '='.
 */
#include "base64.h"

namespace helpdocs {

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four digits for every started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8
  // characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
    text += kDigits[(chunk >> 18) & 63];
    text += kDigits[(chunk >> 12) & 63];
    // A short last group reads its missing bytes as zero: one byte gives two digits and "==", two
    // bytes give three digits and one "=".
    text += left > 1 ? kDigits[(chunk >> 6) & 63] : '=';
    text += left > 2 ? kDigits[chunk & 63] : '=';
  }
  return text;
}

}  // namespace helpdocs
