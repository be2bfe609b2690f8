// The per-run framework object shared by all filters: parameter slots, the
// pixel buffers of the current render pass, the pass position and the hooks
// into a filter's effect engine. Engines read and write these members directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corvane/workbench/main_pass_rows.h"
#include "corvane/workbench/pixel_view.h"
#include "corvane/workbench/undo_history.h"

namespace corvane {

constexpr int kParamSlots = 100;

// Results of Render, as the host receives them.
enum RenderResult : std::int16_t {
  kRenderDone = 0,
  kRenderOutOfMemory = -108,  // PrepareEffect could not have its memory
  kRenderCancelled = -128,    // the host asked to stop the full-image pass
};

// What PrepareEffect answers: 0 ready, -1 out of memory; any other value
// restarts a preview pass (and fails a full-image pass).
constexpr int kPrepared = 0;
constexpr int kPrepareOutOfMemory = -1;

class Workbench;

// A filter's effect engine. The render driver calls these in a fixed order:
// Begin (preview passes only), RecordChanged, PrepareEffect, then per row of
// pass 1 RowHook followed by FirstPassPixel per pixel, pass 2 PixelHook per
// pixel (when the engine has a main pass), pass 3 ThirdPassPixel per pixel,
// and EndEffect after every finished or abandoned pass. PostUnpack runs at the
// end of every record unpack.
class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  virtual void Begin(Workbench&) {}
  virtual void RecordChanged(Workbench&, const std::uint8_t* /*current*/, const std::uint8_t* /*lastRendered*/) {}
  // kPrepared, kPrepareOutOfMemory, or any other value to restart a preview pass.
  virtual int PrepareEffect(Workbench&) = 0;
  virtual void RowHook(Workbench&) = 0;
  virtual void FirstPassPixel(Workbench&) {}
  // Asked once, by the Workbench constructor: whether pass 2 runs at all.
  virtual bool HasMainPass() const { return true; }
  virtual void PixelHook(Workbench&) = 0;
  // Main-pass rows with their own running state (see main_pass_rows.h): the
  // main pass goes through them a row at a time, on worker threads or on the
  // host's. Asked on the host's thread after the row pass, once per thread.
  // Null (the default, or when memory is short) keeps the main pass on the
  // host's thread, PixelHook by PixelHook.
  virtual std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench&, const PassPositions&) { return nullptr; }
  virtual void ThirdPassPixel(Workbench&) {}
  // Whether FirstPassPixel and ThirdPassPixel do anything; a full-image pass
  // skips the calls of those that do not.
  virtual bool HasFirstPassPixels() const { return true; }
  virtual bool HasThirdPassPixels() const { return true; }
  virtual void EndEffect(Workbench&) = 0;
  virtual void PostUnpack(Workbench&) {}
};

class RunContext;  // record area, field table and links of one run
class PreviewLink;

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

  bool mainPassEnabled = true;  // the engine's HasMainPass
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
  std::int16_t Render();

  // True when the user started to move a control during a preview pass, or
  // when the pass was asked to stop (below).
  bool AbortCheck();

  // A preview pass is under way: input is being taken inside its abort checks,
  // so whatever a control opens now would run inside the pass.
  bool PreviewPassRunning() const { return previewPassRunning_; }
  // The running preview pass stops at its next abort check and Render returns
  // without running it again; the caller runs Render later, once the dialog's
  // queue has been served (the kit puts a press back there first).
  void AbandonPreviewPass() { abandonRequested_ = true; }

  // Completed preview states, and undo and redo over them.
  UndoHistory history;
  void Undo();
  void Redo();

  static constexpr int kRecordAreaSize = UndoHistory::kAreaSize;
  std::uint8_t lastRendered[kRecordAreaSize] = {};  // record area of the last finished preview

 private:
  RunContext& context_;
  EngineHooks& engine_;

  enum class PreviewOutcome { kNothingToDo, kFinished, kAbandoned, kOutOfMemory };
  std::int16_t RenderPreview();
  PreviewOutcome RunPreviewPass(PreviewLink& preview);
  std::int16_t RenderFullImage();
  void RestoreState(int delta);

  // A Render asked for while the preview driver is busy (from a modal loop or
  // a paint inside a pass) does not start a pass inside the pass: it marks a
  // restart, and the busy driver runs once more with the newest settings.
  int previewDriverDepth_ = 0;
  bool restartRequested_ = false;
  bool abandonRequested_ = false;
  bool previewPassRunning_ = false;
};

}  // namespace corvane
