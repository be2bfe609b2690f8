#include "corvane/crestmark/emblem_engine.h"

#include <algorithm>
#include <new>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/displaced_sample.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/soft_limit.h"
#include "int_ops.h"
#include "shade_table.h"

namespace corvane::crestmark {
namespace {

int Clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

std::unique_ptr<EmblemEngine> EmblemEngine::Create(int imageWidth) {
  std::unique_ptr<EmblemEngine> engine(new (std::nothrow) EmblemEngine);
  if (!engine) return nullptr;
  engine->tables_.reset(new (std::nothrow) NoiseTables);
  if (!engine->tables_) return nullptr;
  engine->tables_->Build();
  if (!engine->AllocateColumns(imageWidth > 0 ? imageWidth : 1)) return nullptr;
  return engine;
}

bool EmblemEngine::AllocateColumns(int columns) {
  previousRow_.reset(new (std::nothrow) double[columns]);
  rowHeights_.reset(new (std::nothrow) double[columns]);
  rowColumns_.reset(new (std::nothrow) double[columns]);
  rowSurfaces_.reset(new (std::nothrow) Surface[columns]);
  columnCapacity_ = previousRow_ && rowHeights_ && rowColumns_ && rowSurfaces_ ? columns : 0;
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
  if (width > columnCapacity_ && !AllocateColumns(width)) return kPrepareOutOfMemory;
  constants_ = ComputeRenderConstants(wb.params, width, wb.view.height);
  rowPosition_ = kNoRow;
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
  double h[kLayerCount];
  for (int k = 0; k < kLayerCount; ++k) {
    const double shape = EvaluateShape(a, b, constants_.layers[k], *tables_);
    const double g = Squash(shape * 2 * 0.6);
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

// The driver moves along a row by adding the column step once per pixel; the
// same sums give the same positions here, and PixelHook checks each one.
// Evaluated together, the independent heights and surfaces overlap in the
// processor far better than one per hook call. A pixel's surface depends on
// its left neighbour's (prepared in this same loop) and on the row above,
// which previousRow_ holds until the pixel itself replaces it.
void EmblemEngine::PrepareRow(const Workbench& wb) {
  const RenderConstants& c = constants_;
  const int width = wb.view.width;
  rowPosition_ = wb.y;
  const TiltedRow tilted = TiltRow(c.tilt, rowPosition_);
  const Perspective row = PerspectiveOfRow(tilted, wb.x);
  double column = wb.x;
  for (int x = 0; x < width; ++x) {
    rowColumns_[x] = column;
    rowHeights_[x] = ReliefHeight(tilted.a, tilted.Column(column));
    column += wb.columnStep;
  }
  rowPrepared_ = true;
  // The first row's upper neighbours are only known pixel by pixel.
  surfacesReady_ = wb.row > 0;
  if (!surfacesReady_) return;
  double left = previousColumn_;
  for (int x = 0; x < width; ++x) {
    rowSurfaces_[x] = SurfaceAt(x, wb.row, row.P, row.R, rowHeights_[x], left, previousRow_[x]);
    left = rowSurfaces_[x].Hx;
  }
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
  surface.level = Clamp(Trunc((s * 2 + 1) * 100), 0, 255);

  // Opacity from the relief height and the levels.
  const int l = 128 - Trunc(H * -128);
  int cut = 0;
  if (l > c.upperCut) cut = ((l - c.upperCut) * c.fuzzHigh) / 5;
  if (l < c.lowerCut) cut = ((c.lowerCut - l) * c.fuzzLow) / 5;
  surface.opacity = Clamp(255 - cut, 0, 255);

  // Refraction in 1/64 pixel.
  surface.sy = WrapSub(y * 64, Trunc(c.refraction * R * w * 4096));
  surface.sx = WrapSub(x * 64, Trunc(P * c.refraction * u * 4096));
  return surface;
}

void EmblemEngine::PixelHook(Workbench& wb) {
  const RenderConstants& c = constants_;
  const PixelView& view = wb.view;
  const int y = wb.row;
  const int x = wb.column;
  const double yd = wb.y;
  const double xd = wb.x;

  CurveShadeTable& shade = LoadedShadeTable();
  if (x == 0 && !shade.IsCompleteFor(kShadeKey)) shade.Complete(kShadeKey);

  // Heights of the neighbours outside the image, then of this pixel. Pixels
  // outside the selection still leave their heights for their neighbours.
  if (x == 0) {
    const Perspective m = PerspectiveMap(-c.step, yd, c.tilt);
    previousColumn_ = c.heightScale * m.P * ReliefHeight(m.a, m.b);
    PrepareRow(wb);
  }
  if (y == 0) {
    const Perspective m = PerspectiveMap(xd, -c.step, c.tilt);
    previousRow_[x] = c.heightScale * m.R * ReliefHeight(m.a, m.b);
  }
  rowPrepared_ = rowPrepared_ && rowColumns_[x] == xd && rowPosition_ == yd;
  Surface surface;
  if (rowPrepared_ && surfacesReady_) {
    surface = rowSurfaces_[x];
  } else {
    const Perspective m = PerspectiveMap(xd, yd, c.tilt);
    const double H = rowPrepared_ ? rowHeights_[x] : ReliefHeight(m.a, m.b);
    surface = SurfaceAt(x, y, m.P, m.R, H, previousColumn_, previousRow_[x]);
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
