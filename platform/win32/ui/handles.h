#pragma once
// Our window, rectangle and point types as their Win32 counterparts.
#include <windows.h>

#include "corvane/platform/window.h"

namespace corvane::platform::win32 {

inline HWND ToHwnd(Window window) { return reinterpret_cast<HWND>(window); }
inline Window ToWindow(HWND hwnd) { return reinterpret_cast<Window>(hwnd); }
inline RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Rect ToRect(const RECT& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

}  // namespace corvane::platform::win32
