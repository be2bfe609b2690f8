// The pattern library: every pattern found in the ".8tx" files beside the
// filter, plus the default pattern (entry 0) and "Input Image" (entry 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/tessaform/patterns/pattern_entry.h"
#include "corvane/tessaform/patterns/pattern_image.h"

namespace corvane::tessaform {

constexpr int kMaxLibraryEntries = 1023;
constexpr char kFactoryDatabaseName[] = "Textures03.8tx";
constexpr char kInputImagePath[] = ":";

struct ViewerArea {
  int left = 39, top = 49, right = 502, bottom = 512;
};

struct PatternLibrary {
  std::string folder;  // folder of the filter file
  ViewerArea viewerArea;
  std::vector<std::unique_ptr<PatternEntry>> entries;  // load order; addresses stay put
  std::vector<int> order;                               // display order: indices into entries
  int lastChosen = 0;                                   // viewer index of the last chosen entry
  PixelSource inputImage;                               // the host's input image (for "Input Image")

  int count() const { return static_cast<int>(entries.size()); }
  PatternEntry& entry(int index) { return *entries[index]; }
  // Entry at a display position.
  PatternEntry& displayed(int position) { return *entries[order[position]]; }
};

// Loads one entry. path null: the default pattern; a path beginning with ':':
// "Input Image" (built from `input`); else the entry at `offset` of that file,
// a JPEG file taken as one pattern, or a copy of the default pattern.
void ReadEntry(PatternEntry& entry, const char* path, std::uint64_t offset, const PixelSource& input = {});

// Reads all entries of a file into new library slots; returns the index of the
// last entry added (or the last existing one when the file added nothing).
int AddFile(PatternLibrary& library, const std::string& path, bool sort);

// Keeps display positions 0 and 1; orders the rest by file time, oldest first,
// equal times in load order. Only with 4 or more entries.
void SortLibrary(PatternLibrary& library);

// Takes `folder` (the filter file's folder), makes it current, adds the two
// built-in entries, then the factory database and every other "*.8tx" file
// in it (at most 1023 entries). Only regular files are read.
void LoadPatternLibrary(PatternLibrary& library, const std::string& folder, const ViewerArea& area,
                        const PixelSource& inputImage);

// folder + separator + name (no doubled separator).
std::string JoinFolder(const std::string& folder, const std::string& name);

// Makes the entry with `id` current, or the default pattern when none has it.
void SelectPatternById(PatternImage& image, PatternLibrary& library, std::uint32_t id);

}  // namespace corvane::tessaform
