// The message box and the file and folder chooser the platform draws when a
// screen is shown, run here headless: their buttons, keys and answers.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "portable/ui/chooser_dialog.h"
#include "portable/ui/message_box_dialog.h"
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

namespace fs = std::filesystem;
using portable::ChooserKind;

// Clicks the middle of an item of the innermost open dialog.
void ClickItem(int id) {
  // The item's window rectangle is in screen coordinates; its centre is turned into the dialog's
  // client coordinates, which the click takes.
  Window dialog = headless::OpenDialogs().back();
  Rect rect = GetWindowRect(GetDialogItem(dialog, id));
  Point centre = ScreenToClient(dialog, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  headless::Click(dialog, centre);
}

TEST(DrawnMessageBox, ButtonsAndKeysAnswer) {
  const std::vector<int> ok{kIdOk};
  const std::vector<int> okCancel{kIdOk, kIdCancel};
  const std::vector<int> yesNo{kIdYes, kIdNo};
  const std::vector<int> yesNoCancel{kIdYes, kIdNo, kIdCancel};
  struct Case {
    std::vector<int> buttons;
    std::function<void()> user;
    int answer;
  };
  // Each case gives the buttons shown, the user's action once the box is up, and the answer
  // RunMessageBoxDialog must return.
  const Case cases[] = {
      {ok, [] { headless::Key(kVkReturn); }, kIdOk},
      {ok, [] { headless::Key(kVkEscape); }, kIdOk},  // a lone OK answers Escape too
      {okCancel, [] { headless::Key(kVkEscape); }, kIdCancel},
      {yesNoCancel, [] { ClickItem(kIdNo); }, kIdNo},
      {yesNoCancel, [] { headless::Key(kVkTab); headless::Key(kVkReturn); }, kIdNo},  // Enter: the focused button
      // Escape does not answer a yes/no question; Enter then takes the first button.
      {yesNo, [] { headless::Key(kVkEscape); headless::Key(kVkReturn); }, kIdYes},
      {yesNo, [] { PostWindowMessage(headless::OpenDialogs().back(), kWmClose, 0, 0); headless::Key(kVkTab);
                   headless::Key(kVkReturn); }, kIdNo},
  };
  for (const Case& c : cases) {
    headless::Reset();
    bool acted = false;
    // The action runs on the first idle call only; `acted` keeps later idle calls from repeating
    // it, and those return false.
    headless::SetIdleHandler([&] {
      if (acted) return false;
      acted = true;
      c.user();
      return true;
    });
    EXPECT_EQ(portable::RunMessageBoxDialog(nullptr, "Replace the preset?", "Question", MessageIcon::Question, c.buttons),
              c.answer);
  }
  // The handler holds references to `c` and `acted` from the loop, so it is cleared before they go
  // out of scope.
  headless::SetIdleHandler(nullptr);
}

class DrawnChooser : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The process id in the name keeps separate test processes out of each other's folder.
    folder_ = fs::path(::testing::TempDir()) / ("corvane-chooser-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "sub");
    // Two .reg files at two levels and one .txt file give the filter, subfolder and typed-path
    // cases something to find.
    std::ofstream(folder_ / "top.reg") << "x";
    std::ofstream(folder_ / "notes.txt") << "x";
    std::ofstream(folder_ / "sub" / "inner.reg") << "x";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    HeadlessTest::TearDown();
  }

  // `request` is a copy: the initial folder is always this test's folder, and the filters get a
  // default only when the caller gave none.
  std::optional<std::string> Run(ChooserKind kind, const std::string& script, FileRequest request = {}) {
    request.initialFolder = folder_.string();
    if (request.filters.empty()) request.filters = {{"Registry scripts", "*.reg"}, {"All files", "*.*"}};
    headless::SetScript(script);
    return portable::RunChooserDialog(nullptr, kind, request);
  }

  std::string In(const std::string& name) const { return (Folder() / name).string(); }
  // Expected paths are normalised with weakly_canonical, so the comparisons expect the chooser to
  // answer with resolved paths.
  fs::path Folder() const { return fs::weakly_canonical(folder_); }

  fs::path folder_;
};

TEST_F(DrawnChooser, OpenTakesATypedNameOrEntersTypedFolders) {
  EXPECT_EQ(Run(ChooserKind::Open, "type top.reg\nkey Enter"), In("top.reg"));
  // Typing a folder's name and pressing Enter enters it, so the second typed name is looked up in
  // "sub".
  EXPECT_EQ(Run(ChooserKind::Open, "type sub\nkey Enter\ntype inner.reg\nkey Enter"), In("sub/inner.reg"));
  EXPECT_EQ(Run(ChooserKind::Open, "type " + In("notes.txt") + "\nkey Enter"), In("notes.txt"));
  EXPECT_EQ(Run(ChooserKind::Open, "key Escape"), std::nullopt);
  // A name that is not there: a warning, and the chooser stays open.
  EXPECT_EQ(Run(ChooserKind::Open, "type missing.reg\nkey Enter\nkey Escape"), std::nullopt);
  // The event log outlives the run, so the warning about the missing name is still there as a
  // "messagebox" line.
  std::vector<std::string> log = headless::EventLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("messagebox"); }));
}

TEST_F(DrawnChooser, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  FileRequest request;
  request.proposedName = "presets";
  request.defaultExtension = "reg";
  request.confirmOverwrite = true;
  EXPECT_EQ(Run(ChooserKind::Save, "key Enter", request), In("presets.reg"));
  // The scripted answer comes before the Enter that asks whether to replace: "top" plus the
  // default extension is the existing top.reg, so No leaves the chooser open and Escape cancels.
  EXPECT_EQ(Run(ChooserKind::Save, "key Ctrl+A\ntype top\nanswer no\nkey Enter\nkey Escape", request), std::nullopt);
  EXPECT_EQ(Run(ChooserKind::Save, "key Ctrl+A\ntype top\nanswer yes\nkey Enter", request), In("top.reg"));
  // A name that already has an extension keeps it: no ".reg" is added.
  EXPECT_EQ(Run(ChooserKind::Save, "key Ctrl+A\ntype named.txt\nkey Enter", request), In("named.txt"));
}

TEST_F(DrawnChooser, FolderChooserGivesTheChosenOrTheCurrentFolder) {
  // The list starts with [..], then [sub]: Down twice selects the subfolder.
  EXPECT_EQ(Run(ChooserKind::Folder, "key Enter"), Folder().string());
  EXPECT_EQ(Run(ChooserKind::Folder, "key Down\nkey Down\nkey Enter"), In("sub"));
  EXPECT_EQ(Run(ChooserKind::Folder, "key Down\nkey Enter"), Folder().string());  // [..] chooses nothing new
}

}  // namespace
}  // namespace corvane::platform::test
