// The groove, etched and bevel lines: which pixels each step sets, in which
// colours, and which lines draw nothing.
#include "corvane/kit/line_primitives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::kit {
namespace {

using platform::Colour;
using platform::Rgb;
using platform::Surface;

constexpr Colour kPaper = Rgb(10, 20, 30);

using Pixels = std::map<std::pair<int, int>, Colour>;

// Every pixel that differs from the paper.
Pixels Drawn(const Surface& surface) {
  Pixels drawn;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.GetPixel(x, y) != kPaper) drawn[{x, y}] = surface.GetPixel(x, y);
    }
  }
  return drawn;
}

std::unique_ptr<Surface> Paper() {
  auto surface = Surface::Create(40, 40);
  surface->Fill(surface->Bounds(), kPaper);
  return surface;
}

TEST(LinePrimitivesTest, GrooveLineDrawsThreePixelsPerForwardStep) {
  auto surface = Paper();
  GrooveLine(*surface, 10, 10, 10, 10);
  EXPECT_TRUE(Drawn(*surface).empty());

  GrooveLine(*surface, 10, 10, 20, 10);
  Pixels expected;
  for (int x = 10; x < 20; ++x) {
    expected[{x, 9}] = kGrooveDark;
    expected[{x, 10}] = kGrooveMiddle;
    expected[{x, 11}] = kGrooveLight;
  }
  EXPECT_EQ(Drawn(*surface), expected);

  // Backwards along either axis: nothing.
  auto backwards = Paper();
  GrooveLine(*backwards, 20, 10, 10, 10);
  GrooveLine(*backwards, 10, 20, 10, 10);
  GrooveLine(*backwards, 20, 20, 10, 15);
  EXPECT_TRUE(Drawn(*backwards).empty());
}

TEST(LinePrimitivesTest, StepsFollowTheTruncatedHalfSlope) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> points;  // the "on the line" pixels
  };
  const std::vector<Case> cases = {
      // x-major, y = y0 + (2 dy k / dx) / 2: 0, 0, 1, 1, 2 for dy = 3, dx = 5
      {"shallow down", 5, 5, 10, 8, {{5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 7}}},
      // negative dy truncates towards zero: 0, 0, -1, -1, -2
      {"shallow up", 5, 20, 10, 17, {{5, 20}, {6, 20}, {7, 19}, {8, 19}, {9, 18}}},
      // |dy| == |dx| is y-major
      {"diagonal", 5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}}},
      {"steep left", 20, 5, 18, 9, {{20, 5}, {20, 6}, {19, 7}, {19, 8}}},
      {"vertical", 3, 30, 3, 33, {{3, 30}, {3, 31}, {3, 32}}},
  };
  for (const Case& c : cases) {
    auto surface = Paper();
    EtchedLine(*surface, c.x0, c.y0, c.x1, c.y1);
    const bool xMajor = std::abs(c.y1 - c.y0) < std::abs(c.x1 - c.x0);
    Pixels expected;
    for (auto [x, y] : c.points) {
      expected[{x, y}] = kEtchedShade;
      expected[xMajor ? std::pair{x, y + 1} : std::pair{x + 1, y}] = kEtchedLight;
    }
    EXPECT_EQ(Drawn(*surface), expected) << c.what;
  }
}

TEST(LinePrimitivesTest, BevelLinesSwapTheirColoursWhenRaised) {
  auto sunken = Paper(), raised = Paper();
  BevelLine(*sunken, 2, 2, 2, 4, false);
  BevelLine(*raised, 2, 2, 2, 4, true);
  const Colour black = Rgb(0, 0, 0);
  EXPECT_EQ(Drawn(*sunken), (Pixels{{{2, 2}, black}, {{2, 3}, black}, {{3, 2}, kGrooveLight}, {{3, 3}, kGrooveLight}}));
  EXPECT_EQ(Drawn(*raised), (Pixels{{{2, 2}, kGrooveLight}, {{2, 3}, kGrooveLight}, {{3, 2}, black}, {{3, 3}, black}}));
}

TEST(LinePrimitivesTest, SunkenFrameIsDarkAboveAndLeftLightBelowAndRight) {
  auto surface = Paper();
  SunkenFrame(*surface, 10, 10, 20, 16);  // a 10 x 6 swatch
  const Colour black = Rgb(0, 0, 0);
  // Left: x 8 black, 9 light, rows 8..17; top: y 8 black, 9 light, x 9..21.
  EXPECT_EQ(surface->GetPixel(8, 8), black);
  EXPECT_EQ(surface->GetPixel(8, 17), black);
  EXPECT_EQ(surface->GetPixel(8, 18), kPaper);
  EXPECT_EQ(surface->GetPixel(21, 8), black);
  EXPECT_EQ(surface->GetPixel(22, 8), kPaper);
  // Right: x 20 light, 21 black, rows 9..17; bottom: y 16 light, 17 black, x 9..20.
  EXPECT_EQ(surface->GetPixel(20, 12), kGrooveLight);
  EXPECT_EQ(surface->GetPixel(21, 12), black);
  EXPECT_EQ(surface->GetPixel(15, 16), kGrooveLight);
  EXPECT_EQ(surface->GetPixel(15, 17), black);
  // The swatch itself stays untouched.
  for (int y = 10; y < 16; ++y) {
    for (int x = 10; x < 20; ++x) ASSERT_EQ(surface->GetPixel(x, y), kPaper) << x << "," << y;
  }
}

}  // namespace
}  // namespace corvane::kit
