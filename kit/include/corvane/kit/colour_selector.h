#pragma once
// The colour selector: a small swatch that opens a popup of four choices,
// the editor's foreground colour, its background colour, a colour of the
// user's own from the editor's colour picker, or transparent (only when the
// image has a transparency plane). The value keeps both the choice and the
// colour, so a preset brings back "the editor's foreground colour" as that
// colour is when it is loaded, or a fixed colour.
//
// Colours are 32-bit: red in the low byte, then green and blue, and an
// opacity byte on top (255 opaque, 0 transparent). The stored value is
// mode << 24 | the shown colour's red, green and blue (26 bits).
//
// What it needs of the editor comes through the context's ColourHost.

#include <cstdint>
#include <string_view>

#include "corvane/kit/control.h"
#include "corvane/kit/popup.h"

namespace corvane::kit {

class ColourSelector : public Control {
 public:
  enum Mode : int { kForeground = 0, kBackground = 1, kOwnColour = 2, kTransparent = 3 };
  static constexpr uint32_t kOpaque = 0xFF000000;
  static constexpr uint32_t kStartColour = kOpaque | platform::Rgb(227, 217, 203);
  // The popup's outer size, and the swatch top (client pixels) above which
  // it opens below the swatch instead of above it.
  static constexpr int kPopupSize = 104;
  static constexpr int kLastTopOpeningBelow = 103;

  // `swatch` is the colour field (right and bottom exclusive); a sunken
  // frame two pixels wide goes around it.
  ColourSelector(DialogContext& context, platform::Rect swatch, int32_t command, std::string_view hint);

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;
  int32_t GetValue() const override;
  // Takes a stored value and applies its mode (mode 0 and 1 take the
  // editor's colours as they are now); does not redraw.
  void SetValue(int32_t value) override;

  // Shows the choice: 0 the editor's foreground colour, 1 its background
  // colour, 2 the own colour, 3 transparent (the own colour on an image
  // without transparency). False, and nothing changed, for any other mode.
  bool ApplyMode(int mode);

  int CurrentMode() const { return mode_; }
  uint32_t ShownColour() const { return shown_; }
  uint32_t OwnColour() const { return own_; }
  const platform::Rect& Swatch() const { return swatch_; }
  // Where the popup opens for a swatch of `dialog`: its bottom-right corner
  // one pixel left of and above the swatch, or, when the swatch lies near
  // the dialog's top, as far below the swatch's bottom as the popup is high.
  static PopupPlacement PopupPlacementFor(platform::Window dialog, const platform::Rect& swatch);

 private:
  // Opens the popup, then the editor's picker if that was chosen; the
  // command is posted whatever the user picked.
  void Choose();

  uint32_t shown_ = kStartColour;
  int mode_ = kOwnColour;
  uint32_t own_ = kStartColour;
  platform::Rect swatch_;
};

}  // namespace corvane::kit
