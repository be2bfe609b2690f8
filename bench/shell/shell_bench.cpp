// The main dialog shell, headless, around a filter that does nothing: the
// time a preview pass costs beyond the engine's own work (the pass loop's
// checks and progress strip, the display conversion, the copy to the window
// and the meter), the time from opening the dialog to its first finished
// preview, and the memory the open dialog holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "corvane/bench_support/heap_count.h"
#include "corvane/bench_support/packed_view.h"
#include "corvane/kit/control.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/slider.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/system.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/control_table.h"
#include "corvane/presets/field_table.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/workbench/image_transfer.h"
#include "corvane/workbench/preview_link.h"

namespace corvane::shell {
namespace {

constexpr FieldEntry kFields[] = {{0, 8}, {kFieldTableEnd, 0}};
constexpr FieldTable kTable{kFields};

// An engine that writes nothing: what is measured is the shell around it.
class IdleEngine : public EngineHooks {
 public:
  int PrepareEffect(Workbench&) override { return kPrepared; }
  void RowHook(Workbench&) override {}
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}
};

const ShellLayout kLayout = [] {
  ShellLayout l = kAqualumeLayout;
  l.title = "Bench";
  l.warnsOnSmallScreen = false;
  return l;
}();

class BenchDialog : public FilterDialog {
 public:
  const ShellLayout& Layout() const override { return kLayout; }
  void CreateParameterControls(MainDialog& dialog) override {
    kit::AddControl<kit::Slider>(dialog.Context(), 121, platform::Point{600, 120}, platform::Size{100, 0}, 0,
                                 kit::PackPlacement(104, 7), "Lift", kit::PackPlacement(0, 18), "Lift", 2000);
  }
};

// A host image of `width` x `height` RGB pixels and a run over it.
struct Run {
  Run(int width, int height) : pixels(std::size_t(width) * height * 3, 128), context(kTable, 99, 0, "") {
    context.haveHostImage = true;
    context.hostImage = bench_support::PackedRgbView(pixels.data(), pixels.data(), width, height);
    context.scale = PreviewScale(width, height);
    Fresh();
  }
  // A new workbench: its first preview pass always runs.
  void Fresh() {
    workbench.reset();
    workbench.emplace(context, engine);
  }
  std::vector<std::uint8_t> pixels;
  RunContext context;
  IdleEngine engine;
  std::optional<Workbench> workbench;
};

// Opens the dialog headless; `atFirstIdle` runs once the first preview has
// been shown, then the dialog is cancelled.
void WithDialog(Run& run, const std::function<void(MainDialog&)>& atFirstIdle) {
  platform::headless::Reset();
  static const platform::ResourceModule module = platform::ResourceModule::Self();
  BenchDialog filter;
  MainDialog dialog({run.context, *run.workbench, module, nullptr}, filter);
  bool ran = false;
  platform::headless::SetIdleHandler([&] {
    if (ran) return false;
    ran = true;
    atFirstIdle(dialog);
    return true;
  });
  dialog.Run(nullptr);
  platform::headless::SetIdleHandler(nullptr);
}

// One preview pass of the idle engine over 500 x 500 pixels, as a changed
// control starts it: the pass loop with its input checks and progress strip,
// the display conversion, the copy to the window and the meter.
void BM_ShellAroundPreviewPass(benchmark::State& state) {
  Run run(500, 500);
  WithDialog(run, [&](MainDialog& dialog) {
    kit::Control* slider = dialog.Context().ControlAt(0);
    int value = 0;
    for (auto _ : state) {
      value ^= 1;
      slider->SetValue(value);
      dialog.RenderPreview();
    }
  });
}
BENCHMARK(BM_ShellAroundPreviewPass)->Unit(benchmark::kMillisecond);

// The same pass without the dialog (a stand-in preview that shows nothing and
// takes no input): the pass loop and the idle engine alone. The difference to
// BM_ShellAroundPreviewPass is what the shell adds.
class BarePreview : public PreviewLink {
 public:
  BarePreview() : image(3, false, 500, 500) { image.loaded = true; }
  PreviewImage& Image() override { return image; }
  bool ControlInputPending() override { return false; }
  std::uint32_t TickCount() override { return 0; }
  void DrawNow() override {}
  void RequestRepaint() override {}
  PreviewImage image;
};

class OneSlot : public ControlTable {
 public:
  int Count() override { return 1; }
  std::int32_t GetValue(int) override { return value; }
  void SetValue(int, std::int32_t v) override { value = v; }
  std::int32_t value = 0;
};

void BM_PassLoopAlone(benchmark::State& state) {
  Run run(500, 500);
  BarePreview preview;
  OneSlot slot;
  run.context.preview = &preview;
  run.context.controls = &slot;
  run.workbench->reducedWidth = run.workbench->reducedHeight = 500;
  for (auto _ : state) {
    slot.value ^= 1;
    run.workbench->Render();
  }
  run.context.preview = nullptr;
  run.context.controls = nullptr;
}
BENCHMARK(BM_PassLoopAlone)->Unit(benchmark::kMillisecond);

// Showing a finished pass: the display conversion, the copy into the display
// bitmap and onto the window surface, the meter, and the window surface put
// on the (headless) screen.
void BM_ShowFinishedPass(benchmark::State& state) {
  Run run(500, 500);
  WithDialog(run, [&](MainDialog& dialog) {
    PreviewControl& preview = *dialog.Preview();
    for (auto _ : state) {
      preview.Image().converted = false;
      preview.Image().passStartTime = platform::TickCount() - 153;
      preview.DrawNow();
    }
  });
}
BENCHMARK(BM_ShowFinishedPass)->Unit(benchmark::kMillisecond);

// The display conversion alone (500 x 500, 3 planes).
void BM_DisplayConversion(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(500 * 500 * 3, 90);
  for (auto _ : state) {
    ConvertForDisplay(buffer.data(), 3, 500, 500);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_DisplayConversion)->Unit(benchmark::kMillisecond);

// From creating the dialog to its first finished preview, for an image the
// preview shows at a quarter (2000 x 2000 pixels: the reduced copy is part of
// it). The fake clock makes the paint's 50 ms wait free; the real one is
// reported as wait_ms.
void BM_OpenToFirstPreview(benchmark::State& state) {
  Run run(2000, 2000);
  for (auto _ : state) {
    state.PauseTiming();
    run.Fresh();
    state.ResumeTiming();
    WithDialog(run, [](MainDialog& dialog) { benchmark::DoNotOptimize(dialog.Preview()); });
  }
  state.counters["wait_ms"] = 50;
}
BENCHMARK(BM_OpenToFirstPreview)->Unit(benchmark::kMillisecond)->Iterations(10);

// The heap the open dialog holds once its first preview is shown (skin,
// surfaces, controls, preview buffers and display bitmap), over what the run
// held before; RGB and RGBA images.
void BM_DialogMemory(benchmark::State& state) {
  const int planes = int(state.range(0));
  Run run(500, 500);
  run.context.planeCount = planes;
  run.context.hostImage.bytesPerPixel = planes;
  run.pixels.assign(std::size_t(500) * 500 * planes, 100);
  run.context.hostImage.source = run.context.hostImage.destination = run.pixels.data();
  run.context.hostImage.sourceStride = run.context.hostImage.destinationStride = 500 * planes;
  std::int64_t added = 0;
  for (auto _ : state) {
    const std::int64_t before = bench_support::LiveHeapBytes();
    WithDialog(run, [&](MainDialog&) { added = bench_support::LiveHeapBytes() - before; });
  }
  state.counters["dialog_bytes"] = double(added);
}
BENCHMARK(BM_DialogMemory)->Arg(3)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::shell
