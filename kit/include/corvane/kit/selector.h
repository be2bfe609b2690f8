#pragma once
// Every control whose value is one of a few states: check boxes and toggles
// (two states, each with a pressed look), multi-state switches drawn from a
// strip of cells, numeric counters, gallery pickers that open a grid of up to
// twenty thumbnails, and invisible value holders that only carry a number for
// the presets.
//
// Strips: every cell is as high as the picture and as wide (twice as wide
// with kSelectorWideCells); the value picks the cell. A momentary selector
// (built with a maximum of 0 or less, the maximum being its negation) shows
// value 2k as state k and 2k + 1 as state k pressed: a press steps to the
// pressed look, the release to the next state, and only the release reports.
// So a check box is a strip of four cells with minimum 0 and maximum -3.
// Galleries: a sheet of 26 x 26 cells, four a row; the value picks the cell,
// a left press opens the grid, a right press reports command + 1.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "corvane/kit/control.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/popup.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

inline constexpr uint32_t kSelectorSideways = 0x01;   // cells turned on their side
inline constexpr uint32_t kSelectorGallery = 0x02;    // 26 x 26 sheet, popup grid
inline constexpr uint32_t kSelectorWideCells = 0x04;  // cells twice as wide as high
inline constexpr uint32_t kSelectorKeyed = 0x08;      // white cell pixels show the background
inline constexpr uint32_t kSelectorHolder = 0x10;     // never drawn, no mouse, value as given

inline constexpr int kGalleryCell = 26;

class Selector : public Control {
 public:
  static constexpr size_t kMaxLabelLength = 39;
  static constexpr size_t kMaxKeyLength = 39;

  // `hideArea` starts at the selector's position and is what a hidden
  // selector repaints (callers that hide it give cell and label together).
  // The cell sits at the position: 26 x 26 for a gallery, else the picture's
  // height square (twice as wide with kSelectorWideCells); a selector without
  // a picture (id 0) counts over the whole hide area. The label is written at
  // the position moved by `labelPlacement` (PackPlacement). `key` names the
  // selector without showing it (the installer's products).
  Selector(DialogContext& context, platform::Rect hideArea, uint32_t imageId, uint32_t labelPlacement,
           std::string_view label, int32_t minimum, int32_t maximum, std::string_view hint, int32_t command,
           uint32_t style, std::string_view key = {});
  ~Selector() override;

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  // The value from the minimum up (a holder's value as it is).
  int32_t GetValue() const override;
  // Takes a value counted from the minimum, kept within the range; no redraw.
  void SetValue(int32_t value) override;
  // The same without keeping it within the range.
  void WriteValueField(int32_t value) override;

  int32_t Value() const { return value_; }
  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  bool IsMomentary() const { return momentary_; }
  uint32_t Style() const { return style_; }
  const platform::Rect& Area() const { return area_; }
  const platform::Rect& HideArea() const { return hideArea_; }
  const std::string& Label() const { return label_; }
  const std::string& Key() const { return key_; }
  SkinBitmap* Image() const { return image_.get(); }

 private:
  bool IsHolder() const { return (style_ & kSelectorHolder) != 0; }
  bool IsGallery() const { return (style_ & kSelectorGallery) != 0; }
  bool HasImage() const { return image_ != nullptr; }
  int CellWidth() const;
  // Steps the value by +1 or -1; past the maximum it wraps to the minimum
  // and below the minimum to the maximum.
  void StepValue(int by);
  bool HandleGalleryPress(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
  void DrawStrip(platform::Surface& surface);
  void DrawGallery(platform::Surface& surface);
  void DrawCounter(platform::Surface& surface);
  void DrawLabel(platform::Surface& surface);

  int32_t value_ = 0;
  platform::Rect area_;
  platform::Rect hideArea_;
  uint32_t style_ = 0;
  std::unique_ptr<SkinBitmap> image_;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
  bool momentary_ = false;
  Placement labelAt_;
  std::string label_;
  std::string key_;
  // A press shown with the pressed look, and the value before it: moving out
  // before the release puts that value back.
  bool pressed_ = false;
  int32_t valueBeforePress_ = 0;
};

// The gallery's popup grid: where it opens for a gallery cell at `area` (client
// coordinates of `dialog`) holding states 0 to `maximum`: 198 pixels wide and
// (maximum / 4) x 36 + 50 high, its bottom-right corner at the area's top-left
// less a pixel, or below the area when the area is nearer the dialog's top
// than the popup is high.
PopupPlacement GalleryPopupPlacement(platform::Window dialog, const platform::Rect& area, int32_t maximum);

// The state under a release at `point` in the popup's client area: column
// (x - 9) / 44 and row (y - 5) / 36 (each at least 0), at most `maximum`;
// nothing right of the fourth column.
std::optional<int32_t> GalleryCellAt(platform::Point point, int32_t maximum);

}  // namespace corvane::kit
