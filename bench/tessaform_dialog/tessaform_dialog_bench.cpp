// Tessaform's dialog, headless, with the filter's own resources: the time to
// open the pattern viewer and draw a full page of a hundred thumbnails (the
// factory database copied ten times into the filter's folder), and one
// preview pass of FRAMEBOARD over a 2000 x 1500 image as a dragged slider
// starts it (the frame rate while dragging is its inverse).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/bench_support/packed_view.h"
#include "corvane/kit/control.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/run_presets.h"
#include "corvane/tessaform/dialog/tessaform_dialog.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/image_transfer.h"

namespace corvane::tessaform {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kOpenViewer = 2103;

// The filter's folder: the factory database ten times over (102 entries
// with the two built in).
std::string LibraryFolder() {
  static const std::string folder = [] {
    const fs::path path = fs::temp_directory_path() / ("tessaform_dialog_bench_" + std::to_string(::getpid()));
    fs::create_directories(path);
    for (int copy = 0; copy < 10; ++copy) {
      const fs::path to = path / (copy == 0 ? std::string(kFactoryDatabaseName) : "Copy" + std::to_string(copy) + ".8tx");
      fs::copy_file(CORVANE_FACTORY_DATABASE, to, fs::copy_options::overwrite_existing);
    }
    return path.string();
  }();
  return folder;
}

struct Run {
  Run(int width, int height)
      : pixels(std::size_t(width) * height * 3), context(kTessaformFieldTable, kFilterId, kRevision, "") {
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 2654435761u) >> 13);
    context.haveHostImage = true;
    context.hostImage = bench_support::PackedRgbView(pixels.data(), pixels.data(), width, height);
    context.scale = PreviewScale(width, height);
    engine.emplace(LibraryFolder(), context.hostImage, context.scale);
    workbench.emplace(context, *engine);
  }
  std::vector<std::uint8_t> pixels;
  RunContext context;
  std::optional<TessaformRun> engine;
  std::optional<Workbench> workbench;
};

// Opens the dialog headless; `atFirstIdle` runs once it shows its first
// preview, then the dialog is cancelled.
void WithDialog(Run& run, const std::function<void(shell::MainDialog&, shell::FilterDialog&)>& atFirstIdle) {
  platform::headless::Reset();
  static const platform::ResourceModule module = platform::ResourceModule::Self();
  std::unique_ptr<shell::FilterDialog> filter = MakeTessaformDialog(run.engine->Patterns(), run.context.scale);
  shell::MainDialog dialog({run.context, *run.workbench, module, nullptr}, *filter);
  bool ran = false;
  platform::headless::SetIdleHandler([&] {
    if (ran) return false;
    ran = true;
    atFirstIdle(dialog, *filter);
    return true;
  });
  dialog.Run(nullptr);
  platform::headless::SetIdleHandler(nullptr);
}

void BM_OpenViewerFullPage(benchmark::State& state) {
  Run run(800, 600);
  WithDialog(run, [&](shell::MainDialog& dialog, shell::FilterDialog& filter) {
    state.counters["entries"] = double(run.engine->Patterns().library.count());
    for (auto _ : state) {
      filter.Command(dialog, kOpenViewer, 0);  // opens it and draws the page
      state.PauseTiming();
      filter.Command(dialog, kOpenViewer, 0);  // closes it again
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_OpenViewerFullPage)->Unit(benchmark::kMillisecond);

void BM_FrameboardPreviewWhileDragging(benchmark::State& state) {
  Run run(2000, 1500);
  WithDialog(run, [&](shell::MainDialog& dialog, shell::FilterDialog&) {
    dialog.Presets()->List().SelectByName("Frameboard");
    dialog.RenderPreview();
    kit::Control* rotation = dialog.Context().ControlAt(kRotation);
    int value = 0;
    for (auto _ : state) {
      value = (value + 7) % 100;
      rotation->SetValue(value);
      dialog.RenderPreview();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  });
}
BENCHMARK(BM_FrameboardPreviewWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::tessaform
