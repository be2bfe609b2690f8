// aqualume_bench: time of the ripple engine's passes per factory preset:
// previews on one thread and on two, the full image on 1 and 2 threads (wall
// time; the CPU time is that of the whole process).
// Counters: Mpix/s, and peak_alloc_bytes, the most heap memory the engine held
// at once beyond the image buffers (counted through operator new).
// The wave rows take their AVX2 forms where the processor has AVX2;
// CORVANE_BENCH_AVX2=0 times the two-lane forms instead (the context line
// "wave_rows" says which ran).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "corvane/bench_support/heap_count.h"
#include "corvane/bench_support/serial_time.h"

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/workbench/engine_math_quad_lanes.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane::aqualume;

struct Buffers {
  std::vector<std::uint8_t> source, destination;
};

Buffers MakeBuffers(int width, int height, int planes) {
  Buffers b;
  b.source.resize(static_cast<std::size_t>(width) * height * planes);
  b.destination.resize(b.source.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &b.source[(static_cast<std::size_t>(y) * width + x) * planes];
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      if (planes == 4) p[3] = 255;
    }
  }
  return b;
}

// coldTable: every pass starts with an empty shade table, as the first pass
// after the brightness curve changed does (its 65536 entries are built during
// pass 1); otherwise the library's table is kept between passes.
void RenderPass(benchmark::State& state, const FactoryPreset& preset, int width, int height, bool coldTable,
                int threads = 1) {
  const int planes = 3;
  Buffers buffers = MakeBuffers(width, height, planes);
  corvane::PixelView view;
  view.source = buffers.source.data();
  view.destination = buffers.destination.data();
  view.bytesPerPixel = planes;
  view.width = width;
  view.height = height;
  view.sourceStride = static_cast<std::ptrdiff_t>(width) * planes;
  view.destinationStride = view.sourceStride;

  corvane::RunContext context(kAqualumeFieldTable, kFilterId, kRevision, "");
  std::int64_t peakExtra = 0;
  double serialSeconds = 0.0;
  for (auto _ : state) {
    std::unique_ptr<ShadeTable> freshTable = coldTable ? std::make_unique<ShadeTable>() : nullptr;
    const std::int64_t before = corvane::bench_support::ResetHeapPeak();
    RippleEngine engine(coldTable ? *freshTable : LibraryShadeTable());
    corvane::bench_support::SerialTime timed(engine);
    corvane::Workbench workbench(context, timed);
    std::copy_n(preset.slots, kSlotCount, workbench.params);
    corvane::PassThreads passThreads;
    passThreads.count = threads;
    if (corvane::RunFullImagePasses(workbench, view, 1.0f, nullptr, passThreads) != 0) state.SkipWithError("render failed");
    peakExtra = std::max(peakExtra, corvane::bench_support::PeakHeapBytes() - before);
    serialSeconds += timed.seconds();
    benchmark::DoNotOptimize(buffers.destination.data());
  }
  state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(width) * height * state.iterations() / 1e6,
                                                benchmark::Counter::kIsRate);
  state.counters["peak_alloc_bytes"] = static_cast<double>(peakExtra);
  // Milliseconds per pass on the host's thread alone (see serial_time.h).
  state.counters["serial_ms"] = serialSeconds * 1000 / static_cast<double>(state.iterations());
}

const int kRegistered = [] {
  const char* avx2 = std::getenv("CORVANE_BENCH_AVX2");
  if (avx2 != nullptr && std::string(avx2) == "0") corvane::engine_math::AllowAvx2(false);
  benchmark::AddCustomContext("wave_rows", corvane::engine_math::Avx2Enabled() ? "AVX2" : "two lanes");
  for (const FactoryPreset& preset : kFactoryPresets) {
    benchmark::RegisterBenchmark((std::string("Preview500x500/") + preset.name).c_str(),
                                 [&preset](benchmark::State& s) { RenderPass(s, preset, 500, 500, false); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
  }
  // A preview's main pass on two workers, as the dialog runs it on two cores
  // (wall time; the row pass stays on one thread).
  for (const FactoryPreset& preset : kFactoryPresets) {
    benchmark::RegisterBenchmark((std::string("Preview500x500/") + preset.name + "/threads:2").c_str(),
                                 [&preset](benchmark::State& s) { RenderPass(s, preset, 500, 500, false, 2); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->UseRealTime();
  }
  for (const FactoryPreset& preset : kFactoryPresets) {
    benchmark::RegisterBenchmark((std::string("PreviewNewCurve500x500/") + preset.name).c_str(),
                                 [&preset](benchmark::State& s) { RenderPass(s, preset, 500, 500, true); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
  }
  for (int threads : {1, 2}) {
    for (const FactoryPreset& preset : kFactoryPresets) {
      benchmark::RegisterBenchmark(
          (std::string("Full4000x3000/") + preset.name + "/threads:" + std::to_string(threads)).c_str(),
          [&preset, threads](benchmark::State& s) { RenderPass(s, preset, 4000, 3000, true, threads); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseRealTime()
          ->MeasureProcessCPUTime();
    }
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
