/*
 * Draws the edit mode's pattern into a fixed 500 by 500 area on the dialog. When the pane is
 * hidden or has no pattern, the framed area is tiled with background; otherwise a two-line frame
 * is drawn and each pixel is sampled from the pattern with bilinear filtering, offset by the two
 * shift values. The work is done on a composed surface and presented in one step over the framed
 * rectangle.
 */
#include "pattern_pane.h"

#include "corvane/kit/compose.h"
#include "corvane/shell/preview_control.h"

namespace corvane::tessaform {

namespace {

constexpr platform::Rect kArea{21, 21, 521, 521};

}  // namespace

PatternPane::PatternPane(kit::DialogContext& context) : Control(context, "") { SetShown(false); }

void PatternPane::Draw(platform::Surface& surface) {
  // Two pixels beyond the area on every side, room for the two frame lines.
  const platform::Rect framed{kArea.left - 2, kArea.top - 2, kArea.right + 2, kArea.bottom + 2};
  platform::Surface& work = kit::ComposeSurface(Context(), surface);
  if (!IsVisible() || pattern == nullptr) {
    kit::TileBackground(Context(), work, framed);
  } else {
    // The preview's frame: black outside, light inside.
    work.FrameRect(framed, platform::Rgb(0, 0, 0));
    work.FrameRect({framed.left + 1, framed.top + 1, framed.right - 1, framed.bottom - 1}, shell::kPreviewFrameLight);
    const PixelSource source = pattern->view();
    for (int y = 0; y < kArea.Height(); ++y) {
      // With a shift of 99 the row is y itself; a vertical shift of 109 gives row y - 10, moving
      // the pattern 10 pixels down.
      const int row = y - shiftVertical + 99;
      // Rows past the bottom of the surface end the drawing; columns past its right edge end each
      // row.
      if (kArea.top + y >= work.Height()) break;
      std::uint8_t* out = work.Row(kArea.top + y) + kArea.left * 3;
      for (int x = 0; x < kArea.Width() && kArea.left + x < work.Width(); ++x, out += 3) {
        std::uint8_t rgb[3];
        SampleBilinear(source, row * 64, (x - shiftHorizontal + 99) * 64, rgb);
        // The sample's bytes are written back to front into the surface row.
        out[0] = rgb[2];
        out[1] = rgb[1];
        out[2] = rgb[0];
      }
    }
  }
  kit::PresentComposed(Context(), surface, framed);
}

}  // namespace corvane::tessaform
