// Writes small seed inputs for the pattern reader fuzzer into a folder: files
// of one and two entries with tiny JPEG images, a bare JPEG file, and a file
// whose second entry is damaged. Small seeds keep the fuzzer fast.
#include <string>
#include <vector>

#include "tiny_patterns.h"

using corvane::fuzz::TinyPatternEntry;
using corvane::fuzz::WriteBytes;
using namespace corvane::tessaform;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  const std::vector<std::uint8_t> one = TinyPatternEntry(8, 8, 100, 0, "Tiny");
  const std::vector<std::uint8_t> two = TinyPatternEntry(17, 5, 101, 0x12345678, "Odd size");
  WriteBytes(folder + "/one.8tx", one);
  std::vector<std::uint8_t> both = one;
  both.insert(both.end(), two.begin(), two.end());
  WriteBytes(folder + "/two.8tx", both);
  std::vector<std::uint8_t> damaged = both;
  damaged[one.size() + 12] ^= 1;  // a name byte of the second header
  WriteBytes(folder + "/damaged_second.8tx", damaged);
  WriteBytes(folder + "/bare.jpg", std::vector<std::uint8_t>(one.begin() + kHeaderSize + kStoredThumbnailBytes, one.end()));
  return 0;
}
