/*
 * A popup that shows thumbnails 0 to maximum from a sheet, laid out four to a row and numbered
 * from 01. The current thumbnail gets a double ring and the one under the mouse gets an outline.
 * Mouse moves track the hover and repaint only on a change. A left release closes with the packed
 * click point, and a right release closes with 0.
 */
#include "gallery_popup.h"

#include <cstdio>

#include "corvane/kit/compose.h"
#include "corvane/kit/selector.h"

namespace corvane::kit {

namespace {

constexpr int kColumns = 4;
constexpr int kColumnStep = 44;
constexpr int kRowStep = 36;
// The ring around the current state and the outline of the one under the
// mouse: the skin's deep orange and its dark warm ink.
constexpr platform::Colour kCurrentRing = platform::Rgb(222, 110, 18);
constexpr platform::Colour kHoverOutline = platform::Rgb(120, 92, 66);

platform::Rect Around(platform::Point corner, int grow) {
  return {corner.x - grow, corner.y - grow, corner.x + kGalleryCell + grow, corner.y + kGalleryCell + grow};
}

}  // namespace

GalleryPopup::GalleryPopup(DialogContext& owner, const SkinBitmap& sheet, uint32_t style, int32_t maximum,
                           int32_t current)
    : Popup(owner), sheet_(sheet), style_(style), maximum_(maximum), current_(current) {}

platform::Point GalleryPopup::ThumbnailAt(int32_t i) {
  // Example: i = 5 is column 1, row 1, so the thumbnail is at (62, 46) and its number at (48, 48).
  return {(i % kColumns) * kColumnStep + 18, (i / kColumns) * kRowStep + 10};
}

platform::Point GalleryPopup::NumberAt(int32_t i) {
  return {(i % kColumns) * kColumnStep + 4, (i / kColumns) * kRowStep + 12};
}

void GalleryPopup::PaintContent(platform::Surface& surface) {
  for (int32_t i = 0; i <= maximum_; ++i) {
    const platform::Point at = ThumbnailAt(i);
    const platform::Rect cell{at.x, at.y, at.x + kGalleryCell, at.y + kGalleryCell};
    // The sheet holds its cells in the same grid of kGalleryCell squares.
    const int sourceX = (i % kColumns) * kGalleryCell, sourceY = (i / kColumns) * kGalleryCell;
    if ((style_ & kSelectorSideways) != 0) {
      // The sideways style draws each cell transposed.
      sheet_.CopyBlockTransposed(surface, cell, sourceX, sourceY);
    } else {
      sheet_.CopyBlock(surface, cell, sourceX, sourceY);
    }
    char number[16];
    // "%.2d" pads to at least two digits, so i = 0 is written as "01".
    std::snprintf(number, sizeof number, "%.2d", int(i + 1));
    const platform::Point numberAt = NumberAt(i);
    WriteKitText(Owner(), surface, numberAt.x, numberAt.y, number);
    // The current ring takes the place of the hover outline when both fall on the same cell.
    if (i == current_) {
      surface.FrameRect(Around(at, 2), kCurrentRing);
      surface.FrameRect(Around(at, 1), kCurrentRing);
    } else if (i == hover_) {
      surface.FrameRect(Around(at, 1), kHoverOutline);
    }
  }
}

void GalleryPopup::OnMouse(uint32_t message, uintptr_t, intptr_t lparam) {
  const platform::Point point{platform::PointX(lparam), platform::PointY(lparam)};
  switch (message) {
    case platform::kWmMouseMove: {
      // -1 stands for no cell under the mouse.
      const int32_t under = GalleryCellAt(point, maximum_).value_or(-1);
      if (under != hover_) {
        hover_ = under;
        Repaint();
      }
      return;
    }
    case platform::kWmLButtonUp:
      // The position goes back; (0, 0) reads as no pick.
      Close(platform::PackPoint(point.x, point.y));
      return;
    case platform::kWmRButtonUp:
      Close(0);
      return;
    default:
      return;
  }
}

}  // namespace corvane::kit
