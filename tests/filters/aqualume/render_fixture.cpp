/*
 * Builds synthetic test images and renders them through the ripple engine as a whole-image pass.
 * Render copies the packed image into row buffers whose optional padding is filled with sentinel
 * bytes, and wraps them in a pixel view with an optional mask. It then runs the engine's passes
 * through a Workbench loaded with the given parameter slots, copies the rows back out and checks
 * that the destination padding was left untouched. Hex64 formats a 64-bit hash for printing golden
 * values.
 */
#include "render_fixture.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace aqualume_test {

Image MakeTestImage(int width, int height, int bytesPerPixel) {
  Image image{width, height, bytesPerPixel, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * bytesPerPixel);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(y, x);
      // Red ramps from 0 to 255 across the columns, so for width 97 column 96 gives 96 x 255 / 96
      // = 255; a one-column image takes 128, which also avoids dividing by zero.
      p[0] = static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 128);
      p[1] = static_cast<std::uint8_t>(height > 1 ? y * 255 / (height - 1) : 128);
      // Blue alternates between 30 and 220 in 6 by 6 squares.
      p[2] = static_cast<std::uint8_t>(((x / 6 + y / 6) % 2) ? 220 : 30);
      const int dx = x - width / 3;
      const int dy = y - height / 2;
      // The disc is centred a third of the way across and halfway down, with radius a quarter of
      // the height; at 97 by 61 that is centre (32, 30), squared distance below 225.
      if (dx * dx + dy * dy < (height / 4) * (height / 4)) {
        p[0] = 250;
        p[1] = 40;
        p[2] = 90;
      }
      if (x == width - 1 || y == height - 1) {
        p[0] = 5;
        p[1] = 250;
        p[2] = 5;
      }
      // Opacity stays between 56 and 255 because the modulo is below 200.
      if (bytesPerPixel == 4) p[3] = static_cast<std::uint8_t>(255 - (x * 3 + y * 2) % 200);
    }
  }
  return image;
}

Image MakeUniformImage(int width, int height, int bytesPerPixel, const std::uint8_t (&colour)[4]) {
  Image image{width, height, bytesPerPixel, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * bytesPerPixel);
  // With 3 planes, colour[3] is never read.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = colour[i % bytesPerPixel];
  return image;
}

Image Render(const std::int32_t* slots, const Image& source, const RenderOptions& options) {
  const int rowBytes = source.width * source.bytesPerPixel;
  const int sourceStride = rowBytes + options.sourcePadding;
  const int destinationStride = rowBytes + options.destinationPadding;
  // The destination fill of 0x5A lets the check below detect any write into row padding.
  std::vector<std::uint8_t> in(static_cast<std::size_t>(sourceStride) * source.height, 0xA5);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(destinationStride) * source.height, 0x5A);
  for (int y = 0; y < source.height; ++y) {
    std::copy_n(source.At(y, 0), rowBytes, in.data() + static_cast<std::size_t>(y) * sourceStride);
  }

  const corvane::PixelView view = corvane::test_support::WholeImageView(
      in.data(), sourceStride, out.data(), destinationStride, options.mask ? options.mask->data() : nullptr,
      source.width, source.height, source.bytesPerPixel);

  corvane::RunContext context(corvane::aqualume::kAqualumeFieldTable, corvane::aqualume::kFilterId,
                              corvane::aqualume::kRevision, "");
  corvane::aqualume::RippleEngine engine;
  corvane::Workbench workbench(context, engine);
  EXPECT_EQ(workbench.mainPassEnabled, 1);
  // slots must hold at least kSlotCount values; they overwrite the parameters only after the state
  // above has been checked.
  std::copy_n(slots, corvane::aqualume::kSlotCount, workbench.params);
  EXPECT_EQ(corvane::RunFullImagePasses(workbench, view, 1.0f, nullptr), 0);

  Image result{source.width, source.height, source.bytesPerPixel, {}};
  result.pixels.resize(source.pixels.size());
  for (int y = 0; y < source.height; ++y) {
    std::copy_n(out.data() + static_cast<std::size_t>(y) * destinationStride, rowBytes, result.At(y, 0));
    for (int i = rowBytes; i < destinationStride; ++i) {
      EXPECT_EQ(out[static_cast<std::size_t>(y) * destinationStride + i], 0x5A) << "padding written, row " << y;
    }
  }
  return result;
}

std::string Hex64(std::uint64_t value) {
  char text[19];
  // Nineteen bytes hold the 0x prefix, sixteen hex digits and the terminating null.
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace aqualume_test
