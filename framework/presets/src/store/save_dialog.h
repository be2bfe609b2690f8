// The save dialog "SAVE": a name field (an editable drop-down of the user
// presets' names) and the Delete, Cancel and Save buttons, with Tessaform's
// export button. It only asks; the preset list then saves or deletes.
#pragma once

#include <string>
#include <vector>

#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"
#include "corvane/presets/preset_list.h"

namespace corvane::preset_store {

inline constexpr int kNameFieldId = 2000;
inline constexpr int kDeleteCommand = 204;  // also the pictures' ids
inline constexpr int kCancelCommand = 203;
inline constexpr int kSaveCommand = 205;
inline constexpr int kExportCommand = 237;
inline constexpr char kNameLabel[] = "Enter Preset Name:";

struct SaveDialogSetup {
  const platform::ResourceModule* module = nullptr;  // the template and the pictures
  kit::SkinBitmap* background = nullptr;             // the main dialog's, borrowed
  std::vector<std::string> names;                    // the user presets' names, registry order
  std::string name;                                  // what the field opens with
  PresetListStyle style;
  const ExportUserPresets* exportPresets = nullptr;  // the export button's action
  const PresetStore* store = nullptr;                // what it exports
};

enum class SaveAction { kNone, kSave, kDelete };

struct SaveChoice {
  SaveAction action = SaveAction::kNone;
  std::string name;  // as typed, at most kPresetNameLength characters
};

// Runs the dialog owned by `owner` until a button (or Enter = Save, Escape =
// Cancel) ends it. Cancel, the export and a dialog that could not open give
// kNone; nothing chosen in an earlier run carries over.
SaveChoice RunSaveDialog(platform::Window owner, const SaveDialogSetup& setup);

}  // namespace corvane::preset_store
