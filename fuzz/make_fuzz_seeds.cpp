// Writes small seed inputs for the pattern reader fuzzer into a folder: files
// of one and two entries with tiny JPEG images, a bare JPEG file, and a file
// whose second entry is damaged. Small seeds keep the fuzzer fast.
#include <fstream>
#include <string>
#include <vector>

#include "corvane/tessaform/patterns/collection.h"

using namespace corvane::tessaform;

namespace {

std::vector<std::uint8_t> Entry(int width, int height, int quality, std::uint32_t id, const char* name) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  PatternEntry entry;
  entry.header.kind = kKindImage;
  entry.header.patternId = id;
  PatternImage image;
  image.current = &entry;
  image.ownedPixels = pixels;
  image.pixels = image.ownedPixels.data();
  image.width = width;
  image.height = height;
  image.stride = width * 3;
  PatternHeader header;
  BuildHeader(header, image, name, quality, PatternTime{2004, 2, 29, 23, 59, 0, 0});
  const HeaderBytes bytes = EncodeHeader(header);
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  out.resize(out.size() + kStoredThumbnailBytes, 0x80);
  out.insert(out.end(), image.jpeg.begin(), image.jpeg.end());
  return out;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  const std::vector<std::uint8_t> one = Entry(8, 8, 100, 0, "Tiny");
  const std::vector<std::uint8_t> two = Entry(17, 5, 101, 0x12345678, "Odd size");
  Write(folder + "/one.8tx", one);
  std::vector<std::uint8_t> both = one;
  both.insert(both.end(), two.begin(), two.end());
  Write(folder + "/two.8tx", both);
  std::vector<std::uint8_t> damaged = both;
  damaged[one.size() + 12] ^= 1;  // a name byte of the second header
  Write(folder + "/damaged_second.8tx", damaged);
  Write(folder + "/bare.jpg", std::vector<std::uint8_t>(one.begin() + kHeaderSize + kStoredThumbnailBytes, one.end()));
  return 0;
}
