/*
 * Converts between Windows-1252 bytes and Unicode code points, and between whole UTF-8 and
 * Windows-1252 strings. A single 32-entry table covers the bytes 0x80 to 0x9F, and every other
 * byte stands for the code point of the same number.
 */
#include "portable/ui/windows1252.h"

namespace corvane::platform::portable {
namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t FromWindows1252(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    char16_t c = kHighControls[byte - 0x80];
    // Bytes in that range with no table entry fall back to the byte value itself.
    return c != 0 ? c : byte;
  }
  return byte;
}

int ToWindows1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return int(character);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == character) return 0x80 + i;
  }
  return -1;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto lead = uint8_t(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // When a sequence's last continuation byte would lie past the end, the scan skips one byte at
    // a time.
    if (extra < 0 || i + size_t(extra) >= utf8.size()) {
      ++i;  // a stray continuation byte or a cut sequence
      continue;
    }
    // Example: C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9, which maps to byte 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = uint8_t(utf8[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = c << 6 | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    // A malformed sequence is still consumed whole before it is dropped.
    if (!valid) continue;
    if (int byte = ToWindows1252(c); byte >= 0) out.push_back(char(byte));
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  for (char byte : text) {
    char32_t c = FromWindows1252(uint8_t(byte));
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | c >> 6));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xE0 | c >> 12));
      out.push_back(char(0x80 | (c >> 6 & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace corvane::platform::portable
