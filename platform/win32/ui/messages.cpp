// The thread's message queue, timers and painting requests: the system's own.
#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

using win32::ToHwnd;

bool PostWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Without a window the system would post to the thread, where the host's
  // own loop would get it.
  if (window == nullptr) return false;
  return PostMessageA(ToHwnd(window), message, wparam, lparam) != FALSE;
}

intptr_t SendWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (window == nullptr) return 0;
  return SendMessageA(ToHwnd(window), message, wparam, lparam);
}

bool PeekWindowMessage(Message& message, Window window, uint32_t first, uint32_t last, bool remove) {
  MSG msg{};
  if (!PeekMessageA(&msg, ToHwnd(window), first, last, remove ? PM_REMOVE : PM_NOREMOVE)) return false;
  message.window = win32::ToWindow(msg.hwnd);
  message.id = msg.message;
  message.wparam = msg.wParam;
  message.lparam = msg.lParam;
  return true;
}

bool InputOrPostedMessagesWaiting() { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0; }

void SetTimer(Window window, uintptr_t id, uint32_t milliseconds) {
  ::SetTimer(ToHwnd(window), id, milliseconds, nullptr);
}

void KillTimer(Window window, uintptr_t id) { ::KillTimer(ToHwnd(window), id); }

void InvalidateRect(Window window, const Rect* rect) {
  // No erasing: the paint that follows covers the area from the window surface.
  if (rect == nullptr) {
    ::InvalidateRect(ToHwnd(window), nullptr, FALSE);
    return;
  }
  const RECT r = win32::ToRECT(*rect);
  ::InvalidateRect(ToHwnd(window), &r, FALSE);
}

void UpdateWindow(Window window) { ::UpdateWindow(ToHwnd(window)); }

}  // namespace corvane::platform
