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

// The running state of the main pass: heights and differences of the previous
// row per column and of the previous pixel along the row, and the surface
// points of the next columns. One thread renders with one of these.
class RippleRows final : public MainPassRows {
 public:
  // `settings`, `table` and `positions` must outlive the rows; positions are
  // needed only by StartAt and Pixels.
  RippleRows(const RippleSettings& settings, const ShadeTable& table, const PixelView& view, double step,
             const PassPositions* positions = nullptr);
  // Room for `width` columns; false when memory is short.
  bool Allocate(int width);
  double step() const { return step_; }

  // The pixel at (row, column), positions (a, b).
  void Render(int row, int column, double a, double b);

  void StartAt(int row) override;
  void Pixels(int row, int first, int end) override;

 private:
  // What a pixel needs besides its neighbours: the state it leaves for them
  // and the terms of its shading, prepared a batch of pixels at a time.
  struct PreparedPixel {
    double ha, hb;   // height scaled along a column and along the row
    double dA, dB;   // differences to the neighbour above and to the left
    double level;    // lighting level before truncation to a byte
    double shiftA;   // displacement along a column and along the row, in 1/4096
    double shiftB;
    double activity;  // how much the surface moves here, 0..1
  };

  // Lighting level and displaced samples of one pixel, written to the destination.
  void ShadePixel(int row, int column, const PreparedPixel& pixel);
  // The pixel at (row, column) from a batch prepared ahead along the row. The
  // batch holds while pixels come one after another at the positions it was
  // evaluated at, bit for bit; otherwise a new one starts here.
  const PreparedPixel& PreparedAt(int row, int column, double a, double b);
  void PrepareBatch(int row, int column, double a, double b);
  // The first row's column state: from points just above the image.
  void StartColumn(int column, double b);

  const RippleSettings& settings_;
  const ShadeTable& table_;
  PixelView view_;
  double step_;  // 1 / L, the distance between neighbouring pixels
  const PassPositions* positions_;
  TiltedRow viewRow_{};  // the view transform of the current row
  // Previous row's heights and differences, one per column.
  std::unique_ptr<double[]> columnHeights_;
  std::unique_ptr<double[]> columnDifferences_;
  // Previous pixel's height and difference along the row.
  double rowHeight_ = 0.0;
  double rowDifference_ = 0.0;
  // The next pixels of the row, evaluated together so that their independent
  // computations overlap (and go two at a time).
  static constexpr int kBatchSize = 32;
  SurfacePoint batch_[kBatchSize];
  PreparedPixel prepared_[kBatchSize];
  double batchX_[kBatchSize];
  double batchY_ = 0.0;
  int batchRow_ = -1;
  int batchStart_ = 0;
  int batchCount_ = 0;
  int batchNext_ = 0;  // index of the pixel the batch expects next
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
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override;
  void EndEffect(Workbench& wb) override;
  bool HasFirstPassPixels() const override { return false; }
  bool HasThirdPassPixels() const override { return false; }

 private:
  ShadeTable& table_;
  PreviewPassListener* listener_ = nullptr;
  RippleSettings settings_;
  std::unique_ptr<RippleRows> rows_;  // the pass's rows on the host's thread
};

}  // namespace corvane::aqualume
