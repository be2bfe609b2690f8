// The edit mode's file commands: a pattern loaded from a JPEG or a pattern
// database file on disk (not yet part of the collection), and the edited
// pattern saved as a JPEG file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/registry.h"
#include "corvane/platform/window.h"
#include "corvane/tessaform/patterns/pattern_entry.h"
#include "corvane/tessaform/patterns/pattern_image.h"

namespace corvane::tessaform {

inline constexpr char kImportPatternTitle[] = "Choose a pattern file";
inline constexpr char kExportPatternTitle[] = "Choose a file name";
inline constexpr char kReplacePatternQuestion[] = "This file already exists.\n Replace existing file?";

// The name field's text for an imported file: the file's title cut at its
// first '.' after the first character ("brick.old.jpg" gives "brick").
std::string ImportedPatternName(std::string_view path);

// The name proposed for an export: the letters and digits of the first 23
// characters of the pattern's name, then ".jpg".
std::string ExportFileName(std::string_view patternName);

// Reads `path` into the scratch entry: the first entry of a pattern database
// file, a JFIF file taken as one pattern, or else the default pattern. Its
// identifier is 0, so adding it to the collection gives it a fresh one.
void ReadImportedPattern(PatternEntry& scratch, const std::string& path);

// The JPEG bytes an export writes: the data the pattern was loaded with, or
// its pixels encoded at quality 100 (the size then recorded in the current
// entry's header). Empty for a pattern without pixels.
const std::vector<std::uint8_t>& PatternJpegForExport(PatternImage& image);

// The commands with their file choosers. Import: true when a file was chosen
// and read into `scratch`, made current in `image`; `name` then holds the
// name field's new text. Export: true when the file was written (the dialog
// then goes back to the viewer); a cancelled chooser, a refused replacement
// or a file that cannot be written give false and remember no folder (a
// failed write is said in a message box).
bool ImportPattern(platform::Window owner, platform::RegistryRoot root, PatternEntry& scratch, PatternImage& image,
                   std::string& name);
bool ExportPattern(platform::Window owner, platform::RegistryRoot root, PatternImage& image,
                   std::string_view patternName);

}  // namespace corvane::tessaform
