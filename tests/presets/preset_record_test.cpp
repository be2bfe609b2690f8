/*
 * Checks the 64-byte preset record: a checksum over bytes 4 to 63 kept in bytes 0 to 3, validity
 * as matching filter id plus matching checksum, sealing, stream comparison and the bit cursor that
 * packs fields. SealRecord writes the filter id into byte 4 and the revision into byte 5, clears
 * bit 0 of byte 63 and stores the checksum, so any later byte change needs StoreChecksum before
 * IsValidRecord accepts the record again. WriteBits and ReadBits advance a shared int cursor by
 * the field width.
 */
#include "corvane/presets/preset_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace corvane {
namespace {

using Record = std::array<std::uint8_t, kRecordSize>;

// Per step the value shifts left one place and bit 0 takes the new bit 31, that is the former bit
// 30; these expectations pin the step count at eleven.
TEST(ChecksumTest, ShiftCopiesFormerBit30IntoBit0AndDropsBit31) {
  // Eleven steps of a single bit 20: it reaches bit 31 exactly on the last shift, bit 0 is then set.
  EXPECT_EQ(ChecksumShift(1u << 20), 0x80000001u);
  // Bit 21 reaches bit 31 on the tenth shift (bit 0 set), then leaves; bit 0 moves on to bit 1,
  // and the eleventh shift sets nothing since the new bit 31 is 0.
  EXPECT_EQ(ChecksumShift(1u << 21), 0x00000002u);
  EXPECT_EQ(ChecksumShift(0), 0u);
}

// These fixed values pin the whole algorithm, so any change to the shift or the sum fails here; a
// record of zeros does not checksum to zero.
TEST(ChecksumTest, ReferenceRecords) {
  Record zero{};
  EXPECT_EQ(ComputeChecksum(zero.data()), 0x8550AA00u);

  Record header{};
  header[4] = 3;
  header[5] = 2;
  EXPECT_EQ(ComputeChecksum(header.data()), 0x2558AA03u);
}

// Bytes 0 to 3 hold the stored checksum and are skipped, so filling them still gives the zero
// record's value.
TEST(ChecksumTest, IgnoresTheStoredChecksumBytes) {
  Record record{};
  record[0] = 0x12;
  record[3] = 0xFF;
  EXPECT_EQ(ComputeChecksum(record.data()), 0x8550AA00u);
}

// Raising byte 63 from 0x10 to 0x11 adds exactly one, so the final byte enters the sum with no
// shift after it.
TEST(ChecksumTest, RaisingTheLastByteRaisesTheChecksumByOne) {
  Record record{};
  record[4] = 3;
  record[20] = 0x5A;
  record[63] = 0x10;
  const std::uint32_t before = ComputeChecksum(record.data());
  record[63] = 0x11;
  EXPECT_EQ(ComputeChecksum(record.data()), before + 1);
}

// The running value carries all the state, so summing bytes 4 to 28 and then 29 to 63 equals one
// pass over all 60, and seed 0 from offset 4 matches ComputeChecksum.
TEST(ChecksumTest, UpdateContinuesOverPieces) {
  Record record{};
  for (int i = 0; i < kRecordSize; ++i) record[i] = static_cast<std::uint8_t>(i * 37 + 1);
  const std::uint32_t whole = ChecksumUpdate(0, record.data() + 4, 60);
  const std::uint32_t split = ChecksumUpdate(ChecksumUpdate(0, record.data() + 4, 25), record.data() + 29, 35);
  EXPECT_EQ(whole, split);
  EXPECT_EQ(whole, ComputeChecksum(record.data()));
}

TEST(RecordValidityTest, SealedRecordIsValidForItsFilterOnly) {
  Record record{};
  record[30] = 0xA5;
  SealRecord(record.data(), 4, 0);
  EXPECT_TRUE(IsValidRecord(4, record.data()));
  EXPECT_FALSE(IsValidRecord(3, record.data()));
  EXPECT_EQ(StoredChecksum(record.data()), ComputeChecksum(record.data()));
}

TEST(RecordValidityTest, AnotherFiltersIdWithCorrectChecksumIsRejected) {
  Record record{};
  SealRecord(record.data(), 5, 1);
  ASSERT_TRUE(IsValidRecord(5, record.data()));
  EXPECT_FALSE(IsValidRecord(3, record.data()));
  EXPECT_FALSE(IsValidRecord(4, record.data()));
}

// A new revision in byte 5 fails only through the stale checksum; once StoreChecksum rewrites
// bytes 0 to 3, neither the revision nor bit 0 of byte 63 is checked.
TEST(RecordValidityTest, RevisionAndReservedBitAreNotExaminedOnceChecksumIsRecomputed) {
  Record base{};
  base[10] = 0x77;
  SealRecord(base.data(), 3, 2);

  Record otherRevision = base;
  otherRevision[5] = 9;
  EXPECT_FALSE(IsValidRecord(3, otherRevision.data()));  // stale checksum
  StoreChecksum(otherRevision.data());
  EXPECT_TRUE(IsValidRecord(3, otherRevision.data()));

  Record reservedSet = base;
  reservedSet[63] |= 0x01;
  StoreChecksum(reservedSet.data());
  EXPECT_TRUE(IsValidRecord(3, reservedSet.data()));
}

// Flipping bit 0 of each byte from 4 to 63 in turn shows every covered byte reaches the checksum.
TEST(RecordValidityTest, AnyChangedStreamByteInvalidatesTheChecksum) {
  Record base{};
  SealRecord(base.data(), 3, 2);
  for (int offset = 4; offset < kRecordSize; ++offset) {
    Record changed = base;
    changed[offset] ^= 0x01;
    EXPECT_NE(ComputeChecksum(changed.data()), StoredChecksum(changed.data())) << "offset " << offset;
  }
}

// Only bytes 0 to 63 are summed and checked, so the pairs after the record change nothing.
TEST(RecordValidityTest, OnlyTheFirst64BytesOfALongerResourceCount) {
  // A 128-byte factory resource: the record, then 01 03 eight times and 02 03 twenty-four times.
  std::array<std::uint8_t, 128> resource{};
  resource[12] = 0x42;
  SealRecord(resource.data(), 5, 1);
  for (int i = 0; i < 8; ++i) {
    resource[64 + 2 * i] = 0x01;
    resource[65 + 2 * i] = 0x03;
  }
  for (int i = 8; i < 32; ++i) {
    resource[64 + 2 * i] = 0x02;
    resource[65 + 2 * i] = 0x03;
  }
  EXPECT_TRUE(IsValidRecord(5, resource.data()));
  Record first{};
  std::copy(resource.begin(), resource.begin() + kRecordSize, first.begin());
  EXPECT_EQ(ComputeChecksum(first.data()), StoredChecksum(resource.data()));
}

// Starting from all 0xFF shows SealRecord writes bytes 4 and 5, clears only bit 0 of byte 63 to
// give 0xFE and leaves bytes 6 to 62 alone.
TEST(SealRecordTest, ClearsOnlyTheReservedBitAndWritesTheHeader) {
  Record record{};
  record.fill(0xFF);
  SealRecord(record.data(), 4, 0);
  EXPECT_EQ(record[4], 4);
  EXPECT_EQ(record[5], 0);
  EXPECT_EQ(record[63], 0xFE);
  for (int i = 6; i < 63; ++i) EXPECT_EQ(record[i], 0xFF) << "byte " << i;
  EXPECT_TRUE(IsValidRecord(4, record.data()));
}

// b differs only in bytes 0 to 5 (checksum, id and revision), which RecordsEqual skips; the loop
// shows bytes 6 to 63 count, bit 0 of byte 63 included.
TEST(RecordsEqualTest, ComparesTheStreamOnly) {
  Record a{};
  a[6] = 1;
  a[40] = 0x80;
  Record b = a;
  b[0] = 0xDE;
  b[1] = 0xAD;
  b[2] = 0xBE;
  b[3] = 0xEF;
  b[4] = 3;
  b[5] = 2;
  EXPECT_TRUE(RecordsEqual(a.data(), b.data()));

  const int streamOffsets[] = {6, 7, 35, 62, 63};
  for (int offset : streamOffsets) {
    Record c = a;
    c[offset] ^= 0x01;
    EXPECT_FALSE(RecordsEqual(a.data(), c.data())) << "offset " << offset;
  }
}

// Bit n lands in byte n / 8 under mask 0x80 >> (n % 8): bit 291 is byte 36, 291 % 8 = 3, mask
// 0x10.
TEST(BitStreamTest, MostSignificantBitOfAByteComesFirst) {
  struct Case {
    int bit;
    int byte;
    std::uint8_t mask;
  };
  const Case cases[] = {{48, 6, 0x80}, {55, 6, 0x01}, {56, 7, 0x80}, {291, 36, 0x10}, {510, 63, 0x02}};
  for (const Case& c : cases) {
    Record record{};
    int cursor = c.bit;
    WriteBits(record.data(), cursor, 1, 1);
    EXPECT_EQ(cursor, c.bit + 1);
    for (int i = 0; i < kRecordSize; ++i) {
      EXPECT_EQ(record[i], i == c.byte ? c.mask : 0) << "bit " << c.bit << " byte " << i;
    }
  }
}

TEST(BitStreamTest, ValueBitZeroIsWrittenFirst) {
  Record record{};
  int cursor = 48;
  WriteBits(record.data(), cursor, 7, 99);  // 1100011 read from bit 0 upwards: 1,1,0,0,0,1,1
  WriteBits(record.data(), cursor, 9, 0x101);
  EXPECT_EQ(cursor, 64);
  EXPECT_EQ(record[6], 0xC7);  // 1100011, then the 9-bit field's bit 0
  EXPECT_EQ(record[7], 0x01);  // ... its bit 8 is the last bit of byte 7
}

TEST(BitStreamTest, FieldsRoundTripAtUnalignedPositions) {
  struct Case {
    int start;
    int width;
    std::uint32_t written;
    std::uint32_t read;
  };
  // Values wider than their field keep only the low bits: 300 in 7 bits is 300 - 256 = 44, and 7
  // in 2 bits is 3.
  const Case cases[] = {
      {48, 7, 300, 44},                           // wider than the field: low bits only
      {48, 7, 100, 100},
      {51, 9, 198, 198},                          // spans two bytes
      {53, 26, 0x3CBD9E3, 0x3CBD9E3},             // spans four bytes
      {61, 32, 0x95A534DBu, 0x95A534DBu},         // bit 31 set, five bytes
      {48, 32, 0xFFFFFFFFu, 0xFFFFFFFFu},         // -1
      {100, 32, 0x80000000u, 0x80000000u},        // most negative
      {77, 18, (56u << 9) | 100u, (56u << 9) | 100u},
      {370, 2, 7, 3},
      {479, 32, 0xCAFEF00Du, 0xCAFEF00Du},        // ends at bit 510
  };
  for (const Case& c : cases) {
    Record record{};
    int cursor = c.start;
    WriteBits(record.data(), cursor, c.width, c.written);
    EXPECT_EQ(cursor, c.start + c.width);
    cursor = c.start;
    EXPECT_EQ(ReadBits(record.data(), cursor, c.width), c.read) << "start " << c.start << " width " << c.width;
    EXPECT_EQ(cursor, c.start + c.width);
  }
}

// ReadBits returns the 32 bits unsigned; casting back to int32 restores the sign, so full width
// needs no sign extension.
TEST(BitStreamTest, NegativeThirtyTwoBitFieldReadsBackNegative) {
  const std::int32_t values[] = {-1, -2, -12345678, INT32_MIN};
  for (std::int32_t value : values) {
    Record record{};
    int cursor = 99;
    WriteBits(record.data(), cursor, 32, static_cast<std::uint32_t>(value));
    cursor = 99;
    EXPECT_EQ(static_cast<std::int32_t>(ReadBits(record.data(), cursor, 32)), value);
  }
}

TEST(BitStreamTest, WritingAFieldLeavesItsNeighboursAlone) {
  Record record{};
  record.fill(0xFF);
  int cursor = 50;
  WriteBits(record.data(), cursor, 13, 0);
  // Bits 50..62: byte 6 keeps bits 48, 49; byte 7 keeps bit 63 only.
  EXPECT_EQ(record[5], 0xFF);
  EXPECT_EQ(record[6], 0xC0);
  EXPECT_EQ(record[7], 0x01);
  EXPECT_EQ(record[8], 0xFF);
}

// From bit 500 only bits 500 to 511 fit: the cursor still advances the full 32 to 532, byte 62
// gets its low four bits (0x0F), byte 63 all eight, and the guard byte stays 0xAB.
TEST(BitStreamTest, NothingIsWrittenOrReadPastTheRecord) {
  std::array<std::uint8_t, kRecordSize + 4> buffer{};
  buffer.fill(0);
  buffer[kRecordSize] = 0xAB;  // guard byte right after the record
  int cursor = 500;
  WriteBits(buffer.data(), cursor, 32, 0xFFFFFFFFu);
  EXPECT_EQ(cursor, 532);
  EXPECT_EQ(buffer[kRecordSize], 0xAB);
  EXPECT_EQ(buffer[62], 0x0F);
  EXPECT_EQ(buffer[63], 0xFF);

  cursor = 500;
  // Reading the same span returns only the 12 bits that fit, 0xFFF, ignoring the guard byte past
  // the record.
  EXPECT_EQ(ReadBits(buffer.data(), cursor, 32), 0xFFFu);
}

}  // namespace
}  // namespace corvane
