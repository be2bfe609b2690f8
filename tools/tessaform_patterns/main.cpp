// Writes the factory pattern database: every pattern of FactoryPatterns() as
// one entry, flagged as a factory pattern, with the identifier that the
// factory presets name. Output is fixed to the byte: no clock, no randomness.
//
//   corvane-tessaform-patterns OUTPUT.8tx
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/patterns/collection.h"
#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/tessaform_params.h"
#include "factory_patterns.h"

namespace {

using namespace corvane;
using namespace corvane::tessaform;

constexpr int kJpegQuality = 92;

// The pattern identifier of a factory preset.
bool PresetPatternId(const char* presetName, std::uint32_t& id) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    if (std::string(preset.name) != presetName) continue;
    id = static_cast<std::uint32_t>(preset.slots[kPatternId]);
    return true;
  }
  return false;
}

// 40 by 40 thumbnail of the whole tile, each pixel the mean of its area; blue, green, red.
std::vector<std::uint8_t> Thumbnail(const DecodedImage& image) {
  std::vector<std::uint8_t> thumbnail(kStoredThumbnailBytes);
  for (int ty = 0; ty < kStoredThumbnailSide; ++ty) {
    for (int tx = 0; tx < kStoredThumbnailSide; ++tx) {
      const int x0 = tx * image.width / kStoredThumbnailSide;
      const int x1 = (tx + 1) * image.width / kStoredThumbnailSide;
      const int y0 = ty * image.height / kStoredThumbnailSide;
      const int y1 = (ty + 1) * image.height / kStoredThumbnailSide;
      int sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + c];
      const int count = (x1 - x0) * (y1 - y0);
      std::uint8_t* p = &thumbnail[(ty * kStoredThumbnailSide + tx) * 3];
      for (int c = 0; c < 3; ++c) p[2 - c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return thumbnail;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.8tx\n", argv[0]);
    return 2;
  }
  std::vector<std::uint8_t> database;
  int minute = 0;
  for (const tools::FactoryPattern& pattern : tools::FactoryPatterns()) {
    tools::Canvas canvas(pattern.width, pattern.height);
    pattern.draw(canvas);

    PatternEntry entry;
    entry.header.kind = kKindImage;
    if (pattern.preset != nullptr && !PresetPatternId(pattern.preset, entry.header.patternId)) {
      std::fprintf(stderr, "no factory preset %s\n", pattern.preset);
      return 1;
    }
    PatternImage image;
    image.current = &entry;
    DecodedImage decoded;
    if (!EncodeJpeg(canvas.rgb.data(), canvas.width, canvas.height, 3, canvas.width * 3, kJpegQuality, image.jpeg) ||
        !DecodeJpeg(image.jpeg.data(), image.jpeg.size(), decoded)) {
      std::fprintf(stderr, "cannot encode %s\n", pattern.name);
      return 1;
    }
    // Statistics from the pixels the filter will decode, not from the drawing.
    image.ownedPixels = decoded.rgb;
    image.pixels = image.ownedPixels.data();
    image.width = decoded.width;
    image.height = decoded.height;
    image.stride = decoded.width * 3;

    // Fixed creation times, one minute apart, so the viewer lists them in this order.
    const PatternTime created{2003, 6, 1, 12, minute++, 0, 0};
    PatternHeader header;
    BuildHeader(header, image, pattern.name, 101, created);
    const HeaderBytes bytes = EncodeHeader(header);
    const std::vector<std::uint8_t> thumbnail = Thumbnail(decoded);
    database.insert(database.end(), bytes.begin(), bytes.end());
    database.insert(database.end(), thumbnail.begin(), thumbnail.end());
    database.insert(database.end(), image.jpeg.begin(), image.jpeg.end());
    std::printf("%-14s id %08X  %4d x %-4d  %6zu bytes\n", pattern.name, header.patternId, image.width, image.height,
                image.jpeg.size());
  }
  for (const FactoryPreset& preset : kFactoryPresets) {
    std::uint32_t id = 0;
    PresetPatternId(preset.name, id);
    bool found = false;
    for (const tools::FactoryPattern& pattern : tools::FactoryPatterns()) {
      std::uint32_t patternId = 0;
      if (pattern.preset != nullptr && PresetPatternId(pattern.preset, patternId) && patternId == id) found = true;
    }
    if (!found) {
      std::fprintf(stderr, "factory preset %s names pattern %08X, which is not drawn\n", preset.name, id);
      return 1;
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(database.data()), static_cast<std::streamsize>(database.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
