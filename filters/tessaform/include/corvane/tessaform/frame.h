// Frame shapes and the per-pass frame values: where the texture applies, where
// the image is kept and where the background shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "corvane/tessaform/settings.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::tessaform {

// Distance of position (row, col), in 1/64 pixel, from the boundary of frame
// `shape` in an image of width x height whose larger side is `larger`:
// positive inside, growing toward the centre. Shapes 8 and above are ellipses.
int FrameDistance(int row, int col, int shape, int width, int height, int larger);

// FrameDistance of the rectangle (shape 0 and below), cheap enough to inline.
inline int RectangleFrameDistance(int row, int col, int width, int height) {
  return std::min({row, col, width * 64 - col - 64, height * 64 - row - 64});
}

struct FrameSetup {
  int shape = 0;
  int innerEdge = 0;    // FS1, pixels
  int outerMargin = 0;  // FS2, pixels
  bool hasMargin = false;
  int proportion = 0;
  int split = 0;
  bool texturePlacement = false;
  bool singleFrame = false;
  int outerSlope = 0;    // k of the outer weight
  int textureSlope = 0;  // k2 of the texture weight
  int backgroundRed = 0;
  int backgroundGreen = 0;
  int backgroundBlue = 0;
  bool transparentBackground = false;
};

FrameSetup MakeFrameSetup(const Settings& settings, int larger, float scale);

// The texture weight Tw (255 takes the pattern's colour) at distance fd.
int TextureWeight(const FrameSetup& frame, int fd, const std::uint8_t* sCurve);

// What a pixel takes from the frame at distance fd. Every member is a
// monotone function of fd, so equal values at both ends of a range of
// distances hold for every distance inside it.
struct FrameValues {
  int inner = 0;        // 0 in the outer margin, 255 well inside it
  int outerIndex = 0;   // index of the outer weight into the S-curve, 0..255
  bool keepsSource = false;  // deeper than the inner edge: the pixel keeps its source
  int textureWeight = 0;

  bool operator==(const FrameValues&) const = default;
};

FrameValues FrameValuesAt(const FrameSetup& frame, int fd, const std::uint8_t* sCurve);

// FrameValuesAt tabulated: the outer weight's index and the texture weight
// each over the distances where it changes (beyond them it stays as at the
// nearer end); the inner mask is cheap to compute. Made once per pass.
class FrameTable {
 public:
  // May throw std::bad_alloc.
  void Build(const FrameSetup& frame, const std::uint8_t* sCurve);

  FrameValues At(int fd) const {
    FrameValues v;
    v.inner = std::clamp(fd - marginStart_, 0, 255);
    v.outerIndex = outer_.At(fd);
    v.keepsSource = v.outerIndex == 255;  // the index reaches 255 exactly where p >= 255
    v.textureWeight = texture_.At(fd);
    return v;
  }
  // At(fd) is the same for every fd <= SteadyBelow() and for every fd >= SteadyAbove().
  int SteadyBelow() const { return std::min({marginStart_, outer_.first, texture_.first}); }
  int SteadyAbove() const { return std::max({marginStart_ + 255, outer_.Last(), texture_.Last()}); }

 private:
  struct Range {
    int first = 0;
    std::vector<std::uint8_t> values;
    int At(int fd) const {
      return values[static_cast<std::size_t>(std::clamp(fd - first, 0, static_cast<int>(values.size()) - 1))];
    }
    int Last() const { return first + static_cast<int>(values.size()) - 1; }
  };

  int marginStart_ = 0;
  Range outer_;
  Range texture_;
};

// For the round shapes (1 and up): cheap bounds lo <= fd <= hi from the
// radius, and for the wavy ones (2 to 7), whose distance needs an exact
// angle, from an approximate one. Made once per pass.
struct FrameRange {
  int shape = 0;
  int halfWidth64 = 0;  // (width * 64) / 2
  int halfHeight64 = 0;
  double xScale = 1.0;  // larger / width
  double yScale = 1.0;
  double centre = 0.0;  // larger * 32
  // The shape's square-root factors: least and most over all angles (1 for
  // the ellipses), and per table angle (null for the shapes that are not wavy).
  double leastOverall = 1.0;
  double mostOverall = 1.0;
  const double* least = nullptr;
  const double* most = nullptr;
  // Squared radii ((col - halfWidth64) * xScale and likewise for rows) below
  // which every exact distance is >= steadyInsideFd, and beyond which it is
  // <= steadyOutsideFd; set by SetSteadyZones, with a margin that covers
  // every rounding. None for the rectangle, whose distance is cheap.
  double steadyInside2 = -1.0;
  double steadyOutside2 = std::numeric_limits<double>::infinity();
  int steadyInsideFd = 0;
  int steadyOutsideFd = 0;
  // Whether an ellipse's bounds (six units wide) settle often enough to pay
  // for themselves: where the frame values change every unit or two (sharp
  // edges, small images) they would only add to the exact distance.
  bool ellipseBounds = false;

  // True when (row, col) lies in a steady zone; `fd` is then a distance with
  // the frame values of the exact one.
  bool SteadyDistance(int row, int col, int& fd) const {
    if (shape <= 0) return false;
    const double xs = (col - halfWidth64) * xScale;
    const double ys = (row - halfHeight64) * yScale;
    const double r2 = xs * xs + ys * ys;
    if (r2 < steadyInside2) {
      fd = steadyInsideFd;
      return true;
    }
    if (r2 > steadyOutside2) {
      fd = steadyOutsideFd;
      return true;
    }
    return false;
  }
};

FrameRange MakeFrameRange(int shape, int width, int height, int larger);

class FrameTable;
// The squared radii within which `table` gives the same values as at any
// deeper distance, and beyond which the same as at any shallower one.
void SetSteadyZones(FrameRange& range, const FrameTable& table);

// Bounds lo <= fd <= hi of one position, coarse (any angle) or fine (near the
// approximate angle). Only where Bounded(), fine ones only for the wavy shapes
// (see Wavy()).
class FrameBounds {
 public:
  FrameBounds(const FrameRange& range, int row, int col)
      : range_(range), wavy_(range.least != nullptr), bounded_(wavy_ || (range.shape > 0 && range.ellipseBounds)) {
    if (!bounded_) return;
    // Within a few units in the last place of the exact offsets: far below the slack.
    xs_ = (col - range.halfWidth64) * range.xScale;
    ys_ = (row - range.halfHeight64) * range.yScale;
    radius_ = engine_math::Sqrt(xs_ * xs_ + ys_ * ys_);
  }
  // False for the rectangle, whose exact distance is cheap, and the
  // ellipses whose bounds would not pay (see FrameRange::ellipseBounds).
  bool Bounded() const { return bounded_; }
  // False for the shapes whose exact distance needs no angle (0, 1 and 8 up).
  bool Wavy() const { return wavy_; }
  // Three units of slack cover truncation and every rounding of the exact value.
  void Coarse(int& lo, int& hi) const {
    lo = static_cast<int>(range_.centre - range_.mostOverall * radius_) - 3;
    hi = static_cast<int>(range_.centre - range_.leastOverall * radius_) + 3;
  }
  void Fine(int& lo, int& hi) const;

 private:
  const FrameRange& range_;
  bool wavy_;
  bool bounded_;
  double xs_ = 0.0;
  double ys_ = 0.0;
  double radius_ = 0.0;
};

// One icon of the shape selector: 26 x 26 pixels, red-green-blue, top row first.
void DrawShapeIcon(int shape, std::uint8_t* rgb);

}  // namespace corvane::tessaform
