#pragma once
// The look of the standard controls: Windows-classic bevels, arrows, focus
// rectangles and scroll bars in a warm grey that sits well on the kit's
// beige paper.

#include "corvane/platform/surface.h"

namespace corvane::platform::portable::classic {

inline constexpr Colour kFace = Rgb(212, 208, 200);
inline constexpr Colour kHighlight = Rgb(255, 255, 255);
inline constexpr Colour kShadow = Rgb(128, 128, 128);
inline constexpr Colour kDarkShadow = Rgb(64, 64, 64);
inline constexpr Colour kField = Rgb(255, 255, 255);
inline constexpr Colour kText = Rgb(0, 0, 0);
inline constexpr Colour kGreyText = Rgb(128, 128, 128);
inline constexpr Colour kSelection = Rgb(10, 36, 106);
inline constexpr Colour kSelectionText = Rgb(255, 255, 255);
inline constexpr Colour kCaptionStart = Rgb(10, 36, 106);
inline constexpr Colour kCaptionEnd = Rgb(166, 202, 240);
inline constexpr Colour kDesktop = Rgb(58, 110, 165);

// Width of a scroll bar and of a combo box's arrow button.
inline constexpr int kScrollBarWidth = 16;

enum class Direction { Up, Down, Left, Right };

// The 2-pixel sunken edge of edit fields and combo boxes, inside `rect`.
void SunkenEdge(Surface& surface, const Rect& rect);
// A push button's raised edge (or its pressed look), inside `rect`.
void ButtonEdge(Surface& surface, const Rect& rect, bool pressed);
// The 3-pixel frame of a dialog window, inside `rect`.
void DialogFrame(Surface& surface, const Rect& rect);
// A small solid triangle centred in `box`.
void Arrow(Surface& surface, const Rect& box, Direction direction, Colour colour);
// A dotted focus rectangle (every other pixel).
void FocusRect(Surface& surface, const Rect& rect);
// A vertical scroll bar: arrow buttons and a thumb for `visible` of `total`
// rows starting at `first`.
void VerticalScrollBar(Surface& surface, const Rect& rect, int total, int visible, int first);
// Where the thumb of that scroll bar lies (for dragging it).
Rect ScrollThumb(const Rect& rect, int total, int visible, int first);
// A horizontal gradient from `left` to `right` over the rectangle.
void Gradient(Surface& surface, const Rect& rect, Colour left, Colour right);

}  // namespace corvane::platform::portable::classic
