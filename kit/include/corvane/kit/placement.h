#pragma once
// Where a control writes its label or value text, packed into one number as
// the dialogs pass it: x offset in the high word and y offset in the low
// word, each stored with 0x8000 added. Controls write at (x + offset x,
// y - offset y): the y offset counts upwards.

#include <cstdint>

namespace corvane::kit {

struct Placement {
  int x = 0;
  int y = 0;  // upwards
  bool operator==(const Placement&) const = default;
};

constexpr uint32_t PackPlacement(int x, int y) {
  return uint32_t(x + 0x8000) << 16 | (uint32_t(y + 0x8000) & 0xFFFF);
}
constexpr Placement UnpackPlacement(uint32_t packed) {
  return {int(packed >> 16) - 0x8000, int(packed & 0xFFFF) - 0x8000};
}

}  // namespace corvane::kit
