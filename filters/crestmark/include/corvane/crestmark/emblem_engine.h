// The emblem effect's hooks: a relief of up to three shape layers, lit,
// refracting the image under it and faded by height-dependent opacity.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "corvane/crestmark/noise_tables.h"
#include "corvane/crestmark/render_constants.h"
#include "corvane/workbench/workbench.h"

namespace corvane::crestmark {

class EmblemEngine final : public EngineHooks {
 public:
  // Creates the run's engine: builds the noise tables (this reseeds the shared
  // generator with 0, so it must happen first in the run) and the per-column
  // buffers for `imageWidth` columns. Null when memory is short.
  static std::unique_ptr<EmblemEngine> Create(int imageWidth);

  int PrepareEffect(Workbench& wb) override;
  void RowHook(Workbench& wb) override;
  void PixelHook(Workbench& wb) override;
  void EndEffect(Workbench&) override {}
  // Records of revision 0 predate layer 3's sliders: those get their reset values.
  void PostUnpack(Workbench& wb) override;

  const RenderConstants& constants() const { return constants_; }
  const NoiseTables& noiseTables() const { return *tables_; }

  // Relief height -1 .. 1 at pattern coordinates (a, b).
  double ReliefHeight(double a, double b) const;

  // What the relief does at one pixel, from its height and its neighbours'.
  struct Surface {
    double Hx, Hy;  // slope heights left for the right and the lower neighbour
    int level;      // shade level 0 .. 255
    int opacity;    // 0 .. 255, from the opacity levels
    int sx, sy;     // sample position in 1/64 pixel
  };
  // P, R: the perspective slope scales; left, above: the neighbours' slope heights.
  Surface SurfaceAt(int x, int y, double P, double R, double H, double left, double above) const;

 private:
  EmblemEngine() = default;

  // Allocates the per-column buffers for `columns`; false when memory is short.
  bool AllocateColumns(int columns);
  // Heights (and, below the first row, surfaces) of the whole row, computed at its first pixel.
  void PrepareRow(const Workbench& wb);

  static constexpr double kNoRow = std::numeric_limits<double>::quiet_NaN();  // equals no position

  std::unique_ptr<NoiseTables> tables_;
  std::unique_ptr<double[]> previousRow_;  // vertical-slope height of the pixel above, per column
  std::unique_ptr<double[]> rowHeights_;   // relief height of each pixel of the current row
  std::unique_ptr<double[]> rowColumns_;   // the column position each height was computed for
  std::unique_ptr<Surface[]> rowSurfaces_;
  bool surfacesReady_ = false;             // rowSurfaces_ hold this row
  bool rowPrepared_ = false;               // every pixel of the row so far had the prepared position
  int columnCapacity_ = 0;
  double rowPosition_ = kNoRow;            // the row position of rowHeights_
  double previousColumn_ = 0;  // horizontal-slope height of the pixel to the left
  RenderConstants constants_;
};

// Sets layer 3's shifts, intensity, frequency, expander and rotation to their
// reset values when the record's revision byte is 0.
void ApplyRevisionDefaults(std::int32_t* slots, std::uint8_t revision);

}  // namespace corvane::crestmark
