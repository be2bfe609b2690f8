/*
 * Builds pattern-database test data on disk and in memory. TempFolder makes a uniquely named
 * folder and removes it with its contents when destroyed. TestPixels gives a deterministic RGB
 * picture that JpegBytes encodes and EntryBytes wraps into a full entry, laid out as header,
 * filler thumbnail bytes and JPEG data. ResealHeader lets a test edit an entry's header bytes and
 * then restore a matching checksum.
 */
#include "pattern_fixture.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include "corvane/tessaform/patterns/jpeg_codec.h"

namespace corvane::tessaform::testing {

TempFolder::TempFolder() {
  // The name joins a clock count with a process-wide atomic counter, so two folders made in the
  // same tick still get different names.
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = (base / ("corvane_patterns_" + std::to_string(stamp) + "_" + std::to_string(counter++))).string();
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload reports failure instead of throwing, so the destructor cannot throw.
  std::filesystem::remove_all(path_, error);
}

std::string TempFolder::File(const std::string& name) const { return JoinFolder(path_, name); }

Bytes TestPixels(int width, int height) {
  Bytes pixels(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      // Each channel stays inside a byte: for width 10 and x 9, red is 40 + 180 = 220, green stays
      // below 210 and blue below 160.
      p[0] = static_cast<std::uint8_t>(40 + x * 200 / width);
      p[1] = static_cast<std::uint8_t>(30 + y * 180 / height);
      p[2] = static_cast<std::uint8_t>(90 + ((x + y) % 7) * 10);
    }
  }
  return pixels;
}

Bytes JpegBytes(int width, int height, int quality) {
  const Bytes pixels = TestPixels(width, height);
  Bytes jpeg;
  EncodeJpeg(pixels.data(), width, height, 3, width * 3, quality, jpeg);
  return jpeg;
}

Bytes EntryBytes(int width, int height, std::uint32_t id, const std::string& name, const PatternTime& created,
                 bool factory) {
  PatternEntry entry;
  entry.header.kind = kKindImage;
  entry.header.patternId = id;
  PatternImage image;
  image.current = &entry;
  image.ownedPixels = TestPixels(width, height);
  image.pixels = image.ownedPixels.data();
  image.width = width;
  image.height = height;
  image.stride = width * 3;
  PatternHeader header;
  // image.jpeg is only read after this call, and the bytes appended below are whatever it holds
  // then.
  BuildHeader(header, image, name, factory ? 101 : 100, created);
  const HeaderBytes bytes = EncodeHeader(header);
  Bytes out(bytes.begin(), bytes.end());
  // The thumbnail area is filled with a repeating byte pattern rather than real thumbnail data.
  for (int i = 0; i < kStoredThumbnailBytes; ++i) out.push_back(static_cast<std::uint8_t>(i % 251));
  out.insert(out.end(), image.jpeg.begin(), image.jpeg.end());
  return out;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete once the call
  // returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes Concat(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

void ResealHeader(Bytes& file, std::size_t offset) {
  const std::uint32_t checksum = HeaderChecksum(&file[offset]);
  // The checksum is stored least significant byte first in the four bytes starting 84 bytes into
  // the header.
  for (int i = 0; i < 4; ++i) file[offset + 84 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

}  // namespace corvane::tessaform::testing
