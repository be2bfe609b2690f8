// The texture engine: lays the current pattern over the image as relief with
// nuances, deformation, colour corrections, opacity levels and a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/tessaform/blurred_pattern.h"
#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/frame.h"
#include "corvane/tessaform/pattern_mapping.h"
#include "corvane/tessaform/pattern_provider.h"
#include "corvane/tessaform/settings.h"
#include "corvane/tessaform/shared_source_colours.h"
#include "corvane/workbench/workbench.h"

namespace corvane::tessaform {

class TessaformEngine;

// The running state of the main pass: the relief values of the row above and
// of the pixel to the left, the running sums of the smoothing box, and what
// the pixels remember to save work (corrected source pixels and colours).
// One thread renders with one of these.
class TessaformRows final : public MainPassRows {
 public:
  // `engine` and `positions` must outlive the rows; positions are needed only
  // by StartAt and Pixels.
  explicit TessaformRows(const TessaformEngine& engine, const PassPositions* positions = nullptr)
      : engine_(engine), positions_(positions) {}

  // Takes the pass's colour corrections and sizes the running state; with
  // `keepWholeSmallImages` a small image's corrected pixels are kept whole and
  // for the next pass while the image and its correction stay the same.
  // May throw std::bad_alloc.
  void BeginPass(bool keepWholeSmallImages);

  // The pixel at (row y, column x), positions (yn, xn).
  void Render(int x, int y, double yn, double xn);

  void StartAt(int row) override;
  void Pixels(int row, int first, int end) override;

 private:
  struct Neighbour {
    int r, g, b, opacity, alpha;
  };
  struct CachedPixel {
    std::uint32_t row;
    std::uint32_t colour;
  };
  // Enough rows for the deformation of the full passes to stay inside the
  // cache (with 32 a fifth of the corrections were computed twice).
  static constexpr int kCachedRows = 64;
  static constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;  // an entry that holds nothing yet
  static constexpr std::size_t kMaxCachedPixels = std::size_t{1} << 19;

  // The mean brightness of the smoothing box around (x, y), kept up to date
  // from the previous pixel and row.
  int BoxMean(int x, int y);
  // The relief value at (x, y) (pattern position (pv, pu)); `dev` moves the pattern.
  void MapPixel(int x, int y, double yn, double xn, int& pv, int& pu, int& q);
  // Shade, deformation, frame, opacity, image samples and blends of a selected
  // pixel at pattern position (v, u) with relief value q.
  void RenderPixel(int x, int y, int v, int u, int q, int dQx, int dQy);
  // The pattern's colour at (v, u) in 1/64 pixel, with the pattern correction.
  Rgb PatternColour(int v, int u) const;
  // The corrected colour of source pixel (row, column) through the rows' own cache.
  std::uint32_t CachedColour(const CachedPixel* cache, int rowMask, int width, int row, int column);
  // The image colour correction of source pixel (row, column).
  std::uint32_t CorrectSource(int row, int column) const;
  // Caches it for the source pixel and the others in its group of four,
  // unless they hold a row further down.
  void CorrectSourceGroup(int row, int column);
  bool SourceIsKept() const;
  void PrepareSourceCache(bool keepWholeSmallImages);
  void FillWholeImage();

  const TessaformEngine& engine_;
  const PassPositions* positions_;

  ColourCorrection patternCorrection_;
  ColourCorrection imageCorrection_;

  // Corrected source pixels of the last cachedRows_ rows that were read (by
  // row modulo cachedRows_, a power of two), each with the row it belongs to.
  int cachedRows_ = kCachedRows;
  int cachedWidth_ = 0;
  std::array<int, 4> correctionKey_ = {-1, -1, -1, -1};
  // The source the cache holds when it holds whole images, to tell that the next pass has the same one.
  std::vector<std::uint8_t> keptSource_;
  std::vector<CachedPixel> cachedSource_;
  bool wholeFilled_ = false;  // cachedSource_ holds every pixel of the image
  // The entries the pass reads: cachedSource_, or the host's rows' whole image.
  const CachedPixel* cache_ = nullptr;
  // The full pass's corrected source shared by all threads, where the engine has one.
  const SharedSourceColours* shared_ = nullptr;
  bool groupFill_ = true;  // correct source pixels in groups of four

  // Per-column state of the pixel sweep.
  std::vector<int> previousRowQ_;
  std::vector<int> boxColumnSums_;
  int boxRow_ = -1;  // the row boxColumnSums_ hold, -1 for none
  long long boxTotal_ = 0;
  int previousQ_ = 0;
  PatternMapping::Row mappingRow_;
  int opacityLow_ = 0, opacityHigh_ = 0;  // brightness levels where the opacity starts to fall
};

class TessaformEngine : public EngineHooks {
 public:
  explicit TessaformEngine(PatternProvider& patterns);

  // The host image's reduction scale, max(1, 0.002 W, 0.002 H); the preview
  // passes need it for the exact 1:1 pattern scale.
  void SetHostImageScale(float scale) { hostImageScale_ = scale; }

  int PrepareEffect(Workbench& wb) override;
  void RowHook(Workbench& wb) override;
  void PixelHook(Workbench& wb) override;
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions& positions) override;
  void EndEffect(Workbench& wb) override;
  bool HasFirstPassPixels() const override { return false; }
  bool HasThirdPassPixels() const override { return false; }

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
  // Whether the last full-image pass's threads shared one corrected source.
  bool SharedSourceUsed() const { return sharedSourceUsed_; }

 private:
  friend class TessaformRows;  // reads the pass's prepared values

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
  // About how many rows the deformation moves a sample up or down at most;
  // known once the row steps are done.
  int SampleReachRows() const;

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
  int displacementScale_ = 0;  // how far the deformation moves the samples
  int displacementGrowthX_ = 0, displacementGrowthY_ = 0;  // its growth across the image (second mode)
  int reliefHorizontal_ = 0, reliefVertical_ = 0;  // relief strengths of the row
  PatternMapping mapping_;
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
  // The full pass's corrected source pixels, where samples reach further than this.
  static constexpr int kSharedSourceReachRows = 100;
  SharedSourceColours sharedSource_;
  bool sharedSourceAsked_ = false;  // this pass has tried to allocate it
  bool sharedSourceUsed_ = false;

  // The pass's rows on the host's thread; they keep a small image's corrected
  // pixels from one preview pass to the next.
  TessaformRows rows_{*this};
};

}  // namespace corvane::tessaform
