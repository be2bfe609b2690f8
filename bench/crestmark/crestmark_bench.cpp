// Speed of the emblem engine: per factory preset a 500 x 500 preview pass on
// one thread and on two, and a 4000 x 3000 full-image pass on 1 and 2 threads (wall time;
// the CPU time is that of the whole process), the noise-table build, and the
// engine's peak memory beyond the image buffers (counted through operator new).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/bench_support/heap_count.h"
#include "corvane/bench_support/packed_view.h"
#include "corvane/bench_support/serial_time.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane;
using namespace corvane::crestmark;

struct HostImage {
  int width, height;
  std::vector<std::uint8_t> source, destination;
  HostImage(int w, int h) : width(w), height(h), source(static_cast<std::size_t>(w) * h * 3), destination(source.size()) {
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        std::uint8_t* p = &source[(static_cast<std::size_t>(r) * w + c) * 3];
        p[0] = static_cast<std::uint8_t>(c * 255 / w);
        p[1] = static_cast<std::uint8_t>(r * 255 / h);
        p[2] = static_cast<std::uint8_t>((c ^ r) & 0xFF);
      }
    }
  }
  PixelView View() { return bench_support::PackedRgbView(source.data(), destination.data(), width, height); }
};

void RenderPass(benchmark::State& state, int width, int height, int threads) {
  const FactoryPreset& preset = kFactoryPresets[state.range(0)];
  PassThreads passThreads;
  passThreads.count = threads;
  HostImage image(width, height);
  const std::int64_t before = bench_support::ResetHeapPeak();
  RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
  std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(width);
  bench_support::SerialTime timed(*engine);
  Workbench wb(context, timed);
  for (int i = 0; i < kSlotCount; ++i) wb.params[i] = preset.slots[i];
  for (auto _ : state) {
    RunFullImagePasses(wb, image.View(), 1.0f, nullptr, passThreads);
    benchmark::DoNotOptimize(image.destination.data());
  }
  state.SetLabel(preset.name);
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(width) * height * state.iterations() / 1e6, benchmark::Counter::kIsRate);
  // The shade table (64 KiB) is a static object and not counted here.
  state.counters["extraKiB"] = static_cast<double>(bench_support::PeakHeapBytes() - before) / 1024.0;
  // Milliseconds per pass on the host's thread alone (see serial_time.h).
  state.counters["serial_ms"] = timed.seconds() * 1000 / static_cast<double>(state.iterations());
}

void BM_Preview500(benchmark::State& state) { RenderPass(state, 500, 500, 1); }
// The preview on two workers, as the dialog runs it on two cores (wall time).
void BM_Preview500TwoThreads(benchmark::State& state) { RenderPass(state, 500, 500, 2); }
// Arguments: preset, threads.
void BM_Full4000x3000(benchmark::State& state) { RenderPass(state, 4000, 3000, static_cast<int>(state.range(1))); }

void BM_NoiseTables(benchmark::State& state) {
  auto tables = std::make_unique<NoiseTables>();
  for (auto _ : state) {
    tables->Build();
    benchmark::DoNotOptimize(tables->smooth[123]);
  }
}

BENCHMARK(BM_NoiseTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview500)->DenseRange(0, kFactoryPresetCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview500TwoThreads)->DenseRange(0, kFactoryPresetCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Full4000x3000)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kFactoryPresetCount - 1, 1), {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
