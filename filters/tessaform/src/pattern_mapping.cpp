/*
 * Precomputes fixed-point terms that map image positions to pattern positions with centring,
 * shift, wrap divisors and perspective. Prepare must run before RowAt, which reads the cached
 * terms.
 */
#include "corvane/tessaform/pattern_mapping.h"

namespace corvane::tessaform {

void PatternMapping::Prepare() {
  const long long pw = patternWidth;
  const long long ph = patternHeight;
  uBase_ = (pw * 65536 / step - imageWidth) * 32 / 2;
  vBase_ = (ph * 65536 / step - imageHeight) * 32 / 2;
  uShift_ = (99 - shiftHorizontal) * (pw / 200 + 1) * 64;
  vShift_ = (99 - shiftVertical) * (ph / 200 + 1) * 64;
  uCentre_ = (pw * 64) / 2;
  vCentre_ = (ph * 64) / 2;
  uTurns_ = 64 * (1024 * pw + pw / 2);
  vTurns_ = 64 * (1024 * ph + ph / 2);
  uWrap_ = WrapDivisor(64 * pw);
  vWrap_ = WrapDivisor(64 * ph);
}

PatternMapping::Row PatternMapping::RowAt(double yn) const {
  // Products that can pass 32 bits on large images are taken in 64.
  Row row;
  row.a = 1 + perspective * (yn - 0.5);
  // With perspective 0, a = 1 and bigY = -32 * yn * imageHeight; yn = 0.5 gives -16 * imageHeight.
  const long long bigY = static_cast<long long>(((yn - 0.5) * (perspective + 1) / row.a + 0.5) * imageHeight * -32);
  row.vPart = (vBase_ - bigY) * (step / 8) / 128 / 32 + vShift_;
  return row;
}

}  // namespace corvane::tessaform
