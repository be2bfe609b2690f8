/*
 * Keeps each window in a map from handle to owned object, plus a bottom-to-top list of dialogs and
 * popups that serves as the stacking order. Destroy removes a window together with the popups it
 * owns and its controls. The geometry calls turn rects into screen positions. Controls hold rects
 * in their parent's client coordinates, so their position is found by walking up to a top-level
 * window, whose rect is already on the screen.
 */
#include "portable/ui/window_tree.h"

#include <algorithm>

#include "portable/ui/controls/standard_control.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {

WindowObject::WindowObject() = default;
WindowObject::~WindowObject() = default;

// A dialog or modal frame takes precedence over a plain border, and the caption counts only when
// all its style bits are set. For example, a dialog frame with a caption gives 3 on three sides
// and 3 + 19 = 22 on top.
Insets FrameForStyle(uint32_t style) {
  constexpr int kDialogFrame = 3;
  constexpr int kCaption = 19;
  Insets frame;
  int edge = 0;
  if ((style & styles::kDsModalFrame) || (style & styles::kDialogFrame)) {
    edge = kDialogFrame;
  } else if (style & styles::kBorder) {
    edge = 1;
  }
  frame.left = frame.right = frame.bottom = frame.top = edge;
  if ((style & styles::kCaption) == styles::kCaption) frame.top += kCaption;
  return frame;
}

// Only the handle and role are set here; parent, owner and the parent's children list are left to
// the caller.
WindowObject& WindowTree::Create(WindowRole role) {
  auto window = std::make_unique<WindowObject>();
  // Small multiples of 16, never reused: a stale handle finds nothing.
  window->handle = reinterpret_cast<Window>(0x10000 + (nextSerial_++ << 4));
  window->role = role;
  WindowObject& result = *window;
  windows_[result.handle] = std::move(window);
  if (role != WindowRole::Control) topLevels_.push_back(result.handle);
  return result;
}

WindowObject* WindowTree::Find(Window handle) {
  if (handle == nullptr) return nullptr;
  auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

std::vector<Window> WindowTree::Destroy(Window handle) {
  std::vector<Window> removed;
  WindowObject* window = Find(handle);
  if (window == nullptr) return removed;
  // Popups this window owns go first (a combo box's list belongs to its dialog).
  std::vector<Window> owned;
  for (Window top : topLevels_) {
    WindowObject* other = Find(top);
    if (other != nullptr && other->owner == handle && top != handle) owned.push_back(top);
  }
  for (Window w : owned) {
    std::vector<Window> more = Destroy(w);
    removed.insert(removed.end(), more.begin(), more.end());
  }
  // Copied, because each child's Destroy erases itself from this list while the loop runs.
  std::vector<Window> children = window->children;
  for (Window child : children) {
    std::vector<Window> more = Destroy(child);
    removed.insert(removed.end(), more.begin(), more.end());
  }
  if (WindowObject* parent = Find(window->parent)) {
    std::erase(parent->children, handle);
    if (parent->focus == handle) parent->focus = nullptr;
  }
  std::erase(topLevels_, handle);
  // The window's own handle comes after every handle that depended on it.
  removed.push_back(handle);
  // The object goes last: a control's destructor may still look at its window.
  auto node = windows_.extract(handle);
  // The node is taken out of the map before the object is destroyed, so Find(handle) already fails
  // during the destructor.
  node.mapped().reset();
  return removed;
}

void WindowTree::BringToTop(Window handle) {
  auto found = std::find(topLevels_.begin(), topLevels_.end(), handle);
  if (found == topLevels_.end()) return;
  topLevels_.erase(found);
  topLevels_.push_back(handle);
}

WindowObject* WindowTree::TopLevelOf(Window handle) {
  WindowObject* window = Find(handle);
  while (window != nullptr && !window->IsTopLevel()) window = Find(window->parent);
  return window;
}

// Example: a dialog at (100, 50) with frame 3 and caption top 22 has its client origin at (103,
// 72), and a control at (10, 20) in it sits at (113, 92).
Point WindowTree::ClientOriginOnScreen(WindowObject& window) {
  if (window.IsTopLevel()) return {window.rect.left + window.frame.left, window.rect.top + window.frame.top};
  WindowObject* parent = Find(window.parent);
  Point origin = parent != nullptr ? ClientOriginOnScreen(*parent) : Point{};
  return {origin.x + window.rect.left, origin.y + window.rect.top};
}

Rect WindowTree::ScreenRect(WindowObject& window) {
  if (window.IsTopLevel()) return window.rect;
  Point origin = ClientOriginOnScreen(window);
  return {origin.x, origin.y, origin.x + window.rect.Width(), origin.y + window.rect.Height()};
}

HitResult WindowTree::WindowAt(Point screen) {
  // The topmost visible window whose outer rect holds the point ends the search, even when the
  // point is on its frame. Windows beneath it are never hit.
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
    WindowObject* top = Find(*it);
    if (top == nullptr || !top->visible || !top->rect.Contains(screen)) continue;
    Point origin = ClientOriginOnScreen(*top);
    Size client = top->ClientSize();
    Point local{screen.x - origin.x, screen.y - origin.y};
    if (!Rect{0, 0, client.width, client.height}.Contains(local)) return {top, false};
    // Children are tried in creation order, so where controls overlap, the earliest created wins.
    for (Window child : top->children) {
      WindowObject* control = Find(child);
      if (control == nullptr || !control->visible || !control->enabled) continue;
      if (control->rect.Contains(local)) return {control, true};
    }
    return {top, true};
  }
  return {};
}

}  // namespace corvane::platform::portable
