// The edit field: typing, caret keys, selection with Shift and the mouse,
// Back and Delete, the length limit, clipboard keys and EN_CHANGE.
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

constexpr int kEdit = 1036;

struct EditRun {
  std::string text;
  int changes = 0;
};

// The edit field (15, 65)-(165, 85) starts with "hello world" and its limit;
// the script runs with the focus in it; Enter ends the run.
EditRun RunEdit(const std::string& script, int limit = 0) {
  EditRun run;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    Window edit = GetDialogItem(dialog, kEdit);
    if (message == kWmInitDialog) {
      SetText(edit, "hello world");
      if (limit > 0) ComboLimitText(edit, limit);
      SetFocus(edit);
      run.changes = 0;  // the program's own SetText notified too, as on Windows
      return 0;
    }
    if (message == kWmCommand && lparam != 0 && (wparam >> 16) == kEditChange) ++run.changes;
    if (message == kWmCommand && lparam == 0) {
      run.text = GetText(edit);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  headless::Reset();
  headless::SetScript(script + "\nkey Enter");
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  return run;
}

TEST(EditField, KeysEditTheText) {
  struct Case {
    const char* script;
    const char* text;
    int changes;
  };
  const Case cases[] = {
      // Arriving selects everything: typing replaces it.
      {"type new", "new", 3},
      {"key End\ntype !", "hello world!", 1},
      {"key Home\ntype >", ">hello world", 1},
      {"key End\nkey Back\nkey Back\nkey Back", "hello wo", 3},
      {"key Home\nkey Delete\nkey Delete", "llo world", 2},
      {"key Home\nkey Back", "hello world", 0},             // nothing before the caret
      {"key End\nkey Delete", "hello world", 0},            // nothing after it
      {"key Home\nkey Right\nkey Right\ntype _", "he_llo world", 1},
      {"key End\nkey Left\nkey Shift+Left\nkey Shift+Left\ntype X", "hello woXd", 1},  // replaces "rl"
      {"key Home\nkey Shift+End\nkey Back", "", 1},
      {"key Home\nkey Shift+Right\nkey Shift+Right\nkey Left\ntype [", "[hello world", 1},  // Left collapses first
      {"key End\nkey Ctrl+A\ntype z", "z", 1},
      {"key Home\nkey Shift+Right\nkey Shift+Right\nkey Ctrl+C\nkey End\nkey Ctrl+V", "hello worldhe", 1},
      {"key Home\nkey Shift+Right\nkey Ctrl+X\nkey End\nkey Ctrl+V", "ello worldh", 2},
  };
  for (const Case& c : cases) {
    EditRun run = RunEdit(c.script);
    EXPECT_EQ(run.text, c.text) << c.script;
    EXPECT_EQ(run.changes, c.changes) << c.script;
  }
}

TEST(EditField, LimitBoundsTypingOnly) {
  // The program's text may be longer than the limit; typing then adds nothing
  // until enough is deleted, and a typed run is cut at the limit.
  EXPECT_EQ(RunEdit("key End\ntype abc", 8).text, "hello world");
  EXPECT_EQ(RunEdit("key End\nkey Back\nkey Back\nkey Back\nkey Back\ntype abcdef", 8).text, "hello wa");
  EXPECT_EQ(RunEdit("type abcdefghijk", 8).text, "abcdefgh");
  // A full field keeps a selection that typing would replace by nothing more.
  EXPECT_EQ(RunEdit("type 12345678\nkey Shift+Left\ntype xy", 8).text, "1234567x");
}

TEST(EditField, MousePlacesTheCaretAndSelects) {
  // Text starts 3 pixels into the field at x 15; "hello world" is about 55 pixels.
  EXPECT_EQ(RunEdit("click 18 75\ntype <").text, "<hello world");
  EXPECT_EQ(RunEdit("click 160 75\ntype >").text, "hello world>");
  EXPECT_EQ(RunEdit("drag 18 75 160 75\ntype -").text, "-");
  EXPECT_EQ(RunEdit("dblclick 22 75\ntype bye").text, "bye world");  // a double click takes the word
}

}  // namespace
}  // namespace corvane::platform::test
