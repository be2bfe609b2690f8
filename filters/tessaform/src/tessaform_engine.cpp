#include "corvane/tessaform/tessaform_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "corvane/workbench/displaced_sample.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::tessaform {

namespace em = corvane::engine_math;

namespace {

int SourceBrightness(const PixelView& view, int row, int column) {
  const std::uint8_t* p = view.SourcePixel(row, column);
  return p[0] + p[1] + p[2];
}

}  // namespace

TessaformEngine::TessaformEngine(PatternProvider& patterns) : patterns_(patterns) {}

void TessaformEngine::ComputeAverageBrightness(const PixelView& view) {
  long long sum = 0;
  long long count = 0;
  for (int y = 0; y < view.height; y += 2) {
    for (int x = 0; x < view.width; x += 2) {
      sum += SourceBrightness(view, y, x);
      ++count;
    }
  }
  averageBrightness_ = count ? static_cast<int>(sum / count) : 0;
}

int TessaformEngine::PrepareEffect(Workbench& wb) {
  // Every allocation of the run happens here, so that the row and pixel steps
  // cannot fail; a shortage makes the driver report out of memory.
  try {
    return Prepare(wb);
  } catch (const std::bad_alloc&) {
    return kPrepareOutOfMemory;
  }
}

int TessaformEngine::Prepare(Workbench& wb) {
  ReadPass(wb);
  PrepareCurvesAndKernel();
  if (averageBrightness_ == 0) ComputeAverageBrightness(view_);  // once per run
  PrepareStrengths();
  if (!SelectPattern()) return kPrepareOutOfMemory;
  PrepareCorrections();
  PrepareGeometry(wb);
  PrepareFrame();
  PrepareDisplacementScales();
  sharedSource_.Release();
  sharedSourceAsked_ = false;
  sharedSourceUsed_ = false;
  rows_.BeginPass(true);
  return kPrepared;
}

void TessaformEngine::ReadPass(const Workbench& wb) {
  settings_ = DecodeSettings(wb.params);
  view_ = wb.view;
  finalPass_ = wb.fullImagePass;
  scale_ = wb.scale;
}

// The S-curve, the smoothing box and the blur kernel; a new blur makes the
// blurred pattern stale.
void TessaformEngine::PrepareCurvesAndKernel() {
  const Settings& s = settings_;
  FillSCurve(sCurve_);
  smoothingRadius_ = SmoothingRadius(s.meshSmoothness, scale_);
  if (s.patternBlur != lastBlur_) {
    lastBlur_ = s.patternBlur;
    blurred_.Invalidate();
  }
  if (kernelBlur_ != s.patternBlur) {
    kernel_ = MakeBlurKernel(s.patternBlur);
    kernelBlur_ = s.patternBlur;
  }
}

// Deformation and mesh strengths, the pattern's rotation and the opacity slopes.
void TessaformEngine::PrepareStrengths() {
  const Settings& s = settings_;
  deformationX_ = PadStrength(25 - s.deformation.x);
  deformationY_ = PadStrength(25 - s.deformation.y);
  meshX_ = PadStrength(25 - s.meshDisplacement.x);
  meshY_ = PadStrength(25 - s.meshDisplacement.y);
  const double angle = (s.rotation - 50) * 0.031415926535897934;
  rotationCos_ = static_cast<int>(em::Cos(angle) * 1024);
  rotationSin_ = static_cast<int>(em::Sin(angle) * 1024);
  opacitySlopeHigh_ = OpacitySlope(s.opacityHighFuzziness);
  opacitySlopeLow_ = OpacitySlope(s.opacityLowFuzziness);
}

// The current pattern, and room for its blurred brightness; false when that
// room cannot be had.
bool TessaformEngine::SelectPattern() {
  pattern_ = patterns_.Select(settings_.patternId, view_, finalPass_);
  if (!blurred_.Allocated() || !blurred_.Source().SamePixels(pattern_)) {
    if (!blurred_.Allocate(pattern_)) return false;
  }
  blurred_.ReserveRows(kernel_.radius);
  meanSum_ = pattern_.meanRed + pattern_.meanGreen + pattern_.meanBlue;
  return true;
}

// The brightness curves and the colour corrections of pattern and image.
void TessaformEngine::PrepareCorrections() {
  const Settings& s = settings_;
  FillImageCurve(s.imageBrightness.first, s.imageBrightness.second, imageCurve_);
  FillPatternCurve(s.patternBrightness, patternCurve_);
  patternCorrection_.Configure(s.patternHue, s.patternSaturation, s.patternBrightness, patternCurve_);
  imageCorrection_.Configure(s.imageHue, s.imageSaturation, s.imageBrightness.first, imageCurve_);
}

// The pass's size, its steps (units of the larger side), the pattern step and
// the mapping from image to pattern.
void TessaformEngine::PrepareGeometry(Workbench& wb) {
  const Settings& s = settings_;
  width_ = view_.width;
  height_ = view_.height;
  bytesPerPixel_ = view_.bytesPerPixel;
  larger_ = std::max(width_, height_);
  wb.rowStep = 1.0 / larger_;
  wb.columnStep = 1.0 / larger_;
  unitStep_ = finalPass_ ? static_cast<int>(65536 / static_cast<double>(scale_)) : 65536;
  step_ = static_cast<int>(unitStep_ / em::Pow(2, (s.scaling - 50) * 0.04));
  const float hostScale = hostImageScale_ > 0.0f ? hostImageScale_ : scale_;
  const int previewScale = static_cast<int>(static_cast<double>(hostScale) * 65536);
  if (s.oneToOne && previewScale > 65536) step_ = finalPass_ ? 65536 : previewScale;
  mapping_.imageWidth = width_;
  mapping_.imageHeight = height_;
  mapping_.patternWidth = pattern_.width;
  mapping_.patternHeight = pattern_.height;
  mapping_.step = step_;
  mapping_.perspective = s.perspective * 0.01;
  mapping_.shiftHorizontal = s.shiftHorizontal;
  mapping_.shiftVertical = s.shiftVertical;
  mapping_.meshX = meshX_;
  mapping_.meshY = meshY_;
  mapping_.cos = rotationCos_;
  mapping_.sin = rotationSin_;
  mapping_.Prepare();
  meshMoves_ = meshX_ != 0 || meshY_ != 0;
}

void TessaformEngine::PrepareFrame() {
  frame_ = MakeFrameSetup(settings_, larger_, scale_);
  frameRange_ = MakeFrameRange(frame_.shape, width_, height_, larger_);
  frameTable_.Build(frame_, sCurve_);
  SetSteadyZones(frameRange_, frameTable_);
}

// How far the deformation moves the image samples, and how that grows across
// the image in the second deformation mode; the final pass scales them.
void TessaformEngine::PrepareDisplacementScales() {
  const double scale = static_cast<double>(scale_);
  displacementScale_ =
      static_cast<int>(static_cast<long long>(unitStep_ * 50 / 64 / 4) * static_cast<int>(scale * 1024) / 1024);
  displacementGrowthX_ = (-52428800 / width_) / 131;
  displacementGrowthY_ = (-52428800 / height_) / 131;
  if (finalPass_) {
    displacementScale_ = static_cast<int>(displacementScale_ * scale);
    displacementGrowthX_ = static_cast<int>(displacementGrowthX_ * scale);
    displacementGrowthY_ = static_cast<int>(displacementGrowthY_ * scale);
  }
}

void TessaformEngine::RowHook(Workbench& wb) {
  const int y = wb.row;
  std::memcpy(view_.destination + y * view_.destinationStride, view_.source + y * view_.sourceStride,
              static_cast<std::size_t>(width_) * bytesPerPixel_);

  relief_.Step(EncodeRange(settings_.effectLimiter.first, settings_.effectLimiter.second), height_);
  blurred_.BuildRows(pattern_, kernel_, (pattern_.height + 2) / height_ + 1);

  const double b = (settings_.patternBlur + 20) * static_cast<double>(scale_) * blurred_.Normaliser() * 0.1;
  auto strength = [&](int padValue) {
    const long long r = static_cast<long long>(b * (padValue - 25));
    return static_cast<int>((((r * 65536 / step_ + 2 * r) / 3) * unitStep_ / 64) / 1024);
  };
  reliefHorizontal_ = strength(settings_.relief.x);
  reliefVertical_ = strength(settings_.relief.y);
}

void TessaformEngine::PixelHook(Workbench& wb) { rows_.Render(wb.column, wb.row, wb.y, wb.x); }

std::unique_ptr<MainPassRows> TessaformEngine::NewMainPassRows(const Workbench&, const PassPositions& positions) {
  if (finalPass_ && !sharedSourceAsked_) {
    // A thread's cached rows serve samples that stay near their row. Further
    // out, rows push each other out of the cache and the same pixels are
    // corrected again and again; a correction of the whole image, shared,
    // then costs less. (Measured at 12 MP: from about 100 rows it gains up
    // to a sixth of the pass; below, where frames leave much of the image
    // unsampled, correcting every row can cost a tenth.)
    sharedSourceAsked_ = true;
    sharedSourceUsed_ = SampleReachRows() > kSharedSourceReachRows && sharedSource_.Allocate(width_, height_);
  }
  std::unique_ptr<TessaformRows> rows(new (std::nothrow) TessaformRows(*this, &positions));
  if (rows) rows->BeginPass(false);
  return rows;
}

void TessaformEngine::EndEffect(Workbench&) { sharedSource_.Release(); }

int TessaformEngine::SampleReachRows() const {
  const int low = blurred_.Lowest();
  const int high = blurred_.Highest();
  const long long deviation = std::max(meanSum_ - low, high - meanSum_);
  long long scale = std::abs(displacementScale_);
  if (settings_.deformationMode != 0) {
    const long long lastRow = static_cast<long long>(height_ - 1) * displacementGrowthY_ * 64 / 1024;
    scale = std::max(scale, std::abs(lastRow + displacementScale_));
  }
  return static_cast<int>(deviation * std::abs(deformationY_) / 100 * scale / 1024 / 64);
}

void TessaformRows::BeginPass(bool keepWholeSmallImages) {
  patternCorrection_ = engine_.patternCorrection_;
  imageCorrection_ = engine_.imageCorrection_;
  const std::size_t width = static_cast<std::size_t>(engine_.width_);
  if (previousRowQ_.size() < width) {
    previousRowQ_.assign(width, 0);
    boxColumnSums_.assign(width, 0);
  }
  boxRow_ = -1;
  shared_ = nullptr;
  if (!keepWholeSmallImages && engine_.sharedSource_.Allocated()) {
    shared_ = &engine_.sharedSource_;
    return;
  }
  // The host's rows hold a small image's corrected pixels whole, from one
  // pass to the next: the pass's rows read them there (they are all filled,
  // so nothing writes to them during the pass).
  const TessaformRows& host = engine_.rows_;
  if (!keepWholeSmallImages && host.wholeFilled_ && host.cachedWidth_ == engine_.width_ && host.cachedRows_ >= engine_.height_) {
    cache_ = host.cache_;
    cachedRows_ = host.cachedRows_;
    return;
  }
  PrepareSourceCache(keepWholeSmallImages);
  cache_ = cachedSource_.data();
}

std::uint32_t TessaformRows::CorrectSource(int row, int column) const {
  const std::uint8_t* p = engine_.view_.SourcePixel(row, column);
  return imageCorrection_.ApplyPacked(p[0], p[1], p[2]);
}

void TessaformRows::CorrectSourceGroup(int row, int column) {
  // Few image colours repeat nearby (grain and noise), so groups skip the
  // colour cache; the neighbouring taps then find theirs done. Entries of
  // rows further down are kept (rows as ints: an empty entry is -1).
  const TessaformEngine& e = engine_;
  CachedPixel* rowCache = cachedSource_.data() + static_cast<std::size_t>(row & (cachedRows_ - 1)) * e.width_;
  const int first = column & ~3;
  const int count = std::min(4, e.width_ - first);
  std::uint32_t colours[4];
  imageCorrection_.ComputeFour(e.view_.SourcePixel(row, first), e.bytesPerPixel_, count, colours);
  for (int i = 0; i < count; ++i) {
    CachedPixel& entry = rowCache[first + i];
    if (static_cast<int>(entry.row) <= row) entry = {static_cast<std::uint32_t>(row), colours[i]};
  }
}

bool TessaformRows::SourceIsKept() const {
  const TessaformEngine& e = engine_;
  const std::size_t rowBytes = static_cast<std::size_t>(e.width_) * e.bytesPerPixel_;
  if (keptSource_.size() != rowBytes * e.height_) return false;
  for (int y = 0; y < e.height_; ++y) {
    if (std::memcmp(keptSource_.data() + rowBytes * y, e.view_.source + y * e.view_.sourceStride, rowBytes) != 0) return false;
  }
  return true;
}

void TessaformRows::PrepareSourceCache(bool keepWholeSmallImages) {
  const TessaformEngine& e = engine_;
  const int width = e.width_;
  const int height = e.height_;
  // Small images (the previews) keep every row, and keep them for the next
  // pass while the image and its correction stay the same; larger ones keep
  // the last kCachedRows rows.
  int rows = kCachedRows;
  while (keepWholeSmallImages && rows < height && static_cast<std::size_t>(rows) * width < kMaxCachedPixels) rows *= 2;
  const bool whole = keepWholeSmallImages && rows >= height && static_cast<std::size_t>(rows) * width <= kMaxCachedPixels;
  if (!whole) rows = kCachedRows;
  const Settings& s = e.settings_;
  const std::array<int, 4> key = {s.imageHue, s.imageSaturation, s.imageBrightness.first, s.imageBrightness.second};
  const bool keep = whole && rows == cachedRows_ && width == cachedWidth_ && key == correctionKey_ && SourceIsKept();
  cachedRows_ = rows;
  cachedWidth_ = width;
  correctionKey_ = key;
  if (keep) return;
  cachedSource_.assign(static_cast<std::size_t>(rows) * width, CachedPixel{kNoRow, 0});
  keptSource_.clear();
  wholeFilled_ = false;
  if (whole) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * e.bytesPerPixel_;
    keptSource_.resize(rowBytes * height);
    for (int y = 0; y < height; ++y) {
      std::memcpy(keptSource_.data() + rowBytes * y, e.view_.source + y * e.view_.sourceStride, rowBytes);
    }
    FillWholeImage();
  }
}

// Every pixel of a small image corrected ahead, four at a time; nearly all
// of them are sampled, and the passes' rows can then share them.
void TessaformRows::FillWholeImage() {
  const TessaformEngine& e = engine_;
  const int width = e.width_;
  for (int y = 0; y < e.height_; ++y) {
    const std::uint8_t* source = e.view_.SourcePixel(y, 0);
    CachedPixel* entries = cachedSource_.data() + static_cast<std::size_t>(y) * width;
    for (int first = 0; first < width; first += 4) {
      const int count = std::min(4, width - first);
      std::uint32_t colours[4];
      imageCorrection_.ComputeFour(source + first * e.bytesPerPixel_, e.bytesPerPixel_, count, colours);
      for (int i = 0; i < count; ++i) entries[first + i] = {static_cast<std::uint32_t>(y), colours[i]};
    }
  }
  wholeFilled_ = true;
}

int TessaformRows::BoxMean(int x, int y) {
  const TessaformEngine& e = engine_;
  const int width = e.width_;
  const int height = e.height_;
  const int r0 = e.smoothingRadius_;
  const int half = (r0 + 1) / 2;
  auto clampRow = [&](int row) { return std::clamp(row, 0, height - 1); };
  auto clampColumn = [&](int column) { return std::clamp(column, 0, width - 1); };
  if (x == 0) {
    int* sums = boxColumnSums_.data();
    if (y > 0 && boxRow_ == y - 1) {
      // The box moves down a row: one row enters, one leaves.
      const int entering = clampRow(y - half + r0);
      const int leaving = clampRow(y - 1 - half);
      if (entering != leaving) {
        for (int c = 0; c < width; ++c) {
          sums[c] += SourceBrightness(e.view_, entering, c) - SourceBrightness(e.view_, leaving, c);
        }
      }
    } else {
      for (int c = 0; c < width; ++c) {
        int sum = 0;
        for (int i = 0; i <= r0; ++i) sum += SourceBrightness(e.view_, clampRow(y - half + i), c);
        sums[c] = sum;
      }
    }
    boxRow_ = y;
    boxTotal_ = 0;
    for (int j = 0; j <= r0; ++j) boxTotal_ += sums[clampColumn(j - half)];
  } else {
    boxTotal_ += boxColumnSums_[clampColumn(x - half + r0)] - boxColumnSums_[clampColumn(x - 1 - half)];
  }
  return static_cast<int>(boxTotal_ / (r0 + 1) / (r0 + 1));
}

void TessaformRows::MapPixel(int x, int y, double yn, double xn, int& pv, int& pu, int& q) {
  const TessaformEngine& e = engine_;
  // The local brightness deviation; it moves the pattern only through the mesh
  // displacement, so without one the box is not needed.
  const int dev = e.meshMoves_ ? e.averageBrightness_ - BoxMean(x, y) : 0;

  // The pattern coordinate in 1/64 pattern pixels.
  if (x == 0) {
    mappingRow_ = e.mapping_.RowAt(yn);
    // The pattern's brightness range is complete once the row steps are done.
    const int low = e.blurred_.Lowest();
    const int high = e.blurred_.Highest();
    opacityLow_ = low + (high - low) * e.settings_.opacityLevels.second / 100 - 1;
    opacityHigh_ = low + (high - low) * e.settings_.opacityLevels.first / 100;
    groupFill_ = cachedRows_ >= e.height_ || e.SampleReachRows() <= 4 * cachedRows_;
  }
  e.mapping_.MapInRow(mappingRow_, xn, dev, pv, pu);
  q = e.blurred_.Sample(pv, pu);
}

void TessaformRows::StartAt(int row) {
  boxRow_ = -1;
  if (row == 0) return;  // the first row starts from its own values
  // The relief values of the row above, and the smoothing box's sums there.
  const int y = row - 1;
  const double yn = positions_->rows[y];
  const double* columns = positions_->columns.data();
  for (int x = 0; x < engine_.width_; ++x) {
    int pv = 0;
    int pu = 0;
    MapPixel(x, y, yn, columns[x], pv, pu, previousRowQ_[x]);
  }
}

void TessaformRows::Pixels(int row, int first, int end) {
  const double yn = positions_->rows[row];
  const double* columns = positions_->columns.data();
  for (int x = first; x < end; ++x) Render(x, row, yn, columns[x]);
}

void TessaformRows::Render(int x, int y, double yn, double xn) {
  int pv = 0;
  int pu = 0;
  int q = 0;
  MapPixel(x, y, yn, xn, pv, pu, q);

  // The relief value's derivatives; the state is left for the neighbours
  // even where the mask keeps the source.
  if (x == 0) previousQ_ = q;
  if (y == 0) previousRowQ_[x] = q;
  const int dQx = q - previousQ_;
  const int dQy = q - previousRowQ_[x];
  previousQ_ = q;
  previousRowQ_[x] = q;

  // Unselected pixels keep the row step's copy.
  const PixelView& view = engine_.view_;
  const int maskValue = view.mask ? view.MaskAt(y, x) : 255;
  if (maskValue == 0) return;

  RenderPixel(x, y, pv, pu, q, dQx, dQy);
}

Rgb TessaformRows::PatternColour(int v, int u) const {
  const PatternView& pattern = engine_.pattern_;
  if (!pattern.pixels) {
    return patternCorrection_.Apply(PatternView::kFlatRed, PatternView::kFlatGreen, PatternView::kFlatBlue);
  }
  const WrapTap tap(v, u, pattern.width, pattern.height);
  const std::uint8_t* p00 = pattern.Pixel(tap.row0, tap.column0);
  const std::uint8_t* p01 = pattern.Pixel(tap.row0, tap.column1);
  const std::uint8_t* p10 = pattern.Pixel(tap.row1, tap.column0);
  const std::uint8_t* p11 = pattern.Pixel(tap.row1, tap.column1);
  int c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = (tap.w00 * p00[i] + tap.w01 * p01[i] + tap.w10 * p10[i] + tap.w11 * p11[i]) / 4096;
  }
  return patternCorrection_.Apply(c[0], c[1], c[2]);
}

// The image correction of source pixel (row, column) from the rows' cache
// (`rowMask` and `width` its shape), corrected there first if it is missing.
[[gnu::always_inline]] inline std::uint32_t TessaformRows::CachedColour(const CachedPixel* cache, int rowMask, int width,
                                                                        int row, int column) {
  const std::size_t slot = static_cast<std::size_t>(row & rowMask) * width + column;
  const CachedPixel& cached = cache[slot];
  if (cached.row != static_cast<std::uint32_t>(row)) {
    // (Never where the rows share the host's whole image: it is all filled.)
    // Where samples reach further up and down than the cache holds, or the
    // entry held a row further down, a group would push out entries still in
    // use before its other pixels are asked for.
    if (groupFill_ && static_cast<int>(cached.row) <= row) {
      CorrectSourceGroup(row, column);
    } else {
      cachedSource_[slot] = {static_cast<std::uint32_t>(row), CorrectSource(row, column)};
    }
  }
  return cached.colour;
}

void TessaformRows::RenderPixel(int x, int y, int pv, int pu, int q, int dQx, int dQy) {
  const TessaformEngine& e = engine_;
  const Settings& s = e.settings_;
  const PixelView& view = e.view_;
  const int width = e.width_;
  const int height = e.height_;
  const FrameSetup& frame = e.frame_;
  const int bpp = e.bytesPerPixel_;
  const int bF = e.meanSum_ - q;

  // Nuance and shade.
  int n = bF > 0 ? (s.nuanceDark - 50) * bF / 50 : -s.nuanceBright * bF / 50;
  if (s.invertNuances) n = -n;
  const long long lit = (static_cast<long long>(e.reliefHorizontal_) * dQx + static_cast<long long>(e.reliefVertical_) * dQy) / 100;
  const int shade = static_cast<int>(std::clamp(128 + lit + n, 0LL, 255LL));

  // The deformed sampling position in 1/64 pixels (the deformation strengths are crossed).
  const long long ddy = (bF + static_cast<long long>(e.reliefHorizontal_) * dQx / 500) * e.deformationY_ / 100;
  const long long ddx = (bF + static_cast<long long>(e.reliefVertical_) * dQy / 500) * e.deformationX_ / 100;
  long long col;
  long long row;
  if (s.deformationMode == 0) {
    col = 64LL * x - ddx * e.displacementScale_ / 1024;
    row = 64LL * y - ddy * e.displacementScale_ / 1024;
  } else {
    col = 64LL * x - ddx * ((static_cast<long long>(x) * e.displacementGrowthX_ * 64) / 1024 + e.displacementScale_) / 1024;
    row = 64LL * y - ddy * ((static_cast<long long>(y) * e.displacementGrowthY_ * 64) / 1024 + e.displacementScale_) / 1024;
  }
  const int c64 = static_cast<int>(col);
  const int r64 = static_cast<int>(row);

  // The source pixel; the background takes its colour when transparent on 4 channels.
  const std::uint8_t* src = view.SourcePixel(y, x);
  int o[4] = {src[0], src[1], src[2], bpp == 4 ? src[3] : 255};
  int bg[3] = {frame.backgroundRed, frame.backgroundGreen, frame.backgroundBlue};
  if (frame.transparentBackground && bpp == 4) {
    bg[0] = o[0];
    bg[1] = o[1];
    bg[2] = o[2];
  }
  const int bgAlpha = frame.transparentBackground ? 0 : o[3];

  // The frame. Deep inside and far outside it every frame value is the same
  // (the radius tells); the round shapes need an exact distance (the wavy
  // ones an angle too) only where the frame values differ over the range of
  // distances the radius allows (and for the wavy ones, the approximate angle).
  FrameValues fv;
  bool settled = false;
  int steadyFd = 0;
  if (e.frameRange_.SteadyDistance(r64, c64, steadyFd)) {
    fv = e.frameTable_.At(steadyFd);
    settled = true;
  } else if (const FrameBounds bounds(e.frameRange_, r64, c64); bounds.Bounded()) {
    int fdLow = 0;
    int fdHigh = 0;
    bounds.Coarse(fdLow, fdHigh);
    fv = e.frameTable_.At(fdLow);
    settled = fv == e.frameTable_.At(fdHigh);
    if (!settled && bounds.Wavy()) {
      bounds.Fine(fdLow, fdHigh);
      fv = e.frameTable_.At(fdLow);
      settled = fv == e.frameTable_.At(fdHigh);
    }
  }
  if (!settled) {
    const int fd = frame.shape <= 0 ? RectangleFrameDistance(r64, c64, width, height)
                                     : FrameDistance(r64, c64, frame.shape, width, height, e.larger_);
    fv = e.frameTable_.At(fd);
  }
  const int inner = fv.inner;
  if (frame.singleFrame && inner == 255) {
    o[0] = bg[0];
    o[1] = bg[1];
    o[2] = bg[2];
    o[3] = bgAlpha;
  }
  int result[4] = {o[0], o[1], o[2], o[3]};
  if (!fv.keepsSource) {
    const int wo = e.sCurve_[fv.outerIndex];

    // Opacity from the pattern's brightness levels.
    const int lo = opacityLow_;
    const int hi = opacityHigh_;
    int t = 0;
    if (q < lo) {
      t = (lo - q) * e.opacitySlopeLow_ / 20;
    } else if (q > hi) {
      t = (q - hi) * e.opacitySlopeHigh_ / 20;
    }
    int op = 255 - t;
    if (frame.hasMargin) op = inner * op / 255;
    op = std::max(op, 0);
    const int tw = fv.textureWeight;
    // The pattern colour, needed only where the texture weight takes some of it.
    const Rgb pc = tw != 0 ? PatternColour(pv, pu) : Rgb{};

    // The four image samples around the deformed position; without a
    // margin they are kept inside the image.
    const BilinearTaps taps = TapsAt(r64, c64, width, height, !frame.hasMargin);
    const std::uint8_t* relief = e.relief_.Level(shade);
    const CachedPixel* cache = cache_;
    const int cacheRowMask = cachedRows_ - 1;
    const SharedSourceColours* shared = shared_;
    // Sums of at most 4096 times a few thousand: they fit in an int.
    int e[3] = {0, 0, 0};
    int opSum = 0;
    int alphaSum = 0;
    for (int i = 0; i < 4; ++i) {
      const int w = taps.weights[i];
      if (w == 0) continue;
      const int nr = taps.TapRow(i);
      const int nc = taps.TapColumn(i);
      Neighbour nb;
      if (nr < 0 || nr >= height || nc < 0 || nc >= width) {
        nb = {bg[0], bg[1], bg[2], 0, bgAlpha};
      } else {
        // The mix by tw is exact at its ends: all image or all pattern, and
        // then the image's colour is not needed.
        int m[3] = {pc.r, pc.g, pc.b};
        if (tw != 255) {
          // The image correction of each source pixel, remembered by position:
          // each one serves about four destination pixels.
          const Rgb im = ColourCorrection::Unpack(shared ? shared->At(view, imageCorrection_, nr, nc)
                                                         : CachedColour(cache, cacheRowMask, width, nr, nc));
          if (tw == 0) {
            m[0] = im.r;
            m[1] = im.g;
            m[2] = im.b;
          } else {
            // Both weights and colours lie in 0..255: unsigned division is exact and cheaper.
            const unsigned imageWeight = 255u - static_cast<unsigned>(tw);
            m[0] = static_cast<int>((static_cast<unsigned>(tw * pc.r) + imageWeight * static_cast<unsigned>(im.r)) / 255u);
            m[1] = static_cast<int>((static_cast<unsigned>(tw * pc.g) + imageWeight * static_cast<unsigned>(im.g)) / 255u);
            m[2] = static_cast<int>((static_cast<unsigned>(tw * pc.b) + imageWeight * static_cast<unsigned>(im.b)) / 255u);
          }
        }
        int rc[3] = {relief[m[0]], relief[m[1]], relief[m[2]]};
        if (op != 255) {
          for (int c = 0; c < 3; ++c) rc[c] = (rc[c] * op + bg[c] * (255 - op)) / 255;
        }
        nb = {rc[0], rc[1], rc[2], op, bpp == 4 ? view.SourcePixel(nr, nc)[3] : 255};
      }
      e[0] += w * nb.r;
      e[1] += w * nb.g;
      e[2] += w * nb.b;
      opSum += w * nb.opacity;
      alphaSum += w * nb.alpha;
    }

    // Combine, and blend with the kept source by the outer weight.
    const int opW = opSum / 4096;
    const int ea = alphaSum / 4096;
    for (int c = 0; c < 3; ++c) result[c] = (wo * o[c] + (255 - wo) * (e[c] / 4096)) / 255;
    result[3] = (wo * o[3] + (255 - wo) * (((255 - opW) * bgAlpha + opW * ea) / 255)) / 255;
  }

  // The selection.
  const int maskValue = view.mask ? view.MaskAt(y, x) : 255;
  std::uint8_t* dst = view.DestinationPixel(y, x);
  for (int c = 0; c < bpp; ++c) {
    int value = result[c];
    if (view.mask) value = (maskValue * value + (255 - maskValue) * o[c]) / 255;
    dst[c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  }
}

}  // namespace corvane::tessaform
