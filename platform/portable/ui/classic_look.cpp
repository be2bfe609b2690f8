/*
 * Draws the classic bevelled look of controls onto a surface, built from one-pixel lines and
 * fills. Edges are made of nested rings, one colour on the top and left and another on the bottom
 * and right, each drawn inside the given rectangle. Scroll bars combine a checkered track, two
 * arrow buttons and a thumb. ScrollThumb computes the thumb's place, and VerticalScrollBar draws
 * it, so drawing and dragging agree.
 */
#include "portable/ui/classic_look.h"

#include <algorithm>

namespace corvane::platform::portable::classic {
namespace {

void HLine(Surface& s, int x0, int x1, int y, Colour c) { s.Fill({x0, y, x1, y + 1}, c); }
void VLine(Surface& s, int x, int y0, int y1, Colour c) { s.Fill({x, y0, x + 1, y1}, c); }

// One bevel ring: `topLeft` on the top and left lines, `bottomRight` on the others.
void Ring(Surface& s, const Rect& r, Colour topLeft, Colour bottomRight) {
  if (r.IsEmpty()) return;
  HLine(s, r.left, r.right - 1, r.top, topLeft);
  VLine(s, r.left, r.top, r.bottom - 1, topLeft);
  HLine(s, r.left, r.right, r.bottom - 1, bottomRight);
  VLine(s, r.right - 1, r.top, r.bottom, bottomRight);
}

Rect Shrink(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

void SunkenEdge(Surface& surface, const Rect& rect) {
  Ring(surface, rect, kShadow, kHighlight);
  // The outer ring is shadow over highlight and the inner one dark shadow over face, which makes
  // the field look pressed into the panel.
  Ring(surface, Shrink(rect, 1), kDarkShadow, kFace);
}

void ButtonEdge(Surface& surface, const Rect& rect, bool pressed) {
  if (pressed) {
    // A pressed button is drawn flat, as two plain frames with no highlight.
    surface.FrameRect(rect, kDarkShadow);
    surface.FrameRect(Shrink(rect, 1), kShadow);
    return;
  }
  Ring(surface, rect, kHighlight, kDarkShadow);
  Ring(surface, Shrink(rect, 1), kFace, kShadow);
}

void DialogFrame(Surface& surface, const Rect& rect) {
  Ring(surface, rect, kFace, kDarkShadow);
  Ring(surface, Shrink(rect, 1), kHighlight, kShadow);
  // The third pixel ring is plain face, separating the bevel from the client area.
  surface.FrameRect(Shrink(rect, 2), kFace);
}

void Arrow(Surface& surface, const Rect& box, Direction direction, Colour colour) {
  // A triangle 7 pixels wide and 4 deep, like the classic scroll arrows.
  constexpr int kDepth = 4;
  int cx = box.left + box.Width() / 2;
  int cy = box.top + box.Height() / 2;
  for (int i = 0; i < kDepth; ++i) {
    // Rows shrink from half-width 3 down to 0. Example: in a 16-wide box at left 0, cx is 8 and
    // the longest row covers x 5 to 11. Up and Left flip the order around the centre.
    int half = kDepth - 1 - i;
    switch (direction) {
      case Direction::Down:
        HLine(surface, cx - half, cx + half + 1, cy - 2 + i, colour);
        break;
      case Direction::Up:
        HLine(surface, cx - half, cx + half + 1, cy + 1 - i, colour);
        break;
      case Direction::Right:
        VLine(surface, cx - 2 + i, cy - half, cy + half + 1, colour);
        break;
      case Direction::Left:
        VLine(surface, cx + 1 - i, cy - half, cy + half + 1, colour);
        break;
    }
  }
}

void FocusRect(Surface& surface, const Rect& rect) {
  if (rect.IsEmpty()) return;
  // Dots fall on every second pixel, counted from the top-left corner along each side.
  for (int x = rect.left; x < rect.right; x += 2) {
    surface.SetPixel(x, rect.top, kText);
    surface.SetPixel(x, rect.bottom - 1, kText);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    surface.SetPixel(rect.left, y, kText);
    surface.SetPixel(rect.right - 1, y, kText);
  }
}

Rect ScrollThumb(const Rect& rect, int total, int visible, int first) {
  int arrow = std::min(kScrollBarWidth, rect.Height() / 2);
  int trackTop = rect.top + arrow;
  int track = rect.Height() - 2 * arrow;
  // An empty rectangle means there is nothing to scroll or no room for a track; first is expected
  // to lie from 0 to total - visible.
  if (total <= visible || track <= 0) return {};
  // Example: a height of 200, total 100, visible 20 and first 40 give 16-pixel arrows, a 168-pixel
  // track, a 33-pixel thumb, and a top of 16 + 135*40/80 = 83.
  int thumb = std::max(8, track * visible / total);
  thumb = std::min(thumb, track);
  int range = total - visible;
  int top = trackTop + (track - thumb) * first / range;
  return {rect.left, top, rect.right, top + thumb};
}

void VerticalScrollBar(Surface& surface, const Rect& rect, int total, int visible, int first) {
  int arrow = std::min(kScrollBarWidth, rect.Height() / 2);
  // The track: the classic checker of face and white.
  for (int y = rect.top + arrow; y < rect.bottom - arrow; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      surface.SetPixel(x, y, ((x + y) & 1) ? kHighlight : kFace);
    }
  }
  Rect up{rect.left, rect.top, rect.right, rect.top + arrow};
  Rect down{rect.left, rect.bottom - arrow, rect.right, rect.bottom};
  bool enabled = total > visible;
  for (const Rect& button : {up, down}) {
    surface.Fill(button, kFace);
    ButtonEdge(surface, button, false);
  }
  // When everything fits, the arrows are drawn grey and no thumb is drawn.
  Colour arrowColour = enabled ? kText : kShadow;
  Arrow(surface, up, Direction::Up, arrowColour);
  Arrow(surface, down, Direction::Down, arrowColour);
  Rect thumb = ScrollThumb(rect, total, visible, first);
  if (!thumb.IsEmpty()) {
    surface.Fill(thumb, kFace);
    ButtonEdge(surface, thumb, false);
  }
}

void Gradient(Surface& surface, const Rect& rect, Colour left, Colour right) {
  int width = rect.Width();
  if (width <= 0) return;
  for (int x = rect.left; x < rect.right; ++x) {
    // t runs from 0 at the first column to 255 at the last. Example: a width of 3 gives 0, 127 and
    // 255, while a single column takes the left colour.
    int t = width > 1 ? (x - rect.left) * 255 / (width - 1) : 0;
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t((a * (255 - t) + b * t + 127) / 255); };
    VLine(surface, x, rect.top, rect.bottom,
          Rgb(mix(RedOf(left), RedOf(right)), mix(GreenOf(left), GreenOf(right)), mix(BlueOf(left), BlueOf(right))));
  }
}

}  // namespace corvane::platform::portable::classic
