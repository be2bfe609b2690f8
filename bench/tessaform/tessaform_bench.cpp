// tessaform_bench: time of the texture engine's passes per factory preset,
// with the factory pattern database.
//   Preview/<preset>      a 500 x 500 pass with the run's caches in place
//                         (every pass after the first while the dialog is open)
//   PreviewFirst/<preset> the first 500 x 500 pass of a run: library, relief
//                         table and blurred pattern built from nothing
//   Full/<preset>         a 4000 x 3000 pass at scale 8 in a fresh run (a repeat
//                         of the filter without dialog)
// Counters: Mpix/s, and peak_alloc_bytes, the most heap memory the run held at
// once beyond the image buffers (counted through operator new).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "corvane/presets/record_fields.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

void Count(std::int64_t delta) {
  const std::int64_t now = g_current.fetch_add(delta) + delta;
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

// Every allocation carries its size in front so that delete can count it.
void* operator new(std::size_t size) {
  void* block = std::malloc(size + sizeof(std::max_align_t));
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  Count(static_cast<std::int64_t>(size));
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
  Count(-static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block)));
  std::free(block);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace corvane;
using namespace corvane::tessaform;

struct Buffers {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> source, destination;

  PixelView View() {
    PixelView view;
    view.source = source.data();
    view.destination = destination.data();
    view.bytesPerPixel = 3;
    view.width = width;
    view.height = height;
    view.sourceStride = static_cast<std::ptrdiff_t>(width) * 3;
    view.destinationStride = view.sourceStride;
    return view;
  }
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

void LoadSlots(const FactoryRecord& record, std::int32_t* params) {
  UnpackRecord(kTessaformFieldTable, ParamSlots(params, kParamSlots), record.bytes, {});
}

// One run of the filter: its context, engine (with its library) and workbench.
struct Run {
  Run(const PixelView& host, float scale)
      : engine(CORVANE_TESSAFORM_DATABASE_DIR, host, scale), workbench(context, engine) {}
  RunContext context{kTessaformFieldTable, kFilterId, kRevision, ""};
  TessaformRun engine;
  Workbench workbench;
};

void Preview(benchmark::State& state, const FactoryRecord* record) {
  Buffers buffers = MakeBuffers(500, 500);
  Run run(buffers.View(), 8.0f);
  LoadSlots(*record, run.workbench.params);
  RunFullImagePasses(run.workbench, buffers.View(), 1.0f, nullptr);  // the first pass builds the caches
  for (auto _ : state) {
    if (RunFullImagePasses(run.workbench, buffers.View(), 1.0f, nullptr) != 0) state.SkipWithError("render failed");
  }
  state.counters["Mpix/s"] =
      benchmark::Counter(500.0 * 500.0 * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void PreviewFirst(benchmark::State& state, const FactoryRecord* record) {
  Buffers buffers = MakeBuffers(500, 500);
  const std::int64_t base = g_current.load();
  g_peak = base;
  for (auto _ : state) {
    Run run(buffers.View(), 8.0f);
    LoadSlots(*record, run.workbench.params);
    if (RunFullImagePasses(run.workbench, buffers.View(), 1.0f, nullptr) != 0) state.SkipWithError("render failed");
  }
  state.counters["peak_alloc_bytes"] = static_cast<double>(g_peak.load() - base);
}

void Full(benchmark::State& state, const FactoryRecord* record) {
  Buffers buffers = MakeBuffers(4000, 3000);
  const std::int64_t base = g_current.load();
  g_peak = base;
  for (auto _ : state) {
    Run run(buffers.View(), 8.0f);
    LoadSlots(*record, run.workbench.params);
    if (RunFullImagePasses(run.workbench, buffers.View(), 8.0f, nullptr) != 0) state.SkipWithError("render failed");
  }
  state.counters["Mpix/s"] =
      benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_alloc_bytes"] = static_cast<double>(g_peak.load() - base);
}

int RegisterAll() {
  for (const FactoryRecord& record : kTessaformFactoryRecords) {
    const std::string name = record.name;
    benchmark::RegisterBenchmark(("Preview/" + name).c_str(), Preview, &record)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PreviewFirst/" + name).c_str(), PreviewFirst, &record)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Full/" + name).c_str(), Full, &record)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  return 0;
}

const int registered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
