// crestmark_hashes: FNV-1a 64 hashes of emblem renders of every factory preset
// (3 and 4 planes, with and without a soft selection, at two sizes) and of
// every shape with settings drawn across the controls' ranges. Speed work on
// the engine compares this output before and after: every line must stay.
#include <cstdio>
#include <vector>

#include "corvane/bench_support/random_slots.h"
#include "render_fixture.h"

namespace {

using namespace corvane::crestmark;
using namespace corvane::crestmark::testing;

unsigned long long Hash(const std::int32_t* slots, int width, int height, int planes, bool soft) {
  const Image source = MakeTestImage(width, height, planes);
  const std::vector<std::uint8_t> mask = MakeSoftMask(width, height);
  RenderOptions options;
  options.mask = soft ? mask.data() : nullptr;
  return PixelHash(Render(source, slots, options));
}

}  // namespace

int main() {
  struct Size {
    int width, height;
  };
  for (const FactoryPreset& preset : kFactoryPresets) {
    for (const Size size : {Size{321, 203}, Size{33, 7}}) {
      for (int planes : {3, 4}) {
        for (bool soft : {false, true}) {
          std::printf("%s %dx%d %d%s %016llx\n", preset.name, size.width, size.height, planes, soft ? " soft" : "",
                      Hash(preset.slots, size.width, size.height, planes, soft));
        }
      }
    }
  }
  corvane::bench_support::Dice dice(2024);
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (int variant = 0; variant < 8; ++variant) {
      std::vector<std::int32_t> slots = DefaultSlots();
      corvane::bench_support::RollSlots(kCrestmarkParameters, dice, slots.data());
      slots[kLayerSlots[variant % kLayerCount].shape] = shape;
      const int planes = 3 + variant % 2;
      const bool soft = variant % 3 == 0;
      std::printf("shape %d variant %d %016llx\n", shape, variant, Hash(slots.data(), 97, 61, planes, soft));
    }
  }
  return 0;
}
