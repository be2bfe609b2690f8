// Keys the dialog manager turns into commands: Enter, Escape and F1 reach the
// dialog as IDOK, IDCANCEL and WM_HELP wherever the focus is, except that an
// open list takes Enter and Escape itself; the close box cancels.
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

struct DialogCommand {
  uint32_t message;
  int id;  // WM_COMMAND: the command id; WM_HELP: 0
  bool operator==(const DialogCommand&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DialogCommand& c) {
  return out << "{0x" << std::hex << c.message << std::dec << ", " << c.id << "}";
}

// Runs the controls dialog with the focus on `focusId` (0: the dialog
// itself) and the script, and returns the commands and help requests the
// dialog received from the keyboard.
std::vector<DialogCommand> CommandsFrom(int focusId, const std::string& script) {
  std::vector<DialogCommand> commands;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      ComboAddString(GetDialogItem(dialog, 1033), "one");
      ComboAddString(GetDialogItem(dialog, 1033), "two");
      SetFocus(focusId != 0 ? GetDialogItem(dialog, focusId) : dialog);
      return 0;
    }
    if (message == kWmHelp) commands.push_back({message, 0});
    // Only the dialog manager's commands (no control window): notifications
    // of the combo boxes carry their window.
    if (message == kWmCommand && lparam == 0) commands.push_back({message, int(wparam & 0xFFFF)});
    return message == kWmCommand;  // ends nothing: the script keeps going
  });
  headless::Reset();
  headless::SetScript(script);
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  // The idle end of the run cancels once more; leave that out.
  if (!commands.empty() && commands.back() == DialogCommand{kWmCommand, kIdCancel}) commands.pop_back();
  return commands;
}

TEST(DialogKeys, EnterEscapeAndF1BecomeCommandsWhereverTheFocusIs) {
  const DialogCommand ok{kWmCommand, kIdOk};
  const DialogCommand cancel{kWmCommand, kIdCancel};
  const DialogCommand help{kWmHelp, 0};
  for (int focus : {0, 1033, 1034, 1036, 2000}) {
    EXPECT_EQ(CommandsFrom(focus, "key Enter\nkey Escape\nkey F1"), (std::vector<DialogCommand>{ok, cancel, help}))
        << "focus on " << focus;
  }
}

TEST(DialogKeys, AnOpenListTakesEnterAndEscape) {
  // Open with F4, close with Enter (a pick) and with Escape; then the keys
  // belong to the dialog again.
  EXPECT_EQ(CommandsFrom(1033, "key F4\nkey Enter\nkey F4\nkey Escape\nkey Enter"),
            (std::vector<DialogCommand>{{kWmCommand, kIdOk}}));
}

TEST(DialogKeys, CloseBoxCancelsThroughWmClose) {
  std::vector<uint32_t> seen;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      PostWindowMessage(dialog, kWmClose, 0, 0);
      return 1;
    }
    if (message == kWmClose) seen.push_back(message);
    if (message == kWmCommand && (wparam & 0xFFFF) == kIdCancel) {
      seen.push_back(message);
      EndDialog(dialog, -128);
    }
    return 0;
  });
  headless::Reset();
  EXPECT_EQ(RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 80, 40).Bytes(), nullptr, handler), -128);
  EXPECT_EQ(seen, (std::vector<uint32_t>{kWmClose, kWmCommand}));
}

TEST(DialogKeys, TabMovesTheFocusAlongTheTabStops) {
  FunctionHandler handler([&](Window, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    return message == kWmInitDialog ? 1 : 0;  // 1: the focus goes to the first tab stop, 1033
  });
  headless::Reset();
  std::vector<std::string> texts;
  headless::SetScript("key Tab\ntype a\nkey Tab\ntype b\nkey Tab\ntype c\nkey Shift+Tab\ntype d");
  Window dialog = nullptr;
  headless::SetIdleHandler([&] {
    dialog = headless::OpenDialogs().front();
    texts = {GetText(GetDialogItem(dialog, 1036)), GetText(GetDialogItem(dialog, 2000))};
    return false;
  });
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  // 1033 -> 1036 ("a") -> 2000 ("b") -> 1033 ("c" picks nothing) -> back to 2000, whose
  // text is selected on arrival, so "d" replaces "b".
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "d"}));
}

}  // namespace
}  // namespace corvane::platform::test
