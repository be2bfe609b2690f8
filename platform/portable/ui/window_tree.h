#pragma once
// The portable window tree: dialogs and popups on the screen (top-level
// windows, bottom to top), the standard controls inside them, and handles
// that are never reused, so a stale handle finds nothing instead of another
// window.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::platform::portable {

class StandardControl;

enum class WindowRole {
  Dialog,  // a modal dialog or kit popup, with a handler and a window surface
  Popup,   // a platform popup (a combo box's list); drawn by the platform
  Control  // a standard control inside a dialog
};

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct WindowObject {
  WindowObject();
  ~WindowObject();  // where the controls' type is complete
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  Window handle = nullptr;
  WindowRole role = WindowRole::Dialog;
  Window parent = nullptr;  // controls: their dialog
  Window owner = nullptr;   // dialogs and popups: the window they belong to
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int id = 0;
  uint16_t classOrdinal = 0;  // controls: the template's class (button, edit, combo box ...)
  // Dialogs and popups: the outer rectangle in screen coordinates; controls:
  // their rectangle in the parent's client coordinates.
  Rect rect;
  Insets frame;  // dialogs and popups: the frame around the client area
  bool visible = false;
  bool enabled = true;
  std::string text;  // caption or control text
  std::string name;  // the template's name, for the event log
  FontSpec font;
  std::unique_ptr<Surface> surface;  // dialogs: the window surface (client size)
  Rect updateArea;                   // dialogs: client coordinates still to paint
  DialogHandler* handler = nullptr;
  std::unique_ptr<StandardControl> control;
  std::vector<Window> children;  // creation order
  Window focus = nullptr;        // dialogs: the control with the keyboard focus
  int drawDepth = 0;
  bool painting = false;
  uint32_t paints = 0;  // BeginPaint calls so far
  bool needsPresent = false;
  bool ended = false;  // EndDialog was called
  bool idleCancelled = false;  // headless: cancelled once for lack of input
  intptr_t result = 0;
  void* native = nullptr;  // the back-end's own window, if any

  bool IsTopLevel() const { return role != WindowRole::Control; }
  Size ClientSize() const {
    if (!IsTopLevel()) return {rect.Width(), rect.Height()};
    return {rect.Width() - frame.left - frame.right, rect.Height() - frame.top - frame.bottom};
  }
};

struct HitResult {
  WindowObject* window = nullptr;  // null: no window of ours there
  bool inClient = false;           // false: on a frame or caption
};

class WindowTree {
 public:
  WindowObject& Create(WindowRole role);
  WindowObject* Find(Window handle);
  // Removes the window, its controls and the popups it owns (owned popups
  // first). Returns the handles removed.
  std::vector<Window> Destroy(Window handle);

  // Top-level windows, bottom to top.
  const std::vector<Window>& TopLevels() const { return topLevels_; }
  void BringToTop(Window handle);
  // The window itself when top-level, else the dialog holding the control.
  WindowObject* TopLevelOf(Window handle);

  Point ClientOriginOnScreen(WindowObject& window);
  // Outer rectangle on the screen (controls: their rectangle).
  Rect ScreenRect(WindowObject& window);
  // The topmost visible window at a screen point; inside a dialog's client
  // area, a visible and enabled control there takes precedence.
  HitResult WindowAt(Point screen);

 private:
  std::unordered_map<Window, std::unique_ptr<WindowObject>> windows_;
  std::vector<Window> topLevels_;
  uintptr_t nextSerial_ = 1;
};

// Frame of a top-level window with these styles, as classic Windows draws it
// (a dialog frame of 3 pixels, a caption of 19).
Insets FrameForStyle(uint32_t style);

}  // namespace corvane::platform::portable
