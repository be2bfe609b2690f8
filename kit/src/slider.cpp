/*
 * Implements a slider control that is horizontal, vertical or a two-axis pad, chosen from which of
 * its lengths are non-zero, with an optional second thumb for a range. The constructor fixes the
 * mode, the digit counts and the rectangles a redraw restores, and later code uses them unchanged.
 * `position_` and `second_` hold thumb offsets from the origin, which GetValue and SetValue pack
 * into one integer. Draw clamps the offsets, composes track, texts and thumbs off-screen and
 * copies the result to the screen. HandleMouse starts drags on a thumb, moves them through DragTo,
 * then redraws and posts the command.
 */
#include "corvane/kit/slider.h"

#include <algorithm>
#include <cstdio>

#include "corvane/kit/compose.h"
#include "corvane/kit/line_primitives.h"
#include "corvane/kit/placement.h"

namespace corvane::kit {

using platform::Point;
using platform::Rect;
using platform::Surface;

namespace {

// The range kept between the two thumbs of a vertical range slider.
constexpr int kVerticalRangeGap = 24;
// Used for text widths: a two-digit axis gets 6 * (2 + 1) = 18 pixels in a boxed value box.
constexpr int kDigitWidth = 6;  // what one digit of the dialog font takes

// Decimal places of the largest position before the end of an axis: a
// slider 100 pixels long counts 2, and writes its end as " 100" in the
// aligned two-place form.
int CountDigits(int length) {
  // Counts digits of length - 1, never below one: 1000 gives 999, so 3; 10 gives 9, so 1; 0 gives
  // -1, so 1.
  int digits = 1;
  for (int v = length - 1; v >= 10; v /= 10) ++digits;
  return digits;
}

std::string Format(const char* format, int value) {
  // Sixteen bytes hold any int in these formats; snprintf would cut longer output rather than
  // overrun.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

Slider::Slider(DialogContext& context, uint32_t thumbId, Point origin, platform::Size length,
               uint32_t style, uint32_t valueTextPlacement, std::string_view label,
               uint32_t labelPlacement, std::string_view hint, int32_t command)
    : Control(context, hint), label_(label), style_(style) {
  SetCommand(command);
  // Lengths under ten pixels count as no axis at all.
  width_ = length.width < 10 ? 0 : length.width;
  height_ = length.height < 10 ? 0 : length.height;
  // A guided pad is always 50 by 50, so it is always in pad mode.
  if (style & kGuidedPad) width_ = height_ = 50;
  x0_ = origin.x;
  y0_ = origin.y;
  x1_ = x0_ + width_;
  y1_ = y0_ + height_;
  // Both lengths give a pad, only the width a horizontal slider; everything else, including no
  // length at all, is vertical.
  mode_ = width_ > 0 && height_ > 0 ? Mode::Pad : width_ > 0 ? Mode::Horizontal : Mode::Vertical;

  // Without an instance no thumb bitmap is loaded, and Draw then draws no thumbs.
  if (context.instance != nullptr) {
    thumb_ = std::make_unique<SkinBitmap>(*context.instance, thumbId);
    thumbWidth_ = thumb_->Width();
    thumbHeight_ = thumb_->Height();
  }
  // A centred or quarter-marked axis shows signed offsets from its mark, so only half its length
  // needs digits.
  const bool fromMiddle = style & (kCentred | kQuarter);
  xDigits_ = CountDigits(fromMiddle ? width_ / 2 : width_);
  yDigits_ = CountDigits(fromMiddle ? height_ / 2 : height_);
  // A placement of zero means no value text; followed texts are then left out of the bounds.
  hasValueText_ = valueTextPlacement != 0;
  const Placement value = UnpackPlacement(valueTextPlacement);
  valueDx_ = value.x;
  valueDy_ = value.y;
  const Placement labelAt = UnpackPlacement(labelPlacement);
  labelDx_ = labelAt.x;
  labelDy_ = labelAt.y;

  // What a redraw restores: the track with room for the thumb, and the value
  // texts that move with it.
  if (style & kGuidedPad) {
    bounds_ = {x0_, y0_ - 55, x1_ + 7, y1_ + 7};
    valueBox_ = {x0_ - 58, y0_ - 40, x1_ - 50, y1_ + 5};
  } else {
    const bool smallPadThumbX = mode_ == Mode::Pad && thumbWidth_ <= 12;
    const bool smallPadThumbY = mode_ == Mode::Pad && thumbHeight_ <= 12;
    // Pad thumbs 12 pixels or smaller get a fixed margin; otherwise half the thumb hangs past each
    // end of the track.
    bounds_.left = smallPadThumbX ? x0_ - 6 : x0_ - thumbWidth_ / 2;
    bounds_.right = smallPadThumbX ? x1_ + 7 : x1_ + thumbWidth_ / 2 + 1;
    bounds_.top = smallPadThumbY ? y0_ - 6 : y0_ - thumbHeight_ / 2;
    bounds_.bottom = smallPadThumbY ? y1_ + 7 : y1_ + thumbHeight_ / 2 + 1;
    if (mode_ == Mode::Pad) {
      // Room for the y value beside the vertical groove and the x value above the horizontal one,
      // which DrawBoxed writes there.
      bounds_.left -= kDigitWidth * yDigits_ + 1;
      bounds_.right += kDigitWidth * xDigits_ - 3;
      bounds_.top -= 11;
    } else if (!(style & kBoxed) && hasValueText_) {
      bounds_.left = std::min(bounds_.left, x0_ + valueDx_ + 1);
      bounds_.top = std::min(bounds_.top, y0_ - valueDy_ + 2);
      bounds_.right = std::max(bounds_.right, x1_ + valueDx_ + 18);
      bounds_.bottom = std::max(bounds_.bottom, y1_ - valueDy_ + 11);
    }
    // Room for the second thumb's value, which DrawFollowingTexts writes left of that thumb.
    if (mode_ == Mode::Horizontal && (style & kRange) && !(style & kBoxed)) bounds_.left -= 20;
  }
  // The fixed boxes of a boxed slider: a digit's width for each place and
  // one for the sign, the glyphs' nine rows, and three pixels of margin.
  if ((style & kBoxed) && mode_ != Mode::Pad) {
    const int digits = mode_ == Mode::Vertical ? yDigits_ : xDigits_;
    const bool range = mode_ == Mode::Horizontal && (style & kRange);
    const int left = x0_ + valueDx_, top = y0_ - valueDy_ + 2;
    // A range box has a fixed width of 22; otherwise, e.g. three digits give 6 * 4 = 24 pixels,
    // plus 3 of margin.
    const int wide = range ? 22 : kDigitWidth * (digits + 1);
    valueBox_ = {left, top, left + wide + 3, top + 9};
    if (range) secondValueBox_ = {x0_ - 25, top + secondTextDrop_, x0_ - 5, top + secondTextDrop_ + 9};
  }

  // The second thumb starts at the start of the track whatever the style.
  position_ = DefaultPosition();
  second_ = {0, 0};
}

Slider::~Slider() = default;

Point Slider::DefaultPosition() const {
  Point p{0, 0};
  // Centred starts at the middle, inverted at the far end; a quarter mark overrides both.
  if (style_ & kCentred) {
    p = {width_ / 2, height_ / 2};
  } else if (style_ & kInverted) {
    p = {width_, height_};
  }
  if (style_ & kQuarter) p = {width_ / 4, height_ / 4};
  return p;
}

// Turns a track offset into the number shown. With width 100: centred gives 70 as 20, and inverted
// too as -20; inverted alone gives 100 - 70 = 30. When both centre and quarter are set, the
// quarter mark wins.
int Slider::DisplayedX(int x) const {
  const bool fromMark = style_ & (kCentred | kQuarter);
  int shown = x;
  if (style_ & kCentred) shown = x - width_ / 2;
  if (style_ & kQuarter) shown = x - width_ / 4;
  if (style_ & kInverted) shown = fromMark ? -shown : width_ - x;
  return shown;
}

// Only the centre mark applies to the y axis; otherwise the same as DisplayedX.
int Slider::DisplayedY(int y) const {
  int shown = y;
  const bool centred = style_ & kCentred;
  if (centred) shown = y - height_ / 2;
  if (style_ & kInverted) shown = centred ? -shown : height_ - y;
  return shown;
}

// Three places when the axis counts three; otherwise two, with a leading
// space for positive numbers (they line up with negative ones), except on a
// pad.
std::string Slider::XText() const {
  const int shown = DisplayedX(position_.x);
  if (xDigits_ >= 3) return Format("%.3i", shown);
  // "%.2i" pads to two digits, so 5 shows as " 05" on a track and "05" on a pad, and -5 as "-05".
  return Format(shown < 0 || mode_ == Mode::Pad ? "%.2i" : " %.2i", shown);
}

std::string Slider::YText() const {
  const int shown = DisplayedY(position_.y);
  if (yDigits_ >= 3) return Format("%.3i", shown);
  return Format(shown < 0 || mode_ == Mode::Pad ? "%.2i" : " %.2i", shown);
}

std::string Slider::SecondText() const {
  if (mode_ == Mode::Vertical) return Format("%.3i", DisplayedY(second_.y));
  // Horizontal tracks 110 pixels or longer show the second value with three places.
  return Format(width_ >= 110 ? "%.3i" : "%.2i", DisplayedX(second_.x));
}

// Only the lower end of the second thumb is clamped here; SetValue and KeepThumbsApart bound its
// upper end.
void Slider::KeepWithinTrack() {
  position_.x = std::clamp(position_.x, 0, width_);
  position_.y = std::clamp(position_.y, 0, height_);
  second_.x = std::max(second_.x, 0);
  second_.y = std::max(second_.y, 0);
}

// Keeps the main thumb at least one gap past the second, pushing the main thumb up first and then
// the second down. With thumb width 11 and main at 5, main becomes 12 and second at most 0.
void Slider::KeepThumbsApart() {
  second_.x = std::min(second_.x, width_);
  second_.y = std::min(second_.y, height_);
  if (mode_ == Mode::Vertical) {
    position_.y = std::max(position_.y, kVerticalRangeGap);
    second_.y = std::min(second_.y, position_.y - kVerticalRangeGap);
  } else if (mode_ == Mode::Horizontal) {
    position_.x = std::max(position_.x, thumbWidth_ + 1);
    second_.x = std::min(second_.x, position_.x - (thumbWidth_ + 1));
  }
}

int32_t Slider::GetValue() const {
  const bool range = style_ & kRange;
  switch (mode_) {
    case Mode::Horizontal:
      // Range values carry the main offset in bits 0 to 8 and the second in bits 9 to 17: main 100
      // and second 30 give 30 * 512 + 100 = 15460.
      return range ? ((second_.x << 9) & 0x3FFFF) | (position_.x & 0x1FF) : position_.x;
    case Mode::Vertical:
      return range ? ((second_.y << 9) & 0x3FFFF) | (position_.y & 0x1FF) : position_.y;
    case Mode::Pad:
      break;
  }
  // The pad packs x into bits 0 to 6 and y into bits 7 to 13, so each axis keeps seven bits.
  return ((position_.y << 7) & 0x3FFF) | (position_.x & 0x7F);
}

void Slider::SetValue(int32_t value) {
  const bool range = style_ & kRange;
  switch (mode_) {
    case Mode::Horizontal:
      // Without a range the whole value is the offset; KeepWithinTrack below clamps it to the
      // track.
      position_.x = range ? value & 0x1FF : value;
      if (range) second_.x = (value >> 9) & 0x1FF;
      break;
    case Mode::Vertical:
      position_.y = range ? value & 0x1FF : value;
      if (range) second_.y = (value >> 9) & 0x1FF;
      break;
    case Mode::Pad:
      position_ = {value & 0x7F, (value >> 7) & 0x7F};
      break;
  }
  // Clamping here keeps any stored value within the track, e.g. 15460 unpacks to main 100 and
  // second 30, both cut to the width.
  KeepWithinTrack();
  second_.x = std::min(second_.x, width_);
  second_.y = std::min(second_.y, height_);
}

int32_t Slider::GetRange() const {
  switch (mode_) {
    case Mode::Horizontal:
      return width_;
    case Mode::Vertical:
      return height_;
    case Mode::Pad:
      break;
  }
  // A pad reports its height in the high byte and width in the low one: 50 by 50 gives 12850.
  return (height_ & 0xFF) << 8 | (width_ & 0xFF);
}

void Slider::Tile(Surface& work, const Rect& area) const { TileBackground(Context(), work, area); }

void Slider::Text(Surface& work, int x, int y, const std::string& text) const {
  WriteKitText(Context(), work, x, y, text);
}

void Slider::Draw(Surface& surface) {
  KeepWithinTrack();
  // A hidden slider only repaints the background over its area.
  if (!IsVisible()) {
    Tile(surface, {x0_ - 4, y0_ - labelDy_ + 1, x1_ + 5, y1_ + 6});
    return;
  }
  // After KeepWithinTrack, so the gap is applied to offsets already inside the track.
  if (style_ & kRange) KeepThumbsApart();

  // Composed off-screen, then copied in a few blocks, so the background never
  // shows through on the screen.
  Surface& work = ComposeSurface(Context(), surface);
  // A bare slider draws no background or thumbs and copies nothing from `bounds_`; only its boxed
  // value boxes and label reach the screen.
  const bool bare = style_ & kBare;
  if (!bare) Tile(work, bounds_);
  if (style_ & kGuidedPad) DrawGuideLines(work);
  if (style_ & kBoxed) {
    DrawBoxed(work);
  } else {
    DrawFollowingTexts(work);
  }
  if (!bare && thumb_ != nullptr) {
    const int halfW = thumbWidth_ / 2, halfH = thumbHeight_ / 2;
    // Thumbs are drawn after the texts so that they cover them, centred on their offsets.
    thumb_->DrawKeyed(work, x0_ + position_.x - halfW, y0_ + position_.y - halfH);
    if ((style_ & kRange) && mode_ != Mode::Pad) {
      const Point second = SecondThumbCentre();
      thumb_->DrawKeyed(work, second.x - halfW, second.y - halfH);
    }
  }

  // The boxes lie outside `bounds_` in some styles, so each is copied on its own.
  if (!bare) PresentComposed(Context(), surface, bounds_);
  const bool boxedTrack = (style_ & kBoxed) && mode_ != Mode::Pad;
  if ((style_ & kGuidedPad) || boxedTrack) PresentComposed(Context(), surface, valueBox_);
  if (boxedTrack && mode_ == Mode::Horizontal && (style_ & kRange)) {
    PresentComposed(Context(), surface, secondValueBox_);
  }
  // The label last, over its own background: smooth text written again over
  // itself would grow darker with every redraw.
  WriteOverBackground(Context(), surface, x0_ + labelDx_, y0_ - labelDy_, label_, Context().normalFont);
}

// Four grooves from the corners of a box seen in perspective to the thumb,
// and the two values beside them.
void Slider::DrawGuideLines(Surface& work) {
  const int X = x0_, Y = y0_, px = position_.x, py = position_.y;
  const int E = X + px, A = Y + py;
  Tile(work, valueBox_);
  // Each groove's far end shifts with the thumb's distance from 25, by an eighth of it in x and a
  // sixth in y.
  GrooveLine(work, X - 25, Y - 25, E - (px - 25) / 8 - 50, Y + 19);
  GrooveLine(work, X - 25, Y - 25, X + 16, A - (py - 25) / 6 - 50);
  GrooveLine(work, (px - 25) / 8 + X + 25, A - 44, E, A);
  GrooveLine(work, E - 41, (py - 25) / 6 + Y + 25, E, A);
  Text(work, X + 18, A - 57, YText());
  Text(work, E - 58, Y + 19, XText());
}

void Slider::DrawBoxed(Surface& work) {
  // The groove sits one pixel right of the track unless it is drawn on the track itself.
  const int d = (style_ & kGrooveOnTrack) ? 0 : 1;
  const platform::Colour mark = kGrooveDark;
  switch (mode_) {
    case Mode::Vertical:
      GrooveLine(work, x0_ + d, y0_, x0_ + d, y1_);
      if (style_ & kCentred) {
        // Two dark pixels left of the groove mark the centre.
        work.SetPixel(x0_ + d - 2, y0_ + height_ / 2, mark);
        work.SetPixel(x0_ + d - 2, y0_ + height_ / 2 + 1, mark);
      }
      // The box is repainted before writing, since the previous value text is still in it.
      Tile(work, valueBox_);
      Text(work, x0_ + valueDx_, y0_ - valueDy_, YText());
      break;
    case Mode::Horizontal:
      if (!(style_ & kBare)) GrooveLine(work, x0_, y0_, x1_, y1_);
      if (style_ & kCentred) {
        work.SetPixel(x0_ + width_ / 2, y0_ - 2, mark);
        work.SetPixel(x0_ + width_ / 2 + 1, y0_ - 2, mark);
      }
      if (style_ & kQuarter) {
        work.SetPixel(x0_ + width_ / 4, y0_ - 2, mark);
        work.SetPixel(x0_ + width_ / 4 + 1, y0_ - 2, mark);
      }
      Tile(work, valueBox_);
      Text(work, valueBox_.left, y0_ - valueDy_, XText());
      if (style_ & kRange) {
        Tile(work, secondValueBox_);
        Text(work, secondValueBox_.left, y0_ - valueDy_ + secondTextDrop_, SecondText());
      }
      break;
    case Mode::Pad: {
      // On a boxed pad the crossing grooves follow the thumb and the values sit beside the
      // crossing.
      const int cx = x0_ + position_.x + d, cy = y0_ + position_.y;
      GrooveLine(work, cx, y0_, cx, y1_);
      GrooveLine(work, x0_, cy, x1_, cy);
      Text(work, cx + 3, cy - 18, XText());
      Text(work, cx - kDigitWidth * yDigits_ - 9, cy - 15, YText());
      break;
    }
  }
}

// Values that follow the thumbs.
void Slider::DrawFollowingTexts(Surface& work) {
  const bool range = style_ & kRange;
  if (mode_ == Mode::Vertical && hasValueText_) {
    // Vertical texts move with their thumb in y at a fixed x; horizontal ones move in x and are
    // written even with no value placement.
    Text(work, x0_ + valueDx_, y0_ + position_.y - valueDy_, YText());
    if (range) Text(work, x0_ + valueDx_, y0_ + second_.y - valueDy_, SecondText());
  } else if (mode_ == Mode::Horizontal) {
    Text(work, x0_ + position_.x + valueDx_, y0_ - valueDy_, XText());
    // The second value is written left of its thumb, mirroring the main value's offset.
    if (range) Text(work, x0_ + second_.x - valueDx_ - 18, y0_ - valueDy_, SecondText());
  }
}

Point Slider::SecondThumbCentre() const {
  // A vertical range shares the main thumb's x; a horizontal range shares its y.
  if (mode_ == Mode::Vertical) return {x0_ + position_.x, y0_ + second_.y};
  return {x0_ + second_.x, y0_ + position_.y};
}

// Within half the thumb's size of its centre, edges included.
bool Slider::OnThumb(Point centre, intptr_t lparam) const {
  const int halfW = thumbWidth_ / 2, halfH = thumbHeight_ / 2;
  return HitTest(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH, lparam);
}

// The dragged thumb follows the mouse from where the drag began, within the
// track; the second thumb of a range pushes the main thumb ahead of it.
// True when a position changed.
bool Slider::DragTo(intptr_t lparam) {
  // The new offset is where the thumb was when the drag began plus how far the mouse moved,
  // clamped to the track.
  int x = std::clamp(dragStart_.x + platform::PointX(lparam) - dragMouse_.x, 0, width_);
  int y = std::clamp(dragStart_.y + platform::PointY(lparam) - dragMouse_.y, 0, height_);
  if (drag_ == Drag::Main) {
    if (x == position_.x && y == position_.y) return false;
    position_ = {x, y};
    return true;
  }
  const Point before = second_, mainBefore = position_;
  // Horizontal thumbs stay one thumb width plus a pixel apart; vertical ones stay
  // `kVerticalRangeGap` apart.
  const int gap = thumbWidth_ + 1;
  if (mode_ == Mode::Horizontal) {
    // The second thumb stops one gap short of the end so the main thumb still fits: with width 100
    // and gap 12, x = 95 becomes 88, and a main thumb at 90 is pushed to 100.
    x = std::min(x, width_ - gap);
    if (position_.x - gap < x) position_.x = x + gap;
    second_.x = x;
  } else if (mode_ == Mode::Vertical) {
    y = std::min(y, height_ - kVerticalRangeGap);
    if (position_.y - kVerticalRangeGap < y) position_.y = y + kVerticalRangeGap;
    second_.y = y;
  }
  return second_ != before || position_ != mainBefore;
}

bool Slider::HandleMouse(platform::Window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  const Point main{x0_ + position_.x, y0_ + position_.y};
  const bool range = (style_ & kRange) && mode_ != Mode::Pad;
  switch (message) {
    case platform::kWmMouseMove:
      if (drag_ != Drag::None) {
        // Only the left button alone keeps a drag going; a key or another
        // button held ends it.
        if (wparam != platform::kMkLButton) {
          drag_ = Drag::None;
        } else if (DragTo(lparam)) {
          Redraw();
          ShowHint(true);
          PostCommand();
          return true;
        }
      }
      // Shows the hint over the main thumb or over either place a second thumb can sit.
      ShowHint(OnThumb(main, lparam) || OnThumb({x0_ + second_.x, y0_ + position_.y}, lparam) ||
               OnThumb({x0_ + position_.x, y0_ + second_.y}, lparam));
      return false;
    case platform::kWmLButtonDown:
      if (OnThumb(main, lparam)) {
        drag_ = Drag::Main;
        // The drag remembers both the thumb's start and the mouse's start, because DragTo moves by
        // the difference.
        dragStart_ = position_;
      } else if (range && OnThumb(SecondThumbCentre(), lparam)) {
        drag_ = Drag::Second;
        // The start uses the axis the second thumb moves on with the main thumb's other
        // coordinate, as SecondThumbCentre does.
        dragStart_ = mode_ == Mode::Vertical ? Point{position_.x, second_.y} : Point{second_.x, position_.y};
      } else {
        return false;
      }
      dragMouse_ = {platform::PointX(lparam), platform::PointY(lparam)};
      return false;
    case platform::kWmLButtonUp:
      // Releasing anywhere ends a drag, even with the pointer off the slider.
      drag_ = Drag::None;
      return false;
    case platform::kWmLButtonDblClk:
      if ((style_ & kNoReset) || !OnThumb(main, lparam)) return false;
      position_ = DefaultPosition();  // the second thumb keeps its place
      Redraw();
      PostCommand();
      return true;
    default:
      return false;
  }
}

}  // namespace corvane::kit
