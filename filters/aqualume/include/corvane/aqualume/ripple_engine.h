// The ripple effect engine: the hooks the render driver calls for every pass.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/aqualume/shade_table.h"
#include "corvane/aqualume/surface.h"
#include "corvane/workbench/workbench.h"

namespace corvane::aqualume {

// Told of the settings of every preview pass once they are prepared (the
// dialog draws its waveform diagrams from them).
class PreviewPassListener {
 public:
  virtual ~PreviewPassListener() = default;
  virtual void PreviewPassPrepared(const RippleSettings& settings) = 0;
};

class RippleEngine : public EngineHooks {
 public:
  // The shade table outlives the engine: by default the library's own.
  explicit RippleEngine(ShadeTable& table = LibraryShadeTable()) : table_(table) {}

  // Null: nobody listens (no dialog is open).
  void SetPreviewPassListener(PreviewPassListener* listener) { listener_ = listener; }

  int PrepareEffect(Workbench& wb) override;
  void RowHook(Workbench& wb) override;
  void PixelHook(Workbench& wb) override;
  void EndEffect(Workbench& wb) override;

 private:
  // Lighting level and displaced samples of one pixel, written to the destination.
  void ShadePixel(const Workbench& wb, const SurfacePoint& point, double gA, double gB, double cA, double cB);

  // The surface at the current pixel, from a batch evaluated ahead along the row.
  const SurfacePoint& SurfaceAt(const Workbench& wb);

  ShadeTable& table_;
  PreviewPassListener* listener_ = nullptr;
  RippleSettings settings_;
  double step_ = 0.0;  // 1 / L, the distance between neighbouring pixels
  TiltedRow viewRow_{};  // the view transform of the current row
  // Previous row's heights and differences, one per column.
  std::unique_ptr<double[]> columnHeights_;
  std::unique_ptr<double[]> columnDifferences_;
  // Previous pixel's height and difference along the row.
  double rowHeight_ = 0.0;
  double rowDifference_ = 0.0;

  // Surface points of the next columns of the row, evaluated together so that
  // their independent computations overlap. A batch is used only while the
  // driver's coordinates match the ones it was evaluated at, bit for bit.
  static constexpr int kBatchSize = 32;
  SurfacePoint batch_[kBatchSize];
  double batchX_[kBatchSize];
  double batchY_ = 0.0;
  int batchRow_ = -1;
  int batchStart_ = 0;
  int batchCount_ = 0;
};

}  // namespace corvane::aqualume
