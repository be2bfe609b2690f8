// The installer's dialog, headless: what it shows in its two states, the
// product check boxes and the Install button, the folder list and its browse
// entry, installing with Enter or Install, failures reported with an "Error"
// box, and the ways it closes. Input comes as a user gives it (clicks, keys,
// the folder browser's answers), one step each time the dialog's loop is idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/installer/installer_dialog.h"
#include "corvane/kit/dib_decode.h"
#include "corvane/platform/ui_headless.h"
#include "installer_test_support.h"

namespace corvane::installer::testing {
namespace {

namespace headless = platform::headless;
using platform::Point;
using platform::Rect;
using platform::Surface;
using platform::Window;

constexpr Point kInstallAt{249, 240};
constexpr Point kCancelAt{319, 240};
constexpr Point kLogoAt{4, 2};
constexpr Point kEnjoyAt{161, 210};
constexpr Point kLinkAt{96, 14};
// Where the link's text lies over the logo.
constexpr Rect kLinkLine{96, 14, 383, 14 + 16};
constexpr int kListId = 1033;
constexpr char kEditorFolder[] = "C:\\Editor\\Plug-Ins\\";
constexpr char kEditorEntry[] = "C:\\Editor\\Plug-Ins\\Corvane\\";
constexpr char kOtherFolder[] = "C:\\Other\\Plug-Ins\\";
const std::string kBrowse(kBrowseEntry);

// The centre of product k's check box.
Point ProductBox(int k) { return {230 + 6, 10 + 20 * k + 6}; }

class InstallerDialogTest : public TemporaryMachine {
 protected:
  using Step = std::function<void(Window)>;

  void SetUp() override {
    TemporaryMachine::SetUp();
    headless::Reset();
    MakeFolders(kEditorFolder);
    MakeFolders(kOtherFolder);
  }

  CandidateList Candidates(std::initializer_list<const char*> folders) const {
    CandidateList list;
    for (const char* folder : folders) list.Add({folder, true});
    return list;
  }

  // Runs the dialog; returns true when it closed before the steps were used
  // up and before the idle loop had to cancel it.
  bool Run(const CandidateList& candidates, std::vector<Step> steps) {
    InstallerSession session(machine_, payload_, candidates);
    InstallerDialog dialog(module_, {"www.corvane.example", "https://www.corvane.example/install.htm"});
    std::size_t next = 0;
    bool usedUp = false;
    headless::SetIdleHandler([&] {
      if (next >= steps.size()) {
        usedUp = true;
        return false;
      }
      steps[next++](headless::OpenDialogs().back());
      return true;
    });
    EXPECT_EQ(dialog.Run(session), kExitDone);
    return !usedUp && !Logged("idle: cancel");
  }

  bool Logged(const std::string& text) const {
    for (const std::string& line : headless::EventLog()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : headless::EventLog()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  static std::vector<std::string> Entries(Window dialog) {
    const Window list = platform::GetDialogItem(dialog, kListId);
    std::vector<std::string> entries;
    for (int i = 0; i < platform::ComboGetCount(list); ++i) entries.push_back(platform::ComboGetItemText(list, i));
    return entries;
  }
  static int Current(Window dialog) { return platform::ComboGetCurSel(platform::GetDialogItem(dialog, kListId)); }
  // One step down the closed list with the keyboard (the dialog's own
  // handling takes the focus away again after each change).
  static void ListDown(Window dialog) {
    platform::SetFocus(platform::GetDialogItem(dialog, kListId));
    headless::Key(platform::kVkDown);
  }

  std::unique_ptr<Surface> Picture(uint16_t id) const {
    auto dib = module_.Load(platform::kResourceTypeBitmap, id);
    return dib ? kit::DecodeDib(*dib) : nullptr;
  }
  // The picture drawn keyed (white left out) over the paper at `at`, except
  // inside `other` (where something else is drawn over it).
  bool Shows(const Surface& shown, uint16_t id, Point at, Rect other = {}) const {
    const auto picture = Picture(id), paper = Picture(117);
    if (!picture || !paper) return false;
    for (int y = 0; y < picture->Height(); ++y) {
      for (int x = 0; x < picture->Width(); ++x) {
        if (other.Contains({at.x + x, at.y + y})) continue;
        platform::Colour want = picture->GetPixel(x, y);
        if (want == platform::Rgb(255, 255, 255)) {
          want = paper->GetPixel((at.x + x) % paper->Width(), (at.y + y) % paper->Height());
        }
        if (shown.GetPixel(at.x + x, at.y + y) != want) return false;
      }
    }
    return true;
  }
  // Nothing but paper in the area.
  bool ShowsPaper(const Surface& shown, const Rect& area) const {
    const auto paper = Picture(117);
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (shown.GetPixel(x, y) != paper->GetPixel(x % paper->Width(), y % paper->Height())) return false;
      }
    }
    return true;
  }
  bool InstallShown(Window dialog) const { return Shows(*headless::Capture(dialog), 219, kInstallAt); }

  std::filesystem::path InstalledIn(const std::string& machineFolder) const { return HostPath(machineFolder); }

  const OwnPayload payload_;
  const platform::ResourceModule module_ = platform::ResourceModule::Self();
};

TEST_F(InstallerDialogTest, OpensWithItsTitleSizeControlsAndTheFolderList) {
  std::unique_ptr<Surface> shown;
  Run(Candidates({kEditorFolder, "C:\\Igrafx\\Plugins\\"}), {[&](Window dialog) {
        EXPECT_EQ(platform::GetText(dialog), "Corvane Plugins : Installation");
        const Rect client = platform::GetClientRect(dialog);
        EXPECT_EQ(client.Width(), 383);
        EXPECT_EQ(client.Height(), 270);
        // The list: each candidate with the maker's subfolder where its flag
        // says so, then the browse entry; the first selected; at (6, 210),
        // 373 wide.
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{kEditorEntry, "C:\\Igrafx\\Plugins\\Corvane\\", kBrowse}));
        EXPECT_EQ(Current(dialog), 0);
        const Rect list = platform::GetWindowRect(platform::GetDialogItem(dialog, kListId));
        const Point listAt = platform::ScreenToClient(dialog, {list.left, list.top});
        EXPECT_EQ(listAt.x, 6);
        EXPECT_EQ(listAt.y, 210);
        EXPECT_EQ(list.Width(), 373);
        shown = headless::Capture(dialog);
      }});
  ASSERT_TRUE(shown);
  headless::SavePng(*shown, (root_ / "choosing.png").string());
  EXPECT_TRUE(Shows(*shown, 213, kLogoAt, kLinkLine));
  EXPECT_TRUE(Shows(*shown, 219, kInstallAt));
  EXPECT_TRUE(Shows(*shown, 203, kCancelAt));
  // Every product checked: the strip's third cell (checked) in each box.
  const auto strip = Picture(128);
  for (int k = 0; k < 9; ++k) {
    const Point box{230, 10 + 20 * k};
    EXPECT_EQ(shown->GetPixel(box.x + 6, box.y + 6), strip->GetPixel(2 * 13 + 6, 6)) << "product " << k;
  }
}

TEST_F(InstallerDialogTest, CandidatesWithoutTheMakersFlagAreListedAsFound) {
  CandidateList candidates;
  candidates.Add({"C:\\Igrafx\\Plugins\\", false});
  Run(candidates, {[&](Window dialog) {
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"C:\\Igrafx\\Plugins\\", kBrowse}));
      }});
}

TEST_F(InstallerDialogTest, UncheckingEveryProductHidesInstallAndCheckingOneShowsIt) {
  std::vector<Step> steps;
  for (int k = 0; k < 9; ++k) {
    steps.push_back([k](Window dialog) { headless::Click(dialog, ProductBox(k)); });
    steps.push_back([this, k](Window dialog) {
      // Install stays while any product is checked.
      EXPECT_EQ(InstallShown(dialog), k < 8) << "after unchecking product " << k;
    });
  }
  steps.push_back([this](Window dialog) {
    EXPECT_TRUE(ShowsPaper(*headless::Capture(dialog), {249, 240, 249 + 59, 240 + 21}));
    // Enter with nothing to install does nothing.
    headless::Key(platform::kVkReturn);
  });
  steps.push_back([](Window dialog) { headless::Click(dialog, ProductBox(4)); });
  steps.push_back([this](Window dialog) { EXPECT_TRUE(InstallShown(dialog)); });
  EXPECT_FALSE(Run(Candidates({kEditorFolder}), steps));
  EXPECT_FALSE(std::filesystem::exists(InstalledIn(kEditorEntry)));
}

TEST_F(InstallerDialogTest, EnterInstallsTheCheckedProductsAndEnterAgainCloses) {
  std::unique_ptr<Surface> installed;
  const bool closed = Run(Candidates({kEditorFolder}),
                          {[](Window dialog) { headless::Click(dialog, ProductBox(7)); },  // Fendrel 3D
                           [](Window) { headless::Key(platform::kVkReturn); },
                           [&](Window dialog) {
                             installed = headless::Capture(dialog);
                             // The list has gone out of sight.
                             const Rect list = platform::GetWindowRect(platform::GetDialogItem(dialog, kListId));
                             EXPECT_EQ(platform::ScreenToClient(dialog, {list.left, list.top}).y, 1000);
                             headless::Key(platform::kVkReturn);
                           },
                           [](Window) { ADD_FAILURE() << "Enter after installing did not close the dialog"; }});
  EXPECT_TRUE(closed);
  const std::filesystem::path folder = InstalledIn(kEditorEntry);
  EXPECT_TRUE(std::filesystem::exists(folder / "Aqualume.8bf"));
  EXPECT_TRUE(std::filesystem::exists(folder / "CorvanePlugins.htm"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Fendrel3d.8bf"));
  EXPECT_EQ(Count("messagebox"), 0);

  // The installed state: Enjoy; the check boxes, Install, Cancel and the list
  // are gone; the completion text in the larger font (its first line is as
  // wide as about 289 pixels, where the normal font gives some 240).
  ASSERT_TRUE(installed);
  EXPECT_TRUE(Shows(*installed, 220, kEnjoyAt));
  EXPECT_TRUE(ShowsPaper(*installed, {4, 120, 383, 183}));  // below the text: logo and check boxes gone
  EXPECT_TRUE(ShowsPaper(*installed, {249, 240, 383, 262}));
  EXPECT_TRUE(ShowsPaper(*installed, {6, 232, 150, 262}));
  int inkRight = 0;
  for (int y = 50; y < 66; ++y) {
    for (int x = 20; x < 383; ++x) {
      if (platform::RedOf(installed->GetPixel(x, y)) < 100) inkRight = std::max(inkRight, x);
    }
  }
  EXPECT_GT(inkRight, 20 + 270);
}

TEST_F(InstallerDialogTest, InstallAndEnjoyButtonsInstallAndClose) {
  const Point install{kInstallAt.x + 20, kInstallAt.y + 10}, enjoy{kEnjoyAt.x + 20, kEnjoyAt.y + 10};
  const bool closed = Run(Candidates({kEditorFolder}), {[=](Window dialog) { headless::Click(dialog, install); },
                                                        [=](Window dialog) { headless::Click(dialog, enjoy); },
                                                        [](Window) { ADD_FAILURE() << "Enjoy did not close"; }});
  EXPECT_TRUE(closed);
  EXPECT_TRUE(std::filesystem::exists(InstalledIn(kEditorEntry) / "Fendrel3d.8bf"));
}

TEST_F(InstallerDialogTest, CancelAndEscapeCloseWithoutInstalling) {
  for (const Step& close : std::vector<Step>{
           [](Window dialog) { headless::Click(dialog, {kCancelAt.x + 20, kCancelAt.y + 10}); },
           [](Window) { headless::Key(platform::kVkEscape); }}) {
    headless::Reset();
    EXPECT_TRUE(Run(Candidates({kEditorFolder}), {close, [](Window) { ADD_FAILURE() << "still open"; }}));
    EXPECT_FALSE(std::filesystem::exists(InstalledIn(kEditorEntry)));
  }
}

TEST_F(InstallerDialogTest, TheLinkOpensTheInstallationPage) {
  Run(Candidates({kEditorFolder}), {[](Window dialog) { headless::Click(dialog, {kLinkAt.x + 4, kLinkAt.y + 5}); }});
  EXPECT_TRUE(Logged("open https://www.corvane.example/install.htm"));
}

TEST_F(InstallerDialogTest, BrowseCancelledOrUnusableSelectsTheFirstCandidate) {
  struct Case {
    const char* what;
    std::function<void()> answer;
  };
  const std::string missing = (root_ / "missing").string();
  for (const Case& c : {Case{"cancelled", [] { headless::AnswerCancel(); }},
                        Case{"a folder that cannot be entered", [&] { headless::AnswerFolder(missing); }}}) {
    headless::Reset();
    Run(Candidates({kEditorFolder, kOtherFolder}),
        {[](Window dialog) { ListDown(dialog); },  // the second candidate
         [&](Window dialog) {
           EXPECT_EQ(Current(dialog), 1);
           c.answer();
           ListDown(dialog);  // the browse entry
         },
         [&](Window dialog) {
           EXPECT_TRUE(Logged("folder Please Select Your Plug-Ins Folder")) << c.what;
           EXPECT_EQ(Current(dialog), 0) << c.what;
           EXPECT_EQ(Entries(dialog).size(), 3u) << c.what;
         }});
  }
}

TEST_F(InstallerDialogTest, BrowsingTwiceReplacesTheFirstBrowsedFolderAndInstallsThere) {
  const std::filesystem::path first = root_ / "first", second = root_ / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  const std::string firstEntry = first.string() + "/", secondEntry = second.string() + "/";
  Run(Candidates({kEditorFolder}),
      {[&](Window dialog) {
         headless::AnswerFolder(first.string());
         ListDown(dialog);
       },
       [&](Window dialog) {
         EXPECT_EQ(Entries(dialog), (std::vector<std::string>{kEditorEntry, firstEntry, kBrowse}));
         EXPECT_EQ(Current(dialog), 1);
         headless::AnswerFolder(second.string() + "/");  // with its separator: none added
         ListDown(dialog);
       },
       [&](Window dialog) {
         EXPECT_EQ(Entries(dialog), (std::vector<std::string>{kEditorEntry, secondEntry, kBrowse}));
         EXPECT_EQ(Current(dialog), 1);
         headless::Key(platform::kVkReturn);
       },
       [](Window) { headless::Key(platform::kVkReturn); }});
  EXPECT_TRUE(std::filesystem::exists(second / "Aqualume.8bf"));
  EXPECT_TRUE(std::filesystem::is_empty(first));
  EXPECT_FALSE(std::filesystem::exists(InstalledIn(kEditorEntry)));
}

TEST_F(InstallerDialogTest, WithoutCandidatesTheBrowseEntryAloneInstallsNothing) {
  Run(CandidateList(), {[](Window dialog) {
                          EXPECT_EQ(Entries(dialog), std::vector<std::string>{kBrowse});
                          EXPECT_EQ(Current(dialog), 0);
                          // The browse entry names no folder: Enter does nothing.
                          headless::Key(platform::kVkReturn);
                        },
                        [this](Window dialog) { EXPECT_TRUE(InstallShown(dialog)); }});
  EXPECT_EQ(Count("messagebox"), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ / kBrowse));
}

// The browse entry picked with the mouse while it is already the current
// entry still opens the folder browser: the only way to a folder here.
TEST_F(InstallerDialogTest, WithoutCandidatesPickingTheBrowseEntryOpensTheBrowser) {
  const std::filesystem::path chosen = root_ / "chosen";
  std::filesystem::create_directories(chosen);
  Run(CandidateList(), {[&](Window dialog) {
                          headless::AnswerFolder(chosen.string());
                          headless::Click(dialog, {100, 220});  // opens the list
                        },
                        [](Window dialog) { headless::Click(dialog, {100, 238}); },  // its only row
                        [&](Window dialog) {
                          EXPECT_TRUE(Logged("folder Please Select Your Plug-Ins Folder"));
                          EXPECT_EQ(Entries(dialog), (std::vector<std::string>{chosen.string() + "/", kBrowse}));
                          EXPECT_EQ(Current(dialog), 0);
                        }});
}

TEST_F(InstallerDialogTest, AFailingFolderShowsTheErrorBoxAndStaysChoosing) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* folder;
    const char* says;
  };
  const Case cases[] = {
      {"a file cannot be created", [this] { MakeFolders(std::string(kEditorEntry) + "Aqualume.8bf"); }, kEditorEntry,
       "1 of 15 files could not be written"},
      {"the folder cannot be made", [] {}, "C:\\Gone\\Plug-Ins\\Corvane\\", "could not be created"},
  };
  for (const Case& c : cases) {
    headless::Reset();
    c.prepare();
    const char* candidate = c.folder == kEditorEntry ? kEditorFolder : "C:\\Gone\\Plug-Ins\\";
    std::unique_ptr<Surface> after;
    Run(Candidates({candidate}), {[](Window) { headless::Key(platform::kVkReturn); },
                                  [&](Window dialog) {
                                    after = headless::Capture(dialog);
                                    EXPECT_EQ(Current(dialog), 0);
                                    // Still choosing: Enter tries again.
                                    headless::Key(platform::kVkReturn);
                                  }});
    EXPECT_EQ(Count("messagebox Error: "), 2) << c.what;
    EXPECT_TRUE(Logged(std::string("\\n\\n") + c.folder + "\\n\\n")) << c.what;
    EXPECT_TRUE(Logged(c.says)) << c.what;
    ASSERT_TRUE(after) << c.what;
    EXPECT_TRUE(Shows(*after, 213, kLogoAt, kLinkLine)) << c.what;
    EXPECT_TRUE(Shows(*after, 219, kInstallAt)) << c.what;
  }
}

}  // namespace
}  // namespace corvane::installer::testing
