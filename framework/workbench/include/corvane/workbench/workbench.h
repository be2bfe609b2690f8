// The per-run framework object shared by all filters: parameter slots, the
// pixel buffers of the current render pass, the pass position and the hooks
// into a filter's effect engine. Engines read and write these members directly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

constexpr int kParamSlots = 100;

// The interleaved 8-bit image that every hook reads and writes: either the
// host's buffers (full-image pass) or the preview's reduced copies.
// Source and destination carry their own strides: a host may lay out outData
// with a different row length than inData.
struct PixelView {
  const std::uint8_t* source = nullptr;
  std::uint8_t* destination = nullptr;
  const std::uint8_t* mask = nullptr;  // null when there is no selection mask
  int bytesPerPixel = 3;               // 3 (RGB) or 4 (RGB + transparency)
  int width = 0;
  int height = 0;
  std::ptrdiff_t sourceStride = 0;
  std::ptrdiff_t destinationStride = 0;
  std::ptrdiff_t maskStride = 0;

  const std::uint8_t* SourcePixel(int row, int column) const {
    return source + row * sourceStride + static_cast<std::ptrdiff_t>(column) * bytesPerPixel;
  }
  std::uint8_t* DestinationPixel(int row, int column) const {
    return destination + row * destinationStride + static_cast<std::ptrdiff_t>(column) * bytesPerPixel;
  }
  // 255 (fully selected) when there is no mask.
  std::uint8_t MaskAt(int row, int column) const {
    return mask ? mask[row * maskStride + column] : std::uint8_t{255};
  }
};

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

 private:
  RunContext& context_;
  EngineHooks& engine_;
};

}  // namespace corvane
