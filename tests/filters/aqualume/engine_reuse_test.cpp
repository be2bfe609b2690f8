// One engine object serving many passes, as in a dialog: whatever an earlier
// pass left behind (the look-ahead of surface values along a row, the per-pass
// arrays) must not leak into the next pass's pixels.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"
#include "render_fixture.h"

namespace {

using namespace corvane::aqualume;
using aqualume_test::Image;
using aqualume_test::MakeTestImage;

const std::int32_t* PresetSlots(const std::string& name) {
  for (const FactoryPreset& p : kFactoryPresets) {
    if (name == p.name) return p.slots;
  }
  ADD_FAILURE() << "no preset " << name;
  return kFactoryPresets[0].slots;
}

// Renders `source` with `slots` on an engine and workbench that live across calls.
Image RenderOn(corvane::Workbench& workbench, const std::int32_t* slots, const Image& source) {
  Image out{source.width, source.height, source.bytesPerPixel, std::vector<std::uint8_t>(source.pixels.size())};
  corvane::PixelView view;
  view.source = source.pixels.data();
  view.destination = out.pixels.data();
  view.bytesPerPixel = source.bytesPerPixel;
  view.width = source.width;
  view.height = source.height;
  view.sourceStride = view.destinationStride = source.width * source.bytesPerPixel;
  std::copy_n(slots, kSlotCount, workbench.params);
  EXPECT_EQ(corvane::RunFullImagePasses(workbench, view, 1.0f, nullptr), 0);
  return out;
}

TEST(RippleEngineReuse, EveryPassEqualsAFreshEngine) {
  corvane::RunContext context(kAqualumeFieldTable, kFilterId, kRevision, "");
  RippleEngine engine;
  corvane::Workbench workbench(context, engine);

  // Sizes around the look-ahead length, presets with and without spirality,
  // and a repeat of the first pass after everything else.
  struct Pass {
    const char* preset;
    int width, height, planes;
  };
  const Pass passes[] = {{"GRIDDLE", 97, 61, 3},  {"WHIRLPOOL", 33, 17, 4},    {"OCTAGONAL_STAR", 31, 9, 3},
                         {"BOW", 1, 23, 3},       {"JEWEL_MOUNTING", 64, 5, 4}, {"DRAPES", 32, 32, 3},
                         {"GRIDDLE", 97, 61, 3}};
  for (const Pass& pass : passes) {
    SCOPED_TRACE(std::string(pass.preset) + " " + std::to_string(pass.width) + "x" + std::to_string(pass.height));
    const Image source = MakeTestImage(pass.width, pass.height, pass.planes);
    const Image reused = RenderOn(workbench, PresetSlots(pass.preset), source);
    const Image fresh = aqualume_test::Render(PresetSlots(pass.preset), source);
    EXPECT_EQ(reused.pixels, fresh.pixels);
  }
}

}  // namespace
