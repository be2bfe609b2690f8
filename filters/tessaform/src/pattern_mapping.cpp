#include "corvane/tessaform/pattern_mapping.h"

#include <cstdint>

namespace corvane::tessaform {

namespace {

// The remainder of truncated division; in 32 bits when both fit (much faster).
int WrapRemainder(long long value, long long modulus) {
  if (value >= INT32_MIN && value <= INT32_MAX && modulus <= INT32_MAX) {
    return static_cast<int>(value) % static_cast<int>(modulus);
  }
  return static_cast<int>(value % modulus);
}

}  // namespace

void PatternMapping::Prepare() {
  const long long pw = patternWidth;
  const long long ph = patternHeight;
  uBase_ = (pw * 65536 / step - imageWidth) * 32 / 2;
  vBase_ = (ph * 65536 / step - imageHeight) * 32 / 2;
  uShift_ = (99 - shiftHorizontal) * (pw / 200 + 1) * 64;
  vShift_ = (99 - shiftVertical) * (ph / 200 + 1) * 64;
}

PatternMapping::Row PatternMapping::RowAt(double yn) const {
  // Products that can pass 32 bits on large images are taken in 64.
  Row row;
  row.a = 1 + perspective * (yn - 0.5);
  const long long bigY = static_cast<long long>(((yn - 0.5) * (perspective + 1) / row.a + 0.5) * imageHeight * -32);
  row.vPart = (vBase_ - bigY) * (step / 8) / 128 / 32 + vShift_;
  return row;
}

void PatternMapping::MapInRow(const Row& row, double xn, int dev, int& v, int& u) const {
  // Without perspective a is exactly 1, and dividing by it changes nothing.
  const double offset = row.a == 1.0 ? xn - 0.5 : (xn - 0.5) / row.a;
  const long long bigX = static_cast<long long>((offset + 0.5) * imageWidth * -32);
  const long long pw = patternWidth;
  const long long ph = patternHeight;
  long long su = (uBase_ - bigX) * (step / 8) / 128 / 32 + uShift_;
  long long sv = row.vPart;
  // Exact integers, so the terms may be taken in any order; without a
  // deviation the mesh terms are 0.
  if (dev != 0) {
    su -= static_cast<long long>(meshX) * dev / 10;
    sv -= static_cast<long long>(meshY) * dev / 10;
  }
  su -= (pw * 64) / 2;
  sv -= (ph * 64) / 2;
  const long long ru = (sin * sv + cos * su) / 1024;
  const long long rv = (cos * sv - sin * su) / 1024;
  u = WrapRemainder(ru + 64 * (1024 * pw + pw / 2), 64 * pw);
  v = WrapRemainder(rv + 64 * (1024 * ph + ph / 2), 64 * ph);
}

}  // namespace corvane::tessaform
