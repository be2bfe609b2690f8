#include "corvane/aqualume/ripple_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/workbench/to_byte.h"
#include "corvane/workbench/soft_limit.h"

namespace corvane::aqualume {
namespace {

constexpr int kSubpixels = 64;  // displacements are in 1/64 pixel
constexpr int kSubpixelShift = 6;
constexpr int kSubpixelMask = kSubpixels - 1;
constexpr int kWeightTotal = kSubpixels * kSubpixels;

// Pulls a sample's base tap back so that it and its next neighbour lie inside
// [0, size). A position exactly on the last pixel keeps it: its neighbour has
// weight 0, and pulling it back would show that neighbour instead.
int LimitTap(int index, int fraction, int size) {
  if (index == size - 1 && fraction == 0) return index;
  index = std::max(index, 0);
  return std::min(index, size - 2);
}

bool SameBits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

std::unique_ptr<double[]> AllocateColumns(int width) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<std::size_t>(std::max(width, 1))]);
}

}  // namespace

int SampleShaded(const PixelView& view, const ShadeTable& table, int row, int column, int level,
                 ShadedSample& sample) {
  if (column >= view.width || column < 0 || row >= view.height || row < 0) return 0;
  const std::uint8_t* p = view.SourcePixel(row, column);
  const std::uint8_t* shades = table.Level(level);
  sample.colour[0] = shades[p[0]];
  sample.colour[1] = shades[p[1]];
  sample.colour[2] = shades[p[2]];
  if (view.bytesPerPixel >= 4) sample.opacity = p[3];
  return 255;
}

int RippleEngine::PrepareEffect(Workbench& wb) {
  columnHeights_ = AllocateColumns(wb.view.width);
  columnDifferences_ = AllocateColumns(wb.view.width);
  if (!columnHeights_ || !columnDifferences_) {
    EndEffect(wb);
    return -1;
  }
  settings_ = MakeRippleSettings(wb.params, wb.view.width, wb.view.height);
  batchRow_ = -1;
  step_ = 1 / settings_.L;
  wb.rowStep = step_;
  wb.columnStep = step_;
  return 0;
}

void RippleEngine::RowHook(Workbench& wb) {
  const PixelView& view = wb.view;
  const std::size_t rowBytes = static_cast<std::size_t>(view.width) * view.bytesPerPixel;
  std::memmove(view.DestinationPixel(wb.row, 0), view.SourcePixel(wb.row, 0), rowBytes);
  table_.Step(wb.params[kBrightnessCorrection], view.height);
}

int RippleEngine::PixelHook(Workbench& wb) {
  if (wb.row < 0) return 1;  // the workbench asks whether there is a main pass
  const int column = wb.column;
  const double a = wb.y;
  const double b = wb.x;

  // Slopes come from differences with the previous pixel and the previous
  // row; the first column and the first row start from points just outside.
  if (column == 0) {
    viewRow_ = MakeViewRow(settings_, a);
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

  if (wb.view.MaskAt(wb.row, column) == 0) return 1;  // keeps the row copy
  ShadePixel(wb, point, gA, gB, cA, cB);
  return 1;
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
  const bool fourPlanes = view.bytesPerPixel >= 4;

  // How much the surface moves here: near 0 where it is calm, near 1 where it moves.
  const double avg = (point.w1.w + point.w2.w) * 0.5;
  const double z = std::max(avg - 0.02, 0.0);
  const double act = SquashWide(100 * (z * z));

  const double Bp = gA * s.Lgain + s.Ly;
  const double Cp = gB * s.Lgain + s.Lx;
  const double j = Bp * s.sinPhi + Cp * s.cosPhi;
  const double Q = (Bp * Bp + Cp * Cp) * (1 - s.Le) + s.Le * (j * j);
  const double spec = SquashWide(Q);

  const double E0 = -(cA + cB) * avg * 63;
  const double crest = E0 > 0 ? 0.0 : s.Ke * SquashWide(2 * (E0 * E0));
  const int level = TruncateToByte(((1 - s.Bc) * act + s.Bc - spec - crest) * 255);

  // Displaced source position in 1/64 pixel.
  const int rowF = row * kSubpixels - static_cast<int>(-4096 * s.R * gA);
  const int colF = column * kSubpixels - static_cast<int>(-4096 * s.R * gB);
  int ri = rowF >> kSubpixelShift;
  int ci = colF >> kSubpixelShift;
  const int fy = rowF & kSubpixelMask;
  const int fx = colF & kSubpixelMask;
  if (s.keepSamplesInside) {
    ci = LimitTap(ci, fx, view.width);
    ri = LimitTap(ri, fy, view.height);
  }

  const std::uint8_t* source = view.SourcePixel(row, column);
  const int sourceOpacity = fourPlanes ? source[3] : 255;
  const int backgroundOpacity = s.backgroundOpaque ? sourceOpacity : 0;
  struct Tap {
    int row, column, weight;
  };
  const Tap taps[4] = {
      {ri, ci, (kSubpixels - fx) * (kSubpixels - fy)},
      {ri, ci + 1, fx * (kSubpixels - fy)},
      {ri + 1, ci, (kSubpixels - fx) * fy},
      {ri + 1, ci + 1, fx * fy},
  };
  int colourSum[3] = {0, 0, 0};
  int coverageSum = 0;
  int opacitySum = 0;
  if (ri >= 0 && ci >= 0 && ri + 1 < view.height && ci + 1 < view.width) {
    // All four taps inside, the common case: a tap of weight 0 adds nothing,
    // so reading it changes no sum.
    const std::uint8_t* shades = table_.Level(level);
    const std::uint8_t* top = view.SourcePixel(ri, ci);
    const std::uint8_t* const pixels[4] = {top, top + view.bytesPerPixel, top + view.sourceStride,
                                           top + view.sourceStride + view.bytesPerPixel};
    for (int t = 0; t < 4; ++t) {
      const std::uint8_t* p = pixels[t];
      for (int k = 0; k < 3; ++k) colourSum[k] += shades[p[k]] * taps[t].weight;
      if (fourPlanes) opacitySum += p[3] * taps[t].weight;
    }
    coverageSum = 255 * kWeightTotal;
  } else {
    // Taps outside the image keep the background (or, on a transparent
    // background, the pixel's own colour).
    ShadedSample fallback;
    const std::uint8_t* fallbackColour = fourPlanes && !s.backgroundOpaque ? source : s.background;
    for (int k = 0; k < 3; ++k) fallback.colour[k] = fallbackColour[k];
    fallback.opacity = static_cast<std::uint8_t>(backgroundOpacity);
    for (const Tap& tap : taps) {
      ShadedSample sample = fallback;
      const int coverage = tap.weight != 0 ? SampleShaded(view, table_, tap.row, tap.column, level, sample) : 0;
      for (int k = 0; k < 3; ++k) colourSum[k] += sample.colour[k] * tap.weight;
      coverageSum += coverage * tap.weight;
      opacitySum += sample.opacity * tap.weight;
    }
  }

  std::uint8_t* out = view.DestinationPixel(row, column);
  const bool masked = view.mask != nullptr;
  const int m = view.MaskAt(row, column);
  for (int k = 0; k < 3; ++k) {
    int value = colourSum[k] / kWeightTotal;
    if (masked) value = (value * m + source[k] * (255 - m)) / 255;
    out[k] = ClampToByte(value);
  }
  if (!fourPlanes) return;

  const int cov = coverageSum / kWeightTotal;
  const int op = opacitySum / kWeightTotal;
  int o = (op * cov + (255 - cov) * backgroundOpacity) / 255;
  if (masked) o = (o * m + (255 - m) * sourceOpacity) / 255;
  if (s.transparencyMask) {
    const int t = TruncateToByte(act * 255);
    o = (t * o + (255 - t) * backgroundOpacity) / 255;
  }
  out[3] = ClampToByte(o);
}

void RippleEngine::EndEffect(Workbench&) {
  columnHeights_.reset();
  columnDifferences_.reset();
}

}  // namespace corvane::aqualume
