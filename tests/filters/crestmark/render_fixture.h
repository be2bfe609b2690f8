// Renders the emblem engine over small procedural images, as the host's
// full-image pass does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/test_support/pixel_buffers.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane::crestmark::testing {

using Image = test_support::StridedImage;

// Gradients with a disc and a bar, so that every channel varies; `padding`
// extra bytes at the end of each row.
inline Image MakeTestImage(int width, int height, int bytesPerPixel, int padding = 0) {
  Image image{width, height, bytesPerPixel, static_cast<std::ptrdiff_t>(width) * bytesPerPixel + padding, {}};
  image.pixels.assign(static_cast<std::size_t>(image.stride) * height, 0xA5);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      std::uint8_t* p = image.At(r, c);
      const int dx = c - width / 3;
      const int dy = r - height / 2;
      const bool disc = dx * dx + dy * dy < (height / 4) * (height / 4);
      const bool bar = c > (2 * width) / 3 && c < (2 * width) / 3 + 6;
      p[0] = static_cast<std::uint8_t>(disc ? 240 : (c * 255) / (width > 1 ? width - 1 : 1));
      p[1] = static_cast<std::uint8_t>(bar ? 10 : (r * 255) / (height > 1 ? height - 1 : 1));
      p[2] = static_cast<std::uint8_t>((c * 7 + r * 13) & 0xFF);
      if (bytesPerPixel == 4) p[3] = static_cast<std::uint8_t>(disc ? 128 : 255 - ((c + r) & 0x3F));
    }
  }
  return image;
}

// A soft selection: 0 on the left quarter, 255 on the right quarter, a ramp between.
inline std::vector<std::uint8_t> MakeSoftMask(int width, int height) {
  std::vector<std::uint8_t> mask = test_support::RampMask(width, height);
  for (int r = 5; r < height; r += 11) {  // a few unselected rows inside the ramp
    std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(r) * width, width, std::uint8_t{0});
  }
  return mask;
}

inline void LoadSlots(Workbench& wb, const std::int32_t* slots) {
  for (int i = 0; i < kSlotCount; ++i) wb.params[i] = slots[i];
}

struct RenderOptions {
  const std::uint8_t* mask = nullptr;
  std::ptrdiff_t destinationPadding = 0;
};

// Renders `source` with the given slots and returns the destination image
// (same layout as the source unless padding is asked for).
inline Image Render(const Image& source, const std::int32_t* slots, const RenderOptions& options = {}) {
  Image destination = source;
  destination.stride = static_cast<std::ptrdiff_t>(source.width) * source.bytesPerPixel + options.destinationPadding;
  destination.pixels.assign(static_cast<std::size_t>(destination.stride) * source.height, 0x5A);

  RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
  std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(source.width);
  Workbench wb(context, *engine);
  LoadSlots(wb, slots);

  PixelView view = test_support::WholeImageView(source.pixels.data(), source.stride, destination.pixels.data(),
                                                 destination.stride, options.mask, source.width, source.height,
                                                 source.bytesPerPixel);
  RunFullImagePasses(wb, view, 1.0f, nullptr);
  return destination;
}

// FNV-1a 64 over the image's pixels (row padding excluded).
inline std::uint64_t PixelHash(const Image& image) {
  return test_support::Fnv1a64Rows(image.pixels.data(), image.height,
                                   static_cast<std::ptrdiff_t>(image.width) * image.bytesPerPixel, image.stride);
}

// Slots at their reset values, shape 0 everywhere, all layers visible.
inline std::vector<std::int32_t> DefaultSlots() {
  std::vector<std::int32_t> s(kParamSlots, 0);
  for (int slot : {kLayer1ShiftVertical, kLayer1ShiftHorizontal, kLayer2ShiftVertical, kLayer2ShiftHorizontal,
                   kLayer3ShiftVertical, kLayer3ShiftHorizontal, kOpacityLowFuzziness, kOpacityHighFuzziness}) {
    s[slot] = 20;
  }
  for (int slot : {kLayer1Intensity, kLayer2Intensity, kLayer3Intensity, kLayer1Frequency, kLayer2Frequency,
                   kLayer3Frequency, kLayer1Expander, kLayer2Expander, kLayer3Expander, kLayer1Rotation,
                   kLayer2Rotation, kLayer3Rotation, kShadowDensity, kBrightnessOfEffect, kGlobalFrequency,
                   kGlobalRotation}) {
    s[slot] = 50;
  }
  s[kRefraction] = 25;
  s[kLightAngle] = 25;
  s[kViewAngle] = 0;
  s[kOpacityLevels] = 100;  // upper 100, lower 0
  s[kBackgroundColor] = 0x0CBD9E3;
  for (int slot : {kLayer1Visibility, kLayer2Visibility, kLayer3Visibility}) s[slot] = 2;
  return s;
}

}  // namespace corvane::crestmark::testing
