#pragma once
// The popups of the kit's pickers (the gallery grid, the colour choices): a
// small modal window made from the popup template and placed beside its
// control. It shows the owner dialog's background, closes with a result when
// the picker says so, and closes without one on Escape, on IDCANCEL and when
// the user presses a button on the dialog beside it (the owner's DialogSkin
// sees that press and sends IDCANCEL; see DialogSkin::DispatchMouse).

#include <cstdint>

#include "corvane/kit/dialog_context.h"
#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::kit {

// Where a popup goes: its outer size and the screen point its bottom-right
// corner sits on (the window ends just before it).
struct PopupPlacement {
  platform::Size size;
  platform::Point anchor;
  platform::Rect Outer() const {
    return {anchor.x - size.width, anchor.y - size.height, anchor.x, anchor.y};
  }
};

class Popup : public platform::DialogHandler {
 public:
  explicit Popup(DialogContext& owner) : owner_(owner) {}
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

  // Opens the popup over the owner dialog (disabled meanwhile) and returns
  // once it has closed: the value given to Close, or 0 when it was dismissed
  // or could not open. A popup that would reach past the screen's edge is
  // moved back onto the screen.
  intptr_t Run(const PopupPlacement& placement);
  // The popup's window while it is open, else null.
  platform::Window Window() const { return window_; }

  intptr_t HandleMessage(platform::Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) final;

 protected:
  // Draws the popup's content over the background already laid.
  virtual void PaintContent(platform::Surface& surface) = 0;
  // Mouse messages 0x200 to 0x209 in the popup's client coordinates.
  virtual void OnMouse(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
  // Ends the popup; Run returns `result`.
  void Close(intptr_t result);
  // Paints the popup again now (for a hover highlight).
  void Repaint();
  DialogContext& Owner() const { return owner_; }

 private:
  DialogContext& owner_;
  PopupPlacement placement_;
  platform::Window window_ = nullptr;
};

// A popup must never open inside a preview pass: the pass takes input in its
// abort check, and the popup's modal loop would then run inside the pass (and
// anything that loop triggers could start a pass inside the pass). Called by a
// control before it opens a popup for a press: while the dialog's host runs a
// pass, it puts the press back into the dialog's queue, asks the host to
// abandon the pass and run it again later, and returns true; the control then
// reports the press as consumed and the popup opens when the dialog's own loop
// delivers the press again. False (open now) when no pass runs.
bool PostponeWhileRendering(DialogContext& context, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace corvane::kit
