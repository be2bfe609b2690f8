/*
 * Adds the edit mode's current pattern to the collection as a new .8tx file, and deletes
 * collection files. AddToCollection takes a factory marker off the name and picks an unused file
 * name. It then fills the header through BuildHeader, writes header, thumbnail and JPEG data, and
 * loads the new file into the library sorted. RemoveFromCollection works on image.current and the
 * library's last chosen display entry, refusing built-in, factory and out-of-folder patterns
 * before it asks for confirmation.
 */
#include "corvane/tessaform/patterns/collection.h"

#include "corvane/platform/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace corvane::tessaform {
namespace {

constexpr int kLastNumberedName = 99;

bool IsLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Keeps only ASCII letters and digits, so "Red Brick-2" gives "RedBrick2"; a name with none gives
// "", and the file is then named ".8tx".
std::string BaseName(std::string_view name) {
  std::string base;
  for (unsigned char c : name)
    if (IsLetterOrDigit(c)) base += static_cast<char>(c);
  return base;
}

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Whether `path` names a file right inside `folder` (the library's folder),
// by text: the folder as the library joins names to it.
bool InsideFolder(const std::string& folder, const std::string& path) {
  // Joining an empty name gives the folder with one trailing separator, and the path is cut just
  // after its last separator. Only files directly in the folder match; a subfolder or a path
  // without a separator gives false.
  const std::string joined = JoinFolder(folder, "");
  const std::size_t last = path.find_last_of("\\/");
  return last != std::string::npos && SamePathIgnoringCase(joined, path.substr(0, last + 1));
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  // Anything in the way counts as taken, readable or not: a file is never overwritten.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error)) || static_cast<bool>(std::ifstream(path));
}

bool WriteFile(const std::string& path, const HeaderBytes& header, const std::uint8_t* thumbnail,
               const std::vector<std::uint8_t>& data) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  // Header, then the 40 by 40 thumbnail, then the JPEG bytes, so the data starts at byte
  // kHeaderSize + kStoredThumbnailBytes.
  file.write(reinterpret_cast<const char*>(header.data()), kHeaderSize);
  file.write(reinterpret_cast<const char*>(thumbnail), kStoredThumbnailBytes);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes, so the state checked afterwards also covers failed writes and a failed flush.
  file.close();
  if (file) return true;
  // A half-written file would only confuse the next load.
  std::error_code error;
  std::filesystem::remove(path, error);
  return false;
}

}  // namespace

bool BuildHeader(PatternHeader& header, PatternImage& image, std::string_view name, int quality,
                 const PatternTime& now) {
  // The header is assembled in h and copied out only at the end, so every false return leaves
  // `header` untouched.
  if (image.current == nullptr) return false;
  const PatternEntry& entry = *image.current;
  PatternHeader h;
  SetHeaderName(h, name);
  h.createdMinutes = CreationMinutes(now);
  h.fileTime = ToFileTime(now);
  h.fileTime2 = h.fileTime;
  h.signature = kPatternSignature;
  // A quality of 101 from AddToCollection becomes the factory flag, and the encoder still receives
  // 100.
  if (quality > 100) {
    h.flags = kFlagFactory;
    quality = 100;
  }
  h.statistics = ComputeStatistics(image.view());
  h.height = static_cast<std::int16_t>(image.height);
  h.width = static_cast<std::int16_t>(image.width);
  h.bytesPerPixel = 3;  // what the stored JPEG decodes to, whatever the source held
  h.kind = entry.header.kind;
  h.patternId = entry.header.patternId;
  if (image.jpeg.empty() && !EncodePatternData(image, quality)) return false;
  h.dataSize = static_cast<std::uint32_t>(image.jpeg.size());
  // The default pattern and "Input Image" have the fixed identifiers 0 and 1, so a copy of either
  // takes the checksum of its JPEG bytes as its own identifier.
  if (h.patternId == kDefaultPatternId || h.patternId == kInputImagePatternId)
    h.patternId = DataChecksum(image.jpeg.data(), image.jpeg.size());
  h.checksum = HeaderChecksum(h);
  header = h;
  return true;
}

std::string CollectionFileName(const std::string& folder, std::string_view patternName) {
  const std::string base = BaseName(patternName);
  std::string candidate = base + ".8tx";
  if (!FileExists(JoinFolder(folder, candidate))) return candidate;
  for (int n = 1; n <= kLastNumberedName; ++n) {
    char number[8];
    // The format pads to two digits: 1 gives "Brick01.8tx" and 99 gives "Brick99.8tx".
    std::snprintf(number, sizeof number, "%.2i", n);
    candidate = base + number + ".8tx";
    if (!FileExists(JoinFolder(folder, candidate))) return candidate;
  }
  return {};
}

AddResult AddToCollection(PatternLibrary& library, PatternImage& image, std::string_view nameText,
                          const std::uint8_t* thumbnail, const PatternTime& now, CollectionPrompts& prompts,
                          int* addedIndex) {
  if (image.current == nullptr) return AddResult::kNoPattern;
  // Truncation comes before the marker test, so a '`' past the 23rd character is cut off and marks
  // nothing; "Stone`" gives the name "Stone" and quality 101.
  std::string_view name = nameText.substr(0, kMaxNameLength);
  bool factory = false;
  if (!name.empty() && name.back() == '`') {
    name.remove_suffix(1);
    factory = true;
  }
  const std::string fileName = CollectionFileName(library.folder, name);
  if (fileName.empty()) {
    const std::string base = BaseName(name);
    prompts.Warn("Unable to add the pattern: the files " + base + ".8tx and " + base + "01.8tx to " + base +
                 "99.8tx already exist. Please choose another name.");
    return AddResult::kAllNamesTaken;
  }
  PatternHeader header;
  if (!BuildHeader(header, image, name, factory ? 101 : 100, now)) return AddResult::kNoPattern;
  platform::ChangeFolder(library.folder);
  const std::string path = JoinFolder(library.folder, fileName);
  if (!WriteFile(path, EncodeHeader(header), thumbnail, image.jpeg)) return AddResult::kCannotWrite;
  // With sorting on, the new entry takes its place by file time; the index returned is its library
  // slot.
  const int index = AddFile(library, path, true);
  if (addedIndex != nullptr) *addedIndex = index;
  return AddResult::kAdded;
}

int RemoveFromCollection(PatternLibrary& library, PatternImage& image, CollectionPrompts& prompts) {
  PatternEntry* current = image.current;
  if (current == nullptr) return 0;
  const int k = library.lastChosen;
  PatternEntry* chosen = (k >= 0 && k < library.count()) ? &library.displayed(k) : nullptr;
  const bool sameFile = chosen != nullptr && SamePathIgnoringCase(chosen->path, current->path);
  // Display positions 0 and 1 are the default pattern and "Input Image"; an empty path also marks
  // the default pattern.
  if ((sameFile && (k == 0 || k == 1)) || current->isVirtual() || current->path.empty()) {
    prompts.Warn("Can't delete virtual pattern");
    return 0;
  }
  // Factory patterns are never removed, however they became current.
  if (current->isFactory()) {
    prompts.Warn("Can't delete factory pattern");
    return 0;
  }
  // An imported pattern's file is the user's own, wherever it lies: only the
  // collection's files are ever deleted.
  if (!InsideFolder(library.folder, current->path)) {
    prompts.Warn("This pattern is not in the collection: its file is left alone");
    return 0;
  }
  if (!prompts.Confirm(current->path + "\n\nDo you really want to delete this file?")) return 0;
  std::error_code error;
  // remove gives false both on an error and when the file is already gone; either way nothing
  // counts as removed.
  if (!std::filesystem::remove(current->path, error)) return 0;
  if (sameFile) chosen->valid = false;
  return 1;
}

}  // namespace corvane::tessaform
