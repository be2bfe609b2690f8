/*
 * Shrinks host image planes into the square preview buffer, rewrites that buffer as 3-byte display
 * pixels, and formats the elapsed-time meter. PreviewScale picks a factor that brings the longer
 * side to about 500 pixels and never enlarges. ReducedExtent applies that factor and clamps the
 * result to kPreviewSide. ReducePlane box-filters one plane across into scratch (sized by
 * ReduceScratchSize), then down into one byte of each preview pixel. ConvertForDisplay then
 * compacts the buffer in place.
 */
#include "corvane/workbench/image_transfer.h"

#include <algorithm>
#include <cstdio>

namespace corvane {

float PreviewScale(int width, int height) {
  const float byHeight = 0.002f * static_cast<float>(height);
  const float byWidth = 0.002f * static_cast<float>(width);
  // Example: 2000 x 1000 gives max(2.0, 4.0) = 4; 300 x 200 gives 0.6, raised to 1.
  return std::max(1.0f, std::max(byHeight, byWidth));
}

int ReducedExtent(int extent, float scale) {
  // Truncates: extent 1001 at scale 4 gives 250.
  const int reduced = static_cast<int>(static_cast<float>(extent) / scale);
  return std::clamp(reduced, 0, kPreviewSide);
}

std::size_t ReduceScratchSize(int width, int height, float scale) {
  // Scratch holds reduced-width bytes for every full-height row, since only the horizontal step
  // has run when it is filled.
  return static_cast<std::size_t>(ReducedExtent(width, scale)) * static_cast<std::size_t>(height);
}

void ReducePlane(const PlaneReduction& r, std::uint8_t* scratch) {
  const float f = r.scale;
  const int reducedWidth = ReducedExtent(r.width, f);
  const int reducedHeight = ReducedExtent(r.height, f);
  const std::ptrdiff_t previewRowStride = static_cast<std::ptrdiff_t>(kPreviewSide) * r.previewPixelStride;

  // Horizontal: each source row into reducedWidth scratch bytes.
  for (int row = 0; row < r.height; ++row) {
    const std::uint8_t* in = r.plane + row * r.rowStride;
    std::uint8_t* out = scratch + static_cast<std::ptrdiff_t>(row) * reducedWidth;
    float acc = 0.0f;
    int k = 0;
    for (int c = 0; c < r.width && k < reducedWidth; ++c) {
      const float value = in[static_cast<std::ptrdiff_t>(c) * r.pixelStride];
      // frac is the share of source pixel c lying before output boundary (k + 1) * f. With f =
      // 2.5, pixels 0 and 1 count fully and pixel 2 counts 0.5, and output 0 is written there.
      const float frac = std::min(static_cast<float>(k + 1) * f - static_cast<float>(c), 1.0f);
      acc = acc + value * frac;
      if (static_cast<float>(k + 1) * f <= static_cast<float>(c + 1)) {
        // Dividing by f averages the f source pixels' worth of weight; the cast truncates.
        out[k] = static_cast<std::uint8_t>(static_cast<int>(acc / f));
        // The rest of the straddling pixel, here 0.5 of pixel 2, starts the next output's sum.
        acc = (1.0f - frac) * value;
        ++k;
      }
    }
  }

  // Vertical: each reduced column down the scratch rows into the preview.
  for (int k = 0; k < reducedWidth; ++k) {
    float acc = 0.0f;
    int m = 0;
    for (int row = 0; row < r.height && m < reducedHeight; ++row) {
      const float value = scratch[static_cast<std::ptrdiff_t>(row) * reducedWidth + k];
      const float frac = std::min(static_cast<float>(m + 1) * f - static_cast<float>(row), 1.0f);
      acc = acc + value * frac;
      if (static_cast<float>(m + 1) * f <= static_cast<float>(row + 1)) {
        // Writes only this plane's byte of the preview pixel, so each plane is reduced by its own
        // call.
        r.preview[m * previewRowStride + static_cast<std::ptrdiff_t>(k) * r.previewPixelStride + r.planeIndex] =
            static_cast<std::uint8_t>(static_cast<int>(acc / f));
        acc = (1.0f - frac) * value;
        ++m;
      }
    }
  }
}

namespace {

void WriteBackground(std::uint8_t* out) {
  out[0] = kPreviewBackgroundBlue;
  out[1] = kPreviewBackgroundGreen;
  out[2] = kPreviewBackgroundRed;
}

// Example: alpha 0 shows the checker, alpha 255 the value; checker 255, value 0, alpha 128 gives
// 127 * 255 / 255 = 127.
int Blend(int checker, int value, int alpha) { return ((255 - alpha) * checker + value * alpha) / 255; }

}  // namespace

void ConvertForDisplay(std::uint8_t* buffer, int planeCount, int reducedWidth, int reducedHeight) {
  const int inRowBytes = kPreviewSide * planeCount;
  // Pixels in increasing order: with 4 planes the 3-byte output never
  // overtakes the 4-byte input it is compacted from.
  for (int row = 0; row < kPreviewSide; ++row) {
    for (int column = 0; column < kPreviewSide; ++column) {
      const std::uint8_t* in = buffer + row * inRowBytes + column * planeCount;
      std::uint8_t* out = buffer + row * kDisplayRowBytes + column * 3;
      // Outside the reduced area the preview shows the background color.
      if (row >= reducedHeight || column >= reducedWidth) {
        WriteBackground(out);
      } else if (planeCount == 3) {
        // Three planes only need red and blue exchanged into the blue, green, red order the
        // background uses.
        std::swap(out[0], out[2]);
      } else {
        const int alpha = in[3];
        // Transparent pixels are blended over a checkerboard of 4 x 4 squares in 255 and 192.
        const int checker = ((row / 4) + (column / 4)) % 2 == 1 ? 255 : 192;
        const int red = in[0];
        const int green = in[1];
        const int blue = in[2];
        out[0] = static_cast<std::uint8_t>(Blend(checker, blue, alpha));
        out[1] = static_cast<std::uint8_t>(Blend(checker, green, alpha));
        out[2] = static_cast<std::uint8_t>(Blend(checker, red, alpha));
      }
    }
  }
}

std::string PerformanceMeterText(std::uint32_t elapsedMs) {
  char text[8];
  // At least four digits (the zero flag means nothing next to a precision).
  std::snprintf(text, sizeof text, "%.4i ", static_cast<int>(elapsedMs & 0x3FFF));
  return text;
}

}  // namespace corvane
