#pragma once
// Small controls of the kit's test dialog, written on the control base the
// way the kit's own control classes are: a colour square, a picture button,
// a check box from a strip of cells, and the grooves and frames around them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "corvane/kit/control.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::showcase {

inline constexpr platform::Colour kSquareOff = platform::Rgb(60, 90, 170);
inline constexpr platform::Colour kSquareOn = platform::Rgb(240, 140, 40);

// A square that changes colour when clicked and reports it (consumed).
class ColourSquare : public kit::Control {
 public:
  ColourSquare(kit::DialogContext& context, platform::Rect area, int32_t command, std::string_view hint);
  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  int32_t GetValue() const override { return on_ ? 1 : 0; }
  void SetValue(int32_t value) override { on_ = value != 0; }
  int draws = 0;  // how often it was drawn, for the tests

 private:
  platform::Rect area_;
  bool on_ = false;
};

// A bitmap button: drawn one pixel down and right while pressed; reports on
// a release over it after a press on it.
class PictureButton : public kit::Control {
 public:
  PictureButton(kit::DialogContext& context, platform::Point origin, uint32_t pictureId, int32_t command,
                std::string_view hint);
  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  const platform::Rect& Area() const { return area_; }

 private:
  void DrawState(bool pressed);

  platform::Point origin_;
  std::unique_ptr<kit::SkinBitmap> picture_;
  platform::Rect area_;
  bool pressed_ = false;
};

// A check box from a strip of four cells (unchecked, unchecked pressed,
// checked, checked pressed): pressed on the press, toggled and reported on
// the release.
class CheckStrip : public kit::Control {
 public:
  CheckStrip(kit::DialogContext& context, platform::Point origin, uint32_t stripId, int32_t command,
             std::string_view hint);
  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  int32_t GetValue() const override { return value_; }

 private:
  platform::Point origin_;
  std::unique_ptr<kit::SkinBitmap> strip_;
  int cell_ = 0;
  int32_t value_ = 0;  // cell index: 0, 1, 2 or 3
};

// Grooves, an etched frame and a sunken swatch: drawing only, no input.
class Decorations : public kit::Control {
 public:
  explicit Decorations(kit::DialogContext& context);
  bool HandleMouse(platform::Window, uint32_t, uintptr_t, intptr_t) override { return false; }
  void Draw(platform::Surface& surface) override;
};

}  // namespace corvane::showcase
