// The preset list of a filter's main dialog: the user presets (registry
// order, '>' before a valid one, '?' before one that cannot be loaded), the
// factory presets (resources of type 2000, ascending by name, shown by their
// readable names) and "SAVE USER PRESET", which opens the save dialog.
// Choosing an entry copies its record into the run's current record and from
// there into the parameter slots and the controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/kit/dialog_skin.h"
#include "corvane/platform/window.h"
#include "corvane/presets/preset_list_style.h"
#include "corvane/presets/preset_store.h"

namespace corvane {

inline constexpr char kNotValidPresetText[] = "Not Valid Preset         ";
inline constexpr char kUnableToLocatePresetText[] = "Unable to locate User Preset";
inline constexpr char kPresetErrorCaption[] = "Error";
inline constexpr char kSavePresetEntry[] = "SAVE USER PRESET";
inline constexpr char kLastUsedEntry[] = ">Last Used";

// What a run lends its preset list: the current record and the way from it to
// the controls and the preview. The render driver's side implements it.
class PresetTarget {
 public:
  virtual ~PresetTarget() = default;
  // The run's current record (kRecordSize bytes at the head of its area).
  virtual std::uint8_t* CurrentRecord() = 0;
  // Fills the parameter slots and the controls from the current record
  // (UnpackRecord, then ApplyToControls), when the run has a workbench.
  virtual void ApplyCurrentRecord() = 0;
  // Brings the current record up to date from the controls (PackControls).
  virtual void PackCurrentRecord() = 0;
  // Shows the applied settings: when the preview is active, marks it for
  // redrawing and asks the dialog for a paint.
  virtual void RequestPreviewRedraw() = 0;
};

// What the export button does: writes the store's presets somewhere the user
// chooses, owned by the save dialog. True when a file was written (the save
// dialog then closes); false when the user abandoned it (it stays open).
using ExportUserPresets = std::function<bool(platform::Window saveDialog, const PresetStore& store)>;

struct PresetListSetup {
  PresetStore store;
  std::uint8_t filterId = 0;
  std::uint8_t revision = 0;
  PresetListStyle style;
  // Resource name of the factory preset the list opens on, found by name.
  std::string defaultPresetName;
  // Where it sits counted back from the end of the list: used only when the
  // list holds no preset of that name.
  int defaultPresetOffset = 8;
};

class PresetList {
 public:
  // The list lives in the dialog of `mainSkin` (window, background, module)
  // and keeps the applied entry in its `currentPreset`.
  PresetList(PresetListSetup setup, PresetTarget& target, kit::DialogSkin& mainSkin);

  // Rebuilds the combo box `listId`: user presets, factory presets, the save
  // entry; selects position 0 and gives the focus away (the hidden button
  // listId + 1). The first fill of a list also applies the default entry.
  void Fill(int listId);

  // Applies the entry at `index` (-1: the default entry) or, for the save
  // entry, runs the save dialog. Returns 1.
  int Select(int index);

  // Selects and applies the entry whose text equals `text` without regard to
  // case; position 0 when there is none.
  int SelectByName(std::string_view text);

  // Entries of the last fill without the save entry, and the user presets among them.
  int EntryCount() const { return entries_; }
  int UserPresetCount() const { return userPresets_; }
  const PresetStore& Store() const { return setup_.store; }

  // The save dialog's export button (only with style.exportButton); unset, the
  // button leaves the dialog open.
  ExportUserPresets exportUserPresets;

 private:
  platform::Window ListWindow() const;
  void ShowSelection(int index) const;
  void GiveFocusAway() const;
  int DefaultIndex() const;
  void ApplyUserPreset(int index);
  void ApplyFactoryPreset(int index);
  void RunSaveDialog();
  void SaveAs(const std::string& typedName);
  void DeleteNamed(const std::string& typedName);

  PresetListSetup setup_;
  PresetTarget& target_;
  kit::DialogSkin& skin_;
  int listId_ = 0;
  int entries_ = 0;
  int userPresets_ = 0;
  std::vector<std::string> factoryNames_;  // resource names, in list order
};

}  // namespace corvane
