/*
 * Draws the group frame and then, once its cache has been drawn, the cached diagram levels as
 * colours, row by row from origin.
 */
#include "diagram_frame.h"

namespace corvane::aqualume {

DiagramFrame::DiagramFrame(kit::DialogContext& context, platform::Rect frame, platform::Point origin,
                           const DiagramCache& cache)
    : GroupFrame(context, frame, "Waveform Diagram"), origin_(origin), cache_(cache) {
  SetEnabled(true);
}

void DiagramFrame::Draw(platform::Surface& surface) {
  GroupFrame::Draw(surface);
  // Shows only the frame while the control is hidden or before the cache's first Update.
  if (!IsVisible() || !cache_.drawn) return;
  for (int row = 0; row < kDiagramHeight; ++row) {
    // Rows start at kDiagramFirstRow, so level row 0 lands four pixels above origin.y.
    const int y = origin_.y + kDiagramFirstRow + row;
    for (int column = 0; column < kDiagramWidth; ++column) {
      surface.SetPixel(origin_.x + column, y,
                       DiagramColour(cache_.levels[static_cast<std::size_t>(row * kDiagramWidth + column)]));
    }
  }
}

}  // namespace corvane::aqualume
