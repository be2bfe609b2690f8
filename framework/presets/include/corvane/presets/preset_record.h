// The 64-byte PresetRecord: checksum, filter id, revision and the parameters
// packed bit by bit. Every stored, undone, compared or exported state uses it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

constexpr int kRecordSize = 64;
constexpr int kRecordFilterIdOffset = 4;
constexpr int kRecordRevisionOffset = 5;
constexpr int kRecordStreamStartBit = 48;  // first bit after the 6-byte header
constexpr int kRecordReservedBit = 511;    // no field may reach it; stored as 0

// One step of the record checksum without the byte: eleven left shifts, each
// copying the former bit 30 into bit 0 (not a rotation). Also used by the
// pattern files and by the dialogs' change keys.
std::uint32_t ChecksumShift(std::uint32_t h);

// Continues checksum `h` over `size` bytes: per byte, ChecksumShift, then
// (h XOR 0x55) + byte, modulo 2^32. Start with h = 0.
std::uint32_t ChecksumUpdate(std::uint32_t h, const std::uint8_t* data, std::size_t size);

// Checksum of bytes 4..63 of a 64-byte record.
std::uint32_t ComputeChecksum(const std::uint8_t* record);

// The checksum stored in bytes 0..3 (little-endian).
std::uint32_t StoredChecksum(const std::uint8_t* record);

// Stores ComputeChecksum at offset 0 (little-endian).
void StoreChecksum(std::uint8_t* record);

// True when the stored checksum matches and byte 4 is `filterId`. Revision and
// the reserved bit are not examined.
bool IsValidRecord(std::uint8_t filterId, const std::uint8_t* record);

// Writes the low n bits of `value` at bit `cursor` (most significant bit of a
// byte first, value bit 0 first) and advances cursor by n. n is 0..32; bits
// that would fall past the record's end are dropped.
void WriteBits(std::uint8_t* record, int& cursor, int n, std::uint32_t value);

// Reads n bits at `cursor` (first bit read is value bit 0), zero-extended, and
// advances cursor by n. Bits past the record's end read as 0.
std::uint32_t ReadBits(const std::uint8_t* record, int& cursor, int n);

// True when bytes 6..63 are equal; checksum, filter id and revision are ignored.
bool RecordsEqual(const std::uint8_t* a, const std::uint8_t* b);

// Prepares a record for storing: clears the reserved bit, sets byte 4 to the
// filter id and byte 5 to the revision, and stores the checksum at offset 0.
void SealRecord(std::uint8_t* record, std::uint8_t filterId, std::uint8_t revision);

}  // namespace corvane
