#pragma once
// The slider: a thumb dragged along a horizontal or vertical track, a range
// of two thumbs on one track, or a thumb moved over a square pad. Its value
// is the thumb position in pixels from the start of the track (0 to the
// track's length, both included), so the length is the parameter's
// resolution. The value shows as digits beside the thumb or in a box, and a
// double click on the thumb puts it back to its default.
//
// Stored values: a horizontal or vertical slider stores its position (7 or 9
// bits); a range keeps the second thumb in bits 9 to 17 and the main thumb
// in bits 0 to 8; a pad stores y in bits 7 to 13 and x in bits 0 to 6.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "corvane/kit/control.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

class Slider : public Control {
 public:
  // Style flags.
  static constexpr uint32_t kCentred = 0x001;       // default in the middle; value counts from there
  static constexpr uint32_t kNoReset = 0x002;       // a double click does not reset
  static constexpr uint32_t kBoxed = 0x004;         // groove along the track, value in a fixed box
  static constexpr uint32_t kGuidedPad = 0x008;     // 50 x 50 pad drawn with four guide lines
  static constexpr uint32_t kGrooveOnTrack = 0x010; // groove on the track line, not one pixel beside
  static constexpr uint32_t kInverted = 0x020;      // default at the end; value counts from the end
  static constexpr uint32_t kQuarter = 0x040;       // default at a quarter; value counts from there
  static constexpr uint32_t kRange = 0x080;         // a second thumb, kept apart from the first
  static constexpr uint32_t kBare = 0x100;          // no thumb, no groove, no background

  enum class Mode { Horizontal = 1, Vertical = 2, Pad = 3 };
  enum class Drag { None = 0, Main = 1, Second = 2 };

  // `origin` is the start of the track (its top-left corner for a pad) and
  // `length` its extent across and down: a length below 10 pixels counts as
  // 0, so (100, 0) is horizontal, (0, 100) vertical and (50, 50) a pad.
  // Placements are packed as placement.h describes; a value-text placement
  // of 0 means none. The label goes to (x0 + dx, y0 - dy).
  Slider(DialogContext& context, uint32_t thumbId, platform::Point origin, platform::Size length,
         uint32_t style, uint32_t valueTextPlacement, std::string_view label, uint32_t labelPlacement,
         std::string_view hint, int32_t command);
  ~Slider() override;

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  int GetDimensionCode() const override { return mode_ == Mode::Pad ? 16 : 8; }
  int32_t GetValue() const override;
  int32_t GetRange() const override;
  int32_t GetStyle() const override { return int32_t(style_); }
  // Takes a stored value; every position is then kept within the track.
  void SetValue(int32_t value) override;

  Mode GetMode() const { return mode_; }
  platform::Point Position() const { return position_; }
  platform::Point SecondPosition() const { return second_; }
  platform::Size TrackLength() const { return {width_, height_}; }
  Drag DragState() const { return drag_; }
  // What a redraw restores and copies, and the boxes of the boxed values.
  const platform::Rect& BoundingBox() const { return bounds_; }
  const platform::Rect& ValueBox() const { return valueBox_; }
  const platform::Rect& SecondValueBox() const { return secondValueBox_; }
  // The value texts as drawn for the current positions.
  std::string XText() const;
  std::string YText() const;
  std::string SecondText() const;

 private:
  platform::Point DefaultPosition() const;
  int DisplayedX(int x) const;
  int DisplayedY(int y) const;
  void KeepWithinTrack();
  void KeepThumbsApart();
  bool OnThumb(platform::Point centre, intptr_t lparam) const;
  platform::Point SecondThumbCentre() const;
  bool DragTo(intptr_t lparam);
  void DrawGuideLines(platform::Surface& work);
  void DrawBoxed(platform::Surface& work);
  void DrawFollowingTexts(platform::Surface& work);
  void Text(platform::Surface& work, int x, int y, const std::string& text) const;
  void Tile(platform::Surface& work, const platform::Rect& area) const;

  int x0_, y0_, x1_, y1_;
  platform::Point position_;
  platform::Point second_;
  int secondTextDrop_ = 0;  // how far the second value box sits below the first
  std::unique_ptr<SkinBitmap> thumb_;
  int thumbWidth_ = 0, thumbHeight_ = 0;
  int width_ = 0, height_ = 0;
  int xDigits_ = 0, yDigits_ = 0;
  bool hasValueText_ = false;
  int valueDx_ = 0, valueDy_ = 0;
  int labelDx_ = 0, labelDy_ = 0;
  std::string label_;
  platform::Rect bounds_;
  platform::Rect valueBox_;
  platform::Rect secondValueBox_;
  uint32_t style_;
  Mode mode_ = Mode::Horizontal;
  Drag drag_ = Drag::None;
  platform::Point dragStart_;
  platform::Point dragMouse_;
};

}  // namespace corvane::kit
