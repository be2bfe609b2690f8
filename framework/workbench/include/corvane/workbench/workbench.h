// The per-run framework object shared by all filters: parameter slots, the
// pixel buffers of the current render pass, the pass position and the hooks
// into a filter's effect engine. Engines read and write these members directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "corvane/workbench/pixel_view.h"

namespace corvane {

constexpr int kParamSlots = 100;

class Workbench;

// A filter's effect engine. The render driver calls these in a fixed order:
// Begin (preview passes only), RecordChanged, PrepareEffect, then per row of
// pass 1 RowHook followed by FirstPassPixel per pixel, pass 2 PixelHook per
// pixel, pass 3 ThirdPassPixel per pixel, and EndEffect after every finished
// or abandoned pass. PostUnpack runs at the end of every record unpack.
class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  virtual void Begin(Workbench&) {}
  virtual void RecordChanged(Workbench&, const std::uint8_t* /*current*/, const std::uint8_t* /*lastRendered*/) {}
  // 0 success, -1 out of memory, any other value restarts a preview pass.
  virtual int PrepareEffect(Workbench&) = 0;
  virtual void RowHook(Workbench&) = 0;
  virtual void FirstPassPixel(Workbench&) {}
  // Called once with row -1 by the Workbench constructor; must return 1 then.
  virtual int PixelHook(Workbench&) = 0;
  virtual void ThirdPassPixel(Workbench&) {}
  virtual void EndEffect(Workbench&) = 0;
  virtual void PostUnpack(Workbench&) {}
};

class RunContext;  // record area, field table and links of one run (framework/presets)

class Workbench {
 public:
  Workbench(RunContext& context, EngineHooks& engine);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  std::int32_t params[kParamSlots] = {};

  int reducedWidth = 0;
  int reducedHeight = 0;
  int forceRedraw = 0;

  PixelView view;

  // Position of the current pass; row is -1 while no pass runs.
  int row = -1;
  int column = 0;
  double y = 0.0;
  double x = 0.0;
  double rowStep = 0.0;
  double columnStep = 0.0;

  int mainPassEnabled = 1;
  float scale = 1.0f;  // 1.0 for preview passes, the image-to-preview scale for the full image

  // Only the texture filter repeats pass 1.
  int pass1Iteration = 0;
  int pass1Iterations = 1;

  // True while the full-image pass runs (the host's buffers), false in preview passes.
  bool fullImagePass = false;

  RunContext& context() { return context_; }
  EngineHooks& engine() { return engine_; }

  // The render driver. With the dialog's preview attached it runs a preview
  // pass when the record changed (restarting it when the user moves a
  // control); without it, one pass over the host's whole image.
  // Returns 0, -108 (out of memory) or -128 (the host aborted).
  std::int16_t Render();

  // True when the user started to move a control during a preview pass.
  bool AbortCheck();

  // Undo history of completed preview states.
  static constexpr int kHistorySlots = 200;
  static constexpr int kHistoryWrapSlot = 50;  // where pushing continues after slot 199
  static constexpr int kRecordAreaSize = 256;

  void PushHistory();
  void Undo();
  void Redo();

  int undoPosition = 0;  // slot of the state now shown
  int undoTop = 0;       // highest slot redo may reach
  bool undoReplay = false;  // keeps the pass that shows a restored state out of the history
  std::uint8_t history[kHistorySlots][kRecordAreaSize] = {};
  std::uint8_t lastRendered[kRecordAreaSize] = {};  // record area of the last finished preview

 private:
  RunContext& context_;
  EngineHooks& engine_;

  std::int16_t RenderPreview();
  std::int16_t RenderFullImage();
  // One preview pass; false when it was abandoned for newer settings.
  bool RunPreviewPasses(int total);
  void StepHistory(int delta);
};

}  // namespace corvane
