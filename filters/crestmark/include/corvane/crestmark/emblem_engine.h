// The emblem effect's hooks: a relief of up to three shape layers, lit,
// refracting the image under it and faded by height-dependent opacity.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "corvane/crestmark/noise_tables.h"
#include "corvane/crestmark/render_constants.h"
#include "corvane/workbench/shade_table.h"
#include "corvane/workbench/workbench.h"

namespace corvane::crestmark {

// What the relief does at one pixel, from its height and its neighbours'.
struct EmblemSurface {
  double Hx, Hy;  // slope heights left for the right and the lower neighbour
  int level;      // shade level 0 .. 255
  int opacity;    // 0 .. 255, from the opacity levels
  int sx, sy;     // sample position in 1/64 pixel
};

class EmblemEngine;

// The running state of the main pass: the vertical-slope heights of the row
// above, the horizontal-slope height of the pixel to the left, and the current
// row's heights and surfaces computed ahead. One thread renders with one of these.
class EmblemRows final : public MainPassRows {
 public:
  // `engine` and `positions` must outlive the rows; positions are needed only
  // by StartAt and Pixels.
  explicit EmblemRows(const EmblemEngine& engine, const PassPositions* positions = nullptr)
      : engine_(engine), positions_(positions) {}
  // Room for `columns` columns (kept when there is room already); false when memory is short.
  bool Allocate(int columns);

  // The pixel at (row y, column x), positions (yd, xd), shaded through `shade`.
  void Render(const PixelView& view, const CurveShadeTable& shade, int y, int x, double yd, double xd);

  // The view and shade table StartAt and Pixels work with.
  void SetPass(const PixelView& view, const CurveShadeTable& shade) {
    view_ = view;
    shade_ = &shade;
  }
  void StartAt(int row) override;
  void Pixels(int row, int first, int end) override;

 private:
  // Heights (and, below the first row, surfaces) of the whole row, computed at its first pixel.
  void PrepareRow(int width, int row, double yd, double xd);

  static constexpr double kNoRow = std::numeric_limits<double>::quiet_NaN();  // equals no position

  const EmblemEngine& engine_;
  const PassPositions* positions_;
  PixelView view_;
  const CurveShadeTable* shade_ = nullptr;
  std::unique_ptr<double[]> previousRow_;  // vertical-slope height of the pixel above, per column
  std::unique_ptr<double[]> rowHeights_;   // relief height of each pixel of the current row
  std::unique_ptr<double[]> rowColumns_;   // the column position each height was computed for
  std::unique_ptr<EmblemSurface[]> rowSurfaces_;
  std::unique_ptr<double[]> rowShapes_;    // the layers' shape values along the row, layer after layer
  bool surfacesReady_ = false;             // rowSurfaces_ hold this row
  bool rowPrepared_ = false;               // every pixel of the row so far had the prepared position
  int columnCapacity_ = 0;
  double rowPosition_ = kNoRow;            // the row position of rowHeights_
  double previousColumn_ = 0;  // horizontal-slope height of the pixel to the left
};

class EmblemEngine final : public EngineHooks {
 public:
  // Creates the run's engine: builds the noise tables (this reseeds the shared
  // generator with 0, so it must happen first in the run) and the per-column
  // buffers for `imageWidth` columns. Null when memory is short.
  static std::unique_ptr<EmblemEngine> Create(int imageWidth);

  int PrepareEffect(Workbench& wb) override;
  void RowHook(Workbench& wb) override;
  void PixelHook(Workbench& wb) override;
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override;
  void EndEffect(Workbench&) override {}
  bool HasFirstPassPixels() const override { return false; }
  bool HasThirdPassPixels() const override { return false; }
  // Records of revision 0 predate layer 3's sliders: those get their reset values.
  void PostUnpack(Workbench& wb) override;

  const RenderConstants& constants() const { return constants_; }
  const NoiseTables& noiseTables() const { return *tables_; }

  // Relief height -1 .. 1 at pattern coordinates (a, b).
  double ReliefHeight(double a, double b) const;
  // ReliefHeight(a, b[i]) into heights[i] for i < count, one layer along the
  // run at a time (the layers' shape code and their divisions then overlap
  // far better than point by point). `shapes` is room for kLayerCount * count
  // values; `heights` may be `b` itself.
  void ReliefHeights(double a, const double* b, int count, double* shapes, double* heights) const;

  using Surface = EmblemSurface;
  // P, R: the perspective slope scales; left, above: the neighbours' slope heights.
  Surface SurfaceAt(int x, int y, double P, double R, double H, double left, double above) const;
#if defined(__SSE2__)
  // SurfaceAt of the pixels x and x + 1 (heights H[0], H[1], above[0],
  // above[1]; `left` is pixel x's left neighbour) into surfaces[0] and [1].
  void SurfacePair(int x, int y, double P, double R, const double* H, double left, const double* above,
                   Surface* surfaces) const;
#endif

 private:
  EmblemEngine() : rows_(*this) {}
  // The relief height from the layers' shape values shapes[0], shapes[stride], ...
  double CombineLayers(const double* shapes, int stride) const;
  // SurfaceAt's integer steps, from the level (s * 2 + 1) * 100 and the refraction products.
  void FinishSurface(int x, int y, double H, double level, double rowShift, double columnShift, Surface& surface) const;
#if defined(__SSE2__)
  // The same for the points shapes[0], shapes[1] at once (in lanes 0 and 1).
  double __attribute__((vector_size(16))) CombineLayerLanes(const double* shapes, int stride) const;
#endif

  std::unique_ptr<NoiseTables> tables_;
  EmblemRows rows_;  // the pass's rows on the host's thread, sized for the run's image
  RenderConstants constants_;
};

// Sets layer 3's shifts, intensity, frequency, expander and rotation to their
// reset values when the record's revision byte is 0.
void ApplyRevisionDefaults(std::int32_t* slots, std::uint8_t revision);

}  // namespace corvane::crestmark
