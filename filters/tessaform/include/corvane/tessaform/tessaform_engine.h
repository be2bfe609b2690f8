// The texture engine: lays the current pattern over the image as relief with
// nuances, deformation, colour corrections, opacity levels and a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/tessaform/blurred_pattern.h"
#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/frame.h"
#include "corvane/tessaform/pattern_mapping.h"
#include "corvane/tessaform/pattern_provider.h"
#include "corvane/tessaform/settings.h"
#include "corvane/workbench/workbench.h"

namespace corvane::tessaform {

class TessaformEngine : public EngineHooks {
 public:
  explicit TessaformEngine(PatternProvider& patterns);

  // The host image's reduction scale, max(1, 0.002 W, 0.002 H); the preview
  // passes need it for the exact 1:1 pattern scale.
  void SetHostImageScale(float scale) { hostImageScale_ = scale; }

  int PrepareEffect(Workbench& wb) override;
  void RowHook(Workbench& wb) override;
  void PixelHook(Workbench& wb) override;
  void EndEffect(Workbench& wb) override;

  // Inspection for tests and benchmarks.
  int Step() const { return step_; }
  int SmoothingBox() const { return smoothingRadius_; }
  int CosQ() const { return rotationCos_; }
  int SinQ() const { return rotationSin_; }
  int ReliefHorizontal() const { return reliefHorizontal_; }
  int ReliefVertical() const { return reliefVertical_; }
  int AverageBrightness() const { return averageBrightness_; }
  const BlurKernel& Kernel() const { return kernel_; }
  const PatternMapping& Mapping() const { return mapping_; }
  // T_r[v][s]: value v under shade s.
  int ReliefValue(int v, int s) const { return relief_.At(v, s); }
  const BlurredPattern& Blurred() const { return blurred_; }

 private:
  struct Neighbour {
    int r, g, b, opacity, alpha;
  };

  // The image colour correction of source pixel (row, column).
  std::uint32_t CorrectSource(int row, int column) const;

  void ComputeAverageBrightness(const PixelView& view);
  // PrepareEffect's steps, in this order.
  int Prepare(Workbench& wb);
  void ReadPass(const Workbench& wb);
  void PrepareCurvesAndKernel();
  void PrepareStrengths();
  bool SelectPattern();
  void PrepareCorrections();
  void PrepareGeometry(Workbench& wb);
  void PrepareFrame();
  void PrepareDisplacementScales();
  void PrepareColumnArrays(int width);
  void PrepareSourceCache();
  bool SourceIsKept() const;
  int BoxMean(int x, int y);
  // Shade, deformation, frame, opacity, image samples and blends of a selected
  // pixel at pattern position (v, u) with relief value q.
  void RenderPixel(int x, int y, int v, int u, int q, int dQx, int dQy);
  // The pattern's colour at (v, u) in 1/64 pixel, with the pattern correction.
  Rgb PatternColour(int v, int u) const;

  PatternProvider& patterns_;
  float hostImageScale_ = 0.0f;

  // Settings and values of the current pass.
  Settings settings_{};
  PixelView view_;
  bool finalPass_ = false;
  float scale_ = 1.0f;
  int width_ = 0, height_ = 0, larger_ = 0, bytesPerPixel_ = 3;
  int unitStep_ = 65536;  // a 1:1 pattern step in 1/65536 pattern pixels: 65536, divided by the final pass's scale
  int step_ = 65536;      // the pattern step with the scaling
  int smoothingRadius_ = 0;
  int deformationX_ = 0, deformationY_ = 0;  // strengths of the brightness deformation
  int meshX_ = 0, meshY_ = 0;                // strengths of the mesh displacement
  int rotationCos_ = 1024, rotationSin_ = 0;  // of the pattern's rotation, 1024 = 1
  int opacitySlopeHigh_ = 0, opacitySlopeLow_ = 0;
  int opacityLow_ = 0, opacityHigh_ = 0;  // brightness levels where the opacity starts to fall
  int displacementScale_ = 0;  // how far the deformation moves the samples
  int displacementGrowthX_ = 0, displacementGrowthY_ = 0;  // its growth across the image (second mode)
  int reliefHorizontal_ = 0, reliefVertical_ = 0;  // relief strengths of the row
  PatternMapping mapping_;
  PatternMapping::Row mappingRow_;
  bool meshMoves_ = false;
  int meanSum_ = 256;
  FrameSetup frame_;
  FrameRange frameRange_;
  FrameTable frameTable_;
  PatternView pattern_;

  std::uint8_t sCurve_[256] = {};
  std::uint8_t patternCurve_[256] = {};
  std::uint8_t imageCurve_[256] = {};
  ColourCorrection patternCorrection_;
  ColourCorrection imageCorrection_;

  // Caches that live for the whole run.
  int averageBrightness_ = 0;
  int lastBlur_ = -1;
  BlurKernel kernel_;
  int kernelBlur_ = -1;
  BlurredPattern blurred_;
  ReliefTable relief_;

  // Corrected source pixels of the last cachedRows_ rows that were read (by
  // row modulo cachedRows_, a power of two), each with the row it belongs to.
  static constexpr int kCachedRows = 32;
  static constexpr std::size_t kMaxCachedPixels = std::size_t{1} << 19;
  struct CachedPixel {
    std::uint32_t row;
    std::uint32_t colour;
  };
  int cachedRows_ = kCachedRows;
  int cachedWidth_ = 0;
  std::array<int, 4> correctionKey_ = {-1, -1, -1, -1};
  // The source the cache holds when it holds whole images, to tell that the next pass has the same one.
  std::vector<std::uint8_t> keptSource_;
  std::vector<CachedPixel> cachedSource_;

  // Per-column state of the pixel sweep.
  std::vector<int> previousRowQ_;
  std::vector<int> boxColumnSums_;
  long long boxTotal_ = 0;
  int previousQ_ = 0;
};

}  // namespace corvane::tessaform
