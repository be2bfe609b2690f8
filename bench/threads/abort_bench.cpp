// abort_bench: the time from the host's abort callback saying stop, a third
// of the way into the main pass of a 4000 x 3000 image, to the full-image pass
// returning with every worker gone (manual time). Arguments: threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/bench_support/packed_view.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

// The picture's size; Stop counts abort calls from both dimensions.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Says stop on the first call of main-pass row `stopRow` and notes when.
class StoppingHost : public HostCallbacks {
 public:
  // The first callsBefore_ calls of AbortRequested answer false. The next call says stop and
  // records the time in said, and every later call answers false again.
  explicit StoppingHost(int callsBefore) : callsBefore_(callsBefore) {}
  bool AbortRequested() override {
    if (++calls_ != callsBefore_ + 1) return false;
    said = Clock::now();
    return true;
  }
  void Progress(int, int) override {}
  Clock::time_point said;

 private:
  int callsBefore_;
  int calls_ = 0;
};

// Loads the preset's slots into one workbench kept across iterations and runs each pass on
// state.range(0) threads. Only the span from the stop to the pass returning is reported, as manual
// time.
template <class Engine>
void Stop(benchmark::State& state, Engine& engine, const FieldTable& fields, std::uint8_t id, const std::int32_t* slots,
          int slotCount, const PixelView& view) {
  RunContext context(fields, id, 0, "");
  Workbench wb(context, engine);
  std::copy_n(slots, slotCount, wb.params);
  PassThreads threads;
  threads.count = static_cast<int>(state.range(0));
  // The row pass calls once per 32 rows; the main pass before every pixel of every 32nd row.
  const int rowPassCalls = kHeight / 32;
  // Index, among the checked rows (every 32nd), of the row a third of the way down: 3000 / 3 / 32
  // is 31 in integer division.
  const int stopRow = kHeight / 3 / 32;
  for (auto _ : state) {
    // The calls let through are the row pass's 93 (3000 / 32) plus 31 checked rows of 4000 pixels,
    // 124093 in all.
    StoppingHost host(rowPassCalls + stopRow * kWidth);
    if (RunFullImagePasses(wb, view, 1.0f, &host, threads) != kRenderCancelled) state.SkipWithError("not stopped");
    // Timed from the abort call to the return, so the time before the stop is not counted.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - host.said).count());
  }
}

// A uniform grey picture. Destination is copied from source, which must be declared first so that
// it is built first.
struct Picture {
  std::vector<std::uint8_t> source = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3, 128);
  std::vector<std::uint8_t> destination = source;
  PixelView View() { return bench_support::PackedRgbView(source.data(), destination.data(), kWidth, kHeight); }
};

void BM_StopAqualume(benchmark::State& state) {
  Picture picture;
  aqualume::RippleEngine engine;
  Stop(state, engine, aqualume::kAqualumeFieldTable, aqualume::kFilterId, aqualume::kFactoryPresets[9].slots,
       aqualume::kSlotCount, picture.View());
}

void BM_StopCrestmark(benchmark::State& state) {
  Picture picture;
  auto engine = crestmark::EmblemEngine::Create(kWidth);
  Stop(state, *engine, crestmark::kCrestmarkFieldTable, crestmark::kFilterId, crestmark::kFactoryPresets[0].slots,
       crestmark::kSlotCount, picture.View());
}

void BM_StopTessaform(benchmark::State& state) {
  Picture picture;
  // The engine takes the database folder, the picture's view and scale 8 at construction, before
  // Stop starts timing.
  tessaform::TessaformRun engine(CORVANE_TESSAFORM_DATABASE_DIR, picture.View(), 8.0f);
  Stop(state, engine, tessaform::kTessaformFieldTable, tessaform::kFilterId, tessaform::kFactoryPresets[7].slots,
       tessaform::kSlotCount, picture.View());
}

// Each Arg is the thread count that Stop reads as state.range(0); each runs three iterations,
// timed by SetIterationTime.
BENCHMARK(BM_StopAqualume)->Arg(2)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopCrestmark)->Arg(2)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopTessaform)->Arg(2)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
