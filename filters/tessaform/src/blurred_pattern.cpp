/*
 * Blurs a pattern's per-pixel brightness sums into a grid of 16-bit values, wrapping at every
 * edge, and measures how rough the brightness is. Allocate sizes the grid and clears validity.
 * BuildRows can then be called repeatedly: each call continues from nextRow_ for up to the given
 * number of rows, until all rows are built. A ring of side + 1 padded brightness rows, tagged by
 * unwrapped row number, lets each source row be summed once while the kernel window slides down.
 * After the last row, normaliser_ is derived from the mean roughness.
 */
#include "corvane/tessaform/blurred_pattern.h"

#include <new>

#include "corvane/workbench/engine_math.h"

namespace corvane::tessaform {

namespace {

// Remainder in 0..size-1 even for negative indices: Wrap(-1, 5) gives -1 % 5 = -1, then 4.
int Wrap(long long index, int size) {
  long long r = index % size;
  if (r < 0) r += size;
  return static_cast<int>(r);
}

}  // namespace

// Validity is cleared so the next BuildRows restarts at row 0 and rebuilds the ring; on a failed
// allocation the object stays released.
bool BlurredPattern::Allocate(const PatternView& pattern) {
  Release();
  const std::size_t count = static_cast<std::size_t>(pattern.width) * static_cast<std::size_t>(pattern.height);
  values_.reset(new (std::nothrow) std::int16_t[count]);
  if (!values_) return false;
  source_ = pattern;
  width_ = pattern.width;
  height_ = pattern.height;
  valid_ = false;
  return true;
}

void BlurredPattern::Release() {
  values_.reset();
  valid_ = false;
  width_ = height_ = 0;
  ring_.clear();
  ring_.shrink_to_fit();
  ringTags_.clear();
}

void BlurredPattern::ReserveRows(int radius) {
  const int side = 2 * radius + 1;
  ring_.reserve(static_cast<std::size_t>(side + 1) * (width_ + 2 * radius));
  ringTags_.reserve(side + 1);
}

// Only a slot whose tag differs is recomputed. Column k holds pattern column k - radius, wrapped:
// with radius 1 and width 4, k = 0 reads column 3 and k = 5 reads column 0.
const int* BlurredPattern::BrightnessRow(const PatternView& pattern, int unwrappedRow, int radius) {
  const int slots = static_cast<int>(ringTags_.size());
  const int slot = Wrap(unwrappedRow, slots);
  int* row = ring_.data() + static_cast<std::ptrdiff_t>(slot) * ringRowLength_;
  if (ringTags_[slot] != unwrappedRow) {
    ringTags_[slot] = unwrappedRow;
    const int patternRow = Wrap(unwrappedRow, height_);
    for (int k = 0; k < ringRowLength_; ++k) {
      row[k] = pattern.BrightnessSum(patternRow, Wrap(k - radius, width_));
    }
  }
  return row;
}

void BlurredPattern::BuildRows(const PatternView& pattern, const BlurKernel& kernel, int rows) {
  const int r = kernel.radius;
  const int side = 2 * r + 1;
  if (!valid_) {
    valid_ = true;
    nextRow_ = 0;
    lowest_ = 765;
    highest_ = 0;
    roughness_ = 0.0;
    normaliser_ = 0.0;
    ringRowLength_ = width_ + 2 * r;
    // Rows n - r .. n + r + 1 are consecutive, so they never share a slot.
    ring_.assign(static_cast<std::size_t>(side + 1) * ringRowLength_, 0);
    // No int row number equals this tag, so every slot is filled on first use.
    ringTags_.assign(side + 1, -(1LL << 40));
  }
  // The divisor is at least 1, even for a kernel whose weights are all zero.
  const int divisor = kernel.weightSum + 1;
  const int* taps[2 * kMaxKernelRadius + 1];
  for (; rows > 0 && nextRow_ < height_; --rows, ++nextRow_) {
    const int n = nextRow_;
    for (int j = -r; j <= r; ++j) taps[j + r] = BrightnessRow(pattern, n + j, r);
    // Offsetting by r makes index c pattern column c; for the last row, below wraps to row 0.
    const int* current = BrightnessRow(pattern, n, r) + r;
    const int* below = BrightnessRow(pattern, n + 1, r) + r;
    std::int16_t* out = values_.get() + static_cast<std::ptrdiff_t>(n) * width_;
    long long accumulation = 0;
    int left = 0;
    for (int c = 0; c < width_; ++c) {
      const int v = current[c];
      const int e = below[c];
      if (v < lowest_) lowest_ = v;
      if (v > highest_) highest_ = v;
      int sum = 0;  // at most 841 taps of 400 x 765: fits
      const int* w = kernel.weights.data();
      for (int j = 0; j < side; ++j) {
        const int* src = taps[j] + c;  // column c - r .. c + r of the padded row
        for (int k = 0; k < side; ++k) sum += w[k] * src[k];
        w += side;
      }
      out[c] = static_cast<std::int16_t>(sum / divisor);
      // left starts at 0, so the first column is compared with 0 rather than a neighbour.
      accumulation += static_cast<long long>(v - e) * (v - e) + static_cast<long long>(v - left) * (v - left);
      left = v;
    }
    // The row's sum is divided by width in integers before the third is taken.
    roughness_ += static_cast<double>(accumulation / width_) * 0.3333333333333333;
  }
  if (nextRow_ >= height_ && normaliser_ == 0.0) {
    // This runs once, after the last row: a mean roughness of 200 gives 200 / sqrt(400) = 10.
    normaliser_ = 200 / corvane::engine_math::Sqrt(roughness_ / height_ + 200);
  }
}

}  // namespace corvane::tessaform
