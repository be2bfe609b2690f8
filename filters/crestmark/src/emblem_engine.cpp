#include "corvane/crestmark/emblem_engine.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/displaced_sample.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/soft_limit.h"
#include "int_ops.h"
#include "profile_lanes.h"
#include "shade_table.h"

namespace corvane::crestmark {
namespace {

int Clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
using profile::Lanes;

// Squash per lane: both sides' denominators chosen first, so one division serves them.
Lanes SquashLanes(Lanes t) {
  const Lanes nonNegative = profile::NonNegativeMask(t);
  const Lanes r = 1.0 / profile::Select(nonNegative, t * (t + 1.0) + 1.0, t * t + (1.0 - t));
  return profile::Select(nonNegative, 1.0 - r, r - 1.0);
}

// SquashWide per lane, likewise with one division.
Lanes SquashWideLanes(Lanes t) {
  const Lanes wide = 1.3 * t;
  const Lanes nonNegative = profile::NonNegativeMask(t);
  const Lanes r = 1.0 / profile::Select(nonNegative, t + wide * wide + 1.0, wide * wide + (1.0 - t));
  return profile::Select(nonNegative, 1.0 - r, r - 1.0);
}
#endif

}  // namespace

std::unique_ptr<EmblemEngine> EmblemEngine::Create(int imageWidth) {
  std::unique_ptr<EmblemEngine> engine(new (std::nothrow) EmblemEngine);
  if (!engine) return nullptr;
  engine->tables_.reset(new (std::nothrow) NoiseTables);
  if (!engine->tables_) return nullptr;
  engine->tables_->Build();
  if (!engine->rows_.Allocate(imageWidth > 0 ? imageWidth : 1)) return nullptr;
  return engine;
}

bool EmblemRows::Allocate(int columns) {
  if (columns <= columnCapacity_) return true;
  previousRow_.reset(new (std::nothrow) double[columns]);
  rowHeights_.reset(new (std::nothrow) double[columns]);
  rowColumns_.reset(new (std::nothrow) double[columns]);
  rowSurfaces_.reset(new (std::nothrow) EmblemSurface[columns]);
  rowShapes_.reset(new (std::nothrow) double[static_cast<std::size_t>(columns) * kLayerCount]);
  columnCapacity_ = previousRow_ && rowHeights_ && rowColumns_ && rowSurfaces_ && rowShapes_ ? columns : 0;
  return columnCapacity_ == columns;
}

void ApplyRevisionDefaults(std::int32_t* slots, std::uint8_t revision) {
  // Layer 3's sliders, which records of revision 0 do not know yet.
  static constexpr int kLayer3Sliders[] = {kLayer3ShiftVertical, kLayer3ShiftHorizontal, kLayer3Intensity,
                                           kLayer3Frequency,     kLayer3Expander,        kLayer3Rotation};
  if (revision == 0) ApplyResets(kCrestmarkParameters, kLayer3Sliders, slots);
}

void EmblemEngine::PostUnpack(Workbench& wb) {
  ApplyRevisionDefaults(wb.params, wb.context().record[kRecordRevisionOffset]);
}

int EmblemEngine::PrepareEffect(Workbench& wb) {
  const int width = wb.view.width;
  // A wider image than the run was created for (never from the host, whose
  // image is the widest): grow rather than write past the buffers.
  if (!rows_.Allocate(width)) return kPrepareOutOfMemory;
  constants_ = ComputeRenderConstants(wb.params, width, wb.view.height);
  rows_.SetPass(wb.view, LoadedShadeTable());
  rows_.StartAt(0);
  wb.rowStep = constants_.step;
  wb.columnStep = constants_.step;
  return kPrepared;
}

void EmblemEngine::RowHook(Workbench& wb) {
  const PixelView& view = wb.view;
  const std::uint8_t* source = view.SourcePixel(wb.row, 0);
  std::uint8_t* destination = view.DestinationPixel(wb.row, 0);
  const int bytes = view.width * view.bytesPerPixel;
  for (int i = 0; i < bytes; ++i) destination[i] = source[i];
  LoadedShadeTable().Step(kShadeKey, view.height);
}

double EmblemEngine::ReliefHeight(double a, double b) const {
  double shapes[kLayerCount];
  for (int k = 0; k < kLayerCount; ++k) shapes[k] = EvaluateShape(a, b, constants_.layers[k], *tables_);
  return CombineLayers(shapes, 1);
}

void EmblemEngine::ReliefHeights(double a, const double* b, int count, double* shapes, double* heights) const {
  for (int k = 0; k < kLayerCount; ++k) EvaluateShapes(a, b, count, constants_.layers[k], *tables_, shapes + k * count);
  int i = 0;
#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
  for (; i + 2 <= count; i += 2) _mm_storeu_pd(heights + i, CombineLayerLanes(shapes + i, count));
#endif
  for (; i < count; ++i) heights[i] = CombineLayers(shapes + i, count);
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
// CombineLayers of two neighbouring points, the same operations per lane.
Lanes EmblemEngine::CombineLayerLanes(const double* shapes, int stride) const {
  Lanes h[kLayerCount];
  for (int k = 0; k < kLayerCount; ++k) {
    const Lanes g = SquashLanes(_mm_loadu_pd(shapes + k * stride) * 2 * 0.6);
    const Lanes lifted = (g + constants_.offset[k]) * 0.5;
    h[k] = profile::Max(lifted, _mm_setzero_pd());
  }
  Lanes t = _mm_setzero_pd();
  for (int k = 0; k < kLayerCount; ++k) {
    const Lanes square = h[k] * h[k];
    t = t + square * square * constants_.sign[k];
  }
  return SquashLanes(t * 16 * 0.6);
}
#endif

double EmblemEngine::CombineLayers(const double* shapes, int stride) const {
  double h[kLayerCount];
  for (int k = 0; k < kLayerCount; ++k) {
    const double g = Squash(shapes[k * stride] * 2 * 0.6);
    const double lifted = (g + constants_.offset[k]) * 0.5;
    h[k] = std::max(lifted, 0.0);  // negative parts cut away (-0 and NaN pass as the comparison would)
  }
  double t = 0;
  for (int k = 0; k < kLayerCount; ++k) {
    const double square = h[k] * h[k];
    t = t + square * square * constants_.sign[k];
  }
  return Squash(t * 16 * 0.6);
}

// Positions move along a row by adding the column step once per pixel; the
// same sums give the same positions here, and Render checks each one.
// Evaluated together, the independent heights and surfaces overlap in the
// processor far better than one per pixel. A pixel's surface depends on its
// left neighbour's (prepared in this same loop) and on the row above, which
// previousRow_ holds until the pixel itself replaces it.
void EmblemRows::PrepareRow(int width, int row, double yd, double xd) {
  const RenderConstants& c = engine_.constants();
  rowPosition_ = yd;
  const TiltedRow tilted = TiltRow(c.tilt, rowPosition_);
  const Perspective perspective = PerspectiveOfRow(tilted, xd);
  double column = xd;
  for (int x = 0; x < width; ++x) {
    rowColumns_[x] = column;
    rowHeights_[x] = tilted.Column(column);  // replaced by the height just below
    column += c.step;
  }
  engine_.ReliefHeights(tilted.a, rowHeights_.get(), width, rowShapes_.get(), rowHeights_.get());
  rowPrepared_ = true;
  // The first row's upper neighbours are only known pixel by pixel.
  surfacesReady_ = row > 0;
  if (!surfacesReady_) return;
  double left = previousColumn_;
  int x = 0;
#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
  for (; x + 2 <= width; x += 2) {
    engine_.SurfacePair(x, row, perspective.P, perspective.R, &rowHeights_[x], left, &previousRow_[x], &rowSurfaces_[x]);
    left = rowSurfaces_[x + 1].Hx;
  }
#endif
  for (; x < width; ++x) {
    rowSurfaces_[x] = engine_.SurfaceAt(x, row, perspective.P, perspective.R, rowHeights_[x], left, previousRow_[x]);
    left = rowSurfaces_[x].Hx;
  }
}

void EmblemRows::StartAt(int row) {
  rowPosition_ = kNoRow;
  if (row == 0) return;  // the first row starts from points just above it
  // The vertical-slope heights of the row above: they depend on its heights
  // only, not on its neighbours.
  const RenderConstants& c = engine_.constants();
  const TiltedRow tilted = TiltRow(c.tilt, positions_->rows[row - 1]);
  const double R = PerspectiveOfRow(tilted, 0.0).R;
  const double* columns = positions_->columns.data();
  const int width = view_.width;
  for (int x = 0; x < width; ++x) previousRow_[x] = tilted.Column(columns[x]);
  engine_.ReliefHeights(tilted.a, previousRow_.get(), width, rowShapes_.get(), previousRow_.get());
  for (int x = 0; x < width; ++x) previousRow_[x] = c.heightScale * R * previousRow_[x];
}

void EmblemRows::Pixels(int row, int first, int end) {
  const double yd = positions_->rows[row];
  const double* columns = positions_->columns.data();
  for (int x = first; x < end; ++x) Render(view_, *shade_, row, x, yd, columns[x]);
}

EmblemEngine::Surface EmblemEngine::SurfaceAt(int x, int y, double P, double R, double H, double left,
                                              double above) const {
  const RenderConstants& c = constants_;
  Surface surface;
  surface.Hx = c.heightScale * P * H;
  surface.Hy = c.heightScale * R * H;
  const double u = Squash((surface.Hx - left) * 0.6);
  const double w = Squash((surface.Hy - above) * 0.6);

  // Light and shade level.
  const double kx = c.lightX * u > 0 ? c.shadow : c.bright;
  const double Lx = kx * u + c.lightX;
  const double ky = c.lightY * w > 0 ? c.shadow : c.bright;
  const double Ly = ky * w + c.lightY;
  const double E = SquashWide(Lx * Lx + Ly * Ly);
  const double J = SquashWide(H * H * 2);
  const double term = H > 0 ? J * c.bright2 : -(J * c.shadow);
  const double s = SquashWide(1.65 - E * 7.5 + term);
  FinishSurface(x, y, H, (s * 2 + 1) * 100, c.refraction * R * w * 4096, P * c.refraction * u * 4096, surface);
  return surface;
}

// The integer steps of SurfaceAt, from its level and refraction products.
void EmblemEngine::FinishSurface(int x, int y, double H, double level, double rowShift, double columnShift,
                                 Surface& surface) const {
  const RenderConstants& c = constants_;
  surface.level = Clamp(Trunc(level), 0, 255);

  // Opacity from the relief height and the levels.
  const int l = 128 - Trunc(H * -128);
  int cut = 0;
  if (l > c.upperCut) cut = ((l - c.upperCut) * c.fuzzHigh) / 5;
  if (l < c.lowerCut) cut = ((c.lowerCut - l) * c.fuzzLow) / 5;
  surface.opacity = Clamp(255 - cut, 0, 255);

  // Refraction in 1/64 pixel.
  surface.sy = WrapSub(y * 64, Trunc(rowShift));
  surface.sx = WrapSub(x * 64, Trunc(columnShift));
}

#if defined(CORVANE_CRESTMARK_PROFILE_LANES)
void EmblemEngine::SurfacePair(int x, int y, double P, double R, const double* H, double left, const double* above,
                               Surface* surfaces) const {
  const RenderConstants& c = constants_;
  const Lanes h = _mm_loadu_pd(H);
  const Lanes Hx = c.heightScale * P * h;
  const Lanes Hy = c.heightScale * R * h;
  const Lanes u = SquashLanes((Hx - _mm_unpacklo_pd(_mm_set_sd(left), Hx)) * 0.6);
  const Lanes w = SquashLanes((Hy - _mm_loadu_pd(above)) * 0.6);

  const Lanes kx = profile::Select(_mm_cmpgt_pd(c.lightX * u, _mm_setzero_pd()), profile::Both(c.shadow),
                                   profile::Both(c.bright));
  const Lanes Lx = kx * u + c.lightX;
  const Lanes ky = profile::Select(_mm_cmpgt_pd(c.lightY * w, _mm_setzero_pd()), profile::Both(c.shadow),
                                   profile::Both(c.bright));
  const Lanes Ly = ky * w + c.lightY;
  const Lanes E = SquashWideLanes(Lx * Lx + Ly * Ly);
  const Lanes J = SquashWideLanes(h * h * 2);
  const Lanes term = profile::Select(_mm_cmpgt_pd(h, _mm_setzero_pd()), J * c.bright2, -(J * c.shadow));
  const Lanes s = SquashWideLanes(1.65 - E * 7.5 + term);
  const Lanes level = (s * 2 + 1) * 100;
  const Lanes rowShift = c.refraction * R * w * 4096;
  const Lanes columnShift = P * c.refraction * u * 4096;
  for (int i = 0; i < 2; ++i) {
    surfaces[i].Hx = Hx[i];
    surfaces[i].Hy = Hy[i];
    FinishSurface(x + i, y, H[i], level[i], rowShift[i], columnShift[i], surfaces[i]);
  }
}
#endif

void EmblemEngine::PixelHook(Workbench& wb) {
  CurveShadeTable& shade = LoadedShadeTable();
  if (wb.column == 0 && !shade.IsCompleteFor(kShadeKey)) shade.Complete(kShadeKey);
  rows_.Render(wb.view, shade, wb.row, wb.column, wb.y, wb.x);
}

std::unique_ptr<MainPassRows> EmblemEngine::NewMainPassRows(const Workbench& wb, const PassPositions& positions) {
  // Workers only read the table: it is completed here, on the host's thread.
  CurveShadeTable& shade = LoadedShadeTable();
  shade.Complete(kShadeKey);
  std::unique_ptr<EmblemRows> rows(new (std::nothrow) EmblemRows(*this, &positions));
  if (!rows || !rows->Allocate(wb.view.width)) return nullptr;
  rows->SetPass(wb.view, shade);
  return rows;
}

void EmblemRows::Render(const PixelView& view, const CurveShadeTable& shade, int y, int x, double yd, double xd) {
  const RenderConstants& c = engine_.constants();

  // Heights of the neighbours outside the image, then of this pixel. Pixels
  // outside the selection still leave their heights for their neighbours.
  if (x == 0) {
    const Perspective m = PerspectiveMap(-c.step, yd, c.tilt);
    previousColumn_ = c.heightScale * m.P * engine_.ReliefHeight(m.a, m.b);
    PrepareRow(view.width, y, yd, xd);
  }
  if (y == 0) {
    const Perspective m = PerspectiveMap(xd, -c.step, c.tilt);
    previousRow_[x] = c.heightScale * m.R * engine_.ReliefHeight(m.a, m.b);
  }
  rowPrepared_ = rowPrepared_ && rowColumns_[x] == xd && rowPosition_ == yd;
  EmblemSurface surface;
  if (rowPrepared_ && surfacesReady_) {
    surface = rowSurfaces_[x];
  } else {
    const Perspective m = PerspectiveMap(xd, yd, c.tilt);
    const double H = rowPrepared_ ? rowHeights_[x] : engine_.ReliefHeight(m.a, m.b);
    surface = engine_.SurfaceAt(x, y, m.P, m.R, H, previousColumn_, previousRow_[x]);
  }
  previousRow_[x] = surface.Hy;
  previousColumn_ = surface.Hx;

  if (view.MaskAt(y, x) == 0) return;  // keeps the source copy of RowHook

  SampleShading shading;
  shading.shades = shade.Level(surface.level);
  shading.opacity = surface.opacity;
  shading.background = c.background;
  shading.transparentBackground = c.backgroundAlpha == 0;
  WriteDisplacedPixel<TapOpacity::kVarying>(view, y, x, TapsAt(surface.sy, surface.sx, view.width, view.height, true), shading);
}

}  // namespace corvane::crestmark
