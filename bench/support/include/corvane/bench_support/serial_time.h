// Wraps an engine and measures the part of a full-image pass that runs on the
// host's thread whatever the thread count: PrepareEffect, the row pass (row
// copies, shade tables, Tessaform's blurred pattern) and the handing out of
// the main-pass rows. The rest of a pass is the main pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "corvane/workbench/workbench.h"

namespace corvane::bench_support {

class SerialTime : public EngineHooks {
 public:
  explicit SerialTime(EngineHooks& engine) : engine_(engine) {}

  double seconds() const { return seconds_; }

  int PrepareEffect(Workbench& wb) override { return Timed([&] { return engine_.PrepareEffect(wb); }); }
  void RowHook(Workbench& wb) override {
    Timed([&] {
      engine_.RowHook(wb);
      return 0;
    });
  }
  void FirstPassPixel(Workbench& wb) override { engine_.FirstPassPixel(wb); }
  void PixelHook(Workbench& wb) override { engine_.PixelHook(wb); }
  void ThirdPassPixel(Workbench& wb) override { engine_.ThirdPassPixel(wb); }
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override {
    std::unique_ptr<MainPassRows> rows;
    Timed([&] {
      rows = engine_.NewMainPassRows(wb, positions);
      return 0;
    });
    return rows;
  }
  void EndEffect(Workbench& wb) override { engine_.EndEffect(wb); }
  bool HasMainPass() const override { return engine_.HasMainPass(); }
  bool HasFirstPassPixels() const override { return engine_.HasFirstPassPixels(); }
  bool HasThirdPassPixels() const override { return engine_.HasThirdPassPixels(); }

 private:
  template <class F>
  int Timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    const int result = f();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  EngineHooks& engine_;
  double seconds_ = 0.0;
};

}  // namespace corvane::bench_support
