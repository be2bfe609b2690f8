#include "corvane/aqualume/ripple_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/workbench/displaced_sample.h"
#include "corvane/workbench/soft_limit.h"
#include "corvane/workbench/to_byte.h"

namespace corvane::aqualume {
namespace {

bool SameBits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

std::unique_ptr<double[]> AllocateColumns(int width) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<std::size_t>(std::max(width, 1))]);
}

}  // namespace

int RippleEngine::PrepareEffect(Workbench& wb) {
  settings_ = MakeRippleSettings(wb.params, wb.view.width, wb.view.height);
  const double step = 1 / settings_.larger;
  rows_.reset(new (std::nothrow) RippleRows(settings_, table_, wb.view, step));
  if (!rows_ || !rows_->Allocate(wb.view.width)) {
    EndEffect(wb);
    return kPrepareOutOfMemory;
  }
  wb.rowStep = step;
  wb.columnStep = step;
  if (listener_ != nullptr && !wb.fullImagePass) listener_->PreviewPassPrepared(settings_);
  return kPrepared;
}

void RippleEngine::RowHook(Workbench& wb) {
  const PixelView& view = wb.view;
  const std::size_t rowBytes = static_cast<std::size_t>(view.width) * view.bytesPerPixel;
  std::memmove(view.DestinationPixel(wb.row, 0), view.SourcePixel(wb.row, 0), rowBytes);
  // The slot as the row pass finds it: a preview reads the controls again after PrepareEffect.
  table_.Step(wb.params[kBrightnessCorrection], view.height);
}

void RippleEngine::PixelHook(Workbench& wb) { rows_->Render(wb.row, wb.column, wb.y, wb.x); }

std::unique_ptr<MainPassRows> RippleEngine::NewMainPassRows(const Workbench& wb, const PassPositions& positions) {
  // The row pass has filled the table; workers only read it.
  table_.Complete(wb.params[kBrightnessCorrection]);
  std::unique_ptr<RippleRows> rows(new (std::nothrow) RippleRows(settings_, table_, wb.view, rows_->step(), &positions));
  if (!rows || !rows->Allocate(wb.view.width)) return nullptr;
  return rows;
}

void RippleEngine::EndEffect(Workbench&) { rows_.reset(); }

RippleRows::RippleRows(const RippleSettings& settings, const ShadeTable& table, const PixelView& view, double step,
                       const PassPositions* positions)
    : settings_(settings), table_(table), view_(view), step_(step), positions_(positions) {}

bool RippleRows::Allocate(int width) {
  columnHeights_ = AllocateColumns(width);
  columnDifferences_ = AllocateColumns(width);
  return columnHeights_ && columnDifferences_;
}

void RippleRows::StartAt(int row) {
  batchRow_ = -1;
  if (row == 0) return;  // the first row starts from points just above it
  // The previous row's heights, and their differences to the row above that
  // (or to the points just above the image).
  const std::vector<double>& columns = positions_->columns;
  const int width = view_.width;
  const double* rows = positions_->rows.data();
  const TiltedRow previous = ViewRow(settings_, rows[row - 1]);
  const TiltedRow further = row >= 2 ? ViewRow(settings_, rows[row - 2]) : TiltedRow{};
  for (int start = 0; start < width; start += kBatchSize) {
    const int count = std::min(kBatchSize, width - start);
    SurfaceHeights(settings_, previous, columns.data() + start, count, batch_);
    for (int i = 0; i < count; ++i) columnHeights_[start + i] = batch_[i].height * batch_[i].sA;
    if (row >= 2) SurfaceHeights(settings_, further, columns.data() + start, count, batch_);
    for (int i = 0; i < count; ++i) {
      const SurfacePoint above = row >= 2 ? batch_[i] : SurfaceHeight(settings_, -step_, columns[start + i]);
      columnDifferences_[start + i] = columnHeights_[start + i] - above.height * above.sA;
    }
  }
}

void RippleRows::Pixels(int row, int first, int end) {
  const double a = positions_->rows[row];
  const double* columns = positions_->columns.data();
  for (int column = first; column < end; ++column) Render(row, column, a, columns[column]);
}

void RippleRows::Render(int row, int column, double a, double b) {
  // Slopes come from differences with the previous pixel and the previous
  // row; the first column and the first row start from points just outside.
  if (column == 0) {
    viewRow_ = ViewRow(settings_, a);
    const SurfacePoint outside = SurfaceHeight(settings_, viewRow_, -step_);
    rowHeight_ = outside.height * outside.sB;
    const SurfacePoint further = SurfaceHeight(settings_, viewRow_, -2 * step_);
    rowDifference_ = rowHeight_ - further.height * further.sB;
  }
  if (row == 0) {
    const SurfacePoint outside = SurfaceHeight(settings_, -step_, b);
    columnHeights_[column] = outside.height * outside.sA;
    const SurfacePoint further = SurfaceHeight(settings_, -2 * step_, b);
    columnDifferences_[column] = columnHeights_[column] - further.height * further.sA;
  }

  const SurfacePoint& point = SurfaceAt(row, column, a, b);
  const double hb = point.height * point.sB;
  const double ha = point.height * point.sA;
  const double dB = hb - rowHeight_;
  const double dA = ha - columnHeights_[column];
  const double gB = Squash(0.6 * dB);
  const double gA = Squash(0.6 * dA);
  const double cB = Squash((dB - rowDifference_) * point.sB * 10 * 0.6);
  const double cA = Squash((dA - columnDifferences_[column]) * point.sA * 10 * 0.6);

  // The state is kept for every pixel, selected or not, so that a masked
  // pixel's neighbours difference against their true neighbour.
  columnDifferences_[column] = dA;
  rowDifference_ = dB;
  columnHeights_[column] = ha;
  rowHeight_ = hb;

  if (view_.MaskAt(row, column) == 0) return;  // keeps the row copy
  ShadePixel(row, column, point, gA, gB, cA, cB);
}

const SurfacePoint& RippleRows::SurfaceAt(int row, int column, double a, double b) {
  const int index = column - batchStart_;
  if (row == batchRow_ && index >= 0 && index < batchCount_ && SameBits(batchX_[index], b) && SameBits(batchY_, a)) {
    return batch_[index];
  }
  // Positions step along the row by repeated addition; the batch predicts the
  // next columns' the same way (and is checked above).
  batchRow_ = row;
  batchStart_ = column;
  batchY_ = a;
  batchCount_ = std::min(kBatchSize, view_.width - column);
  double x = b;
  for (int i = 0; i < batchCount_; ++i) {
    batchX_[i] = x;
    x += step_;
  }
  SurfaceHeights(settings_, viewRow_, batchX_, batchCount_, batch_);
  return batch_[0];
}

void RippleRows::ShadePixel(int row, int column, const SurfacePoint& point, double gA, double gB, double cA,
                            double cB) {
  const RippleSettings& s = settings_;
  const PixelView& view = view_;

  // How much the surface moves here: near 0 where it is calm, near 1 where it moves.
  const double avg = (point.w1.w + point.w2.w) * 0.5;
  const double z = std::max(avg - 0.02, 0.0);
  const double act = SquashWide(100 * (z * z));

  const double Bp = gA * s.lightGain + s.lightOffsetY;
  const double Cp = gB * s.lightGain + s.lightOffsetX;
  const double j = Bp * s.sinPhi + Cp * s.cosPhi;
  const double Q = (Bp * Bp + Cp * Cp) * (1 - s.lightElevation) + s.lightElevation * (j * j);
  const double spec = SquashWide(Q);

  const double E0 = -(cA + cB) * avg * 63;
  const double crest = E0 > 0 ? 0.0 : s.crestShadow * SquashWide(2 * (E0 * E0));
  const int level = TruncateToByte(((1 - s.brightnessFloor) * act + s.brightnessFloor - spec - crest) * 255);

  // Displaced source position in 1/64 pixel.
  const int rowF = WrappingSubtract(row * kSubpixels, TruncateToInt(-4096 * s.refraction * gA));
  const int colF = WrappingSubtract(column * kSubpixels, TruncateToInt(-4096 * s.refraction * gB));
  SampleShading shading;
  shading.shades = table_.Level(level);
  shading.background = s.background;
  shading.transparentBackground = !s.backgroundOpaque;
  if (s.transparencyMask && view.bytesPerPixel >= 4) {
    shading.fadeTransparency = true;
    shading.transparencyFade = TruncateToByte(act * 255);
  }
  WriteDisplacedPixel<TapOpacity::kFull>(view, row, column, TapsAt(rowF, colF, view.width, view.height, s.keepSamplesInside), shading);
}

}  // namespace corvane::aqualume
