// tessaform_bench: time of the texture engine's passes per factory preset,
// with the factory pattern database.
//   Preview/<preset>      a 500 x 500 pass with the run's caches in place
//                         (every pass after the first while the dialog is open)
//   PreviewFirst/<preset> the first 500 x 500 pass of a run: library, relief
//                         table and blurred pattern built from nothing
//   Full/<preset>/threads:N  a 4000 x 3000 pass at scale 8 in a fresh run (a
//                         repeat of the filter without dialog) on N threads
//                         (wall time; the CPU time is that of the whole process)
// Preview/<preset>/threads:2 is the same pass on two workers, as the dialog
// runs it on two cores (wall time); the other previews run on one thread.
// Counters: Mpix/s, and peak_alloc_bytes, the most heap memory the run held at
// once beyond the image buffers (counted through operator new).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "corvane/bench_support/heap_count.h"
#include "corvane/bench_support/packed_view.h"
#include "corvane/bench_support/serial_time.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane;
using namespace corvane::tessaform;

struct Buffers {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> source, destination;

  PixelView View() { return bench_support::PackedRgbView(source.data(), destination.data(), width, height); }
};

// A photograph-like image: smooth gradients with fine detail.
Buffers MakeBuffers(int width, int height) {
  Buffers b;
  b.width = width;
  b.height = height;
  b.source.resize(static_cast<std::size_t>(width) * height * 3);
  b.destination.resize(b.source.size());
  std::uint32_t state = 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 214013u + 2531011u;
      const int grain = static_cast<int>((state >> 16) & 15);
      std::uint8_t* p = &b.source[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = static_cast<std::uint8_t>(x * 200 / width + grain);
      p[1] = static_cast<std::uint8_t>(y * 200 / height + grain);
      p[2] = static_cast<std::uint8_t>(((x / 7) ^ (y / 5)) & 127);
    }
  }
  return b;
}

PassThreads Threads(int count) {
  PassThreads threads;
  threads.count = count;
  return threads;
}

void LoadSlots(const FactoryPreset& preset, std::int32_t* params) {
  std::copy_n(preset.slots, kParamSlots, params);
}

// One run of the filter: its context, engine (with its library) and workbench.
struct Run {
  Run(const PixelView& host, float scale)
      : engine(CORVANE_TESSAFORM_DATABASE_DIR, host, scale), timed(engine), workbench(context, timed) {}
  RunContext context{kTessaformFieldTable, kFilterId, kRevision, ""};
  TessaformRun engine;
  bench_support::SerialTime timed;  // the part of a pass on the host's thread alone
  Workbench workbench;
};

void Preview(benchmark::State& state, const FactoryPreset* record, int threads) {
  Buffers buffers = MakeBuffers(500, 500);
  Run run(buffers.View(), 8.0f);
  LoadSlots(*record, run.workbench.params);
  RunFullImagePasses(run.workbench, buffers.View(), 1.0f, nullptr, Threads(1));  // the first pass builds the caches
  for (auto _ : state) {
    if (RunFullImagePasses(run.workbench, buffers.View(), 1.0f, nullptr, Threads(threads)) != 0) {
      state.SkipWithError("render failed");
    }
  }
  state.counters["Mpix/s"] =
      benchmark::Counter(500.0 * 500.0 * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// Every iteration is a fresh run of the filter (at image scale 8) with one
// pass at `passScale`; reports the heap peak of a run.
void FreshRuns(benchmark::State& state, const FactoryPreset& record, int width, int height, float passScale,
               int threads = 1) {
  Buffers buffers = MakeBuffers(width, height);
  const std::int64_t base = bench_support::ResetHeapPeak();
  double serialSeconds = 0.0;
  bool sharedSource = false;
  for (auto _ : state) {
    // The library is loaded on the host's thread too.
    const auto start = std::chrono::steady_clock::now();
    Run run(buffers.View(), 8.0f);
    serialSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    LoadSlots(record, run.workbench.params);
    if (RunFullImagePasses(run.workbench, buffers.View(), passScale, nullptr, Threads(threads)) != 0)
      state.SkipWithError("render failed");
    serialSeconds += run.timed.seconds();
    sharedSource = run.engine.SharedSourceUsed();
  }
  // Milliseconds per run on the host's thread alone: loading the library, and see serial_time.h.
  state.counters["serial_ms"] = serialSeconds * 1000 / static_cast<double>(state.iterations());
  state.counters["peak_alloc_bytes"] = static_cast<double>(bench_support::PeakHeapBytes() - base);
  // The shared corrected source is taken outside the counted heap (calloc):
  // 4 bytes a pixel, touched only where rows are sampled.
  state.counters["shared_source_bytes"] = sharedSource ? 4.0 * width * height : 0.0;
}

void PreviewFirst(benchmark::State& state, const FactoryPreset* record) { FreshRuns(state, *record, 500, 500, 1.0f); }

void Full(benchmark::State& state, const FactoryPreset* record, int threads) {
  FreshRuns(state, *record, 4000, 3000, 8.0f, threads);
  state.counters["Mpix/s"] =
      benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

int RegisterAll() {
  for (const FactoryPreset& record : kFactoryPresets) {
    const std::string name = record.name;
    benchmark::RegisterBenchmark(("Preview/" + name).c_str(), Preview, &record, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Preview/" + name + "/threads:2").c_str(), Preview, &record, 2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("PreviewFirst/" + name).c_str(), PreviewFirst, &record)
        ->Unit(benchmark::kMillisecond);
  }
  for (int threads : {1, 2}) {
    for (const FactoryPreset& record : kFactoryPresets) {
      benchmark::RegisterBenchmark(("Full/" + std::string(record.name) + "/threads:" + std::to_string(threads)).c_str(),
                                   Full, &record, threads)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseRealTime()
          ->MeasureProcessCPUTime();
    }
  }
  return 0;
}

const int registered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
