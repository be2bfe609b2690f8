// The full-image pass through the engines' rows, on one thread or several: for
// every filter and factory preset the bytes are those of PixelHook on one
// thread, wherever the strips are cut; the host hears the same calls on its
// own thread; an abort stops every worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/test_support/pixel_buffers.h"
#include "corvane/workbench/forwarding_hooks.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace {

using namespace corvane;

constexpr int kWidth = 41;

struct Image {
  int width = 0;
  int height = 0;
  int planes = 3;
  std::vector<std::uint8_t> pixels;
};

// Gradients with grain, a bright disc, and transparency that varies.
Image MakeImage(int width, int height, int planes) {
  Image image{width, height, planes, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * planes)};
  std::uint32_t state = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 214013u + 2531011u;
      const int grain = static_cast<int>((state >> 16) & 31);
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * planes];
      const int dx = x - width / 2;
      const int dy = y % 60 - 30;
      const bool disc = dx * dx + dy * dy < 150;
      p[0] = static_cast<std::uint8_t>(disc ? 240 : x * 200 / width + grain);
      p[1] = static_cast<std::uint8_t>(disc ? 30 : (y * 7) % 200 + grain);
      p[2] = static_cast<std::uint8_t>(((x / 5) ^ (y / 3)) * 9 & 255);
      if (planes == 4) p[3] = static_cast<std::uint8_t>(255 - (x * 5 + y * 3) % 230);
    }
  }
  return image;
}

// A soft selection with unselected bands across and along the rows, so that
// strips start on masked rows and masked pixels sit among selected ones.
std::vector<std::uint8_t> MakeSoftMask(int width, int height) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int v = (x * 13 + y * 5) % 300 - 20;
      if (y % 7 == 3 || x % 11 == 4) v = 0;
      mask[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
  }
  return mask;
}

// An engine without its rows: the main pass falls back to PixelHook, pixel by
// pixel on the host's thread, the reference every other way must equal.
class PixelHooksOnly : public ForwardingHooks {
 public:
  using ForwardingHooks::ForwardingHooks;
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench&, const PassPositions&) override { return nullptr; }
};

// One filter's engine for one image: renders passes with a thread plan, or
// with PixelHook alone.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int Render(const PixelView& view, const PassThreads& threads, HostCallbacks* host = nullptr) = 0;
  virtual int RenderByPixelHooks(const PixelView& view) = 0;
};

template <class Engine>
class EngineRenderer : public Renderer {
 public:
  EngineRenderer(std::unique_ptr<Engine> engine, const FieldTable& fields, std::uint8_t id, std::uint8_t revision,
                 const std::int32_t* slots, int slotCount, float scale = 1.0f)
      : scale_(scale),
        engine_(std::move(engine)),
        withoutRows_(*engine_),
        context_(fields, id, revision, ""),
        workbench_(context_, *engine_),
        pixelWorkbench_(context_, withoutRows_) {
    std::copy_n(slots, slotCount, workbench_.params);
    std::copy_n(slots, slotCount, pixelWorkbench_.params);
  }
  int Render(const PixelView& view, const PassThreads& threads, HostCallbacks* host) override {
    return RunFullImagePasses(workbench_, view, scale_, host, threads);
  }
  int RenderByPixelHooks(const PixelView& view) override {
    return RunFullImagePasses(pixelWorkbench_, view, scale_, nullptr, PassThreads{});
  }
  const Engine& engine() const { return *engine_; }

 private:
  float scale_;
  std::unique_ptr<Engine> engine_;
  PixelHooksOnly withoutRows_;
  RunContext context_;
  Workbench workbench_;
  Workbench pixelWorkbench_;
};

struct Filter {
  const char* name;
  std::span<const FactoryPreset> presets;
  std::function<std::unique_ptr<Renderer>(const FactoryPreset&, const PixelView& image)> make;
};

std::vector<Filter> Filters() {
  return {
      {"Aqualume", aqualume::kFactoryPresets,
       [](const FactoryPreset& preset, const PixelView&) -> std::unique_ptr<Renderer> {
         return std::make_unique<EngineRenderer<aqualume::RippleEngine>>(
             std::make_unique<aqualume::RippleEngine>(), aqualume::kAqualumeFieldTable, aqualume::kFilterId,
             aqualume::kRevision, preset.slots, aqualume::kSlotCount);
       }},
      {"Crestmark", crestmark::kFactoryPresets,
       [](const FactoryPreset& preset, const PixelView& image) -> std::unique_ptr<Renderer> {
         return std::make_unique<EngineRenderer<crestmark::EmblemEngine>>(
             crestmark::EmblemEngine::Create(image.width), crestmark::kCrestmarkFieldTable, crestmark::kFilterId,
             crestmark::kRevision, preset.slots, crestmark::kSlotCount);
       }},
      {"Tessaform", tessaform::kFactoryPresets,
       [](const FactoryPreset& preset, const PixelView& image) -> std::unique_ptr<Renderer> {
         return std::make_unique<EngineRenderer<tessaform::TessaformRun>>(
             std::make_unique<tessaform::TessaformRun>(CORVANE_TESSAFORM_DATABASE_DIR, image, 1.0f),
             tessaform::kTessaformFieldTable, tessaform::kFilterId, tessaform::kRevision, preset.slots,
             tessaform::kSlotCount);
       }},
  };
}

PassThreads Threads(int count) {
  PassThreads threads;
  threads.count = count;
  return threads;
}

// One thread per strip, the strips starting at these rows.
PassThreads Strips(std::vector<int> starts) {
  PassThreads threads;
  threads.stripStarts = std::move(starts);
  return threads;
}

// An image with its mask and a destination to render into.
struct Scene {
  Scene(int height, int planes, bool masked) : image(MakeImage(kWidth, height, planes)) {
    if (masked) mask = MakeSoftMask(kWidth, height);
    destination.resize(image.pixels.size());
  }
  PixelView View() {
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(image.width) * image.planes;
    return test_support::WholeImageView(image.pixels.data(), stride, destination.data(), stride,
                                        mask.empty() ? nullptr : mask.data(), image.width, image.height, image.planes);
  }
  // Renders with `threads` into a destination filled with `fill` first.
  std::vector<std::uint8_t> Render(Renderer& renderer, const PassThreads& threads, std::uint8_t fill = 0x5A) {
    std::fill(destination.begin(), destination.end(), fill);
    EXPECT_EQ(renderer.Render(View(), threads), kRenderDone);
    return destination;
  }
  std::vector<std::uint8_t> RenderByPixelHooks(Renderer& renderer) {
    std::fill(destination.begin(), destination.end(), 0xA5);
    EXPECT_EQ(renderer.RenderByPixelHooks(View()), kRenderDone);
    return destination;
  }

  Image image;
  std::vector<std::uint8_t> mask;
  std::vector<std::uint8_t> destination;
};

// Where two renders first differ, for the failure message.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                            int planes) {
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin());
  const std::size_t at = static_cast<std::size_t>(mismatch.first - a.begin());
  const std::size_t pixel = at / static_cast<std::size_t>(planes);
  return "first difference at row " + std::to_string(pixel / width) + ", column " + std::to_string(pixel % width);
}

// One thread renders through the rows too; the reference is PixelHook alone.
TEST(MainPassThreads, EveryThreadCountGivesTheBytesOfPixelHooks) {
  struct Variant {
    int planes;
    bool masked;
  };
  const Variant variants[] = {{3, false}, {4, false}, {3, true}, {4, true}};
  const int heights[] = {1, 2, 3, 31, 32, 33, 1000};
  const int threadCounts[] = {1, 2, 3, 7, 16};
  for (const Filter& filter : Filters()) {
    for (const FactoryPreset& preset : filter.presets) {
      for (const Variant& variant : variants) {
        for (int height : heights) {
          Scene scene(height, variant.planes, variant.masked);
          std::unique_ptr<Renderer> renderer = filter.make(preset, scene.View());
          const std::vector<std::uint8_t> one = scene.RenderByPixelHooks(*renderer);
          for (int threads : threadCounts) {
            const std::vector<std::uint8_t> many = scene.Render(*renderer, Threads(threads));
            ASSERT_TRUE(one == many) << filter.name << " " << preset.name << ", " << variant.planes << " planes"
                                     << (variant.masked ? " with a mask" : "") << ", " << height << " rows, "
                                     << threads << " threads: " << FirstDifference(one, many, kWidth, variant.planes);
          }
        }
      }
    }
  }
}

// Strips cut after every row: two strips cut at each row, and one strip per row.
TEST(MainPassThreads, StripsCutAtAnyRowStartFromTheRightState) {
  constexpr int kHeight = 33;
  for (const Filter& filter : Filters()) {
    for (const FactoryPreset& preset : {filter.presets.front(), filter.presets.back()}) {
      Scene scene(kHeight, 4, true);
      std::unique_ptr<Renderer> renderer = filter.make(preset, scene.View());
      const std::vector<std::uint8_t> one = scene.Render(*renderer, Threads(1));
      std::vector<int> everyRow;
      for (int cut = 0; cut < kHeight; ++cut) everyRow.push_back(cut);
      for (int cut = 1; cut <= kHeight; ++cut) {
        const std::vector<std::uint8_t> strips =
            scene.Render(*renderer, Strips(cut < kHeight ? std::vector<int>{0, cut} : everyRow));
        ASSERT_TRUE(one == strips) << filter.name << " " << preset.name << ", strips from "
                                   << (cut < kHeight ? std::to_string(cut) : "every row") << ": "
                                   << FirstDifference(one, strips, kWidth, 4);
      }
    }
  }
}

// No factory preset moves Tessaform's pattern by the local brightness (the mesh
// displacement), whose smoothing box keeps running sums from row to row.
TEST(MainPassThreads, TessaformSmoothingBoxStartsFromTheRightSums) {
  const Filter tessaform = Filters()[2];
  FactoryPreset preset = tessaform.presets[7];
  preset.slots[tessaform::kMeshDisplacement] = EncodePad(9, 40);
  for (int smoothness : {0, 7, 30}) {
    preset.slots[tessaform::kMeshSmoothness] = smoothness;
    for (int height : {33, 200}) {
      Scene scene(height, 3, true);
      std::unique_ptr<Renderer> renderer = tessaform.make(preset, scene.View());
      const std::vector<std::uint8_t> one = scene.Render(*renderer, Threads(1));
      for (PassThreads threads : {Strips({0, 1, 2, 20, 21, 30}),
                                  Threads(5), Threads(16)}) {
        const std::vector<std::uint8_t> many = scene.Render(*renderer, threads);
        ASSERT_TRUE(one == many) << "smoothness " << smoothness << ", " << height << " rows: "
                                 << FirstDifference(one, many, kWidth, 3);
      }
    }
  }
}

// At a large image's scale Tessaform's samples reach hundreds of rows up and
// down; its threads then share one corrected source image, filled by
// whichever thread first samples a row, while other threads read it.
TEST(MainPassThreads, TessaformThreadsSharingOneCorrectedSourceGiveTheSameBytes) {
  constexpr float kScale = 8.0f;
  struct Variant {
    int planes;
    bool masked;
  };
  for (const char* name : {"STONESURF", "SPATTER"}) {
    const FactoryPreset& preset = *std::find_if(std::begin(tessaform::kFactoryPresets), std::end(tessaform::kFactoryPresets),
                                                [&](const FactoryPreset& p) { return std::string(p.name) == name; });
    for (const Variant variant : {Variant{3, false}, Variant{4, true}}) {
      Scene scene(700, variant.planes, variant.masked);
      EngineRenderer<tessaform::TessaformRun> renderer(
          std::make_unique<tessaform::TessaformRun>(CORVANE_TESSAFORM_DATABASE_DIR, scene.View(), kScale),
          tessaform::kTessaformFieldTable, tessaform::kFilterId, tessaform::kRevision, preset.slots,
          tessaform::kSlotCount, kScale);
      const std::vector<std::uint8_t> one = scene.RenderByPixelHooks(renderer);
      for (int threads : {1, 2, 3, 7}) {
        const std::vector<std::uint8_t> many = scene.Render(renderer, Threads(threads));
        EXPECT_TRUE(renderer.engine().SharedSourceUsed()) << name << ", " << threads << " threads";
        ASSERT_TRUE(one == many) << name << ", " << variant.planes << " planes, " << threads
                                 << " threads: " << FirstDifference(one, many, kWidth, variant.planes);
      }
    }
  }
}

// The host's calls: rows 31, 63, ... once in the row pass and before each
// pixel in the main pass, made on the calling thread.
class RecordingHost : public HostCallbacks {
 public:
  bool AbortRequested() override {
    Check();
    ++aborts;
    const bool stop = aborts == abortAt;
    if (stop) stopped = true;
    return stop;
  }
  void Progress(int done, int total) override {
    Check();
    progress.emplace_back(done, total);
  }
  void Check() {
    if (std::this_thread::get_id() != thread) ++foreignCalls;
    if (stopped) ++callsAfterStop;
  }

  std::thread::id thread = std::this_thread::get_id();
  int aborts = 0;
  int abortAt = -1;
  bool stopped = false;
  int foreignCalls = 0;
  int callsAfterStop = 0;
  std::vector<std::pair<int, int>> progress;
};

TEST(MainPassThreads, HostHearsTheSameCallsOnItsOwnThread) {
  for (const Filter& filter : Filters()) {
    Scene scene(200, 3, false);
    std::unique_ptr<Renderer> renderer = filter.make(filter.presets[1], scene.View());
    RecordingHost alone;
    ASSERT_EQ(renderer->Render(scene.View(), Threads(1), &alone), kRenderDone);
    for (int threads : {2, 5}) {
      RecordingHost host;
      ASSERT_EQ(renderer->Render(scene.View(), Threads(threads), &host), kRenderDone);
      EXPECT_EQ(host.progress, alone.progress) << filter.name << ", " << threads << " threads";
      EXPECT_EQ(host.aborts, alone.aborts) << filter.name;
      EXPECT_EQ(host.foreignCalls, 0) << filter.name;
    }
    // Six rows of calls in each pass: once in the row pass, before every pixel in the main pass.
    EXPECT_EQ(alone.aborts, 6 + 6 * kWidth);
  }
}

int ThreadsOfThisProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST(MainPassThreads, AbortStopsEveryWorkerAndNothingIsWrittenAfterwards) {
  const int before = ThreadsOfThisProcess();
  for (const Filter& filter : Filters()) {
    // Wide enough that the pass is far from done when the host says stop.
    Image image = MakeImage(600, 1500, 4);
    std::vector<std::uint8_t> destination(image.pixels.size());
    const std::ptrdiff_t stride = 600 * 4;
    const PixelView view =
        test_support::WholeImageView(image.pixels.data(), stride, destination.data(), stride, nullptr, 600, 1500, 4);
    std::unique_ptr<Renderer> renderer = filter.make(filter.presets[0], view);

    RecordingHost host;
    host.abortAt = 1500 / 32 + 3;  // before the third pixel of main-pass row 31
    EXPECT_EQ(renderer->Render(view, Threads(4), &host), kRenderCancelled) << filter.name;
    EXPECT_EQ(host.aborts, host.abortAt);
    EXPECT_EQ(host.callsAfterStop, 0);
    EXPECT_EQ(host.foreignCalls, 0);
    EXPECT_EQ(ThreadsOfThisProcess(), before) << filter.name << ": a worker outlived the pass";

    const std::vector<std::uint8_t> atReturn = destination;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(destination == atReturn) << filter.name << ": written after the pass returned";
    // Far from every row was rendered: the rows still holding the row pass's copy.
    int copies = 0;
    for (int y = 0; y < 1500; ++y) {
      copies += std::equal(destination.begin() + y * stride, destination.begin() + (y + 1) * stride,
                           image.pixels.begin() + y * stride);
    }
    EXPECT_GT(copies, 750) << filter.name;
  }
}

}  // namespace
