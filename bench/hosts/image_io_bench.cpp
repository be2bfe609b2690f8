// image_io_bench: reading and writing a 4000 x 3000 photograph (the sample
// photograph scaled up) as PNG at several compression levels and as JPEG.
// PNG writing shares its work out over threads: threads:N sets
// CORVANE_THREADS for it. Counters: file_MB, the size of the file written or read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corvane/hostapp/image.h"

namespace {

using namespace corvane::hostapp;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The sample photograph scaled to kWidth x kHeight with bilinear weights.
const Image& Photograph() {
  // A function-local static: the scaled photograph is built on the first call only and then shared
  // by every benchmark, so building it is not part of any timed loop.
  static const Image photo = [] {
    Image small;
    std::string error;
    if (!ReadColorImage(CORVANE_SAMPLE_PHOTO, small, error)) std::fprintf(stderr, "%s\n", error.c_str());
    Image big;
    big.width = kWidth;
    big.height = kHeight;
    big.channels = 3;
    big.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
      // Maps the centre of each output pixel to source coordinates; for a 750-row photograph, y =
      // 5 gives 5.5 * 0.25 - 0.5 = 0.875, so rows 0 and 1 with weight 0.875, while y = 0 gives
      // -0.375, clamped to row 0 with weight 0.
      const double sy = (y + 0.5) * small.height / kHeight - 0.5;
      const int y0 = sy < 0 ? 0 : static_cast<int>(sy);
      // On the last source row the second row falls back to the first, so no read goes past the
      // edge; columns below do the same.
      const int y1 = y0 + 1 < small.height ? y0 + 1 : y0;
      const double fy = sy < 0 ? 0 : sy - y0;
      for (int x = 0; x < kWidth; ++x) {
        const double sx = (x + 0.5) * small.width / kWidth - 0.5;
        const int x0 = sx < 0 ? 0 : static_cast<int>(sx);
        const int x1 = x0 + 1 < small.width ? x0 + 1 : x0;
        const double fx = sx < 0 ? 0 : sx - x0;
        for (int c = 0; c < 3; ++c) {
          auto at = [&](int row, int column) { return small.Row(row)[column * 3 + c]; };
          const double top = at(y0, x0) * (1 - fx) + at(y0, x1) * fx;
          const double bottom = at(y1, x0) * (1 - fx) + at(y1, x1) * fx;
          // Weights sum to 1, so the blend stays within 0 to 255, and adding 0.5 before truncation
          // rounds to nearest.
          big.Row(y)[x * 3 + c] = static_cast<std::uint8_t>(top * (1 - fy) + bottom * fy + 0.5);
        }
      }
    }
    return big;
  }();
  return photo;
}

std::string Scratch(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("corvane-image-io-" + name)).string();
}

double FileMegabytes(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)) / 1e6; }

// The thread count is set in the environment before the loop and removed afterwards; the removal
// runs even when threads is 0.
void Write(benchmark::State& state, const std::string& name, int pngLevel, int threads = 0) {
  const Image& photo = Photograph();
  if (threads > 0) ::setenv("CORVANE_THREADS", std::to_string(threads).c_str(), 1);
  const std::string path = Scratch(name);
  std::string error;
  for (auto _ : state) {
    if (!WriteImage(path, photo, error, pngLevel)) state.SkipWithError(error.c_str());
  }
  // Reports the size of the file from the final write, since every iteration overwrites the same
  // scratch path.
  state.counters["file_MB"] = FileMegabytes(path);
  ::unsetenv("CORVANE_THREADS");
}

void Read(benchmark::State& state, const std::string& name, int pngLevel) {
  const std::string path = Scratch(name);
  std::string error;
  // The file is written once before the loop, so only decoding is timed; each iteration decodes
  // into a fresh Image.
  if (!WriteImage(path, Photograph(), error, pngLevel)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    Image image;
    if (!ReadColorImage(path, image, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["file_MB"] = FileMegabytes(path);
}

// Registration runs during static initialisation, before BENCHMARK_MAIN parses its flags; the file
// name is captured by value because the loop's string ends with each pass.
const int kRegistered = [] {
  for (int level : {0, 1, 2, 6, 9}) {
    const std::string name = "level" + std::to_string(level) + ".png";
    // Level 9 takes half a minute per thread: two threads only.
    for (int threads : {1, 2}) {
      if (level == 9 && threads == 1) continue;
      benchmark::RegisterBenchmark(
          ("WritePng/level:" + std::to_string(level) + "/threads:" + std::to_string(threads)).c_str(),
          [name, level, threads](benchmark::State& s) { Write(s, name, level, threads); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  for (int level : {1, 6}) {
    const std::string name = "read" + std::to_string(level) + ".png";
    benchmark::RegisterBenchmark(("ReadPng/written_at_level:" + std::to_string(level)).c_str(),
                                 [name, level](benchmark::State& s) { Read(s, name, level); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("WriteJpeg", [](benchmark::State& s) { Write(s, "photo.jpg", 0); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ReadJpeg", [](benchmark::State& s) { Read(s, "read.jpg", 0); })
      ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
