// The edit mode's thumbnail designer.
#include <gtest/gtest.h>

#include <cstring>

#include "../patterns/pattern_fixture.h"
#include "corvane/tessaform/dialog/thumbnail_designer.h"

namespace corvane::tessaform {
namespace {

// Black outer ring, light inner ring; inside, the pattern with red's lowest
// bit cleared. At full scaling it is a 1:1 crop of 40 pixels around the
// centre, moved by the shifts.
TEST(ThumbnailDesigner, RingsAndAOneToOneCropAtFullScaling) {
  const testing::Bytes pixels = testing::TestPixels(100, 80);
  const PixelSource source{pixels.data(), 100, 80, 3, 100 * 3};
  for (const ThumbnailCut cut : {ThumbnailCut{100, 22, 22}, ThumbnailCut{100, 30, 14}}) {
    const auto t = DesignThumbnail(source, cut);
    auto at = [&](int row, int column) { return &t[(std::size_t(row) * 44 + column) * 3]; };
    for (int i = 0; i < 44; ++i) {
      for (const std::uint8_t* p : {at(0, i), at(43, i), at(i, 0), at(i, 43)}) {
        EXPECT_EQ(p[0] | p[1] | p[2], 0);
      }
      if (i >= 1 && i <= 42) {
        for (const std::uint8_t* p : {at(1, i), at(42, i), at(i, 1), at(i, 42)}) EXPECT_EQ(p[0] & p[1] & p[2], 254);
      }
    }
    const int row0 = (80 - 40) / 2 + (cut.shiftY - 22) * 80 / 44;
    const int column0 = (100 - 40) / 2 + (cut.shiftX - 22) * 100 / 44;
    for (int i = 2; i < 42; ++i) {
      for (int j = 2; j < 42; ++j) {
        const std::uint8_t* want = &pixels[(std::size_t(row0 + i - 2) * 100 + column0 + j - 2) * 3];
        const std::uint8_t* got = at(i, j);
        ASSERT_EQ(got[2], want[0] & 0xFE) << i << "," << j;
        ASSERT_EQ(got[1], want[1]) << i << "," << j;
        ASSERT_EQ(got[0], want[2]) << i << "," << j;
      }
    }
    // The stored thumbnail is the inside.
    const auto inner = InnerThumbnail(t.data());
    EXPECT_EQ(0, std::memcmp(inner.data(), at(2, 2), 40 * 3));
  }
}

TEST(ThumbnailDesigner, StepCoversFourThirdsOfTheLargerSideAtNoScaling) {
  EXPECT_EQ(ThumbnailStep(300, 120, 100), 1024);
  EXPECT_EQ(ThumbnailStep(300, 120, 0), 300 * 1024 / 30);
  // A flat pattern (no pixels) gives its flat colour and the rings.
  const auto flat = DesignThumbnail(PixelSource{}, ThumbnailCut{});
  EXPECT_EQ(flat[(22 * 44 + 22) * 3 + 2], 128);
}

}  // namespace
}  // namespace corvane::tessaform
