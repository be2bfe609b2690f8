/*
 * Builds the list of selectable patterns for a folder. Two fixed entries, the default and the
 * input image, come first. Patterns read from the folder's *.8tx files follow, factory database
 * first, up to kMaxLibraryEntries. library.entries owns the entries and library.order holds their
 * indices for display. AddFile walks a file's chained headers through nextOffset, and SortLibrary
 * reorders only order from position 2 on. SelectPatternById finds an entry by identifier and hands
 * it to SelectPattern.
 */
#include "corvane/tessaform/patterns/pattern_library.h"

#include <algorithm>
#include <vector>

#include "corvane/platform/files.h"

namespace corvane::tessaform {
namespace {

int Append(PatternLibrary& library, std::unique_ptr<PatternEntry> entry) {
  // The new index is both its slot in entries and its initial order value.
  const int index = library.count();
  library.entries.push_back(std::move(entry));
  library.order.push_back(index);
  return index;
}

}  // namespace

std::string JoinFolder(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, and a folder ending in a separator does not get a second
  // one.
  if (folder.empty() || folder.back() == platform::kPathSeparator) return folder + name;
  return folder + platform::kPathSeparator + name;
}

int AddFile(PatternLibrary& library, const std::string& path, bool sort) {
  // Returned when nothing is appended: the last existing index, or -1 for an empty library.
  int last = library.count() - 1;
  std::uint64_t offset = 0;
  while (library.count() < kMaxLibraryEntries) {
    auto entry = std::make_unique<PatternEntry>();
    ReadEntry(*entry, path.c_str(), offset);
    // Follow the entry just read, kept or not: an entry with identifier 0 in
    // the middle of a file is skipped instead of being read again forever.
    const std::uint64_t next = entry->nextOffset;
    const std::uint64_t data = entry->dataOffset;
    // Identifier 0 entries are dropped, except as the first entry of an empty library.
    if (entry->id() != 0 || library.count() == 0) last = Append(library, std::move(entry));
    // The walk continues only while the next header lies past this entry's data start, so a chain
    // cannot loop back to an earlier offset.
    if (next <= data) break;
    offset = next;
  }
  if (sort) SortLibrary(library);
  return last;
}

void SortLibrary(PatternLibrary& library) {
  // With fewer than 4 entries, at most one position lies after the fixed two, so there is nothing
  // to sort.
  if (library.count() < 4) return;
  auto time = [&](int position) { return library.entry(library.order[position]).header.fileTime; };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    // Bubble sort by fileTime, oldest first, starting at position 2 so the two fixed entries keep
    // their places. Equal times are never swapped, so ties keep file order.
    for (int i = 2; i + 1 < library.count(); ++i) {
      if (time(i) > time(i + 1)) {
        std::swap(library.order[i], library.order[i + 1]);
        swapped = true;
      }
    }
  }
}

void LoadPatternLibrary(PatternLibrary& library, const std::string& folder, const ViewerArea& area,
                        const PixelSource& inputImage) {
  library.entries.clear();
  library.order.clear();
  library.lastChosen = 0;
  library.folder = folder;
  library.viewerArea = area;
  library.inputImage = inputImage;

  // Set before any file is read.
  platform::ChangeFolder(folder);

  auto defaultEntry = std::make_unique<PatternEntry>();
  // A null path makes ReadEntry build the default entry.
  ReadEntry(*defaultEntry, nullptr, 0);
  Append(library, std::move(defaultEntry));
  auto inputEntry = std::make_unique<PatternEntry>();
  ReadEntry(*inputEntry, kInputImagePath, 0, inputImage);
  Append(library, std::move(inputEntry));

  // The factory database first, so that user files, however many patterns
  // they hold, never crowd out the patterns of the factory presets; the
  // others follow in the order the file system lists them.
  const std::vector<platform::FoundFile> found = platform::FindFiles(JoinFolder(folder, "*.8tx"));
  const auto factory = std::find_if(found.begin(), found.end(), [](const platform::FoundFile& file) {
    return !file.isFolder && platform::MatchesFilePattern(file.name, kFactoryDatabaseName);
  });
  // Added without sorting, like the files below.
  if (factory != found.end()) AddFile(library, JoinFolder(folder, factory->name), false);
  // Checked per file as well, since AddFile also stops at the limit.
  for (auto file = found.begin(); file != found.end() && library.count() < kMaxLibraryEntries; ++file) {
    if (file != factory && !file->isFolder) AddFile(library, JoinFolder(folder, file->name), false);
  }
}

void SelectPatternById(PatternImage& image, PatternLibrary& library, std::uint32_t id) {
  // Same no-op rule as SelectPattern, except that here identifier 0 can match.
  if (image.current != nullptr && image.current->id() == id && (image.dialogOpen || !image.current->isVirtual()))
    return;
  for (auto& entry : library.entries) {
    // Invalid entries are skipped; the first match in storage order wins, not in display order.
    if (entry->valid && entry->id() == id) {
      SelectPattern(image, *entry);
      return;
    }
  }
  // An unknown identifier falls back to the first stored entry, which after LoadPatternLibrary is
  // the default pattern.
  if (library.count() > 0) {
    SelectPattern(image, library.entry(0));
  } else {
    ClearPattern(image);
  }
}

}  // namespace corvane::tessaform
