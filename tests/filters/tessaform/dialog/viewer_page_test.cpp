// The pattern viewer's pages, hit test and hover texts.
#include <gtest/gtest.h>

#include "corvane/tessaform/dialog/viewer_page.h"

namespace corvane::tessaform {
namespace {

// Pages hold 100 entries in rows of 10, and a page number is clamped into the library. For 250
// entries, page 100 becomes 2, whose 50 entries fill 5 rows; a negative page or an empty library
// gives page 0, and the empty library has no rows.
TEST(ViewerPage, PagesAreLimitedToTheLibrary) {
  struct Case {
    int page, entries, clamped, rows;
  };
  for (const Case& c : {Case{0, 12, 0, 2}, Case{1, 12, 0, 2}, Case{-1, 12, 0, 2}, Case{0, 100, 0, 10},
                        Case{1, 100, 0, 10}, Case{1, 101, 1, 1}, Case{100, 250, 2, 5}, Case{0, 0, 0, 0}}) {
    EXPECT_EQ(ClampViewerPage(c.page, c.entries), c.clamped) << c.page << " of " << c.entries;
    EXPECT_EQ(ViewerRows(c.clamped, c.entries), c.rows) << c.page << " of " << c.entries;
  }
}

// Only a drawn thumbnail is hit: the two pixels before the first, the gaps
// between thumbnails, rows past the tenth and entries past the library's
// end pick nothing.
TEST(ViewerPage, HitTestTakesOnlyDrawnThumbnails) {
  struct Case {
    platform::Point at;  // relative to the viewer's origin
    int page, entries;
    std::optional<int> hit;
  };
  // Cells repeat every 46 pixels from offset 2, and a thumbnail covers 2..45 of its cell. So 46
  // and 47 are the gap, 48 starts entry 1, and (48,48) is row 1, column 1, or entry 11. On page 1,
  // entries are numbered from 100.
  const Case cases[] = {
      {{2, 2}, 0, 12, 0},           {{45, 45}, 0, 12, 0},        {{46, 10}, 0, 12, std::nullopt},
      {{47, 10}, 0, 12, std::nullopt}, {{48, 10}, 0, 12, 1},     {{1, 10}, 0, 12, std::nullopt},
      {{10, 1}, 0, 12, std::nullopt},  {{-5, 10}, 0, 12, std::nullopt}, {{48, 48}, 0, 12, 11},
      {{94, 48}, 0, 12, std::nullopt}, {{2 + 9 * 46, 2}, 0, 100, 9}, {{2 + 10 * 46, 2}, 0, 200, std::nullopt},
      {{2, 2 + 10 * 46}, 0, 200, std::nullopt}, {{2, 2}, 1, 101, 100}, {{48, 2}, 1, 101, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewerHit(c.at, c.page, c.entries), c.hit) << c.at.x << "," << c.at.y << " page " << c.page;
  }
}

TEST(ViewerPage, ThumbnailsSitInCellsOfFortySix) {
  // Corners step by 46 across ten columns, then start a new row 46 lower.
  EXPECT_EQ(ViewerThumbnailCorner(0), (platform::Point{41, 51}));
  EXPECT_EQ(ViewerThumbnailCorner(9), (platform::Point{41 + 9 * 46, 51}));
  EXPECT_EQ(ViewerThumbnailCorner(10), (platform::Point{41, 51 + 46}));
  EXPECT_EQ(ViewerThumbnailCorner(99), (platform::Point{41 + 9 * 46, 51 + 9 * 46}));
}

TEST(HoverTexts, SizeNameAndLocalDate) {
  PatternEntry entry;
  entry.header.width = 256;
  entry.header.height = 64;
  SetHeaderName(entry.header, "Brick wall");
  entry.header.fileTime = ToFileTime({2003, 6, 1, 12, 2, 0, 0});
  // TZ is saved here and restored at the end, so UTC0 holds only for this test; tzset makes each
  // change take effect.
  const char* saved = std::getenv("TZ");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  const HoverTexts texts = DescribePattern(entry);
  // Width and height are padded to three digits.
  EXPECT_EQ(texts.size, "256 x 064");
  EXPECT_EQ(texts.name, "Brick wall");
  EXPECT_EQ(texts.date, "Jun.01.2003  12:02");
  EXPECT_EQ(texts.month, "Jun");
  // A time no calendar holds shows no date.
  entry.header.fileTime = 0xFFFFFFFFFFFFFFFFULL;
  EXPECT_EQ(DescribePattern(entry).date, "");
  if (saved != nullptr) {
    ::setenv("TZ", previous.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(HoverTexts, DatesPadTheirNumbers) {
  // The year is padded to four digits and the day, hour and minute to two; month 13 yields an
  // empty text.
  EXPECT_EQ(FormatHoverDate({987, 12, 0, 9, 7, 5, 0, 0}), "Dec.09.0987  07:05");
  EXPECT_EQ(FormatHoverDate({2026, 13, 0, 1, 0, 0, 0, 0}), "");
}

}  // namespace
}  // namespace corvane::tessaform
