#pragma once
// A plain GIF reader for the tests: one image, global colour table, no
// interlacing; written from the file format, independent of the encoder.

#include <cstdint>
#include <vector>

namespace helpdocs_test {

// LZW code stream (sub-blocks already joined) to palette indices.
std::vector<std::uint8_t> LzwDecode(const std::vector<std::uint8_t>& codes, int minCodeSize);

struct DecodedGif {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// Throws std::runtime_error on anything it does not understand.
DecodedGif DecodeGif(const std::vector<std::uint8_t>& file);

}  // namespace helpdocs_test
