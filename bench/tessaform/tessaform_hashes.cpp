// tessaform_hashes: FNV-1a 64 hashes of texture renders with the factory
// pattern library: every factory preset (3 and 4 planes, with and without a
// soft selection, at two sizes and scales) and settings drawn across the
// controls' ranges. Speed work on the engine compares this output before and
// after: every line must stay.
#include <cstdio>
#include <string>
#include <vector>

#include "corvane/bench_support/random_slots.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "render_support.h"

namespace {

using namespace corvane::tessaform;
using namespace corvane::tessaform::testing;

unsigned long long Hash(const std::int32_t* slots, int width, int height, int planes, bool soft, float scale) {
  const Image image = MakeTestImage(width, height, planes);
  const std::vector<std::uint8_t> mask = MakeSoftMask(width, height);
  RenderRequest request;
  request.image = &image;
  request.mask = soft ? mask.data() : nullptr;
  request.scale = scale;
  return Fnv1a64(RenderWithLibrary(CORVANE_TESSAFORM_DATABASE_DIR, slots, request));
}

}  // namespace

int main() {
  struct Size {
    int width, height;
    float scale;
  };
  for (const FactoryPreset& preset : kFactoryPresets) {
    const std::vector<std::int32_t> slots = FactorySlots(preset.name);
    for (const Size size : {Size{321, 203, 1.0f}, Size{61, 9, 4.0f}}) {
      for (int planes : {3, 4}) {
        for (bool soft : {false, true}) {
          std::printf("%s %dx%d %d%s %016llx\n", preset.name, size.width, size.height, planes, soft ? " soft" : "",
                      Hash(slots.data(), size.width, size.height, planes, soft, size.scale));
        }
      }
    }
  }
  corvane::bench_support::Dice dice(2024);
  for (const FactoryPreset& preset : kFactoryPresets) {
    for (int variant = 0; variant < 12; ++variant) {
      std::vector<std::int32_t> slots = FactorySlots(preset.name);
      corvane::bench_support::RollSlots(kTessaformParameters, dice, slots.data());
      const int planes = 3 + variant % 2;
      const bool soft = variant % 3 == 0;
      std::printf("%s variant %d %016llx\n", preset.name, variant, Hash(slots.data(), 97, 61, planes, soft, 1.0f));
    }
  }
  return 0;
}
