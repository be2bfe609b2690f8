// Moving pixels between the host's image and the preview: the area-averaged
// reduced copy and the conversion of a finished preview for display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

constexpr int kPreviewSide = 500;           // the preview shows at most 500 x 500 pixels
constexpr int kDisplayRowBytes = kPreviewSide * 3;  // display rows: blue, green, red

// Outside the reduced image the preview shows this colour.
constexpr std::uint8_t kPreviewBackgroundRed = 227;
constexpr std::uint8_t kPreviewBackgroundGreen = 217;
constexpr std::uint8_t kPreviewBackgroundBlue = 203;

// Image-to-preview reduction factor: 1, or larger so that the longer side
// fits 500 pixels. Computed in single precision as the preview has always done.
float PreviewScale(int width, int height);

// Integer part of extent / scale, at most 500.
int ReducedExtent(int extent, float scale);

// One plane of the host image (or its mask) and where its reduced copy goes.
struct PlaneReduction {
  const std::uint8_t* plane = nullptr;  // first byte of the plane in the first row
  int pixelStride = 1;                  // bytes from one pixel to the next
  std::ptrdiff_t rowStride = 0;         // bytes from one row to the next
  int width = 0;                        // whole image
  int height = 0;
  float scale = 1.0f;
  std::uint8_t* preview = nullptr;  // preview buffer, rows of 500 pixels
  int previewPixelStride = 1;
  int planeIndex = 0;
};

// Bytes of scratch memory ReducePlane needs for this image.
std::size_t ReduceScratchSize(int width, int height, float scale);

// Area average in two passes, horizontal first, into `scratch` (at least
// ReduceScratchSize bytes). With scale 1 the plane is copied unchanged.
void ReducePlane(const PlaneReduction& r, std::uint8_t* scratch);

// Turns the preview's destination buffer (500 x 500 pixels of 3 or 4 planes)
// in place into display pixels, rows of 1500 bytes, blue first. Transparency
// shows over a checkerboard of 4 x 4 squares; the area outside the reduced
// image gets the background colour.
void ConvertForDisplay(std::uint8_t* buffer, int planeCount, int reducedWidth, int reducedHeight);

// The performance meter: elapsed milliseconds, low 14 bits, four digits and a space.
std::string PerformanceMeterText(std::uint32_t elapsedMs);

}  // namespace corvane
