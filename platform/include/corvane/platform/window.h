#pragma once
// The windowing service: modal dialogs, the few standard controls the dialogs
// use, the message queue with Win32 numbering, timers, painting, cursors,
// message boxes, file and folder choosers, screen size and placement.
//
// Windows: the real Win32 calls (a Window is an HWND). Portable: our own
// message queue and window tree, our own drawing of the standard controls, and
// two back-ends: headless (tests and replay scripts, see ui_headless.h) and
// SDL2 (a real window per dialog, used when a display is present).
//
// Names follow Win32 where no Win32 macro would rename them (PostMessage and
// its kin are macros in <windows.h>, so ours are PostWindowMessage etc.).
//
// Drawing model. Every dialog and popup owns a window surface: a Surface the
// size of its client area that holds what the window shows. The kit draws into
// it between BeginDraw/EndDraw (any time, e.g. during a mouse dispatch) or
// BeginPaint/EndPaint (WM_PAINT); the End call puts the changed part on the
// screen in one block copy. Standard child controls are drawn by the platform
// above the window surface and are never overwritten by it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/resources.h"
#include "corvane/platform/surface.h"

namespace corvane::platform {

struct WindowTag;
using Window = WindowTag*;  // null: no window

// Message numbers (Win32 values).
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmSetCursor = 0x0020;
inline constexpr uint32_t kWmHelp = 0x0053;
inline constexpr uint32_t kWmKeyDown = 0x0100;
inline constexpr uint32_t kWmKeyUp = 0x0101;
inline constexpr uint32_t kWmChar = 0x0102;
inline constexpr uint32_t kWmInitDialog = 0x0110;
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmMouseFirst = 0x0200;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;
inline constexpr uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr uint32_t kWmRButtonDown = 0x0204;
inline constexpr uint32_t kWmRButtonUp = 0x0205;
inline constexpr uint32_t kWmRButtonDblClk = 0x0206;
inline constexpr uint32_t kWmMButtonDown = 0x0207;
inline constexpr uint32_t kWmMButtonUp = 0x0208;
inline constexpr uint32_t kWmMButtonDblClk = 0x0209;
inline constexpr uint32_t kWmKitMouseLast = 0x0209;  // the range the kit dispatches
inline constexpr uint32_t kWmXButtonDown = 0x020B;
inline constexpr uint32_t kWmXButtonUp = 0x020C;
inline constexpr uint32_t kWmXButtonDblClk = 0x020D;
inline constexpr uint32_t kWmUser = 0x0400;
inline constexpr uint32_t kWmKitNotify = 0x0500;  // a kit control's notification

// Key-state flags of mouse messages' wparam (MK_*).
inline constexpr uintptr_t kMkLButton = 0x0001;
inline constexpr uintptr_t kMkRButton = 0x0002;
inline constexpr uintptr_t kMkShift = 0x0004;
inline constexpr uintptr_t kMkControl = 0x0008;
inline constexpr uintptr_t kMkMButton = 0x0010;
inline constexpr uintptr_t kMkXButton1 = 0x0020;
inline constexpr uintptr_t kMkXButton2 = 0x0040;
// X button messages carry the button (1 or 2) in wparam's high word.
inline constexpr uint16_t kXButton1 = 1;
inline constexpr uint16_t kXButton2 = 2;

// WM_SETCURSOR's hit-test code for a click on a window disabled by a modal
// popup; the mouse message number is lparam's high word.
inline constexpr int16_t kHitError = -2;
inline constexpr int16_t kHitClient = 1;

// Command ids and notification codes (WM_COMMAND: wparam = code << 16 | id,
// lparam = the control's window).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
inline constexpr uint16_t kButtonClicked = 0;     // BN_CLICKED
inline constexpr uint16_t kComboSelChange = 1;    // CBN_SELCHANGE
inline constexpr uint16_t kComboEditChange = 5;   // CBN_EDITCHANGE
inline constexpr uint16_t kComboSelEndOk = 9;     // CBN_SELENDOK
inline constexpr uint16_t kComboSelEndCancel = 10;  // CBN_SELENDCANCEL
inline constexpr uint16_t kEditChange = 0x0300;   // EN_CHANGE

// Virtual key codes used in WM_KEYDOWN.
inline constexpr uint32_t kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B,
                          kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26,
                          kVkRight = 0x27, kVkDown = 0x28, kVkDelete = 0x2E, kVkF1 = 0x70;

constexpr intptr_t PackPoint(int x, int y) {  // MAKELPARAM
  return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16);
}
constexpr int PointX(intptr_t lparam) { return int16_t(uint16_t(uintptr_t(lparam))); }
constexpr int PointY(intptr_t lparam) { return int16_t(uint16_t(uintptr_t(lparam) >> 16)); }

struct Message {
  Window window = nullptr;
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

// What a dialog does with its messages (the dialog procedure). Return nonzero
// for handled (TRUE of a dialog procedure), 0 to let the platform do its
// default (for WM_INITDIALOG, nonzero also lets the platform set the focus).
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam,
                                 intptr_t lparam) = 0;
};

// Runs a modal dialog from the dialog template `name` (type 5, DLGTEMPLATE
// bytes) among the module's resources, owned by `owner` (which is disabled
// while it runs). Dialog units become pixels from the template font's base
// units. WM_INITDIALOG carries `initParam`. Returns EndDialog's result, or -1
// when the template is missing or the window cannot be made.
intptr_t RunDialog(const ResourceModule& module, const ResourceId& name, Window owner,
                   DialogHandler& handler, intptr_t initParam = 0);
// The same from template bytes in memory (the kit's popup template).
intptr_t RunDialogFromTemplate(std::span<const uint8_t> dialogTemplate, Window owner,
                               DialogHandler& handler, intptr_t initParam = 0);
// Ends a modal dialog once its handler returns; the call that ran it returns
// `result`.
void EndDialog(Window dialog, intptr_t result);

// Queue. Order of delivery: sent messages, posted messages, input, paint,
// timers. Posted messages to a window that no longer exists are dropped.
bool PostWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t SendWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// PeekMessage with PM_REMOVE or PM_NOREMOVE: the first message for `window`
// or one of its children (null: any window of this thread) whose number lies
// in [first, last] (0, 0: any). Does not deliver anything itself.
bool PeekWindowMessage(Message& message, Window window, uint32_t first, uint32_t last, bool remove);

// Whether mouse or keyboard input or posted messages wait in this thread's
// queue now (GetQueueStatus). Much cheaper than a peek on some systems (under
// Wine a peek that finds nothing takes milliseconds): a loop that looks for
// input often asks this first.
bool InputOrPostedMessagesWaiting();

// Timers: WM_TIMER with wparam = id every `milliseconds` until killed.
void SetTimer(Window window, uintptr_t id, uint32_t milliseconds);
void KillTimer(Window window, uintptr_t id);

// Painting. Invalidate adds to the window's update area (null: all of it);
// a WM_PAINT follows when the queue is otherwise idle, or at once through
// UpdateWindow.
void InvalidateRect(Window window, const Rect* rect);
void UpdateWindow(Window window);
// Within WM_PAINT: the window surface and the area to repaint (which is then
// valid again). EndPaint puts that area on the screen.
Surface& BeginPaint(Window window, Rect& updateArea);
void EndPaint(Window window);
// Outside WM_PAINT (GetDC / ReleaseDC): the window surface; EndDraw puts what
// changed since BeginDraw on the screen. Calls nest (the screen is updated by
// the outermost EndDraw).
Surface& BeginDraw(Window window);
void EndDraw(Window window);

// Windows and placement. Screen coordinates for top-level windows; child
// windows are placed in their parent's client coordinates.
Window GetParent(Window window);
Window GetDialogItem(Window dialog, int id);
int GetDialogItemId(Window control);
Rect GetWindowRect(Window window);  // outer rectangle, screen coordinates
Rect GetClientRect(Window window);  // (0, 0, width, height)
Point ClientToScreen(Window window, Point point);
Point ScreenToClient(Window window, Point point);
// Moves and sizes the outer rectangle (MoveWindow).
void MoveWindow(Window window, int x, int y, int width, int height);
void ShowWindow(Window window, bool show);
bool IsWindowVisible(Window window);
void EnableWindow(Window window, bool enable);
void SetFocus(Window window);
// Caption of a dialog, text of an edit field or an editable combo box.
void SetText(Window window, std::string_view text);
std::string GetText(Window window);
Size ScreenSize();  // HORZRES x VERTRES of the primary screen

// Standard controls (combo boxes created from the template). Indexes as
// Windows numbers them; -1 (CB_ERR) for none or failure.
int ComboAddString(Window combo, std::string_view text);
int ComboInsertString(Window combo, int index, std::string_view text);
int ComboDeleteString(Window combo, int index);
void ComboResetContent(Window combo);
int ComboGetCount(Window combo);
int ComboGetCurSel(Window combo);
int ComboSetCurSel(Window combo, int index);  // -1 clears the selection
std::string ComboGetItemText(Window combo, int index);
// CB_FINDSTRINGEXACT: the first item after `startAfter` (-1: from the start)
// equal to text without regard to case, searching round; -1 when none.
int ComboFindStringExact(Window combo, int startAfter, std::string_view text);
void ComboLimitText(Window combo, int maxCharacters);  // editable combos and edits
// BM_CLICK: the parent receives WM_COMMAND (BN_CLICKED) as if it was clicked.
void ClickButton(Window button);

// Cursors: the standard arrow and cursors from the module's resources
// (group cursor id). SetCursor changes the cursor shown now.
struct CursorTag;
using Cursor = CursorTag*;
Cursor ArrowCursor();
Cursor LoadCursorResource(const ResourceModule& module, uint16_t id);  // null when missing
void SetCursor(Cursor cursor);

// Message boxes: returns kIdOk, kIdCancel, kIdYes or kIdNo.
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
int ShowMessageBox(Window owner, std::string_view text, std::string_view caption, MessageIcon icon,
               MessageButtons buttons = MessageButtons::Ok);

// File choosers. Filters are (description, pattern) pairs such as
// ("JPEG files", "*.jpg;*.jpeg"). nullopt when the user cancels.
struct FileFilter {
  std::string description;
  std::string pattern;
};
struct FileRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string initialFolder;       // empty: the platform's choice
  std::string proposedName;        // save: the name offered
  std::string defaultExtension;    // save: added when the user types none ("jpg")
  bool confirmOverwrite = false;   // save: ask before replacing a file
};
std::optional<std::string> AskOpenFile(Window owner, const FileRequest& request);
std::optional<std::string> AskSaveFile(Window owner, const FileRequest& request);
// A folder of the file system; the path has no trailing separator unless it
// is a root.
std::optional<std::string> AskFolder(Window owner, std::string_view title);

}  // namespace corvane::platform
