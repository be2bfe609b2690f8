// The standard controls the dialogs use: combo boxes (drop-down lists and
// editable ones), edit fields and push buttons, through their messages.
#include <string>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

using win32::ToHwnd;

namespace {

// CB_ERR for a window that does not exist, as for any other failure.
LRESULT Send(Window control, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  // A window that no longer exists gives CB_ERR instead of sending anything.
  if (!IsWindow(ToHwnd(control))) return CB_ERR;
  return SendMessageA(ToHwnd(control), message, wparam, lparam);
}

LRESULT SendText(Window control, UINT message, WPARAM wparam, std::string_view text) {
  // The copy adds the terminator that a string_view need not have; it lives until the send
  // returns.
  const std::string terminated(text);
  return Send(control, message, wparam, reinterpret_cast<LPARAM>(terminated.c_str()));
}

bool IsEdit(Window control) {
  // Compared without regard to case; class names longer than the 16-byte buffer are cut short and
  // never match.
  char name[16] = {};
  return GetClassNameA(ToHwnd(control), name, sizeof name) > 0 && lstrcmpiA(name, "Edit") == 0;
}

}  // namespace

// Returns the new item's index, or a negative error code.
int ComboAddString(Window combo, std::string_view text) { return int(SendText(combo, CB_ADDSTRING, 0, text)); }

int ComboInsertString(Window combo, int index, std::string_view text) {
  return int(SendText(combo, CB_INSERTSTRING, WPARAM(index), text));
}

int ComboDeleteString(Window combo, int index) { return int(Send(combo, CB_DELETESTRING, WPARAM(index))); }

void ComboResetContent(Window combo) { Send(combo, CB_RESETCONTENT); }

int ComboGetCount(Window combo) { return int(Send(combo, CB_GETCOUNT)); }

int ComboGetCurSel(Window combo) { return int(Send(combo, CB_GETCURSEL)); }

int ComboSetCurSel(Window combo, int index) { return int(Send(combo, CB_SETCURSEL, WPARAM(index))); }

std::string ComboGetItemText(Window combo, int index) {
  // The length excludes the terminator, hence the extra byte; an error or empty item gives an
  // empty string.
  const LRESULT length = Send(combo, CB_GETLBTEXTLEN, WPARAM(index));
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  const LRESULT copied = Send(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

// A startAfter of -1 searches from the first item.
int ComboFindStringExact(Window combo, int startAfter, std::string_view text) {
  return int(SendText(combo, CB_FINDSTRINGEXACT, WPARAM(startAfter), text));
}

void ComboLimitText(Window combo, int maxCharacters) {
  // An edit control passed directly gets EM_LIMITTEXT, anything else CB_LIMITTEXT.
  Send(combo, IsEdit(combo) ? EM_LIMITTEXT : CB_LIMITTEXT, WPARAM(maxCharacters));
}

// Acts like a user's click, so the button notifies its parent as usual.
void ClickButton(Window button) { Send(button, BM_CLICK); }

}  // namespace corvane::platform
