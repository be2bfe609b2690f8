// Message boxes: the system's own.
#include <windows.h>

#include <string>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

namespace {

// MessageIcon::None, and any value outside the listed cases, gives no icon flag.
UINT IconFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return MB_ICONINFORMATION;
    case MessageIcon::Warning: return MB_ICONWARNING;
    case MessageIcon::Error: return MB_ICONERROR;
    case MessageIcon::Question: return MB_ICONQUESTION;
    case MessageIcon::None: break;
  }
  return 0;
}

// Ok, and any value outside the listed cases, gives MB_OK.
UINT ButtonFlags(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel: return MB_OKCANCEL;
    case MessageButtons::YesNo: return MB_YESNO;
    case MessageButtons::YesNoCancel: return MB_YESNOCANCEL;
    case MessageButtons::Ok: break;
  }
  return MB_OK;
}

}  // namespace

int ShowMessageBox(Window owner, std::string_view text, std::string_view caption, MessageIcon icon,
                   MessageButtons buttons) {
  // MessageBoxA needs null-terminated strings, which a string_view does not promise.
  const std::string terminatedText(text);
  const std::string terminatedCaption(caption);
  const int answer = MessageBoxA(win32::ToHwnd(owner), terminatedText.c_str(), terminatedCaption.c_str(),
                                 IconFlags(icon) | ButtonFlags(buttons));
  // Only the four answers these button sets can produce pass through; MessageBoxA returns 0 when
  // it fails.
  switch (answer) {
    case IDOK:
    case IDCANCEL:
    case IDYES:
    case IDNO:
      return answer;
    // OkCancel and YesNoCancel fall back to kIdCancel, YesNo to kIdNo and Ok to kIdOk.
    default:
      // The box could not be shown: the answer that changes nothing.
      return buttons == MessageButtons::Ok ? kIdOk : buttons == MessageButtons::YesNo ? kIdNo : kIdCancel;
  }
}

}  // namespace corvane::platform
