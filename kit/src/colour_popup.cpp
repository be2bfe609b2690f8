/*
 * Paints the colour selector's popup and turns a click into a row. Pick runs the popup and
 * subtracts one from the code it closes with, and OnMouse closes with the row plus one. A code of
 * 0 therefore reads back as -1 (no pick), whether it came from a right press or from a release on
 * a row that PickableRow refuses.
 */
#include "colour_popup.h"

#include "colour_swatch.h"
#include "corvane/kit/colour_host.h"
#include "corvane/kit/colour_selector.h"

namespace corvane::kit {

namespace {

constexpr const char* kRowLabels[ColourPopup::kRows] = {"Foreground", "Background", "Picker", "Transparent"};
constexpr int kLabelX = 5;
constexpr int kFirstLabelY = 8;
// The swatch beside each label: (75, y) to (91, y + 16) once moved to the row.
constexpr platform::Rect kRowSwatch{70, 0, 86, 16};

}  // namespace

int ColourPopup::Pick(const PopupPlacement& placement) { return int(Run(placement)) - 1; }

int ColourPopup::PickableRow(int y) const {
  // Rows start 6 pixels down and are kRowHeight apart: y = 50 gives 44 / 22 = 2, the "Picker" row.
  const int row = (y - 6) / kRowHeight;
  if (row < 0 || row >= kRows) return -1;
  if (row == ColourSelector::kTransparent && !ImageHasAlpha(Owner())) return -1;
  // Without a picker the row has nothing to ask.
  const ColourHost* host = Owner().colours;
  if (row == ColourSelector::kOwnColour && (host == nullptr || !host->HasColourPicker())) return -1;
  return row;
}

void ColourPopup::PaintContent(platform::Surface& surface) {
  const uint32_t opaque = ColourSelector::kOpaque;
  // Foreground, background and own colour are shown opaque. The "Transparent" row keeps only the
  // RGB, so DrawColourSwatch draws it as a checkerboard, or as "NA" on an image without
  // transparency.
  const uint32_t colours[kRows] = {opaque | (HostForeground(Owner()) & 0xFFFFFF),
                                   opaque | (HostBackground(Owner()) & 0xFFFFFF),
                                   opaque | own_, own_ & 0xFFFFFF};
  for (int row = 0; row < kRows; ++row) {
    DrawColourSwatch(Owner(), surface, kRowSwatch, colours[row], kLabelX, kFirstLabelY + row * kRowHeight,
                     kRowLabels[row]);
  }
}

void ColourPopup::OnMouse(uint32_t message, uintptr_t, intptr_t lparam) {
  if (message == platform::kWmLButtonUp) {
    // A release on a row that cannot be picked gives -1, which closes with 0, the same as a right
    // press.
    Close(PickableRow(platform::PointY(lparam)) + 1);
  } else if (message == platform::kWmRButtonDown) {
    Close(0);
  }
}

}  // namespace corvane::kit
