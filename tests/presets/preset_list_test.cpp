// The preset list of a filter's main dialog and its save dialog, driven as a
// user drives them (the list's selection, the save dialog's field, its buttons
// and keys) in headless dialogs made from the filters' own templates.
#include "corvane/presets/preset_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "corvane/kit/skin_bitmap.h"
#include "preset_test_support.h"

namespace corvane::preset_test {
namespace {

using platform::headless::EventLog;
using platform::headless::Key;

const std::vector<std::string> kAqualumeFactoryEntries = {
    "Bow", "Brookshine", "Dance Floor", "Drapes", "Galaxy", "Griddle", "Jewel Mounting", "Octagonal Star",
    "Streamline", "Whirlpool"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool Logged(const std::string& line) {
  const auto log = EventLog();
  return std::find(log.begin(), log.end(), line) != log.end();
}

std::vector<std::string> Names(RegistryRoot root, const std::string& key) {
  std::vector<std::string> names;
  for (const auto& value : Values(root, key)) names.push_back(value.first);
  return names;
}

class PresetListTest : public RegistryTest {
 protected:
  const platform::ResourceModule& Module(const Filter& filter) {
    modules_.push_back(platform::ResourceModule::Open(filter.pluginPath));
    EXPECT_TRUE(modules_.back().has_value()) << filter.pluginPath;
    return *modules_.back();
  }
  void Put(const Filter& filter, const std::string& name, const Record& record) {
    PutRecord(RegistryRoot::LocalMachine, filter.keyPath, name, record);
  }

 private:
  std::vector<std::optional<platform::ResourceModule>> modules_;
};

// The list: user presets in registry order ('>' valid, '?' not), the factory
// presets ascending by resource name, the save entry; and the entry a dialog
// opens on, applied to the controls and packed into the record at once.
TEST_F(PresetListTest, FillsTheListAndOpensOnTheDefaultEntry) {
  const Record alpha = UserRecord(kAqualume, 11);
  Record broken = alpha;
  broken[30] ^= 0x10;
  struct Case {
    const char* what;
    const Filter* filter;
    std::vector<std::pair<std::string, Record>> users;
    std::vector<std::string> userEntries;
    std::string opensOn;
    int position;
    Record expected;  // the record's stream after opening
  };
  const std::vector<Case> cases = {
      {"Aqualume, no user presets", &kAqualume, {}, {}, "Griddle", 5, FactoryRecord(kAqualume, "GRIDDLE")},
      {"Aqualume, three user presets", &kAqualume,
       {{"Alpha", alpha}, {"Broken", broken}, {"Last Used", alpha}}, {">Alpha", "?Broken", ">Last Used"},
       "Griddle", 8, FactoryRecord(kAqualume, "GRIDDLE")},
      {"Crestmark", &kCrestmark, {}, {}, "Floor Tiles", 3, FactoryRecord(kCrestmark, "FLOOR_TILES")},
      {"Tessaform with Last Used", &kTessaform,
       {{"Alpha", UserRecord(kTessaform, 1)}, {"Last Used", UserRecord(kTessaform, 2)}}, {">Alpha", ">Last Used"},
       ">Last Used", 1, UserRecord(kTessaform, 2)},
      {"Tessaform without Last Used", &kTessaform, {{"Alpha", UserRecord(kTessaform, 1)}}, {">Alpha"}, ">Alpha", 0,
       UserRecord(kTessaform, 1)},
      {"Tessaform without user presets", &kTessaform, {}, {}, "Canvas", 0, FactoryRecord(kTessaform, "CANVAS")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder_ / "registry.reg");
    for (const auto& [name, record] : c.users) Put(*c.filter, name, record);
    MainDialog dialog(*c.filter, Module(*c.filter));
    dialog.Run({[&] {
      const std::vector<std::string> entries = dialog.Entries();
      ASSERT_EQ(entries.size(), c.userEntries.size() + 11);
      EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + long(c.userEntries.size())), c.userEntries);
      EXPECT_EQ(entries.back(), kSavePresetEntry);
      if (c.filter == &kAqualume) {
        EXPECT_EQ(std::vector<std::string>(entries.begin() + long(c.userEntries.size()), entries.end() - 1),
                  kAqualumeFactoryEntries);
      }
      EXPECT_EQ(dialog.SelectedEntry(), c.opensOn);
      EXPECT_EQ(platform::ComboGetCurSel(dialog.ListWindow()), c.position);
      EXPECT_EQ(dialog.skin.currentPreset, c.position);
      EXPECT_TRUE(RecordsEqual(dialog.record.data(), c.expected.data()));
      EXPECT_EQ(dialog.applied, 1);
      EXPECT_EQ(dialog.redraws, 1);
    }});
  }
}

// A factory record leaves the controls' values in the current record, not
// zeros: Apply, Save and "Last Used" read it before any preview pass.
TEST_F(PresetListTest, AFactoryPresetIsPackedIntoTheRecordAtOnce) {
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] {
    const int packedBefore = dialog.packed;
    dialog.Choose(0);  // Bow
    EXPECT_EQ(dialog.packed, packedBefore + 1);
    EXPECT_TRUE(RecordsEqual(dialog.record.data(), FactoryRecord(kAqualume, "BOW").data()));
    EXPECT_EQ(StoredChecksum(dialog.record.data()), ComputeChecksum(dialog.record.data()));
    for (const FactoryPreset& preset : kAqualume.presets) {
      if (std::string_view(preset.name) == "BOW") {
        EXPECT_EQ(dialog.controls.values[0], preset.slots[0]);
      }
    }
    EXPECT_EQ(dialog.skin.currentPreset, 0);
  }});
}

// Positions the user list did not reach are factory entries and the save
// entry, whatever the registry holds there.
TEST_F(PresetListTest, ValuesPastWhereTheUserListStoppedHideNothing) {
  Put(kAqualume, "Alpha", UserRecord(kAqualume, 1));
  PutValue(RegistryRoot::LocalMachine, kAqualume.keyPath, "Long", std::vector<std::uint8_t>(65, 1));
  Put(kAqualume, "Beta", UserRecord(kAqualume, 2));
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] {
    EXPECT_EQ(dialog.Entries(), Joined(Joined({">Alpha"}, kAqualumeFactoryEntries), {kSavePresetEntry}));
    EXPECT_EQ(dialog.list.UserPresetCount(), 1);
    dialog.Choose(1);
    EXPECT_EQ(dialog.SelectedEntry(), "Bow");
    EXPECT_TRUE(RecordsEqual(dialog.record.data(), FactoryRecord(kAqualume, "BOW").data()));
    dialog.Choose(2);
    EXPECT_TRUE(RecordsEqual(dialog.record.data(), FactoryRecord(kAqualume, "BROOKSHINE").data()));
  },
              [&] { dialog.ChooseSave(); },
              [&] {
                // The save entry opened the save dialog.
                EXPECT_NE(SaveDialogView::Window(), nullptr);
                Key(platform::kVkEscape);
              }});
  EXPECT_FALSE(Logged("messagebox Error: " + std::string(kNotValidPresetText)));
}

TEST_F(PresetListTest, AnInvalidUserPresetIsReportedAndNotApplied) {
  Record broken = UserRecord(kAqualume, 5);
  broken[4] = kTessaform.filterId;  // sealed for another filter
  SealRecord(broken.data(), kTessaform.filterId, 0);
  Put(kAqualume, "Foreign", broken);
  const Record valid = UserRecord(kAqualume, 5);
  PutValue(RegistryRoot::LocalMachine, kAqualume.keyPath, "Short", {valid.begin(), valid.begin() + 63});
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] {
    EXPECT_EQ(dialog.Entries()[0], "?Foreign");
    EXPECT_EQ(dialog.Entries()[1], "?Short");
    for (int index : {0, 1}) {
      const Record before = dialog.record;
      const int applied = dialog.applied;
      dialog.Choose(index);
      EXPECT_EQ(dialog.record, before);
      EXPECT_EQ(dialog.applied, applied);
      EXPECT_EQ(EventLog().back(), "messagebox answer ok");
      EXPECT_EQ(EventLog().end()[-2], "messagebox Error: Not Valid Preset         ");
    }
  }});
}

// Save: a same-named preset is replaced without asking and keeps its place;
// trailing spaces go; the record stored is the current one, sealed.
TEST_F(PresetListTest, SaveReplacesASameNamedPresetInItsPlaceAndStripsTrailingSpaces) {
  Put(kAqualume, "Alpha", UserRecord(kAqualume, 1));
  Put(kAqualume, "Beta", UserRecord(kAqualume, 2));
  Put(kAqualume, "Gamma", UserRecord(kAqualume, 3));
  MainDialog dialog(kAqualume, Module(kAqualume));
  Record saved{};
  dialog.Run({[&] {
                // The preview's last pass packed what the controls show.
                dialog.controls.values[0] = 77;
                dialog.PackCurrentRecord();
                saved = dialog.record;
                dialog.ChooseSave();
              },
              [&] {
                // The field opens with the entry applied last.
                EXPECT_EQ(platform::GetText(SaveDialogView::Field()), "Griddle");
                EXPECT_EQ(platform::ComboGetCount(SaveDialogView::Field()), 3);
                SaveDialogView::Type("beta   ");
                Key(platform::kVkReturn);  // Enter saves
              },
              [&] {
                EXPECT_EQ(SaveDialogView::Window(), nullptr);
                EXPECT_EQ(dialog.SelectedEntry(), ">Beta");
                EXPECT_EQ(dialog.skin.currentPreset, 1);
              }});
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  const std::vector<std::uint8_t> stored = Values(RegistryRoot::LocalMachine, kAqualume.keyPath)[1].second;
  ASSERT_EQ(stored.size(), 64u);
  EXPECT_TRUE(RecordsEqual(stored.data(), saved.data()));
  EXPECT_TRUE(IsValidRecord(kAqualume.filterId, stored.data()));
  EXPECT_EQ(stored[5], kAqualume.revision);
  EXPECT_EQ(stored[63] & 1, 0);
  for (const std::string& line : EventLog()) EXPECT_EQ(line.rfind("messagebox", 0), std::string::npos) << line;
}

TEST_F(PresetListTest, SavingUnderAFactoryNameMakesASeparateUserPreset) {
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] { dialog.ChooseSave(); },
              [&] { SaveDialogView::Click(205); },  // the field already says "Griddle"
              [&] {
                EXPECT_EQ(dialog.Entries(), Joined(Joined({">Griddle"}, kAqualumeFactoryEntries), {kSavePresetEntry}));
                EXPECT_EQ(dialog.SelectedEntry(), ">Griddle");
              }});
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath), std::vector<std::string>{"Griddle"});
}

// Names are cut to the 22 characters a preset name keeps, whether typed or
// taken from a longer entry; a name that is nothing once stripped (it would
// be the key's unnamed default value) is not saved.
TEST_F(PresetListTest, NamesAreCutToTheirRoomAndEmptyNamesAreNotSaved) {
  const std::string longName = "An uncommonly long preset name, forty";
  Put(kAqualume, longName, UserRecord(kAqualume, 4));
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({
      [&] { dialog.Choose(0); },
      [&] { dialog.ChooseSave(); },
      [&] {
        EXPECT_EQ(platform::GetText(SaveDialogView::Field()), longName.substr(0, 22));
        Key(platform::kVkReturn);
      },
      [&] { dialog.ChooseSave(); },
      [&] {
        SaveDialogView::Type("");
        platform::headless::TypeText("Typed beyond the room of the field");
      },
      [&] {
        EXPECT_EQ(platform::GetText(SaveDialogView::Field()), std::string("Typed beyond the room of the field").substr(0, 22));
        SaveDialogView::Click(205);
      },
      [&] { dialog.ChooseSave(); },
      [&] {
        SaveDialogView::Type("    ");
        SaveDialogView::Click(205);
      },
      [&] { dialog.ChooseSave(); },
      [&] {
        SaveDialogView::Type(">");
        Key(platform::kVkReturn);
      },
  });
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath),
            (std::vector<std::string>{longName, longName.substr(0, 22), "Typed beyond the room"}));
}

TEST_F(PresetListTest, DeleteNeedsTheExactNameThenAppliesTheFirstEntry) {
  Put(kAqualume, "Alpha", UserRecord(kAqualume, 1));
  Put(kAqualume, "Beta", UserRecord(kAqualume, 2));
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] { dialog.ChooseSave(); },
              [&] {
                SaveDialogView::Type("Beta ");  // a trailing space: no such value
                SaveDialogView::Click(204);
              },
              [&] {
                EXPECT_EQ(EventLog().end()[-2], "messagebox Error: Unable to locate User Preset");
                EXPECT_EQ(dialog.Entries().size(), 13u);
                EXPECT_EQ(dialog.SelectedEntry(), "Griddle");
                dialog.ChooseSave();
              },
              [&] {
                SaveDialogView::Type("beta");
                SaveDialogView::Click(204);
              },
              [&] {
                EXPECT_EQ(dialog.Entries(), Joined(Joined({">Alpha"}, kAqualumeFactoryEntries), {kSavePresetEntry}));
                EXPECT_EQ(dialog.SelectedEntry(), ">Alpha");
                EXPECT_EQ(dialog.skin.currentPreset, 0);
                EXPECT_EQ(dialog.record, UserRecord(kAqualume, 1));
              }});
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath), std::vector<std::string>{"Alpha"});
}

// Cancel (its button, Escape) and a dialog ended any other way change
// nothing: no setting, no selection, no registry value; a Delete chosen in an
// earlier save dialog is not carried into a later one.
TEST_F(PresetListTest, CancelAndOtherEndingsChangeNothing) {
  Put(kAqualume, "Alpha", UserRecord(kAqualume, 1));
  Put(kAqualume, "Beta", UserRecord(kAqualume, 2));
  MainDialog dialog(kAqualume, Module(kAqualume));
  Record before{};
  int applied = 0;
  const auto unchanged = [&] {
    EXPECT_EQ(SaveDialogView::Window(), nullptr);
    EXPECT_EQ(dialog.SelectedEntry(), "Griddle");
    EXPECT_EQ(dialog.record, before);
    EXPECT_EQ(dialog.applied, applied);
  };
  dialog.Run({[&] {
                before = dialog.record;
                applied = dialog.applied;
                dialog.ChooseSave();
              },
              [&] {
                SaveDialogView::Type("Alpha");
                SaveDialogView::Click(203);
              },
              unchanged, [&] { dialog.ChooseSave(); },
              [&] {
                SaveDialogView::Type("Alpha");
                Key(platform::kVkEscape);
              },
              unchanged, [&] { dialog.ChooseSave(); },
              [&] {
                SaveDialogView::Type("Alpha");
                SaveDialogView::Click(204);  // deleted
              },
              [&] {
                before = dialog.record;
                applied = dialog.applied;
                platform::ComboSetCurSel(dialog.ListWindow(), 6);
                dialog.skin.currentPreset = 6;  // back on Griddle
                dialog.ChooseSave();
              },
              [&] {
                SaveDialogView::Type("Beta");
                platform::EndDialog(SaveDialogView::Window(), 0);
              },
              [&] {
                EXPECT_EQ(SaveDialogView::Window(), nullptr);
                EXPECT_EQ(dialog.SelectedEntry(), "Griddle");
                EXPECT_EQ(dialog.record, before);
              }});
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath), std::vector<std::string>{"Beta"});
}

// A save whose entry is then not in the list (the write failed) leaves the
// entry applied last selected.
TEST_F(PresetListTest, ASaveThatDoesNotArriveKeepsTheSelection) {
  Put(kAqualume, "Alpha", UserRecord(kAqualume, 1));
  MainDialog dialog(kAqualume, Module(kAqualume));
  dialog.Run({[&] {
                dialog.Choose(3);  // Dance Floor
                ::setenv("CORVANE_REGISTRY_READ_ONLY", "HKEY_LOCAL_MACHINE", 1);
                dialog.ChooseSave();
              },
              [&] {
                SaveDialogView::Type("Zeta");
                Key(platform::kVkReturn);
              },
              [&] {
                EXPECT_EQ(dialog.SelectedEntry(), "Dance Floor");
                EXPECT_EQ(dialog.skin.currentPreset, 3);
              }});
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kAqualume.keyPath), std::vector<std::string>{"Alpha"});
}

// Tessaform's export button hands the store to the export; the dialog closes
// only when a file was written, and an export saves and deletes nothing.
TEST_F(PresetListTest, TheExportButtonClosesTheDialogOnlyWhenAFileWasWritten) {
  Put(kTessaform, "Alpha", UserRecord(kTessaform, 1));
  MainDialog dialog(kTessaform, Module(kTessaform));
  std::vector<std::string> exported;
  bool writeFile = false;
  dialog.list.exportUserPresets = [&](platform::Window owner, const PresetStore& store) {
    EXPECT_EQ(owner, SaveDialogView::Window());
    exported.push_back(store.keyPath());
    return writeFile;
  };
  dialog.Run({[&] { dialog.ChooseSave(); },
              [&] {
                SaveDialogView::Type("Alpha");
                SaveDialogView::Click(237);
              },
              [&] {
                EXPECT_NE(SaveDialogView::Window(), nullptr);  // abandoned: still open
                writeFile = true;
                SaveDialogView::Click(237);
              },
              [&] { EXPECT_EQ(SaveDialogView::Window(), nullptr); }});
  EXPECT_EQ(exported, (std::vector<std::string>(2, kTessaform.keyPath)));
  EXPECT_EQ(Names(RegistryRoot::LocalMachine, kTessaform.keyPath), std::vector<std::string>{"Alpha"});
}

TEST_F(PresetListTest, OnlyTessaformHasAnExportButton) {
  MainDialog dialog(kAqualume, Module(kAqualume));
  bool called = false;
  dialog.list.exportUserPresets = [&](platform::Window, const PresetStore&) { return called = true; };
  dialog.Run({[&] { dialog.ChooseSave(); },
              [&] { SaveDialogView::Click(237); },
              [&] {
                EXPECT_NE(SaveDialogView::Window(), nullptr);
                Key(platform::kVkEscape);
              }});
  EXPECT_FALSE(called);
}

// What the save dialog shows: the main dialog's paper, the three buttons
// where they belong, and the label above the field.
TEST_F(PresetListTest, TheSaveDialogShowsTheMainDialogsPaperItsButtonsAndLabel) {
  const platform::ResourceModule& module = Module(kTessaform);
  MainDialog dialog(kTessaform, module);
  std::unique_ptr<platform::Surface> shown;
  platform::Rect field;
  std::map<int, platform::Point> buttons;
  dialog.Run({[&] { dialog.ChooseSave(); },
              [&] {
                shown = platform::headless::Capture(SaveDialogView::Window());
                field = kit::ControlRectInClient(SaveDialogView::Window(), 2000);
                for (const int command : {204, 203, 205, 237}) buttons[command] = SaveDialogView::Button(command);
                const char* pictures = std::getenv("CORVANE_PRESET_PICTURES");
                if (pictures != nullptr) platform::headless::SavePng(*shown, std::string(pictures) + "/save-dialog.png");
                Key(platform::kVkEscape);
              }});
  ASSERT_NE(shown, nullptr);
  // What the paper and the pictures give where the buttons are.
  const kit::SkinBitmap tile(module, kit::kBackgroundTileId);
  const auto expected = platform::Surface::Create(shown->Width(), shown->Height());
  tile.FillTiled(*expected, expected->Bounds());
  EXPECT_EQ(shown->GetPixel(field.left + 60, shown->Height() - 2), expected->GetPixel(field.left + 60, shown->Height() - 2));
  for (const int command : {204, 203, 205, 237}) {
    const kit::SkinBitmap picture(module, static_cast<std::uint32_t>(command));
    ASSERT_GT(picture.Width(), 0) << command;
    const platform::Point middle = buttons[command];
    const platform::Point origin = command == 237 ? platform::Point{4, 4}
                                                  : platform::Point{middle.x - 20, middle.y - 10};
    picture.DrawKeyed(*expected, origin.x, origin.y);
    int differing = 0;
    for (int y = origin.y; y < origin.y + picture.Height(); ++y) {
      for (int x = origin.x; x < origin.x + picture.Width(); ++x) differing += shown->GetPixel(x, y) != expected->GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0) << command;
  }
  // The label: dark text above the field, starting 30 pixels in (Tessaform).
  int dark = 0;
  for (int y = field.top - 20; y < field.top - 4; ++y) {
    for (int x = field.left + 30; x < field.left + 130; ++x) {
      const platform::Colour c = shown->GetPixel(x, y);
      dark += platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c) < 200 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 40);
}

}  // namespace
}  // namespace corvane::preset_test
