// Wraps an engine and measures the part of a full-image pass that runs on the
// host's thread whatever the thread count: PrepareEffect, the row pass (row
// copies, shade tables, Tessaform's blurred pattern) and the handing out of
// the main-pass rows. The rest of a pass is the main pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "corvane/workbench/forwarding_hooks.h"

namespace corvane::bench_support {

class SerialTime : public ForwardingHooks {
 public:
  explicit SerialTime(EngineHooks& engine) : ForwardingHooks(engine) {}

  double seconds() const { return seconds_; }

  int PrepareEffect(Workbench& wb) override { return Timed([&] { return ForwardingHooks::PrepareEffect(wb); }); }
  void RowHook(Workbench& wb) override {
    Timed([&] {
      ForwardingHooks::RowHook(wb);
      return 0;
    });
  }
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override {
    std::unique_ptr<MainPassRows> rows;
    Timed([&] {
      rows = ForwardingHooks::NewMainPassRows(wb, positions);
      return 0;
    });
    return rows;
  }

 private:
  template <class F>
  int Timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    const int result = f();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  double seconds_ = 0.0;
};

}  // namespace corvane::bench_support
