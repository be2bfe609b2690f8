// Prints the engine maths fingerprint; run natively and under Wine by the tests.
// Nothing is printed but the difference when the several-lane functions disagree.
#include <cinttypes>
#include <cstdio>

#include "fingerprint.h"

int main() {
  const std::uint64_t one = corvane::engine_math_test::EngineMathFingerprint();
  const std::uint64_t lanes = corvane::engine_math_test::EngineMathLanesFingerprint();
  if (lanes != one) {
    std::printf("two-lane functions differ: %016" PRIx64 " instead of %016" PRIx64 "\n", lanes, one);
    return 1;
  }
  const std::uint64_t pairs = corvane::engine_math_test::EngineMathLanePairFingerprint();
  if (pairs != one) {
    std::printf("four-lane functions and rows differ: %016" PRIx64 " instead of %016" PRIx64 "\n", pairs, one);
    return 1;
  }
  std::uint64_t avx2 = 0;
  if (corvane::engine_math_test::EngineMathAvx2Fingerprint(avx2)) {
    if (avx2 != one) {
      std::printf("AVX2 functions and rows differ: %016" PRIx64 " instead of %016" PRIx64 "\n", avx2, one);
      return 1;
    }
    std::printf("AVX2 forms checked\n");
  } else {
    std::printf("no AVX2 on this processor: two-lane forms only\n");
  }
  std::printf("engine maths fingerprint %016" PRIx64 "\n", one);
  return 0;
}
