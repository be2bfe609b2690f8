#include "corvane/aqualume/ripple_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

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
  columnHeights_ = AllocateColumns(wb.view.width);
  columnDifferences_ = AllocateColumns(wb.view.width);
  if (!columnHeights_ || !columnDifferences_) {
    EndEffect(wb);
    return kPrepareOutOfMemory;
  }
  settings_ = MakeRippleSettings(wb.params, wb.view.width, wb.view.height);
  batchRow_ = -1;
  step_ = 1 / settings_.larger;
  wb.rowStep = step_;
  wb.columnStep = step_;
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

void RippleEngine::PixelHook(Workbench& wb) {
  const int column = wb.column;
  const double a = wb.y;
  const double b = wb.x;

  // Slopes come from differences with the previous pixel and the previous
  // row; the first column and the first row start from points just outside.
  if (column == 0) {
    viewRow_ = ViewRow(settings_, a);
    const SurfacePoint outside = SurfaceHeight(settings_, viewRow_, -step_);
    rowHeight_ = outside.height * outside.sB;
    const SurfacePoint further = SurfaceHeight(settings_, viewRow_, -2 * step_);
    rowDifference_ = rowHeight_ - further.height * further.sB;
  }
  if (wb.row == 0) {
    const SurfacePoint outside = SurfaceHeight(settings_, -step_, b);
    columnHeights_[column] = outside.height * outside.sA;
    const SurfacePoint further = SurfaceHeight(settings_, -2 * step_, b);
    columnDifferences_[column] = columnHeights_[column] - further.height * further.sA;
  }

  const SurfacePoint& point = SurfaceAt(wb);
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

  if (wb.view.MaskAt(wb.row, column) == 0) return;  // keeps the row copy
  ShadePixel(wb, point, gA, gB, cA, cB);
}

const SurfacePoint& RippleEngine::SurfaceAt(const Workbench& wb) {
  const int index = wb.column - batchStart_;
  if (wb.row == batchRow_ && index >= 0 && index < batchCount_ && SameBits(batchX_[index], wb.x) &&
      SameBits(batchY_, wb.y)) {
    return batch_[index];
  }
  // The driver steps along the row by repeated addition; the batch predicts
  // the next columns' coordinates the same way (and is checked above).
  batchRow_ = wb.row;
  batchStart_ = wb.column;
  batchY_ = wb.y;
  batchCount_ = std::min(kBatchSize, wb.view.width - wb.column);
  double x = wb.x;
  for (int i = 0; i < batchCount_; ++i) {
    batchX_[i] = x;
    x += wb.columnStep;
  }
  SurfaceHeights(settings_, viewRow_, batchX_, batchCount_, batch_);
  return batch_[0];
}

void RippleEngine::ShadePixel(const Workbench& wb, const SurfacePoint& point, double gA, double gB, double cA,
                              double cB) {
  const RippleSettings& s = settings_;
  const PixelView& view = wb.view;
  const int row = wb.row;
  const int column = wb.column;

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

void RippleEngine::EndEffect(Workbench&) {
  columnHeights_.reset();
  columnDifferences_.reset();
}

}  // namespace corvane::aqualume
