// One pattern of the library as held in memory: its header, where its JPEG
// data lies, and the 44 by 44 thumbnail the viewer shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "corvane/tessaform/patterns/pattern_header.h"

namespace corvane::tessaform {

constexpr int kDisplayThumbnailSide = 44;
constexpr int kDisplayThumbnailBytes = kDisplayThumbnailSide * kDisplayThumbnailSide * 3;

// Virtual state of an entry: only "Input Image" is virtual.
enum VirtualState : int {
  kNotVirtual = 0,
  kVirtualUnmeasured = 1,  // statistics not yet computed
  kVirtualMeasured = 2,
};

struct PatternEntry {
  PatternHeader header;
  std::string path;                 // empty for the default pattern, ":" for "Input Image"
  std::uint64_t dataOffset = 0;     // file offset of the JPEG data
  std::uint64_t nextOffset = 0;     // file offset of the next entry in the same file, or 0
  // Blue, green, red, top row first: the stored 40 by 40 thumbnail at rows and
  // columns 2..41 inside a black outer ring and a (254, 254, 254) inner ring.
  std::array<std::uint8_t, kDisplayThumbnailBytes> thumbnail{};
  bool valid = false;   // cleared when the entry's file has been removed
  bool noData = false;  // nothing to load, or loading failed once
  int virtualState = kNotVirtual;

  std::uint32_t id() const { return header.patternId; }
  bool isFactory() const { return (header.flags & kFlagFactory) != 0; }
  bool isVirtual() const { return virtualState != kNotVirtual; }
};

// Draws the two-pixel frame and leaves the inner 40 by 40 area as it was.
void DrawThumbnailFrame(PatternEntry& entry);
// Copies a stored thumbnail (40 by 40, blue-green-red) into the frame.
void SetStoredThumbnail(PatternEntry& entry, const std::uint8_t* stored);
// The inner 40 by 40 area as stored in a file (blue, green, red).
std::array<std::uint8_t, kStoredThumbnailBytes> StoredThumbnail(const PatternEntry& entry);

// Entry 0: "default raw", identifier 0, 1 by 1, kind 0x3232, flat colour
// (red 128, green 64, blue 64), no data.
PatternEntry MakeDefaultEntry();

}  // namespace corvane::tessaform
