// The window surface of each dialog and popup: the kit draws into it, and the
// End calls copy what changed (or what needed painting) to the window.
#include <memory>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"
#include "win32/ui/window_state.h"

namespace corvane::platform {

using win32::StateOf;
using win32::ToHwnd;

namespace {

// Drawing aimed at a window that is not one of ours lands here and is lost.
Surface& NowhereSurface() {
  static std::unique_ptr<Surface> nowhere = Surface::Create(0, 0);
  return *nowhere;
}

}  // namespace

Surface& BeginDraw(Window window) {
  win32::WindowState* state = StateOf(ToHwnd(window));
  if (state == nullptr) return NowhereSurface();
  if (state->drawDepth++ == 0) state->beforeDraw.Take(state->surface);
  return state->surface;
}

void EndDraw(Window window) {
  win32::WindowState* state = StateOf(ToHwnd(window));
  if (state == nullptr || state->drawDepth == 0) return;
  if (--state->drawDepth == 0) {
    GdiFlush();
    win32::PresentArea(*state, state->beforeDraw.ChangedArea(state->surface), nullptr);
  }
}

Surface& BeginPaint(Window window, Rect& updateArea) {
  updateArea = {};
  win32::WindowState* state = StateOf(ToHwnd(window));
  if (state == nullptr) return NowhereSurface();
  if (state->painting) return state->surface;  // a paint within a paint has nothing left to do
  if (::BeginPaint(state->hwnd, &state->paint) == nullptr) return state->surface;
  state->painting = true;
  state->beforePaint.Take(state->surface);
  updateArea = win32::ToRect(state->paint.rcPaint).Intersect(state->surface.Bounds());
  return state->surface;
}

void EndPaint(Window window) {
  win32::WindowState* state = StateOf(ToHwnd(window));
  if (state == nullptr || !state->painting) return;
  GdiFlush();
  const Rect updateArea = win32::ToRect(state->paint.rcPaint);
  win32::PresentArea(*state, updateArea, state->paint.hdc);
  ::EndPaint(state->hwnd, &state->paint);
  state->painting = false;
  // Controls drawn during the paint may have changed outside the update
  // area, which the paint context cannot reach.
  const Rect changed = state->beforePaint.ChangedArea(state->surface);
  if (changed.Union(updateArea) != updateArea) win32::PresentArea(*state, changed, nullptr);
}

}  // namespace corvane::platform
