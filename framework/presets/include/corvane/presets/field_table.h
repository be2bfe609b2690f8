// Where each parameter slot lies in a PresetRecord's bit stream.
#pragma once

#include <cstdint>

namespace corvane {

struct FieldEntry {
  std::uint8_t slot;   // ParamBlock slot 0..99, or kFieldTableEnd
  std::uint8_t width;  // bits, 1..32
};

constexpr std::uint8_t kFieldTableEnd = 0xFF;

// A filter's constant table: entries in record order, ended by an entry whose
// slot is kFieldTableEnd.
struct FieldTable {
  const FieldEntry* entries;
};

// Entries before the terminator.
constexpr int CountFields(const FieldEntry* entries) {
  int count = 0;
  while (entries[count].slot != kFieldTableEnd) ++count;
  return count;
}

// Sum of the widths before the terminator.
constexpr int CountFieldBits(const FieldEntry* entries) {
  int bits = 0;
  for (int i = 0; entries[i].slot != kFieldTableEnd; ++i) bits += entries[i].width;
  return bits;
}

}  // namespace corvane
