// Skin bitmaps: decoding the resources, the shared cache and the id
// convention, and where each drawing call puts which bitmap pixel.
#include "corvane/kit/skin_bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "corvane/kit/dib_decode.h"
#include "corvane/platform/resources.h"
#include "kit_test_support.h"
#include "corvane/platform/surface.h"

namespace corvane::kit {
namespace {

using platform::Colour;
using platform::Rect;
using platform::Rgb;
using platform::Surface;

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kMarker = Rgb(1, 99, 1);  // what the target holds before a call

std::unique_ptr<Surface> Target(int width = 40, int height = 40) {
  auto surface = Surface::Create(width, height);
  surface->Fill(surface->Bounds(), kMarker);
  return surface;
}

// Fixture pictures code their pixels: tile (x, y, 90), strip (x, y, 7).
Colour TilePixel(int x, int y) { return Rgb(uint8_t(x), uint8_t(y), 90); }
Colour StripPixel(int x, int y) { return Rgb(uint8_t(x), uint8_t(y), 7); }

TEST(SkinBitmapTest, DecodesTwentyFourAndEightBitResourcesBottomUpOrTopDown) {
  SkinBitmap strip(TestModule(), 300), topDown(TestModule(), 301), paletted(TestModule(), 302);
  for (SkinBitmap* bitmap : {&strip, &topDown}) {
    ASSERT_NE(bitmap->Pixels(), nullptr);
    ASSERT_EQ(bitmap->Width(), 16);
    ASSERT_EQ(bitmap->Height(), 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 16; ++x) ASSERT_EQ(bitmap->Pixels()->GetPixel(x, y), StripPixel(x, y)) << x << "," << y;
    }
  }
  ASSERT_NE(paletted.Pixels(), nullptr);
  ASSERT_EQ(paletted.Width(), 5);
  ASSERT_EQ(paletted.Height(), 3);
  const Colour palette[] = {Rgb(255, 255, 255), Rgb(200, 0, 0), Rgb(0, 150, 0), Rgb(0, 0, 100)};
  const int indexes[3][5] = {{0, 1, 2, 3, 0}, {3, 2, 1, 0, 3}, {1, 1, 2, 2, 3}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(paletted.Pixels()->GetPixel(x, y), palette[indexes[y][x]]) << x << "," << y;
  }
}

TEST(SkinBitmapTest, RefusesDamagedOrUnsupportedBitmaps) {
  // A valid 2 x 1 24-bit DIB, then variations of it.
  std::vector<uint8_t> good(40 + 8, 0);
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  put32(good, 0, 40);
  put32(good, 4, 2);
  put32(good, 8, 1);
  good[12] = 1;
  good[14] = 24;
  ASSERT_NE(DecodeDib(good), nullptr);

  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"compressed", 16, 1},          {"32 bits", 14, 32},          {"4 bits", 14, 4},
      {"no width", 4, 0},             {"negative width", 4, uint32_t(-2)}, {"no height", 8, 0},
      {"huge height", 8, 1u << 30},   {"header past the end", 0, 4000}, {"two planes", 12, 2},
      {"more rows than bytes", 8, 2}, {"lowest height", 8, 0x80000000u},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    if (c.at == 12 || c.at == 14) {
      bytes[c.at] = uint8_t(c.value);
    } else {
      put32(bytes, c.at, c.value);
    }
    EXPECT_EQ(DecodeDib(bytes), nullptr) << c.what;
  }
  EXPECT_EQ(DecodeDib(std::span<const uint8_t>(good.data(), 39)), nullptr);

  // A 24-bit image with a colour table: the pixels follow the table.
  std::vector<uint8_t> withTable = good;
  put32(withTable, 32, 2);
  withTable.insert(withTable.begin() + 40, {9, 9, 9, 0, 9, 9, 9, 0});
  withTable[48] = 10;  // blue of the first pixel
  withTable[53] = 20;  // red of the second
  auto decoded = DecodeDib(withTable);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->GetPixel(0, 0), platform::Rgb(0, 0, 10));
  EXPECT_EQ(decoded->GetPixel(1, 0), platform::Rgb(20, 0, 0));
  withTable.resize(withTable.size() - 1);
  EXPECT_EQ(DecodeDib(withTable), nullptr);
  // An 8-bit image whose palette claims more entries than fit.
  std::vector<uint8_t> paletted = good;
  paletted[14] = 8;
  put32(paletted, 32, 300);
  EXPECT_EQ(DecodeDib(paletted), nullptr);
}

TEST(SkinBitmapTest, ObjectsOfOneIdShareThePixelsUntilTheLastIsReleased) {
  ASSERT_EQ(BitmapCacheEntriesInUse(), 0);
  auto first = std::make_unique<SkinBitmap>(TestModule(), 117);
  auto second = std::make_unique<SkinBitmap>(TestModule(), 117);
  EXPECT_TRUE(first->LoadedItself());
  EXPECT_FALSE(second->LoadedItself());
  EXPECT_EQ(first->Pixels(), second->Pixels());
  EXPECT_EQ(second->Width(), 57);
  EXPECT_EQ(second->Height(), 82);
  EXPECT_EQ(BitmapCacheUseCount(117), 2);

  first.reset();  // the other user keeps the pixels
  EXPECT_EQ(BitmapCacheUseCount(117), 1);
  EXPECT_EQ(second->Pixels()->GetPixel(56, 81), TilePixel(56, 81));
  second.reset();
  EXPECT_EQ(BitmapCacheUseCount(117), 0);
  EXPECT_EQ(BitmapCacheEntriesInUse(), 0);

  // Sharing is by the exact 32-bit id: the same resource under another
  // high word is a different entry.
  SkinBitmap plain(TestModule(), 300), coded(TestModule(), 0x00050000 | 300);
  EXPECT_NE(plain.Pixels(), coded.Pixels());
  EXPECT_EQ(BitmapCacheEntriesInUse(), 2);
}

TEST(SkinBitmapTest, MissingOrUnreadableResourcesGiveTheCanvasTheIdCodes) {
  struct Case {
    uint32_t id;
    int width;
    int height;
    bool pixels;
  };
  const Case cases[] = {
      {0x80828068, 104, 130, true},  // no resource 0x8068
      {0x00100020, 32, 16, true},
      {0x0001FFFF, 0x3FF, 1, true},
      {117 | 0x00200000, 57, 82, true},  // the resource wins over the coded size
      {304, 304, 0, false},         // a damaged bitmap counts as missing: 304 x 0
      {0x00300000, 0, 48, false},   // low word 0 names no resource
  };
  for (const Case& c : cases) {
    SkinBitmap bitmap(TestModule(), c.id);
    EXPECT_EQ(bitmap.Width(), c.width) << std::hex << c.id;
    EXPECT_EQ(bitmap.Height(), c.height) << std::hex << c.id;
    EXPECT_EQ(bitmap.Pixels() != nullptr, c.pixels) << std::hex << c.id;
    if (c.pixels && c.id >> 16 != 0 && (c.id & 0xFFFF) != 117) {
      EXPECT_EQ(bitmap.Pixels()->GetPixel(c.width - 1, c.height - 1), kBlack);  // blank
    }
  }
}

TEST(SkinBitmapTest, AFullCacheKeepsWorkingWithoutSharing) {
  std::vector<std::unique_ptr<SkinBitmap>> held;
  for (uint32_t i = 0; i < kBitmapCacheEntries; ++i) {
    held.push_back(std::make_unique<SkinBitmap>(TestModule(), 0x00040000u | (0x1000 + i)));
    ASSERT_TRUE(held.back()->IsCached());
  }
  const uint32_t extraId = 0x00080008u | 0x2000;
  auto extra = std::make_unique<SkinBitmap>(TestModule(), extraId);
  auto extraAgain = std::make_unique<SkinBitmap>(TestModule(), extraId);
  EXPECT_FALSE(extra->IsCached());
  EXPECT_TRUE(extra->LoadedItself());
  ASSERT_NE(extra->Pixels(), nullptr);
  EXPECT_NE(extra->Pixels(), extraAgain->Pixels());  // each keeps its own
  extra->Pixels()->SetPixel(0, 0, kMarker);
  EXPECT_EQ(BitmapCacheUseCount(extraId), 0);

  // Releasing an uncached bitmap frees its own pixels and touches no entry.
  extra.reset();
  extraAgain.reset();
  EXPECT_EQ(BitmapCacheEntriesInUse(), kBitmapCacheEntries);
  for (const auto& bitmap : held) EXPECT_EQ(BitmapCacheUseCount(bitmap->Id()), 1);

  // A freed entry is taken by the next new id.
  held.erase(held.begin() + 7);
  SkinBitmap later(TestModule(), extraId);
  EXPECT_TRUE(later.IsCached());
  EXPECT_EQ(later.Pixels()->GetPixel(0, 0), kBlack);
}

TEST(SkinBitmapTest, FillTiledLaysTheTileOnAGridAnchoredAtTheOrigin) {
  SkinBitmap tile(TestModule(), 117);
  auto target = Target(200, 200);
  tile.FillTiled(*target, {60, 90, 70, 100});
  // (60, 90) lies 3 and 8 pixels into the tile of column 1 and row 1.
  for (int y = 90; y < 100; ++y) {
    for (int x = 60; x < 70; ++x) ASSERT_EQ(target->GetPixel(x, y), TilePixel(x - 57, y - 82)) << x << "," << y;
  }
  EXPECT_EQ(target->GetPixel(59, 95), kMarker);
  EXPECT_EQ(target->GetPixel(70, 95), kMarker);
  EXPECT_EQ(target->GetPixel(65, 89), kMarker);
  EXPECT_EQ(target->GetPixel(65, 100), kMarker);

  // Across tile joins and clipped at the surface's edges.
  tile.FillTiled(*target, {-5, -5, 300, 300});
  for (int y : {0, 81, 82, 163, 164, 199}) {
    for (int x : {0, 56, 57, 113, 114, 199}) EXPECT_EQ(target->GetPixel(x, y), TilePixel(x % 57, y % 82));
  }
}

TEST(SkinBitmapTest, FillTiledWithoutAreaDrawsNothing) {
  auto target = Target();
  // No resource 0x3075: 117 x 0, what a missing background tile gives; a
  // damaged bitmap (304 x 0); a canvas 0 pixels wide.
  for (uint32_t id : {0x3075u, 304u, 0x00050000u}) {
    SkinBitmap canvas(TestModule(), id);
    canvas.FillTiled(*target, target->Bounds());
  }
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(target->GetPixel(x, y), kMarker);
  }
}

TEST(SkinBitmapTest, KeyedDrawingLeavesOutPureWhiteOnly) {
  SkinBitmap keyed(TestModule(), 303);
  auto target = Target();
  keyed.DrawKeyed(*target, 10, 20, 1, 2);  // top-left at (11, 22)
  EXPECT_EQ(target->GetPixel(11, 22), kMarker);
  EXPECT_EQ(target->GetPixel(12, 22), Rgb(1, 2, 3));
  EXPECT_EQ(target->GetPixel(13, 22), kMarker);
  EXPECT_EQ(target->GetPixel(11, 23), Rgb(4, 5, 6));
  EXPECT_EQ(target->GetPixel(12, 23), Rgb(255, 255, 254));  // nearly white is drawn
  EXPECT_EQ(target->GetPixel(13, 23), Rgb(7, 8, 9));
  keyed.DrawKeyed(*target, -1, -1);  // clipped: only the bottom row's right part shows
  EXPECT_EQ(target->GetPixel(0, 0), Rgb(255, 255, 254));
  EXPECT_EQ(target->GetPixel(1, 0), Rgb(7, 8, 9));
}

TEST(SkinBitmapTest, ColumnCopiesTakeFullHeightColumns) {
  SkinBitmap strip(TestModule(), 300);
  auto target = Target();
  strip.CopyColumns(*target, 8, 5, 16, 6);  // the second cell at (5, 6)
  for (int v = 0; v < 4; ++v) {
    for (int u = 0; u < 8; ++u) ASSERT_EQ(target->GetPixel(5 + u, 6 + v), StripPixel(8 + u, v));
  }
  EXPECT_EQ(target->GetPixel(13, 6), kMarker);
  EXPECT_EQ(target->GetPixel(5, 10), kMarker);

  SkinBitmap keyed(TestModule(), 303);
  keyed.CopyColumnsKeyed(*target, 1, 30, 3, 30);  // columns 1 and 2
  EXPECT_EQ(target->GetPixel(30, 30), Rgb(1, 2, 3));
  EXPECT_EQ(target->GetPixel(31, 30), kMarker);  // white left out
  EXPECT_EQ(target->GetPixel(31, 31), Rgb(7, 8, 9));
  EXPECT_EQ(target->GetPixel(32, 30), kMarker);
}

TEST(SkinBitmapTest, TransposedCopiesTurnNonSquareCellsWithoutReadingOutside) {
  SkinBitmap strip(TestModule(), 300);  // cells of 8 x 4
  auto target = Target();
  strip.CopyColumnsTransposed(*target, 8, 20, 16, 3);
  // The cell's 8 x 4 pixels become a 4 x 8 area: (8 + a, b) lands on (20 + b, 3 + a).
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 4; ++b) ASSERT_EQ(target->GetPixel(20 + b, 3 + a), StripPixel(8 + a, b)) << a << "," << b;
  }
  EXPECT_EQ(target->GetPixel(24, 3), kMarker);
  EXPECT_EQ(target->GetPixel(20, 11), kMarker);

  auto block = Target();
  strip.CopyBlock(*block, {2, 2, 5, 4}, 10, 1);
  for (int v = 0; v < 2; ++v) {
    for (int u = 0; u < 3; ++u) EXPECT_EQ(block->GetPixel(2 + u, 2 + v), StripPixel(10 + u, 1 + v));
  }
  EXPECT_EQ(block->GetPixel(5, 2), kMarker);
  strip.CopyBlockTransposed(*block, {20, 20, 23, 22}, 10, 1);  // 3 x 2 lands as 2 x 3
  for (int u = 0; u < 3; ++u) {
    for (int v = 0; v < 2; ++v) EXPECT_EQ(block->GetPixel(20 + v, 20 + u), StripPixel(10 + u, 1 + v));
  }
  EXPECT_EQ(block->GetPixel(22, 20), kMarker);
  EXPECT_EQ(block->GetPixel(20, 23), kMarker);
  // A block reaching past the bitmap copies only what the bitmap has.
  strip.CopyBlock(*block, {30, 30, 40, 40}, 12, 2);
  EXPECT_EQ(block->GetPixel(33, 31), StripPixel(15, 3));
  EXPECT_EQ(block->GetPixel(34, 31), kMarker);
  EXPECT_EQ(block->GetPixel(33, 32), kMarker);
}

TEST(SkinBitmapTest, WithoutPixelsEveryCopyDrawsBlack) {
  SkinBitmap empty(TestModule(), 0x3020);  // no resource: 32 x 0
  ASSERT_EQ(empty.Pixels(), nullptr);
  auto target = Target();
  empty.CopyBlock(*target, {1, 1, 4, 3}, 0, 0);
  EXPECT_EQ(target->GetPixel(3, 2), kBlack);
  EXPECT_EQ(target->GetPixel(4, 2), kMarker);
  empty.CopyBlockTransposed(*target, {10, 10, 13, 11}, 0, 0);  // 1 x 3 once turned
  EXPECT_EQ(target->GetPixel(10, 12), kBlack);
  EXPECT_EQ(target->GetPixel(11, 10), kMarker);
  // Zero height: the column copies and keyed drawing cover nothing.
  empty.CopyColumns(*target, 0, 20, 5, 20);
  empty.DrawKeyed(*target, 20, 20);
  EXPECT_EQ(target->GetPixel(20, 20), kMarker);
}

}  // namespace
}  // namespace corvane::kit
