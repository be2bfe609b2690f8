// Tessaform's export of its user presets (with "Last Used") to a registry
// script: the save dialog's fourth button. Opening the script with a
// registry editor brings the presets back, here or on another machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/registry.h"
#include "corvane/platform/window.h"
#include "corvane/presets/preset_store.h"

namespace corvane::tessaform {

inline constexpr char kPresetsExportDirValue[] = "PresetsExportDir";
inline constexpr char kExportPresetsTitle[] = "Export User Presets. Choose a Filename.";

// The script: "REGEDIT4", two empty lines, the key in brackets and an empty
// line, then one line per value, "name"=hex:.. with the value's bytes; CR LF
// line ends. Names are escaped as registry scripts want them (\\ and \").
std::string FormatPresetScript(platform::RegistryRoot root, std::string_view keyPath,
                               const std::vector<platform::RegistryValue>& values);

// The values under the key in the registry's order, up to the first that a
// preset list would not list (a name of 64 characters or more, data longer
// than a record).
std::vector<platform::RegistryValue> ExportablePresetValues(const PresetStore& store);

// The whole command: the file chooser (proposing "<filter> Presets"), the
// question before replacing a file, the script, and the folder remembered
// as "PresetsExportDir". True when the file was written (the save dialog
// then closes); false when the user gave up or the file could not be
// written (said in a message box), and then no folder is remembered.
bool ExportUserPresets(platform::Window saveDialog, const PresetStore& store);

}  // namespace corvane::tessaform
