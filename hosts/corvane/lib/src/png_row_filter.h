// The row filters a PNG writer puts before compression: each row becomes a
// filter byte and the row's differences to its neighbours, which compress
// better than the pixels themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::hostapp {

enum class PngFilterChoice {
  kNone,  // the bytes as they are (a stored image gains nothing from filtering)
  kUp,    // the difference to the row above for every row: cheap, good on photographs
  kBest,  // per row, the filter whose bytes are smallest as signed numbers
};

// Filters rows of `rowBytes` bytes with `pixelBytes` bytes per pixel.
class PngRowFilter {
 public:
  PngRowFilter(PngFilterChoice choice, std::size_t rowBytes, int pixelBytes);

  // Writes 1 + rowBytes bytes to `out`: the filter type, then the filtered
  // row. `above` is the row above, or null for the first row of the image.
  void Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

 private:
  PngFilterChoice choice_;
  std::size_t rowBytes_;
  int pixelBytes_;
  std::vector<std::uint8_t> zeros_;      // the row above the first row
  std::vector<std::uint8_t> candidate_;  // kBest: a filtered row being weighed
};

}  // namespace corvane::hostapp
