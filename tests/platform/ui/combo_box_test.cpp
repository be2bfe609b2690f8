// Combo boxes: the program's side (items, selection, exact search, limits)
// and the user's (the list opening, picks and cancels and their notices).
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

constexpr int kList = 1033;
constexpr int kEditable = 2000;

// Runs the controls dialog, calls `body` from WM_INITDIALOG and ends.
void WithControls(const std::function<void(Window)>& body) {
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      body(dialog);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  headless::Reset();
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
}

std::vector<std::string> ItemsOf(Window combo) {
  std::vector<std::string> items;
  for (int i = 0; i < ComboGetCount(combo); ++i) items.push_back(ComboGetItemText(combo, i));
  return items;
}

TEST(ComboBox, ItemsFollowTheWindowsIndexRules) {
  WithControls([](Window dialog) {
    Window combo = GetDialogItem(dialog, kList);
    EXPECT_EQ(ComboAddString(combo, "Beta"), 0);
    EXPECT_EQ(ComboAddString(combo, "Delta"), 1);
    EXPECT_EQ(ComboInsertString(combo, 1, "Gamma"), 1);
    EXPECT_EQ(ComboInsertString(combo, 0, "Alpha"), 0);
    EXPECT_EQ(ComboInsertString(combo, -1, "Omega"), 4);
    EXPECT_EQ(ComboInsertString(combo, 9, "Beyond"), -1);
    EXPECT_EQ(ItemsOf(combo), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta", "Omega"}));
    EXPECT_EQ(ComboGetItemText(combo, 5), "");
    EXPECT_EQ(ComboGetItemText(combo, -1), "");

    // The selection stays on its item as items come and go before it.
    EXPECT_EQ(ComboSetCurSel(combo, 2), 2);
    EXPECT_EQ(GetText(combo), "Gamma");
    ComboInsertString(combo, 0, "First");
    EXPECT_EQ(ComboGetCurSel(combo), 3);
    EXPECT_EQ(ComboDeleteString(combo, 0), 5);  // the count left
    EXPECT_EQ(ComboGetCurSel(combo), 2);
    EXPECT_EQ(ComboDeleteString(combo, 2), 4);  // the selected item: no selection
    EXPECT_EQ(ComboGetCurSel(combo), -1);
    EXPECT_EQ(GetText(combo), "");
    EXPECT_EQ(ComboDeleteString(combo, 4), -1);
    EXPECT_EQ(ComboSetCurSel(combo, 7), -1);
    EXPECT_EQ(ComboGetCurSel(combo), -1);
    EXPECT_EQ(ComboSetCurSel(combo, -1), -1);
    ComboResetContent(combo);
    EXPECT_EQ(ComboGetCount(combo), 0);

    // Not a combo box: CB_ERR, nothing done.
    Window edit = GetDialogItem(dialog, 1036);
    EXPECT_EQ(ComboAddString(edit, "x"), -1);
    EXPECT_EQ(ComboGetCount(edit), -1);
    EXPECT_EQ(ComboGetCount(nullptr), -1);
  });
}

TEST(ComboBox, FindsExactItemsWithoutRegardToCaseGoingRound) {
  WithControls([](Window dialog) {
    Window combo = GetDialogItem(dialog, kList);
    for (const char* item : {"Alpha", "beta", "ALPHA", "Alphabet", "\xC9t\xE9"}) ComboAddString(combo, item);
    struct Case {
      int startAfter;
      const char* text;
      int found;
    };
    const Case cases[] = {
        {-1, "alpha", 0},  {0, "alpha", 2},  {2, "alpha", 0},  // going round past the end
        {-1, "alph", -1},  {-1, "BETA", 1},  {1, "beta", 1},   // the start item comes last
        {10, "beta", 1},   {-1, "", -1},     {-1, "\xE9T\xC9", 4},  // letters of the code page fold too
        {-5, "Alphabet", 3},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(ComboFindStringExact(combo, c.startAfter, c.text), c.found) << c.startAfter << " " << c.text;
    }
  });
}

TEST(ComboBox, EditableComboShowsTheSelectionAndKeepsItsLimit) {
  WithControls([](Window dialog) {
    Window combo = GetDialogItem(dialog, kEditable);
    ComboAddString(combo, "Saved one");
    ComboAddString(combo, "Saved two");
    SetText(combo, "typed");
    EXPECT_EQ(GetText(combo), "typed");
    EXPECT_EQ(ComboGetCurSel(combo), -1);
    ComboSetCurSel(combo, 1);
    EXPECT_EQ(GetText(combo), "Saved two");
    ComboSetCurSel(combo, -1);
    EXPECT_EQ(GetText(combo), "");
    // A program may set a longer text than the user may type.
    ComboLimitText(combo, 4);
    SetText(combo, "longer than four");
    EXPECT_EQ(GetText(combo), "longer than four");
    ComboResetContent(combo);
    EXPECT_EQ(GetText(combo), "");
    EXPECT_EQ(ComboGetCount(combo), 0);
  });
}

TEST(ComboBox, ClosedHeightAndRectangle) {
  WithControls([](Window dialog) {
    Window combo = GetDialogItem(dialog, kList);
    Rect rect = GetWindowRect(combo);
    Point origin = ClientToScreen(dialog, {0, 0});
    // (10, 10) dialog units, 100 wide; the closed box is a 13-pixel line plus 8.
    EXPECT_EQ(rect, (Rect{origin.x + 15, origin.y + 16, origin.x + 165, origin.y + 37}));
    MoveWindow(combo, 100, 200, 160, 10);
    EXPECT_EQ(GetWindowRect(combo), (Rect{origin.x + 100, origin.y + 200, origin.x + 260, origin.y + 221}));
  });
}

// The user's side: which notifications a script causes and where the
// selection ends, for a drop-down list holding A, B, C with A selected.
struct Notices {
  std::vector<int> codes;
  int selection = -2;
  std::vector<uint32_t> dialogMouse;
};

Notices NoticesFrom(int id, const std::string& script) {
  Notices notices;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      for (int combo : {kList, kEditable}) {
        for (const char* item : {"A", "B", "C"}) ComboAddString(GetDialogItem(dialog, combo), item);
        ComboSetCurSel(GetDialogItem(dialog, combo), 0);
      }
      return 0;
    }
    if (message == kWmCommand && int(wparam & 0xFFFF) == id && lparam != 0) {
      notices.codes.push_back(int(wparam >> 16));
    }
    if (message == kWmCommand && lparam == 0) {
      notices.selection = ComboGetCurSel(GetDialogItem(dialog, id));
      EndDialog(dialog, 0);
    }
    if (message >= kWmMouseFirst && message <= kWmKitMouseLast) notices.dialogMouse.push_back(message);
    return 0;
  });
  headless::Reset();
  headless::SetScript(script + "\nkey Enter");
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  return notices;
}

// What the preset code does after filling its list: a click on the hidden
// button beside it, whose only effect is that the list loses the focus (and
// its highlight).
TEST(ComboBox, ClickingTheHiddenButtonTakesTheFocusFromTheList) {
  std::vector<Received> commands;
  Colour focusedField = 0;
  Colour afterClick = 0;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      Window list = GetDialogItem(dialog, kList);
      ComboAddString(list, "Griddle");
      ComboSetCurSel(list, 0);
      SetFocus(list);
      focusedField = headless::Capture(dialog)->GetPixel(100, 26);
      ClickButton(GetDialogItem(dialog, 1034));
      afterClick = headless::Capture(dialog)->GetPixel(100, 26);
      SendWindowMessage(GetDialogItem(dialog, 1034), 0x00F5, 0, 0);  // BM_CLICK sent as a message
      ClickButton(list);  // not a button: nothing
      EndDialog(dialog, 0);
      return 0;
    }
    if (message == kWmCommand) commands.push_back({message, wparam, lparam});
    return 0;
  });
  headless::Reset();
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  EXPECT_EQ(focusedField, Rgb(10, 36, 106)) << "a focused drop-down list shows its text highlighted";
  EXPECT_EQ(afterClick, Rgb(255, 255, 255));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wparam, uintptr_t(kButtonClicked) << 16 | 1034);
  EXPECT_EQ(commands[1], commands[0]);
}

TEST(ComboBox, PicksAndCancelsNotifyTheDialog) {
  constexpr int kDropDown = 7, kCloseUp = 8;
  const int pick[] = {kDropDown, kComboSelEndOk, kCloseUp, kComboSelChange};
  const int cancel[] = {kDropDown, kComboSelEndCancel, kCloseUp};
  // The closed list at (15, 16)-(165, 37); its rows (13 pixels) start at y 38.
  struct Case {
    const char* script;
    std::vector<int> codes;
    int selection;
  };
  const Case cases[] = {
      {"click 60 25\nclick 60 70", {std::begin(pick), std::end(pick)}, 2},     // open, click C
      {"press 60 25\nmove 60 58\nrelease 60 58", {std::begin(pick), std::end(pick)}, 1},  // drag onto B
      {"click 60 25\nkey Down\nkey Down\nkey Enter", {std::begin(pick), std::end(pick)}, 2},
      // The current item picked again notifies a change too, as Windows does.
      {"click 60 25\nclick 60 44", {std::begin(pick), std::end(pick)}, 0},
      {"click 60 25\nkey Escape", {std::begin(cancel), std::end(cancel)}, 0},
      {"click 60 25\nkey Down\nclick 250 150", {std::begin(cancel), std::end(cancel)}, 0},  // outside
      {"click 60 25\nclick 60 25", {std::begin(cancel), std::end(cancel)}, 0},  // the box again
      {"click 60 25\nkey Escape\nkey Down\nkey Down\nkey Down",  // closed: each step a change, up to the end
       {kDropDown, kComboSelEndCancel, kCloseUp, kComboSelChange, kComboSelChange}, 2},
      {"click 60 25\nkey Escape\nkey Up", {std::begin(cancel), std::end(cancel)}, 0},
      {"click 60 25\nkey Escape\nkey c", {kDropDown, kComboSelEndCancel, kCloseUp, kComboSelChange}, 2},
  };
  for (const Case& c : cases) {
    Notices notices = NoticesFrom(kList, c.script);
    EXPECT_EQ(notices.codes, c.codes) << c.script;
    EXPECT_EQ(notices.selection, c.selection) << c.script;
  }
  // The click that closes a list outside it is not passed on to the dialog,
  // neither its press nor its release.
  EXPECT_EQ(NoticesFrom(kList, "click 60 25\nclick 250 150").dialogMouse, (std::vector<uint32_t>{}));
  EXPECT_EQ(NoticesFrom(kList, "click 250 150").dialogMouse, (std::vector<uint32_t>{kWmLButtonDown, kWmLButtonUp}));
}

TEST(ComboBox, AnotherModalDialogClosesAnOpenList) {
  std::vector<int> codes;
  bool openWhenNestedRan = true;
  FunctionHandler nested([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) PostWindowMessage(dialog, kWmUser, 0, 0);
    if (message == kWmUser) {
      openWhenNestedRan = SendWindowMessage(GetDialogItem(headless::OpenDialogs().front(), kList), 0x0157, 0, 0) != 0;
      EndDialog(dialog, 0);
    }
    return 0;
  });
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      ComboAddString(GetDialogItem(dialog, kList), "A");
      SetTimer(dialog, 1, 50);
    }
    if (message == kWmTimer) {
      KillTimer(dialog, 1);
      // Not owned by the dialog, so nothing is disabled: the new loop itself closes the list.
      RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 40, 30).Bytes(), nullptr, nested);
      EndDialog(dialog, 0);
    }
    if (message == kWmCommand && lparam != 0 && int(wparam & 0xFFFF) == kList) codes.push_back(int(wparam >> 16));
    return 0;
  });
  headless::Reset();
  headless::SetScript("click 60 25\nwait 100");
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  EXPECT_FALSE(openWhenNestedRan);
  EXPECT_EQ(codes, (std::vector<int>{7, kComboSelEndCancel, 8}));
}

TEST(ComboBox, EditableComboTypesWithinItsLimitAndPicksFromItsList) {
  std::string text;
  std::vector<int> codes;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    Window combo = GetDialogItem(dialog, kEditable);
    if (message == kWmInitDialog) {
      ComboAddString(combo, "First");
      ComboAddString(combo, "Second");
      ComboLimitText(combo, 5);
      return 0;
    }
    if (message == kWmCommand && lparam != 0 && int(wparam & 0xFFFF) == kEditable) codes.push_back(int(wparam >> 16));
    if (message == kWmCommand && lparam == 0) {
      text = GetText(combo);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  // The editable combo at (15, 98)-(165, 119): the field, then the arrow at the right.
  struct Case {
    const char* script;
    const char* text;
  };
  const Case cases[] = {
      {"click 40 108\ntype abcdefgh", "abcde"},
      {"click 40 108\ntype abc\nkey Back\nkey Home\nkey Delete\ntype Z", "Zb"},
      {"click 156 108\nclick 60 139", "Second"},  // open with the arrow, pick the second row (from y 120)
      // A picked item may pass the limit (it only bounds typing); then typing adds nothing.
      {"click 156 108\nclick 60 139\nclick 40 108\nkey End\ntype xyz", "Second"},
      {"click 40 108\nkey Down", "First"},
  };
  for (const Case& c : cases) {
    headless::Reset();
    codes.clear();
    headless::SetScript(std::string(c.script) + "\nkey Enter");
    RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
    EXPECT_EQ(text, c.text) << c.script;
  }
  // Each typed character that fits: CBN_EDITUPDATE then CBN_EDITCHANGE.
  headless::Reset();
  codes.clear();
  headless::SetScript("click 40 108\ntype ab\nkey Enter");
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  EXPECT_EQ(codes, (std::vector<int>{6, kComboEditChange, 6, kComboEditChange}));
}

}  // namespace
}  // namespace corvane::platform::test
