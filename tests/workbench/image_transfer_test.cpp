/*
 * Checks the preview's image handling: picking a power-of-two reduction scale, copying or
 * block-averaging a host image into the preview's 500 x 500 buffers, converting those buffers to
 * display bytes with a checkerboard under transparency, the meter text for elapsed milliseconds,
 * and the progress strip's segment stepping. HostImage builds interleaved pixels and a mask from
 * formulas that the tests recompute through Value, so each expected byte is derived from the
 * formula rather than stored.
 */
#include "corvane/workbench/image_transfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "corvane/workbench/preview_image.h"
#include "corvane/workbench/progress_steps.h"

namespace corvane {
namespace {

// A host image of `planes` interleaved planes with a recognisable pattern,
// optionally with padded rows.
struct HostImage {
  HostImage(int w, int h, int planes, int padding = 0) : width(w), height(h), planes(planes) {
    stride = w * planes + padding;
    // Row padding keeps 0xEE because the pixel loop never writes it; only the first w * planes
    // bytes of each row carry the pattern.
    pixels.assign(static_cast<std::size_t>(stride) * h, 0xEE);
    // The mask has one byte per pixel and no padding, so its stride is the width, as View reports.
    mask.assign(static_cast<std::size_t>(w) * h, 0);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        for (int p = 0; p < planes; ++p) pixels[r * stride + c * planes + p] = Value(r, c, p);
        mask[r * w + c] = static_cast<std::uint8_t>((r * 7 + c * 3) & 0xFF);
      }
  }
  static std::uint8_t Value(int r, int c, int p) { return static_cast<std::uint8_t>((r * 31 + c * 17 + p * 85) & 0xFF); }
  PixelView View() const {
    PixelView v;
    v.source = pixels.data();
    v.mask = mask.data();
    v.bytesPerPixel = planes;
    v.width = width;
    v.height = height;
    v.sourceStride = stride;
    v.maskStride = width;
    return v;
  }
  int width, height, planes, stride;
  std::vector<std::uint8_t> pixels, mask;
};

TEST(PreviewScale, LongerSideFitsFiveHundredPixels) {
  struct Case {
    int width, height;
    float scale;
    int reducedWidth, reducedHeight;
  };
  // In every case listed the scale is the smallest power of two that brings the longer side to 500
  // or less: 4000 / 8 = 500 and 3000 / 8 = 375, 8000 / 16 = 500, while 480 or 500 keeps scale 1.
  const Case cases[] = {
      {4000, 3000, 8.0f, 500, 375}, {300, 200, 1.0f, 300, 200}, {1000, 400, 2.0f, 500, 200},
      {480, 360, 1.0f, 480, 360},   {500, 500, 1.0f, 500, 500}, {1, 1, 1.0f, 1, 1},
      {8000, 6000, 16.0f, 500, 375},
  };
  for (const Case& c : cases) {
    const float scale = PreviewScale(c.width, c.height);
    EXPECT_EQ(scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(ReducedExtent(c.width, scale), c.reducedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(ReducedExtent(c.height, scale), c.reducedHeight) << c.width << "x" << c.height;
  }
}

TEST(PreviewImage, ScaleOneCopiesEveryPlaneAndTheMaskUnchanged) {
  for (int planes : {3, 4}) {
    const HostImage host(480, 360, planes, 5);
    PreviewImage preview(planes, true, 480, 360);
    ASSERT_FALSE(preview.disabled());
    ASSERT_TRUE(preview.Reduce(host.View(), 1.0f));
    const PixelView v = preview.PassView();
    // The preview rows are 500 pixels wide whatever the image size, so this 480-pixel copy has
    // rows 500 * planes bytes apart and drops the host's 5 padding bytes.
    EXPECT_EQ(v.sourceStride, 500 * planes);
    EXPECT_EQ(v.maskStride, 500);
    int wrong = 0;
    for (int r = 0; r < 360; ++r)
      for (int c = 0; c < 480; ++c) {
        for (int p = 0; p < planes; ++p) wrong += v.SourcePixel(r, c)[p] != HostImage::Value(r, c, p);
        wrong += v.MaskAt(r, c) != host.mask[r * 480 + c];
      }
    EXPECT_EQ(wrong, 0) << planes << " planes";
  }
}

TEST(PreviewImage, HalfScaleAveragesTwoByTwoBlocks) {
  const HostImage host(1000, 400, 3);
  PreviewImage preview(3, false, 500, 200);
  ASSERT_TRUE(preview.Reduce(host.View(), PreviewScale(1000, 400)));
  const PixelView v = preview.PassView();
  int wrong = 0;
  for (int m = 0; m < 200; ++m)
    for (int k = 0; k < 500; ++k)
      for (int p = 0; p < 3; ++p) {
        // Horizontal pairs first, each truncated, then the vertical pair.
        const int top = (HostImage::Value(2 * m, 2 * k, p) + HostImage::Value(2 * m, 2 * k + 1, p)) / 2;
        const int bottom = (HostImage::Value(2 * m + 1, 2 * k, p) + HostImage::Value(2 * m + 1, 2 * k + 1, p)) / 2;
        // First pixel, plane 0: top = (0 + 17) / 2 = 8, bottom = (31 + 48) / 2 = 39, expected (8 +
        // 39) / 2 = 23; averaging all four at once would give 96 / 4 = 24.
        wrong += v.SourcePixel(m, k)[p] != (top + bottom) / 2;
      }
  EXPECT_EQ(wrong, 0);
}

TEST(PreviewImage, ReductionNeverWritesPastTheReducedSize) {
  // Awkward scales: the reduced copy stays inside its 500 x 500 area and
  // leaves the rest of the buffer as it was.
  for (auto [w, h] : {std::pair{1001, 333}, std::pair{2999, 1777}, std::pair{777, 1501}}) {
    const HostImage host(w, h, 3);
    const float scale = PreviewScale(w, h);
    const int rw = ReducedExtent(w, scale), rh = ReducedExtent(h, scale);
    PreviewImage preview(3, true, rw, rh);
    ASSERT_TRUE(preview.Reduce(host.View(), scale));
    const PixelView v = preview.PassView();
    int touched = 0;
    for (int r = 0; r < 500; ++r)
      for (int c = 0; c < 500; ++c)
        if (r >= rh || c >= rw) touched += v.SourcePixel(r, c)[0] != 0 || v.MaskAt(r, c) != 0;
    EXPECT_EQ(touched, 0) << w << "x" << h;
  }
}

TEST(DisplayConversion, ThreePlanesBecomeBlueGreenRedWithBackgroundOutside) {
  std::vector<std::uint8_t> buffer(500 * 500 * 3);
  for (std::size_t i = 0; i < buffer.size(); i += 3) {
    buffer[i] = 10;
    buffer[i + 1] = 20;
    buffer[i + 2] = 30;
  }
  // The buffer is rewritten in place; only the first 200 rows of 500 columns count as the image,
  // and the rows below get the background.
  ConvertForDisplay(buffer.data(), 3, 500, 200);
  const std::uint8_t* inside = &buffer[199 * 1500 + 499 * 3];
  EXPECT_EQ(inside[0], 30);
  EXPECT_EQ(inside[1], 20);
  EXPECT_EQ(inside[2], 10);
  const std::uint8_t* below = &buffer[200 * 1500];
  // Below row 200 the background bytes are 203, 217, 227 in output order, whatever the buffer held
  // there.
  EXPECT_EQ(below[0], 203);
  EXPECT_EQ(below[1], 217);
  EXPECT_EQ(below[2], 227);
}

TEST(DisplayConversion, TransparencyShowsTheFourPixelCheckerboard) {
  std::vector<std::uint8_t> buffer(500 * 500 * 4);
  for (int r = 0; r < 500; ++r)
    for (int c = 0; c < 500; ++c) {
      std::uint8_t* p = &buffer[(r * 500 + c) * 4];
      p[0] = 200;  // red
      p[1] = 100;
      p[2] = 50;   // blue
      p[3] = c < 100 ? 0 : c < 200 ? 255 : 128;
    }
  // Four input planes come out as three bytes per pixel in the same buffer, so the result is read
  // with a 1500-byte row stride.
  ConvertForDisplay(buffer.data(), 4, 300, 300);
  auto at = [&](int r, int c) { return &buffer[r * 1500 + c * 3]; };
  // Fully transparent: the checkerboard alone, squares of 4 x 4.
  EXPECT_EQ(at(0, 0)[0], 192);
  EXPECT_EQ(at(3, 3)[1], 192);
  EXPECT_EQ(at(0, 4)[2], 255);
  EXPECT_EQ(at(4, 0)[0], 255);
  EXPECT_EQ(at(4, 4)[0], 192);
  // Opaque: the pixel itself, blue first.
  EXPECT_EQ(at(10, 150)[0], 50);
  EXPECT_EQ(at(10, 150)[1], 100);
  EXPECT_EQ(at(10, 150)[2], 200);
  // Half: ((255 - 128) * checker + value * 128) / 255 over checker 192 (row 0, column 200).
  EXPECT_EQ(at(0, 200)[0], (127 * 192 + 50 * 128) / 255);
  EXPECT_EQ(at(0, 200)[2], (127 * 192 + 200 * 128) / 255);
  // Outside the reduced image.
  EXPECT_EQ(at(0, 300)[0], 203);
  EXPECT_EQ(at(499, 499)[2], 227);
}

TEST(PerformanceMeter, FourDigitsOfTheLowFourteenBits) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {153, "0153 "}, {16500, "0116 "}, {0, "0000 "}, {16383, "16383 "}, {16384, "0000 "}, {9999, "9999 "}};
  for (auto [ms, text] : cases) EXPECT_EQ(PerformanceMeterText(ms), text) << ms;
}

TEST(ProgressSteps, ShortPassesLightOneSegmentPerStep) {
  ProgressSteps steps(13);
  std::vector<int> drawn;
  // Each of the first 13 steps lights the next segment and returns its index; once all are lit
  // Step returns -1.
  for (int i = 0; i < 20; ++i) drawn.push_back(steps.Step(3));  // total below 13 counts as 13
  const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(drawn, expected);
}

TEST(ProgressSteps, LongPassSpreadsSegmentsAndResetStartsOver) {
  ProgressSteps steps(13);
  int lit = 0, last = -1;
  // Over 62 steps the 13 segments come on in rising order with -1 on the steps in between, the
  // last one being segment 12.
  for (int i = 0; i < 62; ++i) {  // a 500-row preview: total 62
    const int s = steps.Step(62);
    if (s >= 0) {
      ++lit;
      EXPECT_GT(s, last);
      last = s;
    }
  }
  EXPECT_EQ(lit, 13);
  EXPECT_EQ(last, 12);
  // Reset puts lastDrawn back to -1, so the next step lights segment 0 again.
  steps.Reset();
  EXPECT_EQ(steps.lastDrawn(), -1);
  EXPECT_EQ(steps.Step(62), 0);
}

}  // namespace
}  // namespace corvane
