// The pattern viewer in the preview's place: a page of up to a hundred
// thumbnails of the library in an etched frame, with a line of help below a
// short page, and above it the strip that describes the pattern under the
// mouse. Neither takes the mouse: the preview under them, hidden but
// enabled, reports it to the dialog.
#pragma once

#include "corvane/kit/control.h"
#include "corvane/tessaform/dialog/viewer_page.h"
#include "corvane/tessaform/patterns/pattern_library.h"

namespace corvane::tessaform {

class ViewerPane : public kit::Control {
 public:
  // Hidden until the viewer opens.
  explicit ViewerPane(kit::DialogContext& context);

  bool HandleMouse(platform::Window, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  // The page (limited to the library's pages first), or background over the
  // preview's place.
  void Draw(platform::Surface& surface) override;

  PatternLibrary* library = nullptr;
  int page = 0;  // kept between openings; limited when drawn
};

class HoverStrip : public kit::Control {
 public:
  // Hidden until the viewer opens.
  explicit HoverStrip(kit::DialogContext& context);

  bool HandleMouse(platform::Window, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  void Draw(platform::Surface& surface) override;

  // Describes `entry`, or clears the strip (null); draws only when that
  // changes what the strip shows.
  void Show(const PatternEntry* entry);
  const PatternEntry* Shown() const { return entry_; }

 private:
  const PatternEntry* entry_ = nullptr;
};

}  // namespace corvane::tessaform
