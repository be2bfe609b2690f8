// Windows' relations, placement, visibility, focus and texts; the screen size.
#include <string>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

using win32::ToHwnd;
using win32::ToWindow;

// A window without a parent, or a failed call, gives a null Window.
Window GetParent(Window window) { return ToWindow(::GetParent(ToHwnd(window))); }

Window GetDialogItem(Window dialog, int id) { return ToWindow(GetDlgItem(ToHwnd(dialog), id)); }

// GetDlgCtrlID gives 0 for a top-level window or when it fails.
int GetDialogItemId(Window control) { return GetDlgCtrlID(ToHwnd(control)); }

// If the call fails, r stays zeroed and an empty rectangle is returned.
Rect GetWindowRect(Window window) {
  RECT r{};
  ::GetWindowRect(ToHwnd(window), &r);
  return win32::ToRect(r);
}

// Client coordinates: left and top are 0, so right and bottom are the width and height.
Rect GetClientRect(Window window) {
  RECT r{};
  ::GetClientRect(ToHwnd(window), &r);
  return win32::ToRect(r);
}

Point ClientToScreen(Window window, Point point) {
  POINT p{point.x, point.y};
  ::ClientToScreen(ToHwnd(window), &p);
  return {int(p.x), int(p.y)};
}

Point ScreenToClient(Window window, Point point) {
  POINT p{point.x, point.y};
  ::ScreenToClient(ToHwnd(window), &p);
  return {int(p.x), int(p.y)};
}

// TRUE repaints the window after the move.
void MoveWindow(Window window, int x, int y, int width, int height) {
  ::MoveWindow(ToHwnd(window), x, y, width, height, TRUE);
}

void ShowWindow(Window window, bool show) { ::ShowWindow(ToHwnd(window), show ? SW_SHOW : SW_HIDE); }

bool IsWindowVisible(Window window) { return ::IsWindowVisible(ToHwnd(window)) != FALSE; }

void EnableWindow(Window window, bool enable) { ::EnableWindow(ToHwnd(window), enable ? TRUE : FALSE); }

void SetFocus(Window window) { ::SetFocus(ToHwnd(window)); }

void SetText(Window window, std::string_view text) {
  // SetWindowTextA needs a null-terminated string.
  const std::string terminated(text);
  SetWindowTextA(ToHwnd(window), terminated.c_str());
}

std::string GetText(Window window) {
  // The length may overstate the text, so the buffer holds it plus the terminator and is then cut
  // to what was copied: a length of 5 gives a 6-byte buffer, and 5 copied bytes leave a
  // 5-character string.
  const int length = GetWindowTextLengthA(ToHwnd(window));
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  const int copied = GetWindowTextA(ToHwnd(window), text.data(), length + 1);
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

Size ScreenSize() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return {};
  // The pixel size of the primary display, read from the screen context, which is released before
  // returning.
  const Size size{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
  ReleaseDC(nullptr, screen);
  return size;
}

}  // namespace corvane::platform
