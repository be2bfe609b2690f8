/*
 * Serialises a PatternHeader to and from a fixed little-endian layout of 104 bytes, with each
 * field at a set offset. The checksum is taken over the encoded bytes. It skips its own 4-byte
 * slot and stops before the trailing kind tag, so the kind can change without breaking a header.
 * IsValidHeader accepts bytes only when both the signature and that checksum match.
 */
#include "corvane/tessaform/patterns/pattern_header.h"

#include <algorithm>
#include <cstring>

#include "corvane/presets/preset_record.h"

namespace corvane::tessaform {
namespace {

// Start of the 4-byte checksum slot, which is left out of the hash.
constexpr int kChecksumOffset = 84;
constexpr int kChecksummedEnd = 102;  // bytes 102..103 (the kind tag) are outside

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// p[1] is promoted to int before the shift, so no bits are lost.
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  // Reads from the top byte down so p[0] ends lowest: bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
std::uint64_t Get64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

HeaderBytes EncodeHeader(const PatternHeader& h) {
  HeaderBytes b{};
  Put32(&b[0], h.signature);
  Put32(&b[4], h.patternId);
  // The whole 24-byte field is copied, padding included.
  std::memcpy(&b[8], h.name.data(), 24);
  Put32(&b[32], h.createdMinutes);
  std::copy(h.statistics.begin(), h.statistics.end(), &b[36]);
  Put32(&b[60], h.flags);
  Put64(&b[64], h.fileTime);
  Put64(&b[72], h.fileTime2);
  Put32(&b[80], h.dataSize);
  Put32(&b[84], h.checksum);
  std::copy(h.reserved.begin(), h.reserved.end(), &b[88]);
  // Height comes before width in the layout. Signed sizes are stored as their 16-bit
  // two's-complement pattern, which DecodeHeader casts back.
  Put16(&b[96], static_cast<std::uint16_t>(h.height));
  Put16(&b[98], static_cast<std::uint16_t>(h.width));
  Put16(&b[100], static_cast<std::uint16_t>(h.bytesPerPixel));
  Put16(&b[102], h.kind);
  return b;
}

PatternHeader DecodeHeader(const std::uint8_t* b) {
  PatternHeader h;
  h.signature = Get32(&b[0]);
  h.patternId = Get32(&b[4]);
  std::memcpy(h.name.data(), &b[8], 24);
  h.createdMinutes = Get32(&b[32]);
  std::copy(&b[36], &b[60], h.statistics.begin());
  h.flags = Get32(&b[60]);
  h.fileTime = Get64(&b[64]);
  h.fileTime2 = Get64(&b[72]);
  h.dataSize = Get32(&b[80]);
  h.checksum = Get32(&b[84]);
  std::copy(&b[88], &b[96], h.reserved.begin());
  h.height = static_cast<std::int16_t>(Get16(&b[96]));
  h.width = static_cast<std::int16_t>(Get16(&b[98]));
  h.bytesPerPixel = static_cast<std::int16_t>(Get16(&b[100]));
  h.kind = Get16(&b[102]);
  return h;
}

std::uint32_t HeaderChecksum(const std::uint8_t* bytes) {
  // The first run hashes bytes 0..83. The second continues with the 14 bytes 88..101, so the
  // checksum slot itself never feeds the result.
  std::uint32_t h = ChecksumUpdate(0, bytes, kChecksumOffset);
  return ChecksumUpdate(h, bytes + kChecksumOffset + 4, kChecksummedEnd - kChecksumOffset - 4);
}

// Works on the encoded bytes, so whatever the struct's checksum field holds is ignored; the result
// can fill that field before writing.
std::uint32_t HeaderChecksum(const PatternHeader& header) { return HeaderChecksum(EncodeHeader(header).data()); }

bool IsValidHeader(const std::uint8_t* bytes) {
  // The signature is the first 4 bytes, and the stored checksum must equal a fresh one.
  return Get32(bytes) == kPatternSignature && Get32(bytes + kChecksumOffset) == HeaderChecksum(bytes);
}

std::uint32_t DataChecksum(const std::uint8_t* data, std::size_t size) { return ChecksumUpdate(0, data, size); }

std::string_view HeaderName(const PatternHeader& header) {
  const char* text = header.name.data();
  // Stops at the first zero or at kMaxNameLength, so a name that fills the field still gives a
  // bounded view.
  const char* end = std::find(text, text + kMaxNameLength, '\0');
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

void SetHeaderName(PatternHeader& header, std::string_view name) {
  header.name.fill(0);
  // Cleared first so that shorter names are zero-padded. Longer names are cut at kMaxNameLength
  // bytes.
  std::memcpy(header.name.data(), name.data(), std::min<std::size_t>(name.size(), kMaxNameLength));
}

}  // namespace corvane::tessaform
