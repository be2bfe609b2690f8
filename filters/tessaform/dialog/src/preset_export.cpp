/*
 * Exports the user presets kept under a registry key as a REGEDIT4 script file. ExportUserPresets
 * asks for a file, ExportablePresetValues reads the key's values in enumeration order, and
 * FormatPresetScript writes the header, the key line and one hex line for each value. The whole
 * script is then written at once and the folder remembered for next time.
 */
#include "corvane/tessaform/dialog/preset_export.h"

#include <cstdio>

#include "corvane/presets/preset_record.h"
#include "corvane/tessaform/dialog/remembered_folders.h"

namespace corvane::tessaform {

namespace {

constexpr char kReplaceQuestion[] = "This file already exists. Replace existing file?";

std::string Escaped(std::string_view name) {
  std::string out;
  for (char c : name) {
    // Backslash and double quote are escaped with a backslash: a"b becomes a\"b.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string ProposedName(std::string_view keyPath) {
  // The last part of the key path plus " Presets": "Software\Tessaform" gives "Tessaform Presets";
  // a path without a backslash is used whole.
  const std::size_t at = keyPath.find_last_of('\\');
  return std::string(at == std::string_view::npos ? keyPath : keyPath.substr(at + 1)) + " Presets";
}

}  // namespace

std::string FormatPresetScript(platform::RegistryRoot root, std::string_view keyPath,
                               const std::vector<platform::RegistryValue>& values) {
  std::string script = "REGEDIT4\r\n\r\n\r\n[";
  script += platform::RegistryRootName(root);
  script += '\\';
  script += keyPath;
  script += "]\r\n\r\n";
  for (const platform::RegistryValue& value : values) {
    script += '"' + Escaped(value.name) + "\"=hex:";
    for (std::size_t i = 0; i < value.data.size(); ++i) {
      char hex[4];
      // Only the first byte goes without a comma: bytes 0A and FF give "0a,ff". Four chars hold a
      // comma, two digits and the terminator; a value with no data ends at "hex:".
      std::snprintf(hex, sizeof hex, i == 0 ? "%.2x" : ",%.2x", value.data[i]);
      script += hex;
    }
    script += "\r\n";
  }
  return script;
}

std::vector<platform::RegistryValue> ExportablePresetValues(const PresetStore& store) {
  std::vector<platform::RegistryValue> values;
  platform::RegistryKey key;
  // No key path or a key that will not open gives no values, and the script then has only its
  // header and key line.
  if (store.keyPath().empty() ||
      key.Open(store.root(), store.keyPath(), platform::RegistryAccess::Read) != platform::kErrorSuccess) {
    return values;
  }
  for (std::uint32_t position = 0;; ++position) {
    platform::RegistryValue value;
    if (key.EnumValue(position, value) != platform::kErrorSuccess) break;
    // What the preset list would not list ends the export there too.
    if (value.name.size() >= std::size_t(kPresetValueRoom) || value.data.size() > std::size_t(kRecordSize)) break;
    values.push_back(std::move(value));
  }
  return values;
}

bool ExportUserPresets(platform::Window saveDialog, const PresetStore& store) {
  platform::FileRequest request;
  request.title = kExportPresetsTitle;
  request.filters = {{"*.reg", "*.reg"}};
  request.initialFolder = RememberedFolder(store.root(), kPresetsExportDirValue);
  request.proposedName = ProposedName(store.keyPath());
  request.defaultExtension = "reg";
  std::optional<std::string> path;
  // Declining to replace asks for a file again; cancelling the file dialog ends the export.
  for (;;) {
    path = platform::AskSaveFile(saveDialog, request);
    if (!path) return false;
    if (MayReplace(saveDialog, *path, kReplaceQuestion)) break;
  }
  const std::string script = FormatPresetScript(store.root(), store.keyPath(), ExportablePresetValues(store));
  std::string error;
  if (!WriteWholeFile(*path, script, error)) {
    platform::ShowMessageBox(saveDialog, "The presets could not be written to\n" + *path + "\n(" + error + ").",
                             "Error", platform::MessageIcon::Error);
    return false;
  }
  RememberFolderOf(store.root(), kPresetsExportDirValue, *path);
  return true;
}

}  // namespace corvane::tessaform
