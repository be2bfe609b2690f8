#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <vector>

#include "corvane/platform/readable_file.h"
#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/patterns/pattern_library.h"

namespace corvane::tessaform {
namespace {

constexpr std::uint8_t kJfifStart[4] = {0xFF, 0xD8, 0xFF, 0xE0};

// A JPEG file read whole as a pattern is bounded by the header's 32-bit size.
constexpr std::uint64_t kMaxJpegFileSize = std::numeric_limits<std::uint32_t>::max();

void ResetEntry(PatternEntry& entry) {
  entry = PatternEntry{};
  entry.valid = true;
  entry.header.fileTime = ToFileTime(CurrentPatternTime());
  DrawThumbnailFrame(entry);
}

void MakeInputImageEntry(PatternEntry& entry, const PixelSource& input) {
  entry = MakeDefaultEntry();
  PatternHeader& h = entry.header;
  h.patternId = kInputImagePatternId;
  SetHeaderName(h, "Input Image");
  h.kind = kKindImage;
  h.width = static_cast<std::int16_t>(input.width);
  h.height = static_cast<std::int16_t>(input.height);
  h.bytesPerPixel = static_cast<std::int16_t>(input.bytesPerPixel);
  entry.path = std::string(kInputImagePath);
  entry.virtualState = kVirtualUnmeasured;
  entry.noData = true;
  if (input.pixels == nullptr || input.width <= 0 || input.height <= 0) return;
  // The centred square of the image on a 40 by 40 grid; the cleared lowest
  // blue bit tells this thumbnail apart from a stored one.
  const int side = std::min(input.width, input.height);
  const int top = (input.height - side) / 2;
  const int left = (input.width - side) / 2;
  for (int i = 0; i < kStoredThumbnailSide; ++i) {
    for (int j = 0; j < kStoredThumbnailSide; ++j) {
      const int row64 = top * 64 + static_cast<int>(std::int64_t{i} * side * 64 / kStoredThumbnailSide);
      const int column64 = left * 64 + static_cast<int>(std::int64_t{j} * side * 64 / kStoredThumbnailSide);
      std::uint8_t rgb[3];
      SampleBilinear(input, row64, column64, rgb);
      std::uint8_t* p = &entry.thumbnail[((i + 2) * kDisplayThumbnailSide + j + 2) * 3];
      p[0] = static_cast<std::uint8_t>(rgb[2] & 0xFE);
      p[1] = rgb[1];
      p[2] = rgb[0];
    }
  }
}

// A whole JPEG file taken as one pattern (no thumbnail is stored in it).
bool ReadJpegFile(PatternEntry& entry, const platform::ReadableFile& file, const char* path) {
  const std::uint64_t size = file.Size();
  if (size == 0 || size > kMaxJpegFileSize) return false;
  std::vector<std::uint8_t> data;
  try {
    data.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!file.ReadExactly(0, data.data(), data.size())) return false;
  int width = 0;
  int height = 0;
  ReadJpegSize(data.data(), data.size(), width, height);
  PatternHeader& h = entry.header;
  h.signature = kPatternSignature;
  h.dataSize = static_cast<std::uint32_t>(size);
  h.width = static_cast<std::int16_t>(width);
  h.height = static_cast<std::int16_t>(height);
  h.bytesPerPixel = 3;
  h.kind = kKindImage;
  h.patternId = 0;
  h.flags = 0;
  SetHeaderName(h, std::filesystem::path(path).stem().string());
  entry.path = path;
  entry.dataOffset = 0;
  return true;
}

}  // namespace

void ReadEntry(PatternEntry& entry, const char* path, std::uint64_t offset, const PixelSource& input) {
  if (path == nullptr) {
    entry = MakeDefaultEntry();
    return;
  }
  if (path[0] == ':') {
    MakeInputImageEntry(entry, input);
    return;
  }
  ResetEntry(entry);
  // Only a regular file is read: a pipe or device named like a pattern file
  // would otherwise stall the run.
  const platform::ReadableFile file(path);
  std::uint8_t bytes[kHeaderSize] = {};
  const std::size_t got = file.ReadAt(offset, bytes, kHeaderSize);
  if (got == kHeaderSize && IsValidHeader(bytes)) {
    std::uint8_t stored[kStoredThumbnailBytes];
    if (file.ReadExactly(offset + kHeaderSize, stored, kStoredThumbnailBytes)) {
      entry.header = DecodeHeader(bytes);
      entry.header.name[kMaxNameLength] = 0;
      entry.path = path;
      SetStoredThumbnail(entry, stored);
      entry.dataOffset = offset + kHeaderSize + kStoredThumbnailBytes;
      const std::uint64_t next = entry.dataOffset + entry.header.dataSize;
      std::uint8_t following[kHeaderSize];
      if (file.ReadExactly(next, following, kHeaderSize) && DecodeHeader(following).signature == kPatternSignature)
        entry.nextOffset = next;
      return;
    }
  } else if (got >= 4 && std::memcmp(bytes, kJfifStart, 4) == 0 && ReadJpegFile(entry, file, path)) {
    return;
  }
  // Missing, short or damaged: a copy of the default pattern, identifier 0.
  entry = MakeDefaultEntry();
}

}  // namespace corvane::tessaform
