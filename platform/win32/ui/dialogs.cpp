// Modal dialogs: the system's dialog boxes, each message handed to the
// DialogHandler, each window given its window surface.
#include <cstring>
#include <memory>
#include <vector>

#include "corvane/platform/window.h"
#include "win32/module_handle.h"
#include "win32/resource_key.h"
#include "win32/ui/handles.h"
#include "win32/ui/window_state.h"

namespace corvane::platform {

using win32::ToHwnd;
using win32::ToWindow;
using win32::WindowState;

namespace {

// One modal run: what WM_INITDIALOG needs, and the window's state, which
// lives exactly as long as the call that runs the dialog.
struct Launch {
  DialogHandler* handler;
  intptr_t initParam;
  std::unique_ptr<WindowState> state;

  ~Launch() {
    if (state) win32::Unregister(*state);
  }
};

// Messages whose dialog-procedure result is the message's result itself;
// every other handled message returns its result through DWLP_MSGRESULT.
bool ResultIsReturnedDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return true;
    default:
      return false;
  }
}

WindowState* Start(HWND hwnd, Launch& launch) {
  launch.state = std::make_unique<WindowState>(hwnd, *launch.handler);
  win32::Register(*launch.state);
  win32::FitSurfaceToClient(*launch.state);
  return launch.state.get();
}

// A window nobody painted shows its surface.
void PresentUnpainted(WindowState& state) {
  PAINTSTRUCT paint;
  if (::BeginPaint(state.hwnd, &paint) == nullptr) return;
  win32::PresentArea(state, win32::ToRect(paint.rcPaint), paint.hdc);
  ::EndPaint(state.hwnd, &paint);
}

INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowState* state = nullptr;
  if (message == WM_INITDIALOG) {
    Launch& launch = *reinterpret_cast<Launch*>(lparam);
    state = Start(hwnd, launch);
    lparam = launch.initParam;
  } else {
    state = win32::StateOf(hwnd);
  }
  if (state == nullptr) return FALSE;  // messages before WM_INITDIALOG
  if (message == WM_SIZE) win32::FitSurfaceToClient(*state);

  const intptr_t result = state->handler->HandleMessage(ToWindow(hwnd), message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    win32::Unregister(*state);
    return result;
  }
  if (result == 0) {
    if (message == WM_PAINT) {
      PresentUnpainted(*state);
      return TRUE;
    }
    if (message == WM_ERASEBKGND) {
      // The surface covers the whole client area; erasing first would flicker.
      SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    return FALSE;
  }
  if (!ResultIsReturnedDirectly(message)) SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
  return result;
}

INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // No exception may unwind through the system's frames: the dialog ends
  // instead, and the call that ran it returns -1.
  try {
    return HandleDialogMessage(hwnd, message, wparam, lparam);
  } catch (...) {
    ::EndDialog(hwnd, -1);
    return TRUE;
  }
}

LPARAM LaunchParam(Launch& launch) { return reinterpret_cast<LPARAM>(&launch); }

}  // namespace

intptr_t RunDialog(const ResourceModule& module, const ResourceId& name, Window owner,
                   DialogHandler& handler, intptr_t initParam) {
  HINSTANCE instance = static_cast<HINSTANCE>(module.NativeHandle());
  if (instance == nullptr) return -1;
  Launch launch{&handler, initParam, nullptr};
  return DialogBoxParamA(instance, win32::ResourceKey(name), ToHwnd(owner), DialogProcedure,
                         LaunchParam(launch));
}

intptr_t RunDialogFromTemplate(std::span<const uint8_t> dialogTemplate, Window owner,
                               DialogHandler& handler, intptr_t initParam) {
  if (dialogTemplate.size() < sizeof(DLGTEMPLATE)) return -1;
  // The system wants the template DWORD-aligned; zeros after a short
  // template end its strings and lists instead of whatever memory follows.
  std::vector<DWORD> aligned((dialogTemplate.size() + 3) / 4 + 4, 0);
  std::memcpy(aligned.data(), dialogTemplate.data(), dialogTemplate.size());
  Launch launch{&handler, initParam, nullptr};
  return DialogBoxIndirectParamA(win32::OwnModule(), reinterpret_cast<const DLGTEMPLATE*>(aligned.data()),
                                 ToHwnd(owner), DialogProcedure, LaunchParam(launch));
}

void EndDialog(Window dialog, intptr_t result) { ::EndDialog(ToHwnd(dialog), result); }

}  // namespace corvane::platform
