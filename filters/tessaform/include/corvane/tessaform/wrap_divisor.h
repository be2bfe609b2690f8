// The truncated remainder by a modulus that stays the same for a whole pass,
// without a division instruction per pixel: the quotient through the
// modulus's reciprocal, then one step of correction.
#pragma once

namespace corvane::tessaform {

class WrapDivisor {
 public:
  WrapDivisor() = default;
  explicit WrapDivisor(long long modulus) : modulus_(modulus), reciprocal_(1.0 / static_cast<double>(modulus)) {}

  // value % modulus, as C++ takes it (the sign of value); modulus > 0.
  long long Remainder(long long value) const {
    // Below 2^50 quotients the rounded product is within 1/2 of the exact
    // quotient, so the truncated one is off by at most one.
    constexpr long long kNear = 1LL << 50;
    if (value >= kNear || value <= -kNear) return value % modulus_;
    const long long r = value - static_cast<long long>(static_cast<double>(value) * reciprocal_) * modulus_;
    if (value >= 0) {
      if (r < 0) return r + modulus_;
      if (r >= modulus_) return r - modulus_;
    } else {
      if (r > 0) return r - modulus_;
      if (r <= -modulus_) return r + modulus_;
    }
    return r;
  }

 private:
  long long modulus_ = 1;
  double reciprocal_ = 1.0;
};

}  // namespace corvane::tessaform
