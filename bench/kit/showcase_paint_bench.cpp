// Painting the whole kit showcase dialog (776 x 546, every control kind of
// the kit) once: WM_PAINT over the whole client area, as the skin paints it
// (background tile, then every control in creation order), headless on one
// core. The skin's 50 ms wait before painting passes on the headless fake
// clock and costs nothing here.
#include <benchmark/benchmark.h>

#include "corvane/platform/window.h"
#include "showcase_harness.h"

namespace {

using namespace corvane;

void BM_ShowcaseWholePaint(benchmark::State& state) {
  kit_bench::WithShowcase([&](platform::Window dialog) {
    for (auto _ : state) {
      platform::InvalidateRect(dialog, nullptr);
      platform::UpdateWindow(dialog);
    }
  });
  state.SetLabel("776 x 546");
}
BENCHMARK(BM_ShowcaseWholePaint)->Unit(benchmark::kMillisecond);

}  // namespace
