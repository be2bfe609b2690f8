// aqualume_profile: a small driver for speed work on the ripple engine.
//   aqualume_profile PRESET WIDTH HEIGHT  renders one pass of a factory preset
//                                         (short enough to run under callgrind)
//   aqualume_profile --hashes             prints FNV-1a 64 hashes of renders of
//                                         every factory preset and of every shape
//                                         with varied settings, so that a change
//                                         can be checked bit for bit beyond the
//                                         test goldens (compare two outputs)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/bench_support/random_slots.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane::aqualume;

// Builds a fixed test picture: red rises with x, green with y, blue is the low byte of x xor y.
// With four planes the fourth byte is 255 - (3x + 2y) % 200, so it stays between 56 and 255; for x
// = 10, y = 5 it is 255 - 40 = 215.
std::vector<std::uint8_t> MakeSource(int width, int height, int planes) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * planes);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * planes];
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      if (planes == 4) p[3] = static_cast<std::uint8_t>(255 - (x * 3 + y * 2) % 200);
    }
  }
  return pixels;
}

// Each call builds its own source, mask, shade table, engine and workbench, so no state is carried
// from one render to the next and the same slots always give the same bytes.
std::vector<std::uint8_t> Render(const std::int32_t* slots, int width, int height, int planes, bool soft) {
  std::vector<std::uint8_t> source = MakeSource(width, height, planes);
  std::vector<std::uint8_t> destination(source.size());
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
  // A repeating ramp of one byte per pixel, e.g. pixel 40 gets 280 % 256 = 24; it is attached only
  // when soft is true.
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>((i * 7) % 256);

  corvane::PixelView view;
  view.source = source.data();
  view.destination = destination.data();
  view.mask = soft ? mask.data() : nullptr;
  view.bytesPerPixel = planes;
  view.width = width;
  view.height = height;
  view.sourceStride = static_cast<std::ptrdiff_t>(width) * planes;
  view.destinationStride = view.sourceStride;
  // The mask has one byte per pixel, so its stride is the width rather than width times planes.
  view.maskStride = width;

  corvane::RunContext context(kAqualumeFieldTable, kFilterId, kRevision, "");
  ShadeTable table;
  RippleEngine engine(table);
  corvane::Workbench workbench(context, engine);
  std::copy_n(slots, kSlotCount, workbench.params);
  if (corvane::RunFullImagePasses(workbench, view, 1.0f, nullptr) != 0) std::fprintf(stderr, "render failed\n");
  return destination;
}

// FNV-1a order: each byte is xored in first and then multiplied, byte by byte over the whole
// buffer.
std::uint64_t Fnv1a64(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Output order is fixed and the dice seed is constant, so two runs of the same engine print
// identical lines that can be compared one for one.
void PrintHashes() {
  for (const FactoryPreset& preset : kFactoryPresets) {
    for (int planes : {3, 4}) {
      std::printf("%s %d %016llx\n", preset.name, planes,
                  static_cast<unsigned long long>(Fnv1a64(Render(preset.slots, 321, 203, planes, false))));
    }
  }
  // Every later slot depends on the order of Roll calls below; adding, removing or reordering a
  // call shifts all following values and changes every later hash.
  corvane::bench_support::Dice dice(12345);
  for (int shape = 0; shape < 22; ++shape) {
    for (int variant = 0; variant < 12; ++variant) {
      std::int32_t slots[kSlotCount] = {};
      for (int i = 0; i < 4; ++i) slots[i] = dice.Roll(199);
      for (int i = 4; i <= 11; ++i) slots[i] = dice.Roll(101);
      slots[kWave1Shape] = shape;
      slots[kWave2Shape] = dice.Roll(20);
      // Two rolled values share one slot: the first is shifted up by 7 bits, e.g. 3 and 10 give 3
      // * 128 + 10 = 394; the two lines below pack the same way at 9 and 24 bits.
      slots[kLighting] = (dice.Roll(51) << 7) + dice.Roll(51);
      slots[kBrightnessCorrection] = (dice.Roll(101) << 9) + dice.Roll(101);
      slots[kBackgroundColor] = ((dice.Roll(2) + 2) << 24) + dice.Roll(1 << 24);
      slots[kViewAngle] = dice.Roll(101);
      slots[kRefraction] = dice.Roll(101);
      for (int i = kWave1Rotation; i <= kContrast; ++i) slots[i] = dice.Roll(101);
      // Spirality 0 (every second variant) and the others, both signs.
      slots[kWave1Spirality] = variant % 2 == 0 ? 0 : dice.Roll(11);
      slots[kWave2Spirality] = dice.Roll(11);
      slots[kWave1Visibility] = 2;
      slots[kWave2Visibility] = dice.Roll(4) == 0 ? 0 : 2;
      slots[kTransparencyMask] = dice.Roll(2) * 2;
      slots[kShowEdges] = dice.Roll(2) * 2;
      // Planes follow variant parity, so the even variants with wave-1 spirality 0 always render
      // with 3 planes; soft masks fall on variants 0, 3, 6 and 9.
      const int planes = 3 + variant % 2;
      const bool soft = variant % 3 == 0;
      std::printf("shape %d variant %d %016llx\n", shape, variant,
                  static_cast<unsigned long long>(Fnv1a64(Render(slots, 83, 67, planes, soft))));
    }
  }
}

}  // namespace

// Exactly one argument "--hashes" prints all hashes; otherwise three arguments are required, and
// usage errors and unknown presets both exit with status 2.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--hashes") == 0) {
    PrintHashes();
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: aqualume_profile PRESET WIDTH HEIGHT | --hashes\n");
    return 2;
  }
  for (const FactoryPreset& preset : kFactoryPresets) {
    if (std::strcmp(preset.name, argv[1]) != 0) continue;
    // The named preset is rendered with 3 planes and no mask, and a single hash is printed; atoi
    // turns non-numeric sizes into 0.
    const std::vector<std::uint8_t> out = Render(preset.slots, std::atoi(argv[2]), std::atoi(argv[3]), 3, false);
    std::printf("%016llx\n", static_cast<unsigned long long>(Fnv1a64(out)));
    return 0;
  }
  std::fprintf(stderr, "no factory preset %s\n", argv[1]);
  return 2;
}
