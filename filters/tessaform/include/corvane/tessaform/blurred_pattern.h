// The blurred brightness of the current pattern, from which the relief is
// drawn, with the pattern's brightness range and its relief normaliser. It is
// built a few pattern rows per image row during the first sweep and kept for
// later passes while the pattern and the blur stay the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/pattern_view.h"

namespace corvane::tessaform {

class BlurredPattern {
 public:
  // Sizes the buffer for `pattern` (dropping the old one) and invalidates it.
  // False when the memory cannot be had.
  bool Allocate(const PatternView& pattern);
  void Release();
  void Invalidate() { valid_ = false; }
  bool Allocated() const { return values_ != nullptr; }
  const PatternView& Source() const { return source_; }

  // Makes room for the rows a kernel of this radius reads, so that building
  // allocates nothing. May throw std::bad_alloc.
  void ReserveRows(int radius);

  // Processes up to `rows` further pattern rows, starting afresh when invalid.
  void BuildRows(const PatternView& pattern, const BlurKernel& kernel, int rows);
  bool Complete() const { return valid_ && nextRow_ >= height_; }

  // Bilinear sample at pattern position (v, u) in 1/64 pixel.
  int Sample(int v, int u) const {
    const WrapTap tap(v, u, width_, height_);
    const std::int16_t* r0 = values_.get() + static_cast<std::ptrdiff_t>(tap.row0) * width_;
    const std::int16_t* r1 = values_.get() + static_cast<std::ptrdiff_t>(tap.row1) * width_;
    return (tap.w00 * r0[tap.column0] + tap.w01 * r0[tap.column1] + tap.w10 * r1[tap.column0] +
            tap.w11 * r1[tap.column1]) / 4096;
  }

  int Lowest() const { return lowest_; }
  int Highest() const { return highest_; }
  double Normaliser() const { return normaliser_; }

 private:
  const int* BrightnessRow(const PatternView& pattern, int unwrappedRow, int radius);

  std::unique_ptr<std::int16_t[]> values_;
  PatternView source_;
  int width_ = 0;
  int height_ = 0;
  bool valid_ = false;
  int nextRow_ = 0;
  int lowest_ = 765;
  int highest_ = 0;
  double roughness_ = 0.0;
  double normaliser_ = 0.0;

  // Brightness sums of the rows around the current one, padded by the kernel
  // radius on both sides with the wrapped-around columns.
  std::vector<int> ring_;
  std::vector<long long> ringTags_;
  int ringRowLength_ = 0;
};

}  // namespace corvane::tessaform
