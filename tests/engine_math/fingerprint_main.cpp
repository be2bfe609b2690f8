// Prints the engine maths fingerprint; run natively and under Wine by the tests.
#include <cinttypes>
#include <cstdio>

#include "fingerprint.h"

int main() {
  std::printf("engine maths fingerprint %016" PRIx64 "\n",
              corvane::engine_math_test::EngineMathFingerprint());
  return 0;
}
