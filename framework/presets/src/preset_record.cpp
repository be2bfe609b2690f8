/*
 * Implements the 64-byte record's checksum, header and bit stream. The checksum covers bytes
 * 4..63, so it guards the filter id and revision as well as the fields. WriteBits and ReadBits
 * walk bits most significant first within each byte. SealRecord must come last before storing,
 * because it recomputes the checksum after setting the header.
 */
#include "corvane/presets/preset_record.h"

#include <cstring>

namespace corvane {
namespace {

constexpr int kRecordBits = kRecordSize * 8;
constexpr int kChecksumStart = 4;
constexpr int kStreamStartByte = kRecordStreamStartBit / 8;

int ClampWidth(int n) { return n < 0 ? 0 : (n > 32 ? 32 : n); }

std::uint8_t BitMask(int bit) { return static_cast<std::uint8_t>(0x80u >> (bit % 8)); }

}  // namespace

// Example: h = 0x40000000 becomes 0x80000001 after the first step (bit 31 is copied into bit 0),
// 0x00000002 after the second, and 0x400 after all eleven.
std::uint32_t ChecksumShift(std::uint32_t h) {
  for (int i = 0; i < 11; ++i) {
    h <<= 1;
    if (h & 0x80000000u) h |= 1u;
  }
  return h;
}

std::uint32_t ChecksumUpdate(std::uint32_t h, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    h = ChecksumShift(h);
    h = (h ^ 0x55u) + data[i];
  }
  return h;
}

std::uint32_t ComputeChecksum(const std::uint8_t* record) {
  // Starting at byte 4 keeps the stored checksum out of its own input; 60 bytes are read.
  return ChecksumUpdate(0, record + kChecksumStart, kRecordSize - kChecksumStart);
}

std::uint32_t StoredChecksum(const std::uint8_t* record) {
  // Example: bytes 78 56 34 12 give 0x12345678.
  return static_cast<std::uint32_t>(record[0]) | static_cast<std::uint32_t>(record[1]) << 8 |
         static_cast<std::uint32_t>(record[2]) << 16 | static_cast<std::uint32_t>(record[3]) << 24;
}

void StoreChecksum(std::uint8_t* record) {
  const std::uint32_t checksum = ComputeChecksum(record);
  for (int i = 0; i < 4; ++i) record[i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

bool IsValidRecord(std::uint8_t filterId, const std::uint8_t* record) {
  return StoredChecksum(record) == ComputeChecksum(record) && record[kRecordFilterIdOffset] == filterId;
}

// Example: cursor 48, n 3, value 5 (binary 101) sets 0x80 of byte 6, clears its 0x40, sets its
// 0x20, and leaves the cursor at 51. Each bit is set or cleared, so earlier contents are
// overwritten.
void WriteBits(std::uint8_t* record, int& cursor, int n, std::uint32_t value) {
  n = ClampWidth(n);
  for (int i = 0; i < n; ++i) {
    const int bit = cursor + i;
    // Bits outside the record are skipped, but the cursor still advances by the full width.
    if (bit < 0 || bit >= kRecordBits) continue;
    if ((value >> i) & 1u) {
      record[bit / 8] |= BitMask(bit);
    } else {
      record[bit / 8] &= static_cast<std::uint8_t>(~BitMask(bit));
    }
  }
  cursor += n;
}

std::uint32_t ReadBits(const std::uint8_t* record, int& cursor, int n) {
  n = ClampWidth(n);
  std::uint32_t value = 0;
  for (int i = 0; i < n; ++i) {
    const int bit = cursor + i;
    if (bit < 0 || bit >= kRecordBits) continue;
    if (record[bit / 8] & BitMask(bit)) value |= 1u << i;
  }
  cursor += n;
  return value;
}

bool RecordsEqual(const std::uint8_t* a, const std::uint8_t* b) {
  // Starts at byte 6, the first byte of the field stream, and compares 58 bytes.
  return std::memcmp(a + kStreamStartByte, b + kStreamStartByte, kRecordSize - kStreamStartByte) == 0;
}

void SealRecord(std::uint8_t* record, std::uint8_t filterId, std::uint8_t revision) {
  // Bit 511 is mask 0x01 of byte 63.
  record[kRecordReservedBit / 8] &= static_cast<std::uint8_t>(~BitMask(kRecordReservedBit));
  record[kRecordFilterIdOffset] = filterId;
  record[kRecordRevisionOffset] = revision;
  StoreChecksum(record);
}

}  // namespace corvane
