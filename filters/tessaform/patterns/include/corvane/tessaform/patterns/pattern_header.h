// The 104-byte entry header of a pattern database file (".8tx") and the
// helpers that read, write and check it. All numbers are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane::tessaform {

constexpr int kHeaderSize = 104;
constexpr int kStoredThumbnailSide = 40;
constexpr int kStoredThumbnailBytes = kStoredThumbnailSide * kStoredThumbnailSide * 3;  // blue, green, red
constexpr std::uint32_t kPatternSignature = 0xABCDEF12u;
constexpr std::uint16_t kKindImage = 0x3220;    // pattern made from an image
constexpr std::uint16_t kKindDefault = 0x3232;  // the built-in default pattern
constexpr std::uint32_t kFlagFactory = 1;       // factory pattern, cannot be removed
constexpr int kMaxNameLength = 23;

constexpr std::uint32_t kDefaultPatternId = 0;
constexpr std::uint32_t kInputImagePatternId = 1;

// Colour statistics, one byte each:
//  0..2 max R,G,B   4..6 max V,H,S   8..10 mean R,G,B   12..14 mean V,H,S
// 16..18 min R,G,B 20..22 min V,H,S; reserved bytes 3, 7, 11, 15 are 0 and 19, 23 are 255.
using ColourStatistics = std::array<std::uint8_t, 24>;
constexpr int kStatMeanRed = 8;

struct PatternHeader {
  std::uint32_t signature = 0;
  std::uint32_t patternId = 0;
  std::array<char, 24> name{};      // NUL-terminated, at most 23 characters
  std::uint32_t createdMinutes = 0;  // ((((year*12+month)*31+day)*24+hour)*60+minute)
  ColourStatistics statistics{};
  std::uint32_t flags = 0;
  std::uint64_t fileTime = 0;   // 100 ns units since 1601-01-01 UTC; the library sorts by it
  std::uint64_t fileTime2 = 0;  // written equal to fileTime
  std::uint32_t dataSize = 0;   // bytes of JPEG data after the thumbnail
  std::uint32_t checksum = 0;
  std::array<std::uint8_t, 8> reserved{};
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::int16_t bytesPerPixel = 0;
  std::uint16_t kind = 0;
};

using HeaderBytes = std::array<std::uint8_t, kHeaderSize>;

HeaderBytes EncodeHeader(const PatternHeader& header);
PatternHeader DecodeHeader(const std::uint8_t* bytes);

// Checksum over header bytes 0..101 without 84..87 (where it is stored).
std::uint32_t HeaderChecksum(const std::uint8_t* bytes);
std::uint32_t HeaderChecksum(const PatternHeader& header);

// Signature correct and stored checksum matching.
bool IsValidHeader(const std::uint8_t* bytes);

// Identifier of a new pattern: the checksum over all of its JPEG bytes.
std::uint32_t DataChecksum(const std::uint8_t* data, std::size_t size);

// A moment in UTC, as the header stores it.
struct PatternTime {
  int year = 1601, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::uint32_t CreationMinutes(const PatternTime& t);
std::uint64_t ToFileTime(const PatternTime& t);
PatternTime FromFileTime(std::uint64_t fileTime);
PatternTime CurrentPatternTime();  // the system clock, UTC

// The header's name as text (up to the first NUL, at most 23 characters).
std::string_view HeaderName(const PatternHeader& header);
// Stores at most 23 characters of `name`, NUL-padded.
void SetHeaderName(PatternHeader& header, std::string_view name);

}  // namespace corvane::tessaform
