// Windows and placement: parents, items, rectangles, moving, showing,
// enabling, focus, texts and the screen size.
#include <algorithm>

#include "corvane/platform/window.h"
#include "portable/surface_buffer.h"
#include "portable/ui/classic_look.h"
#include "portable/ui/controls/standard_control.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform {

using namespace portable;

namespace {

// Cancels the open dropdown when it belongs to this window or to one of its direct children. It is
// called before moving, hiding or disabling, so an open list is not left behind.
void CloseListOf(WindowObject& window) {
  UiState& ui = Ui();
  WindowObject* open = ui.tree.Find(ui.popupControl);
  if (open == nullptr) return;
  if (open == &window || open->parent == window.handle) open->control->CancelPopup();
}

// Does nothing without a surface or when the client size is unchanged. Sizes are kept at 1 or
// more, so a zero-width client still has a surface, and the whole window is invalidated so it
// repaints at the new size.
void ResizeWindowSurface(WindowObject& window) {
  Size size = window.ClientSize();
  if (window.surface == nullptr || (window.surface->Width() == size.width && window.surface->Height() == size.height)) {
    return;
  }
  // In place: the kit may hold the surface from BeginDraw across the move.
  ResizeSurface(*window.surface, {std::max(size.width, 1), std::max(size.height, 1)}, classic::kFace);
  InvalidateRect(window.handle, nullptr);
}

}  // namespace

// A top-level window reports its owner; a control reports its parent dialog.
Window GetParent(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return nullptr;
  return object->IsTopLevel() ? object->owner : object->parent;
}

// Only the low 16 bits of id are compared, so 0x10005 finds the control with id 5. The first
// matching child in order wins.
Window GetDialogItem(Window dialog, int id) {
  WindowObject* object = Ui().tree.Find(dialog);
  if (object == nullptr) return nullptr;
  for (Window child : object->children) {
    WindowObject* control = Ui().tree.Find(child);
    if (control != nullptr && control->id == (id & 0xFFFF)) return child;
  }
  return nullptr;
}

// Top-level windows and unknown handles give 0.
int GetDialogItemId(Window control) {
  WindowObject* object = Ui().tree.Find(control);
  return object != nullptr && !object->IsTopLevel() ? object->id : 0;
}

Rect GetWindowRect(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  return object != nullptr ? Ui().tree.ScreenRect(*object) : Rect{};
}

Rect GetClientRect(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return {};
  Size size = object->ClientSize();
  return {0, 0, size.width, size.height};
}

// An unknown handle leaves the point unchanged; the same holds in ScreenToClient.
Point ClientToScreen(Window window, Point point) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return point;
  Point origin = Ui().tree.ClientOriginOnScreen(*object);
  return {origin.x + point.x, origin.y + point.y};
}

Point ScreenToClient(Window window, Point point) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return point;
  Point origin = Ui().tree.ClientOriginOnScreen(*object);
  return {point.x - origin.x, point.y - origin.y};
}

// Negative sizes become 0. A control may adjust its height through HeightFor. A top-level window
// stays at least its frame plus one pixel, so a frame of 3 on every side gives a minimum of 7 by
// 7. Only a visible top-level window updates its native window.
void MoveWindow(Window window, int x, int y, int width, int height) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return;
  width = std::max(width, 0);
  height = std::max(height, 0);
  CloseListOf(*object);
  if (!object->IsTopLevel()) {
    if (object->control != nullptr) height = object->control->HeightFor(height);
    object->rect = {x, y, x + width, y + height};
    RequestPresent(*object);
    return;
  }
  int minimumWidth = object->frame.left + object->frame.right + 1;
  int minimumHeight = object->frame.top + object->frame.bottom + 1;
  object->rect = {x, y, x + std::max(width, minimumWidth), y + std::max(height, minimumHeight)};
  ResizeWindowSurface(*object);
  if (object->visible) CurrentScreen().Update(*object);
  RequestPresent(*object);
}

// Returns early when visibility does not change. Showing a top-level window updates its native
// window and invalidates it, so the first picture has content; children only request a present.
void ShowWindow(Window window, bool show) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr || object->visible == show) return;
  if (!show) CloseListOf(*object);
  object->visible = show;
  if (object->IsTopLevel()) {
    if (show) {
      CurrentScreen().Update(*object);
      InvalidateRect(window, nullptr);
    } else {
      CurrentScreen().Hide(*object);
    }
  }
  RequestPresent(*object);
}

// Walks up through the parents: the window is visible only if every window up to and including its
// top-level is visible. A chain that ends without a top-level gives false.
bool IsWindowVisible(Window window) {
  for (WindowObject* object = Ui().tree.Find(window); object != nullptr; object = Ui().tree.Find(object->parent)) {
    if (!object->visible) return false;
    if (object->IsTopLevel()) return true;
  }
  return false;
}

// Disabling a window releases a mouse capture held anywhere in the same top-level window.
void EnableWindow(Window window, bool enable) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr || object->enabled == enable) return;
  if (!enable) CloseListOf(*object);
  object->enabled = enable;
  if (!enable && Ui().capture != nullptr && Ui().tree.TopLevelOf(Ui().capture) == Ui().tree.TopLevelOf(window)) {
    Ui().capture = nullptr;
  }
  RequestPresent(*object);
}

void SetFocus(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return;
  if (object->IsTopLevel()) {
    MoveFocus(*object, nullptr);  // the dialog itself takes the keys
    return;
  }
  if (WindowObject* dialog = Ui().tree.Find(object->parent)) MoveFocus(*dialog, window);
}

// Top-level windows pass the new title to the native window when visible; controls also receive
// the text through their control object.
void SetText(Window window, std::string_view text) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return;
  object->text = std::string(text);
  if (object->IsTopLevel()) {
    if (object->visible) CurrentScreen().Update(*object);
    RequestPresent(*object);
    return;
  }
  if (object->control != nullptr) object->control->SetText(text);
  RequestPresent(*object);
}

// Edit and combo boxes read from their control, whose text changes as the user types; other
// windows return the stored text.
std::string GetText(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr) return {};
  bool edits = object->classOrdinal == styles::kClassEdit || object->classOrdinal == styles::kClassComboBox;
  if (edits && object->control != nullptr) return object->control->Text();
  return object->text;
}

Size ScreenSize() { return CurrentScreen().ScreenSize(); }

}  // namespace corvane::platform
