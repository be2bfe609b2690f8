#include "win32/ui/window_state.h"

#include <algorithm>
#include <vector>


namespace corvane::platform::win32 {
namespace {

// The windows this module runs: a dialog and perhaps a popup over it. A list
// of our own rather than a slot in the window, so a window that is not ours
// is never read as if it were.
std::vector<WindowState*> g_windows;

Size ClientSize(HWND hwnd) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return {};
  return {int(client.right - client.left), int(client.bottom - client.top)};
}

// Child controls are drawn by the system above the window surface.
void ExcludeVisibleChildren(HDC dc, HWND hwnd) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace

WindowState::WindowState(HWND window, DialogHandler& dialogHandler)
    : hwnd(window), handler(&dialogHandler), surface(0, 0) {}

WindowState* StateOf(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (WindowState* state : g_windows) {
    if (state->hwnd == hwnd) return state;
  }
  return nullptr;
}

void Register(WindowState& state) { g_windows.push_back(&state); }

void Unregister(const WindowState& state) {
  g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), &state), g_windows.end());
}

Colour DialogFaceColour() { return Colour(GetSysColor(COLOR_BTNFACE)); }

void FitSurfaceToClient(WindowState& state) {
  if (IsIconic(state.hwnd)) return;  // a minimised window keeps its picture
  const Size size = ClientSize(state.hwnd);
  state.surface.Resize(size.width, size.height, DialogFaceColour());
}

void PresentArea(const WindowState& state, const Rect& area, HDC dc) {
  const Rect r = area.Intersect(state.surface.Bounds());
  if (r.IsEmpty()) return;
  HDC target = dc != nullptr ? dc : GetDC(state.hwnd);
  if (target == nullptr) return;
  const int saved = SaveDC(target);
  ExcludeVisibleChildren(target, state.hwnd);
  BitBlt(target, r.left, r.top, r.Width(), r.Height(), state.surface.Dc(), r.left, r.top, SRCCOPY);
  RestoreDC(target, saved);
  if (dc == nullptr) ReleaseDC(state.hwnd, target);
}

}  // namespace corvane::platform::win32
