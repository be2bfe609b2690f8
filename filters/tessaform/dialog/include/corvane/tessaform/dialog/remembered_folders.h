// The folders the dialog's file commands remember between runs, as text
// values under Software\Corvane (in the run's preset root): where a pattern
// was last imported from or exported to, and where presets were exported.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/registry.h"
#include "corvane/platform/window.h"

namespace corvane::tessaform {

inline constexpr char kTexturesImportDirValue[] = "TexturesImportDir";
inline constexpr char kTexturesExportDirValue[] = "TexturesExportDir";

// A path's folder up to and including its last separator ('\' or '/'), and
// the file title after it.
std::string FolderPart(std::string_view path);
std::string FileTitle(std::string_view path);

// The remembered folder, or empty (the file chooser then picks its own).
std::string RememberedFolder(platform::RegistryRoot root, const char* name);
void RememberFolderOf(platform::RegistryRoot root, const char* name, std::string_view path);

// Asks before replacing a file that exists: OK and Cancel, the file title as
// caption. True when the user chose OK (or when there is nothing to replace).
bool MayReplace(platform::Window owner, const std::string& path, std::string_view question);

// Writes `bytes` to `path` whole or not at all; false with `error` saying why.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace corvane::tessaform
