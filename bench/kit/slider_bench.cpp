// One slider drag step in the kit showcase: a mouse move with the left button
// held, sent to the dialog, through the skin's dispatch to the slider, which
// takes the new position, redraws (composed off-screen, copied to the window
// surface, put on the headless screen) and posts its notification. The
// thumb goes back and forth by ten pixels so every step changes the value.
#include <benchmark/benchmark.h>

#include "corvane/kit/notification.h"
#include "corvane/platform/window.h"
#include "showcase_harness.h"
#include "showcase_layout.h"
#include "showcase_sliders.h"

namespace {

using namespace corvane;

struct DragCase {
  const char* label;
  platform::Point thumb;  // where the thumb is when the showcase opens (region coordinates)
  platform::Point step;   // how far each step moves
};

// The plain slider (value 30), the boxed centred one (75), the pad with
// guide lines (32, 40): the smallest and largest areas a step redraws.
constexpr DragCase kCases[] = {
    {"plain horizontal", {92, 40}, {10, 0}},
    {"boxed, centred", {137, 160}, {10, 0}},
    {"pad with guide lines", {302, 362}, {6, 6}},
};

void BM_SliderDragStep(benchmark::State& state) {
  const DragCase& c = kCases[state.range(0)];
  const platform::Rect region = showcase::layout::kSliderRegion;
  const platform::Point start{region.left + c.thumb.x, region.top + c.thumb.y};
  kit_bench::WithShowcase([&](platform::Window dialog) {
    platform::SendWindowMessage(dialog, platform::kWmLButtonDown, platform::kMkLButton,
                                platform::PackPoint(start.x, start.y));
    int64_t steps = 0, posted = 0;
    for (auto _ : state) {
      const int k = int(++steps & 1);
      platform::SendWindowMessage(dialog, platform::kWmMouseMove, platform::kMkLButton,
                                  platform::PackPoint(start.x + k * c.step.x, start.y + k * c.step.y));
      if ((steps & 1023) == 0) {
        // The notifications the steps posted, taken out of the queue now and then.
        state.PauseTiming();
        platform::Message message;
        while (platform::PeekWindowMessage(message, dialog, kit::kNotifyMessage, kit::kNotifyMessage, true)) ++posted;
        state.ResumeTiming();
      }
    }
    platform::SendWindowMessage(dialog, platform::kWmLButtonUp, 0, platform::PackPoint(start.x, start.y));
    // 1 when every step moved the thumb (and posted), as it should.
    state.counters["posted per step"] = double(posted) / double(steps & ~int64_t(1023));
  });
  state.SetLabel(c.label);
}
BENCHMARK(BM_SliderDragStep)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
