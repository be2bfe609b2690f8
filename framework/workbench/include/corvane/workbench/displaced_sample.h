// A displaced sample of the source image: a position in 1/64 pixel read with
// bilinear weights, its taps passed through one level of a shade table, faded
// toward a background by an opacity, blended with the selection mask. The
// ripple and emblem engines write every displaced pixel this way; the texture
// engine places its taps by the same rule.
#pragma once

#include <cstdint>

#include "corvane/workbench/pixel_view.h"
#include "corvane/workbench/to_byte.h"

namespace corvane {

constexpr int kSubpixelShift = 6;  // positions in 1/64 pixel
constexpr int kSubpixels = 1 << kSubpixelShift;
constexpr int kSubpixelMask = kSubpixels - 1;
constexpr int kTapWeightTotal = kSubpixels * kSubpixels;  // the four weights add up to this

// Pulls a base tap back so that it and its next neighbour lie inside
// [0, size). A position exactly on the last pixel keeps it: its neighbour has
// weight 0, and pulling it back would show that neighbour instead.
inline int LimitBaseTap(int index, int fraction, int size) {
  if (index == size - 1 && fraction == 0) return index;
  if (index < 0) index = 0;
  return index < size - 2 ? index : size - 2;
}

// The four taps of a position: (row, column), (row, column + 1),
// (row + 1, column), (row + 1, column + 1), with their weights in that order.
struct BilinearTaps {
  int row;
  int column;
  int weights[4];

  int TapRow(int t) const { return row + (t >> 1); }
  int TapColumn(int t) const { return column + (t & 1); }
};

// Taps of the position (row64, column64) in 1/64 pixel of an image of
// width x height. With `keepInside` the taps are pulled back into the image
// (the fractions stay), so the edge pixels smear inward.
inline BilinearTaps TapsAt(int row64, int column64, int width, int height, bool keepInside) {
  BilinearTaps taps;
  taps.row = row64 >> kSubpixelShift;
  taps.column = column64 >> kSubpixelShift;
  const int fy = row64 & kSubpixelMask;
  const int fx = column64 & kSubpixelMask;
  if (keepInside) {
    taps.column = LimitBaseTap(taps.column, fx, width);
    taps.row = LimitBaseTap(taps.row, fy, height);
  }
  taps.weights[0] = (kSubpixels - fx) * (kSubpixels - fy);
  taps.weights[1] = fx * (kSubpixels - fy);
  taps.weights[2] = (kSubpixels - fx) * fy;
  taps.weights[3] = fx * fy;
  return taps;
}

// One source pixel read through a shade level.
struct ShadedSample {
  std::uint8_t colour[3];
  std::uint8_t opacity;  // the source's transparency plane (4-plane images)
};

// Reads the source pixel at (row, column) through `shades` (one shade level,
// by source value) into `sample`. Returns the coverage: 255 inside the image;
// 0 outside, where `sample` is left as it was.
inline int SampleShaded(const PixelView& view, const std::uint8_t* shades, int row, int column, ShadedSample& sample) {
  if (column >= view.width || column < 0 || row >= view.height || row < 0) return 0;
  const std::uint8_t* p = view.SourcePixel(row, column);
  sample.colour[0] = shades[p[0]];
  sample.colour[1] = shades[p[1]];
  sample.colour[2] = shades[p[2]];
  if (view.bytesPerPixel >= 4) sample.opacity = p[3];
  return 255;
}

// Whether a sample's taps may show only partly over the background.
enum class TapOpacity {
  kFull,     // the ripple: the shaded taps always show fully
  kVarying,  // the emblem: SampleShading::opacity, often 255
};

// How a displaced pixel is shaded and what shows where its taps do not.
struct SampleShading {
  const std::uint8_t* shades;          // one level of a shade table
  int opacity = 255;                   // of the shaded taps over the background (TapOpacity::kVarying)
  const std::uint8_t* background;      // red, green, blue
  bool transparentBackground = false;  // 4 planes: the background is the pixel's own colour, transparent
  // A fade of the result's transparency toward the background's: 255 keeps
  // it, 0 gives the background's (the ripple's transparency mask).
  bool fadeTransparency = false;
  int transparencyFade = 255;
};

// Writes the destination pixel (row, column) from the sample at `taps`. The
// caller leaves pixels outside the selection (mask 0) to the row copy.
template <TapOpacity kOpacity>
[[gnu::always_inline]] inline void WriteDisplacedPixel(const PixelView& view, int row, int column,
                                                       const BilinearTaps& taps, const SampleShading& shading) {
  const bool fourPlanes = view.bytesPerPixel >= 4;
  const std::uint8_t* source = view.SourcePixel(row, column);
  const int sourceAlpha = fourPlanes ? source[3] : 255;
  const int backgroundAlpha = fourPlanes ? (shading.transparentBackground ? 0 : sourceAlpha) : 255;
  const int L = kOpacity == TapOpacity::kFull ? 255 : shading.opacity;
  const std::uint8_t* shades = shading.shades;
  // Read before any output byte is written (a byte store may alias them).
  const bool masked = view.mask != nullptr;
  const int m = view.MaskAt(row, column);
  const bool fadeTransparency = shading.fadeTransparency;
  const int transparencyFade = shading.transparencyFade;

  int colourSum[3] = {0, 0, 0};
  int alphaSum = 0;
  int opacitySum = 0;
  // Taps outside the image show the background, with opacity 0; taps shown
  // partly (L below 255) are faded toward it.
  const std::uint8_t* background = fourPlanes && shading.transparentBackground ? source : shading.background;
  if (taps.row >= 0 && taps.column >= 0 && taps.row + 1 < view.height && taps.column + 1 < view.width) {
    // All four taps inside: the common case. A tap of weight 0 adds nothing,
    // so reading it changes no sum.
    const std::uint8_t* top = view.SourcePixel(taps.row, taps.column);
    const std::uint8_t* const pixels[4] = {top, top + view.bytesPerPixel, top + view.sourceStride,
                                           top + view.sourceStride + view.bytesPerPixel};
    if (L == 255) {
      for (int t = 0; t < 4; ++t) {
        const std::uint8_t* p = pixels[t];
        for (int k = 0; k < 3; ++k) colourSum[k] += shades[p[k]] * taps.weights[t];
        if (fourPlanes) alphaSum += p[3] * taps.weights[t];
      }
      opacitySum = 255 * kTapWeightTotal;
    } else {
      for (int t = 0; t < 4; ++t) {
        const std::uint8_t* p = pixels[t];
        const int weight = taps.weights[t];
        for (int k = 0; k < 3; ++k) colourSum[k] += weight * ((L * shades[p[k]] + (255 - L) * background[k]) / 255);
        if (fourPlanes) alphaSum += weight * (((255 - L) * backgroundAlpha + L * p[3]) / 255);
      }
      opacitySum = L * kTapWeightTotal;
    }
  } else {
    for (int t = 0; t < 4; ++t) {
      const int weight = taps.weights[t];
      if (weight == 0) continue;  // adds nothing, and may lie past the last pixel
      ShadedSample sample{};
      if (SampleShaded(view, shades, taps.TapRow(t), taps.TapColumn(t), sample) == 0) {
        for (int k = 0; k < 3; ++k) colourSum[k] += weight * background[k];
        alphaSum += weight * backgroundAlpha;
      } else if (L == 255) {
        for (int k = 0; k < 3; ++k) colourSum[k] += weight * sample.colour[k];
        if (fourPlanes) alphaSum += weight * sample.opacity;
        opacitySum += weight * 255;
      } else {
        for (int k = 0; k < 3; ++k) colourSum[k] += weight * ((L * sample.colour[k] + (255 - L) * background[k]) / 255);
        if (fourPlanes) alphaSum += weight * (((255 - L) * backgroundAlpha + L * sample.opacity) / 255);
        opacitySum += weight * L;
      }
    }
  }

  std::uint8_t* out = view.DestinationPixel(row, column);
  for (int k = 0; k < 3; ++k) {
    int value = colourSum[k] / kTapWeightTotal;
    if (masked) value = (m * value + (255 - m) * source[k]) / 255;
    out[k] = ClampToByte(value);
  }
  if (!fourPlanes) return;
  const int opacity = opacitySum / kTapWeightTotal;
  const int alpha = alphaSum / kTapWeightTotal;
  int a = (alpha * opacity + backgroundAlpha * (255 - opacity)) / 255;
  if (masked) a = (a * m + sourceAlpha * (255 - m)) / 255;
  if (fadeTransparency) a = (transparencyFade * a + (255 - transparencyFade) * backgroundAlpha) / 255;
  out[3] = ClampToByte(a);
}

}  // namespace corvane
