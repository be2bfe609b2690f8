// Engine hooks that hand every call to another engine: the base of wrappers
// that watch or change a few hooks (benchmarks timing the host's share of a
// pass, tests that take the engine's rows away).
#pragma once

#include <memory>

#include "corvane/workbench/workbench.h"

namespace corvane {

class ForwardingHooks : public EngineHooks {
 public:
  explicit ForwardingHooks(EngineHooks& engine) : engine_(engine) {}

  void Begin(Workbench& wb) override { engine_.Begin(wb); }
  void RecordChanged(Workbench& wb, const std::uint8_t* current, const std::uint8_t* lastRendered) override {
    engine_.RecordChanged(wb, current, lastRendered);
  }
  int PrepareEffect(Workbench& wb) override { return engine_.PrepareEffect(wb); }
  void RowHook(Workbench& wb) override { engine_.RowHook(wb); }
  void FirstPassPixel(Workbench& wb) override { engine_.FirstPassPixel(wb); }
  bool HasMainPass() const override { return engine_.HasMainPass(); }
  void PixelHook(Workbench& wb) override { engine_.PixelHook(wb); }
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override {
    return engine_.NewMainPassRows(wb, positions);
  }
  void ThirdPassPixel(Workbench& wb) override { engine_.ThirdPassPixel(wb); }
  bool HasFirstPassPixels() const override { return engine_.HasFirstPassPixels(); }
  bool HasThirdPassPixels() const override { return engine_.HasThirdPassPixels(); }
  void EndEffect(Workbench& wb) override { engine_.EndEffect(wb); }
  void PostUnpack(Workbench& wb) override { engine_.PostUnpack(wb); }

 protected:
  EngineHooks& engine() { return engine_; }

 private:
  EngineHooks& engine_;
};

}  // namespace corvane
