/*
 * Imports and exports single pattern files through file dialogs, remembering the folder last used
 * for each under the registry root. Import reads the chosen file into a scratch entry, makes it
 * the image's current pattern and derives a display name from the file title. Export writes the
 * image's JPEG bytes to the chosen file, encoding them first when the image holds none.
 */
#include "corvane/tessaform/dialog/pattern_files.h"

#include <cctype>

#include "corvane/tessaform/dialog/remembered_folders.h"
#include "corvane/tessaform/patterns/pattern_library.h"

namespace corvane::tessaform {

std::string ImportedPatternName(std::string_view path) {
  std::string title = FileTitle(path);
  // The search starts at the second character so a leading dot is kept: "tile.v2.jpg" gives
  // "tile", ".tile.jpg" gives ".tile".
  const std::size_t dot = title.find('.', 1);
  if (dot != std::string::npos) title.resize(dot);
  return title;
}

std::string ExportFileName(std::string_view patternName) {
  std::string name;
  // The name is cut to kMaxNameLength characters before anything is dropped, then only letters and
  // digits stay: "My Tile 2!" gives "MyTile2.jpg", and a name with none gives ".jpg".
  for (char c : patternName.substr(0, kMaxNameLength)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name + ".jpg";
}

void ReadImportedPattern(PatternEntry& scratch, const std::string& path) {
  ReadEntry(scratch, path.c_str(), 0);
  // The pattern id is set to 0 whatever the file held.
  scratch.header.patternId = 0;
}

const std::vector<std::uint8_t>& PatternJpegForExport(PatternImage& image) {
  // Encodes only when no JPEG bytes are held; the header's data size is updated only when encoding
  // succeeded and the image has a current entry.
  if (image.jpeg.empty() && EncodePatternData(image, 100) && image.current != nullptr) {
    image.current->header.dataSize = static_cast<std::uint32_t>(image.jpeg.size());
  }
  return image.jpeg;
}

bool ImportPattern(platform::Window owner, platform::RegistryRoot root, PatternEntry& scratch, PatternImage& image,
                   std::string& name) {
  platform::FileRequest request;
  request.title = kImportPatternTitle;
  request.filters = {{"*.jpg, *.8tx", "*.jpg;*.8tx"}};
  request.initialFolder = RememberedFolder(root, kTexturesImportDirValue);
  const std::optional<std::string> path = platform::AskOpenFile(owner, request);
  if (!path) return false;
  // The scratch entry may be the current one: let go of it before it changes.
  if (image.current == &scratch) ClearPattern(image);
  ReadImportedPattern(scratch, *path);
  // The image now points at the freshly read scratch entry.
  SelectPattern(image, scratch);
  RememberFolderOf(root, kTexturesImportDirValue, *path);
  name = ImportedPatternName(*path);
  return true;
}

bool ExportPattern(platform::Window owner, platform::RegistryRoot root, PatternImage& image,
                   std::string_view patternName) {
  if (image.current == nullptr) return false;
  platform::FileRequest request;
  request.title = kExportPatternTitle;
  request.filters = {{"*.jpg", "*.jpg;"}};
  request.initialFolder = RememberedFolder(root, kTexturesExportDirValue);
  request.proposedName = ExportFileName(patternName);
  request.defaultExtension = "jpg";
  const std::optional<std::string> path = platform::AskSaveFile(owner, request);
  if (!path) return false;
  // Declining the replace question ends the export without writing.
  if (!MayReplace(owner, *path, kReplacePatternQuestion)) return false;
  const std::vector<std::uint8_t>& jpeg = PatternJpegForExport(image);
  // An empty result means encoding failed; nothing is written and the folder is not remembered.
  if (jpeg.empty()) return false;
  std::string error;
  if (!WriteWholeFile(*path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), error)) {
    platform::ShowMessageBox(owner, "The pattern could not be written to\n" + *path + "\n(" + error + ").", "Error",
                             platform::MessageIcon::Error);
    return false;
  }
  RememberFolderOf(root, kTexturesExportDirValue, *path);
  return true;
}

}  // namespace corvane::tessaform
