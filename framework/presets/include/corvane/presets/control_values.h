// How the compound controls encode their state as the one integer that a
// parameter slot and a record field hold. Engines, factory presets and the
// dialogs encode and decode these values here and nowhere else.
#pragma once

#include <cstdint>

namespace corvane {

// Two-dimensional pad: (y << 7) | x, 7 bits each (14-bit field).
struct PadValue {
  int x = 0;
  int y = 0;
};
constexpr int kPadAxisBits = 7;
constexpr std::uint32_t kPadAxisMask = 0x7F;

constexpr std::int32_t EncodePad(int x, int y) {
  return static_cast<std::int32_t>(((static_cast<std::uint32_t>(y) & kPadAxisMask) << kPadAxisBits) |
                                   (static_cast<std::uint32_t>(x) & kPadAxisMask));
}
constexpr PadValue DecodePad(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<int>(bits & kPadAxisMask), static_cast<int>((bits >> kPadAxisBits) & kPadAxisMask)};
}

// Range slider with two thumbs: (second << 9) | first, 9 bits each.
struct RangeValue {
  int first = 0;
  int second = 0;
};
constexpr int kRangeThumbBits = 9;
constexpr std::uint32_t kRangeThumbMask = 0x1FF;

constexpr std::int32_t EncodeRange(int first, int second) {
  return static_cast<std::int32_t>(((static_cast<std::uint32_t>(second) & kRangeThumbMask) << kRangeThumbBits) |
                                   (static_cast<std::uint32_t>(first) & kRangeThumbMask));
}
constexpr RangeValue DecodeRange(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<int>(bits & kRangeThumbMask), static_cast<int>((bits >> kRangeThumbBits) & kRangeThumbMask)};
}

// Colour selector: (mode << 24) | (blue << 16) | (green << 8) | red, the mode
// in 2 bits (26-bit field). The colour bytes are in the host's plane order.
enum ColourMode : int {
  kColourForeground = 0,  // the host's foreground colour
  kColourBackground = 1,  // the host's background colour
  kColourOwn = 2,         // a colour the user picked
  kColourTransparent = 3,
};
struct ColourValue {
  int red = 0;
  int green = 0;
  int blue = 0;
  int mode = kColourForeground;

  bool Transparent() const { return mode == kColourTransparent; }
};
constexpr int kColourModeShift = 24;
constexpr std::uint32_t kColourModeMask = 3;
constexpr std::uint32_t kColourByteMask = 0xFF;

constexpr std::int32_t EncodeColour(int mode, int red, int green, int blue) {
  return static_cast<std::int32_t>(((static_cast<std::uint32_t>(mode) & kColourModeMask) << kColourModeShift) |
                                   ((static_cast<std::uint32_t>(blue) & kColourByteMask) << 16) |
                                   ((static_cast<std::uint32_t>(green) & kColourByteMask) << 8) |
                                   (static_cast<std::uint32_t>(red) & kColourByteMask));
}
constexpr ColourValue DecodeColour(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<int>(bits & kColourByteMask), static_cast<int>((bits >> 8) & kColourByteMask),
          static_cast<int>((bits >> 16) & kColourByteMask),
          static_cast<int>((bits >> kColourModeShift) & kColourModeMask)};
}

// Toggles store 0 (off) or 2 (on), and 1 or 3 while pressed; every consumer
// treats any non-zero value as on.
constexpr std::int32_t kToggleOff = 0;
constexpr std::int32_t kToggleOn = 2;
constexpr bool ToggleIsOn(std::int32_t value) { return value != 0; }

}  // namespace corvane
