// The full pass's shared corrected source: every entry, whoever fills it and
// in whatever order, carries the colour correction's value.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/shared_source_colours.h"
#include "corvane/test_support/pixel_buffers.h"

namespace corvane::tessaform {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

struct Source {
  Source(int width, int height, int planes) : width(width), height(height), planes(planes) {
    pixels.resize(static_cast<std::size_t>(width) * height * planes);
    std::uint32_t state = 11;
    for (std::uint8_t& byte : pixels) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
  }
  PixelView View() {
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(width) * planes;
    return test_support::WholeImageView(pixels.data(), stride, nullptr, stride, nullptr, width, height, planes);
  }
  int width, height, planes;
  std::vector<std::uint8_t> pixels;
};

ColourCorrection TurnedHues() {
  std::uint8_t curve[256];
  FillImageCurve(70, 10, curve);
  ColourCorrection correction;
  correction.Configure(83, 64, 70, curve);
  return correction;
}

// Rows whose width is no multiple of four end in a short group; two threads
// read the same rows from opposite ends, each filling what it finds empty.
TEST(SharedSourceColours, EveryEntryHoldsTheCorrectedColourWhoeverFillsIt) {
  const ColourCorrection correction = TurnedHues();
  for (const int planes : {3, 4}) {
    for (const int width : {1, 6, 37}) {
      Source source(width, 90, planes);
      const PixelView view = source.View();
      SharedSourceColours shared;
      ASSERT_TRUE(shared.Allocate(width, source.height));
      std::vector<std::uint32_t> forwards(static_cast<std::size_t>(width) * source.height);
      std::vector<std::uint32_t> backwards(forwards.size());
      std::thread other([&] {
        const ColourCorrection own = correction;
        for (int i = static_cast<int>(backwards.size()) - 1; i >= 0; --i) {
          backwards[i] = shared.At(view, own, i / width, i % width);
        }
      });
      for (std::size_t i = 0; i < forwards.size(); ++i) {
        forwards[i] = shared.At(view, correction, static_cast<int>(i) / width, static_cast<int>(i) % width);
      }
      other.join();
      for (std::size_t i = 0; i < forwards.size(); ++i) {
        const std::uint8_t* p = source.pixels.data() + i * planes;
        const std::uint32_t expected = correction.ApplyPacked(p[0], p[1], p[2]);
        ASSERT_EQ(forwards[i] & kColourBits, expected) << planes << " planes, width " << width << ", pixel " << i;
        ASSERT_EQ(backwards[i] & kColourBits, expected) << planes << " planes, width " << width << ", pixel " << i;
        ASSERT_EQ(ColourCorrection::Unpack(forwards[i]).b, static_cast<int>(expected >> 16));
      }
    }
  }
}

// An image too large to share (or none at all) is refused without taking
// memory: the threads keep their own cached rows then.
TEST(SharedSourceColours, RefusesImagesItShouldNotHold) {
  SharedSourceColours shared;
  EXPECT_FALSE(shared.Allocate(1 << 15, 1 << 15));
  EXPECT_FALSE(shared.Allocated());
  EXPECT_FALSE(shared.Allocate(0, 100));
  EXPECT_FALSE(shared.Allocate(100, -1));
  EXPECT_FALSE(shared.Allocate(70000, 70000));  // more pixels than a 32-bit size holds
  EXPECT_TRUE(shared.Allocate(64, 64));
  EXPECT_FALSE(shared.Allocate(1 << 15, 1 << 15));  // and the earlier block is let go
  EXPECT_FALSE(shared.Allocated());
}

}  // namespace
}  // namespace corvane::tessaform
