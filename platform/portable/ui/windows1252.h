#pragma once
// The system's 8-bit text is Windows-1252: these map it to and from Unicode
// (for the font, for UTF-16 strings in dialog templates, for typed text).

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::platform::portable {

char32_t FromWindows1252(uint8_t byte);
// The byte for the character, or -1 when Windows-1252 has none.
int ToWindows1252(char32_t character);
// UTF-8 text as Windows-1252; characters it lacks are dropped.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace corvane::platform::portable
