// Small pattern database entries for seeds and for the library of the
// Tessaform record fuzzer: tiny JPEG images keep every input fast.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "corvane/tessaform/patterns/collection.h"

namespace corvane::fuzz {

// Builds one database entry: the encoded header, then kStoredThumbnailBytes bytes of 0x80 standing
// for the thumbnail, then the JPEG bytes that image.jpeg holds after BuildHeader.
inline std::vector<std::uint8_t> TinyPatternEntry(int width, int height, int quality, std::uint32_t id,
                                                  const char* name) {
  using namespace corvane::tessaform;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  // A fixed pixel pattern, so every run writes the same entry. For example, i = 7 gives 259 + 1 =
  // 260, stored as 4.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  PatternEntry entry;
  entry.header.kind = kKindImage;
  entry.header.patternId = id;
  PatternImage image;
  // `image` points at the local `entry`, and both end with this function.
  image.current = &entry;
  image.ownedPixels = pixels;
  // This is set after ownedPixels is assigned, because the assignment may reallocate its buffer.
  image.pixels = image.ownedPixels.data();
  image.width = width;
  image.height = height;
  // The three channels are interleaved with no row padding.
  image.stride = width * 3;
  PatternHeader header;
  BuildHeader(header, image, name, quality, PatternTime{2004, 2, 29, 23, 59, 0, 0});
  const HeaderBytes bytes = EncodeHeader(header);
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  out.resize(out.size() + kStoredThumbnailBytes, 0x80);
  out.insert(out.end(), image.jpeg.begin(), image.jpeg.end());
  return out;
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream is flushed and closed at the end of this statement.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct TinyPattern {
  int width, height;
  std::uint32_t id;
};

// A folder holding one database file with these patterns.
inline void WriteTinyPatternFolder(const std::string& folder, std::initializer_list<TinyPattern> patterns) {
  ::mkdir(folder.c_str(), 0700);
  // The entries are concatenated back to back at quality 100, all named "Tiny". mkdir's result is
  // not checked, so a folder that already exists is used as it is.
  std::vector<std::uint8_t> file;
  for (const TinyPattern& p : patterns) {
    const std::vector<std::uint8_t> entry = TinyPatternEntry(p.width, p.height, 100, p.id, "Tiny");
    file.insert(file.end(), entry.begin(), entry.end());
  }
  WriteBytes(folder + "/tiny.8tx", file);
}

}  // namespace corvane::fuzz
