// Message boxes and the file and folder choosers, answered the way a user
// would: a timer of the owning dialog finds the box the call opened, fills in
// a name where one is asked for, and presses a button.
#include <windows.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "corvane/platform/files.h"
#include "corvane/platform/window.h"
#include "check.h"

namespace corvane::platform_check {

using namespace corvane::platform;

namespace {

constexpr uint32_t kRun = kWmUser + 1;
constexpr uintptr_t kAnswerTimer = 5;
// Controls of the system's file chooser: the file types and the file name.
constexpr int kFileTypes = 0x470, kFileNameCombo = 0x47C, kFileNameEdit = 0x480;

struct Owned {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Owned*>(param);
  if (window != search->owner && GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window) &&
      IsWindowEnabled(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The box or chooser the owner's call has opened, if it is up yet.
Window OpenBoxOf(Window owner) {
  Owned search{reinterpret_cast<HWND>(owner), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&search));
  return reinterpret_cast<Window>(search.found);
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Runs `ask` from inside a dialog; `answer` is called with the box once it is
// open and must press one of its buttons.
class AnsweringDialog final : public DialogHandler {
 public:
  AnsweringDialog(std::function<void(Window)> ask, std::function<void(Window)> answer)
      : ask_(std::move(ask)), answer_(std::move(answer)) {}
  bool answered = false;

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t) override {
    if (message == kWmInitDialog) {
      MoveWindow(dialog, 50, 50, 200, 150);
      PostWindowMessage(dialog, kRun, 0, 0);
      return 1;
    }
    if (message == kRun) {
      SetTimer(dialog, kAnswerTimer, 50);
      ask_(dialog);
      KillTimer(dialog, kAnswerTimer);
      EndDialog(dialog, 0);
      return 1;
    }
    if (message == kWmTimer && wparam == kAnswerTimer && !answered) {
      if (Window box = OpenBoxOf(dialog)) {
        answered = true;
        answer_(box);
      } else if (++ticks_ > 200) {
        answered = true;  // nothing opened within ten seconds: the checks below fail
      }
      return 1;
    }
    return 0;
  }

 private:
  std::function<void(Window)> ask_;
  std::function<void(Window)> answer_;
  int ticks_ = 0;
};

// A popup with a caption, so the boxes have a visible owner.
std::vector<uint8_t> OwnerTemplate() {
  std::vector<uint8_t> bytes(28, 0);
  bytes[2] = 0xC0;  // WS_CAPTION
  bytes[3] = 0x80;  // WS_POPUP
  return bytes;
}

// Runs the question inside an owner dialog and answers it; false when no box opened.
bool AskAndAnswer(const std::function<void(Window owner)>& ask, const std::function<void(Window box)>& answer) {
  AnsweringDialog dialog(ask, answer);
  RunDialogFromTemplate(OwnerTemplate(), nullptr, dialog);
  return dialog.answered;
}

void Press(Window box, int button) { PostWindowMessage(box, kWmCommand, uintptr_t(button), 0); }

void TypeFileName(Window chooser, const std::string& name) {
  Window field = GetDialogItem(chooser, kFileNameCombo);
  if (field == nullptr) field = GetDialogItem(chooser, kFileNameEdit);
  CHECK(field != nullptr);
  SetText(field, name);
}

void CheckMessageBoxes() {
  struct Case {
    MessageButtons buttons;
    int pressed;
    int expected;
  };
  for (const Case& c : {Case{MessageButtons::YesNo, IDNO, kIdNo}, Case{MessageButtons::YesNoCancel, IDYES, kIdYes},
                        Case{MessageButtons::OkCancel, IDCANCEL, kIdCancel}}) {
    int answer = 0;
    std::string caption;
    CHECK(AskAndAnswer(
        [&](Window owner) { answer = ShowMessageBox(owner, "Replace it?", "Warning!", MessageIcon::Warning, c.buttons); },
        [&](Window box) {
          caption = GetText(box);
          Press(box, c.pressed);
        }));
    CHECK(answer == c.expected);
    CHECK(caption == "Warning!");
  }
}

void CheckFileChoosers() {
  const std::string folderBefore = CurrentFolder();
  FileRequest request;
  request.title = "Import Pattern";
  request.filters = {{"JPEG files", "*.jpg;*.jpeg"}, {"All files", "*.*"}};
  std::optional<std::string> chosen;
  int typeCount = 0;
  std::string firstType, title;
  CHECK(AskAndAnswer([&](Window owner) { chosen = AskOpenFile(owner, request); },
                     [&](Window chooser) {
                       title = GetText(chooser);
                       Window types = GetDialogItem(chooser, kFileTypes);
                       typeCount = ComboGetCount(types);
                       firstType = ComboGetItemText(types, 0);
                       TypeFileName(chooser, "C:\\windows\\win.ini");
                       Press(chooser, IDOK);
                     }));
  CHECK(title == "Import Pattern");
  CHECK(typeCount == 2 && firstType.rfind("JPEG files", 0) == 0);
  CHECK(chosen && Lower(*chosen) == "c:\\windows\\win.ini");

  // Saving adds the default extension to a name typed without one.
  FileRequest save;
  save.filters = {{"Registry scripts", "*.reg"}};
  save.proposedName = "Presets.reg";
  save.defaultExtension = "reg";
  save.initialFolder = "C:\\windows";
  std::string offered;
  CHECK(AskAndAnswer([&](Window owner) { chosen = AskSaveFile(owner, save); },
                     [&](Window chooser) {
                       Window field = GetDialogItem(chooser, kFileNameCombo);
                       offered = GetText(field != nullptr ? field : GetDialogItem(chooser, kFileNameEdit));
                       TypeFileName(chooser, "C:\\windows\\temp\\corvane-check");
                       Press(chooser, IDOK);
                     }));
  CHECK(offered == "Presets.reg");
  CHECK(chosen && Lower(*chosen) == "c:\\windows\\temp\\corvane-check.reg");

  // A proposed name no file can have still lets the chooser open; cancelling
  // gives nothing.
  save.proposedName = "a<b>|c";
  chosen = "unchanged";
  CHECK(AskAndAnswer([&](Window owner) { chosen = AskSaveFile(owner, save); },
                     [&](Window chooser) { Press(chooser, IDCANCEL); }));
  CHECK(!chosen);
  CHECK(CurrentFolder() == folderBefore);  // the choosers leave the current folder alone
}

void CheckFolderChooser() {
  std::optional<std::string> folder = "unchanged";
  CHECK(AskAndAnswer([&](Window owner) { folder = AskFolder(owner, "Please Select Your Plug-Ins Folder"); },
                     [&](Window browser) { Press(browser, IDCANCEL); }));
  CHECK(!folder);
}

}  // namespace

void CheckChoosers() {
  CheckMessageBoxes();
  CheckFileChoosers();
  CheckFolderChooser();
}

}  // namespace corvane::platform_check
