// Tessaform's main dialog, headless in this process: the factory presets
// through the list, the three modes and what each shows, the viewer's
// mouse actions and the edit mode's collection commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "corvane/kit/control.h"
#include "corvane/kit/control_rect.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/shell/run_presets.h"
#include "corvane/tessaform/dialog/thumbnail_designer.h"
#include "corvane/tessaform/dialog/viewer_page.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "../patterns/pattern_fixture.h"
#include "dialog_harness.h"

namespace corvane::tessaform::testing {
namespace {

using TessaformDialog = TessaformDialogTest;

constexpr int kNameFieldId = 1036;

std::vector<std::uint8_t> FactoryRecord(int index) {
  std::vector<std::uint8_t> bytes = FactoryResource(kFactoryPresetSet, kFactoryPresets[index]);
  bytes.resize(kRecordSize);
  return bytes;
}

// The control whose hint is `hint`.
kit::Control* ControlWithHint(shell::MainDialog& dialog, std::string_view hint) {
  for (int i = 0; i < dialog.Context().ControlCount(); ++i) {
    if (dialog.Context().ControlAt(i)->Hint() == hint) return dialog.Context().ControlAt(i);
  }
  ADD_FAILURE() << "no control " << hint;
  return nullptr;
}

// What a mode shows, seen from outside.
struct View {
  bool preview = false;         // the preview is drawn
  bool previewReports = false;  // and takes the mouse (its notifications drive the viewer)
  bool pages = false;           // "Previous Page", "Next Page"
  bool parameters = false;      // a parameter slider, a group reset, undo
  bool edit = false;            // "Add the Pattern to collection", the thumbnail sliders
  bool nameField = false;       // the name field within the client area
  bool operator==(const View&) const = default;
};
void PrintTo(const View& v, std::ostream* os) {
  *os << "{preview " << v.preview << ", reports " << v.previewReports << ", pages " << v.pages << ", parameters "
      << v.parameters << ", edit " << v.edit << ", name field " << v.nameField << "}";
}

constexpr View kNormal{true, true, false, true, false, false};
constexpr View kViewer{false, true, true, true, false, false};
constexpr View kEdit{false, false, false, false, true, true};

View Seen(shell::MainDialog& dialog) {
  View v;
  v.preview = dialog.Preview()->IsVisible();
  v.previewReports = dialog.Preview()->IsEnabled();
  v.pages = ControlWithHint(dialog, "Previous Page")->IsVisible() && ControlWithHint(dialog, "Next Page")->IsVisible();
  v.parameters = dialog.Context().ControlAt(kRotation)->IsVisible() &&
                 ControlWithHint(dialog, "Reset Frame Settings")->IsVisible() &&
                 ControlWithHint(dialog, "Undo Last Operation")->IsVisible();
  v.edit = ControlWithHint(dialog, "Add the Pattern to collection. New file will be created.")->IsVisible() &&
           ControlWithHint(dialog, "Thumbnail Scaling")->IsVisible();
  const platform::Rect field = kit::ControlRectInClient(dialog.Window(), kNameFieldId);
  v.nameField = field.top < 543;
  return v;
}

// Every control's visibility, to compare before and after a round trip.
std::vector<bool> Visibility(shell::MainDialog& dialog) {
  std::vector<bool> shown;
  for (int i = 0; i < dialog.Context().ControlCount(); ++i) shown.push_back(dialog.Context().ControlAt(i)->IsVisible());
  return shown;
}

// The viewer's notifications carry points relative to the preview's area.
std::intptr_t InPreview(platform::Point dialogPoint) {
  return platform::PackPoint(dialogPoint.x - 21, dialogPoint.y - 21);
}

// On a layer with transparency (a transparent background colour shows as
// such only there; without it the colour selector shows its own colour).
TEST_F(TessaformDialog, FactoryPresetsThroughTheListGiveBackTheirRecords) {
  planes = 4;
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < kFactoryPresetCount; ++i) {
    steps.push_back([this, i] { Dialog().Presets()->List().Select(i); });
    steps.push_back([this, i] { EXPECT_EQ(PackedRecord(), FactoryRecord(i)) << kFactoryPresets[i].name; });
  }
  Run(steps);
}

// With a "Last Used" value the list opens on it, and the controls hold it.
TEST_F(TessaformDialog, OpensOnLastUsed) {
  const std::vector<std::uint8_t> matting = FactoryRecord(4);
  planes = 4;
  ASSERT_EQ(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, kRegistryKey, "Last Used",
                                         matting.data(), kRecordSize, platform::RegistryFormat::Binary),
            platform::kErrorSuccess);
  Run({[&] {
    const platform::Window list = platform::GetDialogItem(Window(), shell::kPresetListId);
    EXPECT_EQ(platform::ComboGetItemText(list, platform::ComboGetCurSel(list)), ">Last Used");
    EXPECT_EQ(PackedRecord(), matting);
    // The save dialog's export button writes Tessaform's presets.
    EXPECT_TRUE(static_cast<bool>(Dialog().Presets()->List().exportUserPresets));
  }});
}

// Without the pattern database the user is told once, however often the
// dialog is painted afterwards.
TEST_F(TessaformDialog, MissingDatabaseIsToldOnce) {
  std::filesystem::remove(library / kFactoryDatabaseName);
  Run({[&] { Dialog().RepaintNow(); }, [&] { Dialog().RepaintNow(); },
       [&] {
         const std::vector<std::string> log = Log();
         const auto told = std::count_if(log.begin(), log.end(), [](const std::string& line) {
           return line.rfind("messagebox Warning: The pattern database was not found", 0) == 0;
         });
         EXPECT_EQ(told, 1);
         EXPECT_EQ(Library().count(), 2);
       }});
}

struct ModeCase {
  const char* name;
  std::vector<std::function<void(TessaformDialog&)>> actions;
  View expected;
  bool ended = false;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const auto kOpenViewer = [](TessaformDialog& t) { t.Notify(2103); };
const auto kEnter = [](TessaformDialog&) { platform::headless::Key(0x0D); };
const auto kEscape = [](TessaformDialog&) { platform::headless::Key(0x1B); };
const auto RightClickThumbnail = [](int index) {
  return [index](TessaformDialog& t) { t.Notify(2002, InPreview(ThumbnailCentre(index))); };
};
const auto LeftClickAt = [](platform::Point p) { return [p](TessaformDialog& t) { t.Notify(2001, InPreview(p)); }; };
const auto kEditInputImage = RightClickThumbnail(1);
const auto kPickSecondPreset = [](TessaformDialog& t) {
  const platform::Window list = platform::GetDialogItem(t.Window(), shell::kPresetListId);
  platform::ComboSetCurSel(list, 1);
  platform::SendWindowMessage(t.Window(), platform::kWmCommand,
                              std::uintptr_t(shell::kPresetListId) | (std::uintptr_t(platform::kComboSelChange) << 16),
                              std::intptr_t(0));
};

class ModeMachine : public TessaformDialog, public ::testing::WithParamInterface<ModeCase> {};

// (mode, command) -> the mode after it, seen through what the dialog shows.
TEST_P(ModeMachine, ShowsWhatTheModeHolds) {
  const ModeCase& c = GetParam();
  std::vector<std::function<void()>> steps;
  for (const auto& action : c.actions) steps.push_back([this, action] { action(*this); });
  bool checked = false;
  if (!c.ended) {
    steps.push_back([&] {
      EXPECT_EQ(Seen(Dialog()), c.expected);
      checked = true;
    });
  }
  const Outcome outcome = Run(steps);
  EXPECT_EQ(checked, !c.ended);
  if (c.ended) {
    EXPECT_EQ(outcome.result, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tessaform, ModeMachine,
    ::testing::Values(
        ModeCase{"start", {}, kNormal},
        ModeCase{"selector opens the viewer", {kOpenViewer}, kViewer},
        ModeCase{"selector closes it again", {kOpenViewer, kOpenViewer}, kNormal},
        ModeCase{"Enter in the viewer closes it", {kOpenViewer, kEnter}, kNormal},
        ModeCase{"Enter in the normal mode applies", {kEnter}, {}, true},
        ModeCase{"a thumbnail picked closes the viewer", {kOpenViewer, LeftClickAt(ThumbnailCentre(4))}, kNormal},
        ModeCase{"a click in a gap picks nothing", {kOpenViewer, LeftClickAt({ThumbnailCentre(4).x + 23, 73})},
                 kViewer},
        ModeCase{"a preset chosen closes the viewer", {kOpenViewer, kPickSecondPreset}, kNormal},
        ModeCase{"the default pattern is not edited", {kOpenViewer, RightClickThumbnail(0)}, kViewer},
        ModeCase{"Input Image is edited", {kOpenViewer, kEditInputImage}, kEdit},
        ModeCase{"108 outside the viewer does nothing", {[](TessaformDialog& t) { t.Notify(108); }}, kNormal},
        ModeCase{"Cancel in the edit mode goes back to the viewer", {kOpenViewer, kEditInputImage, kEscape}, kViewer},
        ModeCase{"228 goes back to the viewer", {kOpenViewer, kEditInputImage, [](TessaformDialog& t) { t.Notify(228); }},
                 kViewer},
        ModeCase{"a page turn in the edit mode goes back", {kOpenViewer, kEditInputImage, [](TessaformDialog& t) {
                                                              t.Notify(225);
                                                            }},
                 kViewer},
        ModeCase{"Enter in the name field does not apply", {kOpenViewer, kEditInputImage, kEnter}, kEdit},
        ModeCase{"the preset list is ignored while editing", {kOpenViewer, kEditInputImage, kPickSecondPreset},
                 kEdit},
        ModeCase{"undo does nothing while editing", {kOpenViewer, kEditInputImage, [](TessaformDialog& t) { t.Notify(191); }},
                 kEdit}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
      std::string name = info.param.name;
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
                      '_');
      return name;
    });

// Leaving the edit mode shows again exactly what entering it hid: the
// resets, the random buttons, undo and redo included.
TEST_F(TessaformDialog, LeavingTheEditModeRestoresEveryControl) {
  std::vector<bool> inViewer;
  Run({[&] { Notify(2103); }, [&] { inViewer = Visibility(Dialog()); },
       [&] { Notify(2002, InPreview(ThumbnailCentre(1))); },
       [&] {
         EXPECT_EQ(Seen(Dialog()), kEdit);
         // The preset list is untouched and the record unchanged while editing.
         const platform::Window field = platform::GetDialogItem(Window(), kNameFieldId);
         EXPECT_EQ(platform::GetText(field), "Untitled");
         Notify(228);
       },
       [&] { EXPECT_EQ(Visibility(Dialog()), inViewer); }});
}

// A preset chosen while editing applies nothing, and the list goes back to
// the entry that is applied.
TEST_F(TessaformDialog, PresetListIsIgnoredWhileEditing) {
  std::vector<std::uint8_t> before;
  Run({[&] { Notify(2103); }, [&] { Notify(2002, InPreview(ThumbnailCentre(1))); },
       [&] {
         before = PackedRecord();
         kPickSecondPreset(*this);
       },
       [&] {
         const platform::Window list = platform::GetDialogItem(Window(), shell::kPresetListId);
         EXPECT_EQ(platform::ComboGetCurSel(list), 0);
         EXPECT_EQ(PackedRecord(), before);
       }});
}

// A left click picks the pattern for the effect: the holder takes its
// identifier and the selector its name as hint; the record follows.
TEST_F(TessaformDialog, PickingAThumbnailSetsThePatternSlot) {
  Run({[&] { Notify(2103); }, [&] { Notify(2001, InPreview(ThumbnailCentre(4))); },
       [&] {
         const PatternEntry& brick = Library().displayed(4);
         EXPECT_EQ(std::uint32_t(SlotValue(kPatternId)), brick.id());
         EXPECT_EQ(Dialog().Context().ControlAt(kPatternSelector)->Hint(), HeaderName(brick.header));
         EXPECT_EQ(Library().lastChosen, 4);
       }});
}

// The hover strip describes the thumbnail under the mouse and is cleared
// when the mouse leaves.
TEST_F(TessaformDialog, HoverStripDescribesThePatternUnderTheMouse) {
  const platform::Rect strip = kHoverStrip;
  auto stripPixels = [&] {
    const auto shown = platform::headless::Capture(Window());
    std::vector<std::uint8_t> pixels;
    for (int y = strip.top; y < strip.bottom; ++y) {
      pixels.insert(pixels.end(), shown->Row(y) + strip.left * 3, shown->Row(y) + strip.right * 3);
    }
    return pixels;
  };
  std::vector<std::uint8_t> empty, described;
  Run({[&] { Notify(2103); }, [&] { empty = stripPixels(); },
       [&] { Notify(2003, InPreview(ThumbnailCentre(4))); }, [&] { described = stripPixels(); },
       [&] { Notify(2004); }, [&] {
         EXPECT_NE(described, empty);
         EXPECT_EQ(stripPixels(), empty);
       }});
}

// Add to collection writes a new file in the filter's folder with the name
// field's text, its thumbnail as the designer drew it, and opens the viewer
// on the last page.
TEST_F(TessaformDialog, AddWritesANewPatternFileThatTheLibraryReads) {
  int before = 0;
  std::array<std::uint8_t, kDisplayThumbnailBytes> designed{};
  Run({[&] { Notify(2103); }, [&] { Notify(2002, InPreview(ThumbnailCentre(4))); },
       [&] {
         before = Library().count();
         platform::SetText(platform::GetDialogItem(Window(), kNameFieldId), "Red bricks");
         Notify(227);
       },
       [&] {
         EXPECT_EQ(Seen(Dialog()), kViewer);
         EXPECT_EQ(Library().count(), before + 1);
       }});
  const std::filesystem::path added = library / "Redbricks.8tx";
  ASSERT_TRUE(std::filesystem::exists(added));
  PatternEntry entry;
  ReadEntry(entry, added.string().c_str(), 0);
  EXPECT_EQ(HeaderName(entry.header), "Red bricks");
  EXPECT_NE(entry.id(), 0u);
  // What the designer drew at its starting cut, not what the screen showed.
  PatternLibrary reference;
  LoadPatternLibrary(reference, library.string(), {}, {});
  PatternImage image;
  for (int i = 0; i < reference.count(); ++i) {
    if (HeaderName(reference.entry(i).header) == "Brick wall") SelectPattern(image, reference.entry(i));
  }
  ASSERT_NE(image.current, nullptr);
  designed = DesignThumbnail(image.view(), ThumbnailCut{});
  EXPECT_EQ(StoredThumbnail(entry), InnerThumbnail(designed.data()));
}

// The edit mode's file buttons: Import loads a picture and names it after
// the file, Remove refuses the imported file (it is the user's own), Export
// writes the loaded JPEG bytes and goes back to the viewer.
TEST_F(TessaformDialog, ImportRemoveAndExportButtons) {
  const testing::Bytes jpeg = testing::JpegBytes(30, 20);
  const std::string picture = (folder_ / "brick.old.jpg").string();
  testing::WriteBytes(picture, jpeg);
  const std::string exported = (folder_ / "out.jpg").string();
  const platform::Point import{703, 93}, remove{675, 93}, exportButton{733, 93};
  Run({[&] { Notify(2103); }, [&] { Notify(2002, InPreview(ThumbnailCentre(4))); },
       [&] {
         platform::headless::AnswerFile(picture);
         Click(import);
       },
       [&] {
         EXPECT_EQ(platform::GetText(platform::GetDialogItem(Window(), kNameFieldId)), "brick");
         Click(remove);
       },
       [&] {
         EXPECT_TRUE(std::filesystem::exists(picture));
         platform::headless::AnswerFile(exported);
         Click(exportButton);
       },
       [&] { EXPECT_EQ(Seen(Dialog()), kViewer); }});
  EXPECT_EQ(testing::ReadBytes(exported), jpeg);
  const std::vector<std::string> log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "messagebox Warning: This pattern is not in the collection: its file is left alone"),
            log.end());
}

// Reset Pattern leaves the rotation, Reset All sets it to 25; both reset
// the scaling to 25.
TEST_F(TessaformDialog, PatternResetKeepsTheRotationAndResetAllSetsIt) {
  Run({[&] { Dialog().WriteControlValue(kRotation, 70); }, [&] { Notify(250); },
       [&] {
         EXPECT_EQ(SlotValue(kRotation), 70);
         EXPECT_EQ(SlotValue(kScaling), 25);
         Notify(248);
       },
       [&] { EXPECT_EQ(SlotValue(kRotation), 25); }});
}

// The dialog's result: Apply renders the image (0), Cancel leaves it (-128).
TEST_F(TessaformDialog, ApplyAndCancel) {
  EXPECT_EQ(Run({[&] { Click(kApplyCentre); }}).result, 0);
  EXPECT_EQ(Run({[&] { Click(kCancelCentre); }}).result, -128);
}

}  // namespace
}  // namespace corvane::tessaform::testing
