#include "corvane/aqualume/ripple_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/workbench/displaced_sample.h"
#include "corvane/workbench/engine_math_lanes.h"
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
  if (row == 0) StartColumn(column, b);

  const PreparedPixel& pixel = PreparedAt(row, column, a, b);
  // The state is kept for every pixel, selected or not, so that a masked
  // pixel's neighbours difference against their true neighbour.
  columnDifferences_[column] = pixel.dA;
  rowDifference_ = pixel.dB;
  columnHeights_[column] = pixel.ha;
  rowHeight_ = pixel.hb;

  if (view_.MaskAt(row, column) == 0) return;  // keeps the row copy
  ShadePixel(row, column, pixel);
}

void RippleRows::StartColumn(int column, double b) {
  const SurfacePoint outside = SurfaceHeight(settings_, -step_, b);
  columnHeights_[column] = outside.height * outside.sA;
  const SurfacePoint further = SurfaceHeight(settings_, -2 * step_, b);
  columnDifferences_[column] = columnHeights_[column] - further.height * further.sA;
}

const RippleRows::PreparedPixel& RippleRows::PreparedAt(int row, int column, double a, double b) {
  const int index = column - batchStart_;
  if (row != batchRow_ || index != batchNext_ || index >= batchCount_ || !SameBits(batchX_[index], b) ||
      !SameBits(batchY_, a)) {
    PrepareBatch(row, column, a, b);
  }
  return prepared_[batchNext_++];
}

namespace {

using engine_math::Constant;
using engine_math::DoubleLanes;
using engine_math::kLaneCount;
using engine_math::LoadLanes;

// The inputs of a pixel's shading terms, and the terms; T is double or lanes.
template <class T>
struct ShadingInputs {
  T gradientA, gradientB;    // slope arguments of the soft limiter
  T curvatureA, curvatureB;  // curvature arguments
  T amplitude1, amplitude2;  // the waves' local amplitudes
};

// The same inputs for a batch of pixels, one array each.
template <int kCount>
struct BatchShadingInputs {
  double gradientA[kCount], gradientB[kCount];
  double curvatureA[kCount], curvatureB[kCount];
  double amplitude1[kCount], amplitude2[kCount];

  ShadingInputs<double> At(int i) const {
    return {gradientA[i], gradientB[i], curvatureA[i], curvatureB[i], amplitude1[i], amplitude2[i]};
  }
  ShadingInputs<DoubleLanes> LanesAt(int i) const {
    return {LoadLanes(gradientA + i),  LoadLanes(gradientB + i),  LoadLanes(curvatureA + i),
            LoadLanes(curvatureB + i), LoadLanes(amplitude1 + i), LoadLanes(amplitude2 + i)};
  }
};

template <class T>
struct ShadingTerms {
  T level, shiftA, shiftB, activity;
};

template <class T>
ShadingTerms<T> Shading(const RippleSettings& s, const ShadingInputs<T>& in) {
  const T gB = Squash(in.gradientB);
  const T gA = Squash(in.gradientA);
  const T cB = Squash(in.curvatureB);
  const T cA = Squash(in.curvatureA);

  // How much the surface moves here: near 0 where it is calm, near 1 where it moves.
  const T avg = (in.amplitude1 + in.amplitude2) * 0.5;
  const T above = avg - 0.02;
  const T z = above < 0.0 ? Constant<T>(0.0) : above;  // std::max(avg - 0.02, 0.0)
  const T act = SquashWide(100 * (z * z));

  const T Bp = gA * s.lightGain + s.lightOffsetY;
  const T Cp = gB * s.lightGain + s.lightOffsetX;
  const T j = Bp * s.sinPhi + Cp * s.cosPhi;
  const T Q = (Bp * Bp + Cp * Cp) * (1 - s.lightElevation) + s.lightElevation * (j * j);
  const T specular = SquashWide(Q);

  const T E0 = -(cA + cB) * avg * 63;
  const T crest = E0 > 0 ? Constant<T>(0.0) : s.crestShadow * SquashWide(2 * (E0 * E0));
  return {((1 - s.brightnessFloor) * act + s.brightnessFloor - specular - crest) * 255, -4096 * s.refraction * gA,
          -4096 * s.refraction * gB, act};
}

}  // namespace

void RippleRows::PrepareBatch(int row, int column, double a, double b) {
  // Positions step along the row by repeated addition; the batch predicts the
  // next columns' the same way (and PreparedAt checks them).
  batchRow_ = row;
  batchStart_ = column;
  batchNext_ = 0;
  batchY_ = a;
  batchCount_ = std::min(kBatchSize, view_.width - column);
  double x = b;
  for (int i = 0; i < batchCount_; ++i) {
    batchX_[i] = x;
    x += step_;
  }
  SurfaceHeights(settings_, viewRow_, batchX_, batchCount_, batch_);
  // The first row's later columns start from points above the image too.
  if (row == 0) {
    for (int i = 1; i < batchCount_; ++i) StartColumn(column + i, batchX_[i]);
  }

  // The differences run along the row from pixel to pixel.
  BatchShadingInputs<kBatchSize> inputs;
  double previousHeight = rowHeight_;
  double previousDifference = rowDifference_;
  for (int i = 0; i < batchCount_; ++i) {
    const SurfacePoint& point = batch_[i];
    PreparedPixel& pixel = prepared_[i];
    pixel.hb = point.height * point.sB;
    pixel.ha = point.height * point.sA;
    pixel.dB = pixel.hb - previousHeight;
    pixel.dA = pixel.ha - columnHeights_[column + i];
    inputs.gradientA[i] = 0.6 * pixel.dA;
    inputs.gradientB[i] = 0.6 * pixel.dB;
    inputs.curvatureA[i] = (pixel.dA - columnDifferences_[column + i]) * point.sA * 10 * 0.6;
    inputs.curvatureB[i] = (pixel.dB - previousDifference) * point.sB * 10 * 0.6;
    inputs.amplitude1[i] = point.w1.w;
    inputs.amplitude2[i] = point.w2.w;
    previousHeight = pixel.hb;
    previousDifference = pixel.dB;
  }

  // The shading terms depend on the pixel alone: several at a time.
  auto keep = [&](int i, double level, double shiftA, double shiftB, double activity) {
    prepared_[i].level = level;
    prepared_[i].shiftA = shiftA;
    prepared_[i].shiftB = shiftB;
    prepared_[i].activity = activity;
  };
  int i = 0;
  for (; i + kLaneCount <= batchCount_; i += kLaneCount) {
    const ShadingTerms<DoubleLanes> terms = Shading(settings_, inputs.LanesAt(i));
    for (int lane = 0; lane < kLaneCount; ++lane) {
      keep(i + lane, terms.level[lane], terms.shiftA[lane], terms.shiftB[lane], terms.activity[lane]);
    }
  }
  for (; i < batchCount_; ++i) {
    const ShadingTerms<double> terms = Shading(settings_, inputs.At(i));
    keep(i, terms.level, terms.shiftA, terms.shiftB, terms.activity);
  }
}

void RippleRows::ShadePixel(int row, int column, const PreparedPixel& pixel) {
  const RippleSettings& s = settings_;
  const PixelView& view = view_;
  const int level = TruncateToByte(pixel.level);

  // Displaced source position in 1/64 pixel.
  const int rowF = WrappingSubtract(row * kSubpixels, TruncateToInt(pixel.shiftA));
  const int colF = WrappingSubtract(column * kSubpixels, TruncateToInt(pixel.shiftB));
  SampleShading shading;
  shading.shades = table_.Level(level);
  shading.background = s.background;
  shading.transparentBackground = !s.backgroundOpaque;
  if (s.transparencyMask && view.bytesPerPixel >= 4) {
    shading.fadeTransparency = true;
    shading.transparencyFade = TruncateToByte(pixel.activity * 255);
  }
  WriteDisplacedPixel<TapOpacity::kFull>(view, row, column, TapsAt(rowF, colF, view.width, view.height, s.keepSamplesInside), shading);
}

}  // namespace corvane::aqualume
