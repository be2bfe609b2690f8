/*
 * Tests the JPEG decoder against valid, damaged and oversized streams, and checks how
 * SelectPattern copes with bad data inside a library file. FrameSizeOffset and WithFrameSize
 * locate and rewrite the frame dimensions in place, so tests can forge zero or huge sizes without
 * re-encoding. Any refused decode must leave the DecodedImage empty with width 0. The
 * SelectPattern cases write one damaged entry, load it, and expect a selected pattern without
 * pixels that samples the flat default colour.
 */
#include <gtest/gtest.h>

#include <functional>

#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "pattern_fixture.h"

namespace corvane::tessaform {
namespace {

using testing::Bytes;
using testing::TempFolder;

const PatternTime kJan{2005, 1, 10, 8, 30, 0, 0};

// Offset of the height field of the first start-of-frame marker.
std::size_t FrameSizeOffset(const Bytes& jpeg) {
  // Starts after the two-byte start marker. The bound keeps the length, precision and size fields
  // inside the buffer. Returns 0 if no baseline (C0) or progressive (C2) frame is found.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  return 0;
}

Bytes WithFrameSize(Bytes jpeg, int width, int height) {
  const std::size_t at = FrameSizeOffset(jpeg);
  // Writes both sides big-endian, height first. For example, 40000 is stored as 0x9C then 0x40.
  jpeg[at] = static_cast<std::uint8_t>(height >> 8);
  jpeg[at + 1] = static_cast<std::uint8_t>(height);
  jpeg[at + 2] = static_cast<std::uint8_t>(width >> 8);
  jpeg[at + 3] = static_cast<std::uint8_t>(width);
  return jpeg;
}

TEST(Jpeg, EncodesJfifAndDecodesToTheSameSize) {
  // Quality 0, 50 and 100 must all give the same SOI and APP0 opening and decode to the original
  // 33 by 17 size.
  for (int quality : {0, 50, 100}) {
    const Bytes jpeg = testing::JpegBytes(33, 17, quality);
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[2], 0xFF);
    EXPECT_EQ(jpeg[3], 0xE0);
    DecodedImage image;
    ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), image));
    EXPECT_EQ(image.width, 33);
    EXPECT_EQ(image.height, 17);
    EXPECT_EQ(image.rgb.size(), 33u * 17u * 3u);
  }
  // At quality 100 the pixels come back close to what went in.
  const Bytes original = testing::TestPixels(33, 17);
  DecodedImage image;
  const Bytes jpeg = testing::JpegBytes(33, 17, 100);
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), image));
  long error = 0;
  for (std::size_t i = 0; i < original.size(); ++i) error += std::abs(original[i] - image.rgb[i]);
  // The mean absolute difference per channel byte must be at most 4.
  EXPECT_LE(error / static_cast<long>(original.size()), 4);
}

TEST(Jpeg, DamagedOrHostileStreamsAreRefused) {
  const Bytes good = testing::JpegBytes(40, 24);
  Bytes garbage(500);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 97 + 13);
  Bytes badMarker = good;
  // FrameSizeOffset - 2 is the low byte of the frame segment's length field, which this case
  // zeroes.
  badMarker[FrameSizeOffset(good) - 2] = 0x00;  // the frame marker's length
  // Damage inside the compressed scan: the library would fill in grey.
  std::size_t scan = 0;
  for (std::size_t i = 0; i + 1 < good.size() && scan == 0; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scan = i;
  // middle lies halfway between the start-of-scan marker and the end of the stream, so both cut
  // variants damage compressed data rather than the headers.
  const auto middle = good.begin() + static_cast<std::ptrdiff_t>(scan + (good.size() - scan) / 2);
  Bytes cutAndClosed(good.begin(), middle);
  cutAndClosed.insert(cutAndClosed.end(), {0xFF, 0xD9});
  Bytes strayRestart(good.begin(), middle);
  // Inserts a restart marker in the middle of a scan.
  strayRestart.insert(strayRestart.end(), {0xFF, 0xD0});
  strayRestart.insert(strayRestart.end(), middle, good.end());
  struct Case {
    const char* what;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"only the start marker", Bytes(good.begin(), good.begin() + 2)},
      {"cut inside the headers", Bytes(good.begin(), good.begin() + 40)},
      {"not a JPEG at all", garbage},
      {"zero width", WithFrameSize(good, 0, 24)},
      {"sides beyond 32767", WithFrameSize(good, 40000, 24)},
      {"30000 by 30000 pixels", WithFrameSize(good, 30000, 30000)},
      {"broken frame marker", badMarker},
      {"scan cut short", Bytes(good.begin(), middle)},
      {"scan cut short and closed with an end marker", cutAndClosed},
      {"stray restart marker inside the scan", strayRestart},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_FALSE(DecodeJpeg(c.data.data(), c.data.size(), image)) << c.what;
    // A refused decode must leave no partial output, so no pixels and width 0.
    EXPECT_TRUE(image.rgb.empty()) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
  }
  DecodedImage image;
  // A null buffer is refused even when a nonzero size is given.
  EXPECT_FALSE(DecodeJpeg(nullptr, 100, image));
  JpegLimits small;
  // The limit is one byte below the decoded RGB size (40 × 24 × 3 = 2880), so the decode is
  // refused even though the stream is valid.
  small.maxBytes = 40 * 24 * 3 - 1;
  EXPECT_FALSE(DecodeJpeg(good.data(), good.size(), image, small));
}

TEST(Jpeg, ReadsTheSizeFromTheHeaderAlone) {
  const Bytes jpeg = testing::JpegBytes(40, 24);
  int width = 0;
  int height = 0;
  std::size_t scanStart = 0;
  for (std::size_t i = 0; i + 1 < jpeg.size() && scanStart == 0; ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scanStart = i;
  ASSERT_GT(scanStart, 0u);
  // Passes only the bytes up to 14 past the start-of-scan marker, which shows the size is found
  // without the compressed data. Three bytes are too few.
  ASSERT_TRUE(ReadJpegSize(jpeg.data(), scanStart + 14, width, height));
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 24);
  EXPECT_FALSE(ReadJpegSize(jpeg.data(), 3, width, height));
}

// A database entry whose JPEG data is damaged after the header checks passed.
TEST(SelectPattern, DamagedDataGivesAPatternWithoutPixelsOnce) {
  const Bytes entry = testing::EntryBytes(16, 16, 0x51, "Broken", kJan);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  const Case cases[] = {
      {"data replaced by noise",
       [](Bytes& b) {
         // Offset 4904 is where the entry's JPEG data begins. Everything from there to the end
         // becomes noise, while the header and thumbnail still pass their checks.
         for (std::size_t i = 4904; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 31);
       }},
      {"image 30000 by 30000 in the frame header",
       [](Bytes& b) {
         Bytes data(b.begin() + 4904, b.end());
         data = WithFrameSize(data, 30000, 30000);
         std::copy(data.begin(), data.end(), b.begin() + 4904);
       }},
      {"an end marker in the middle of the scan",
       [](Bytes& b) {
         // Places an end-of-image marker 60 bytes before the end of the data.
         b[b.size() - 60] = 0xFF;
         b[b.size() - 59] = 0xD9;
       }},
      {"data size far beyond the file",
       [](Bytes& b) {
         b[80] = 0xF0;
         b[81] = b[82] = b[83] = 0xFF;
         // Resealing recomputes the checksum, so the header with the changed size still counts as
         // valid when the library loads.
         testing::ResealHeader(b, 0);
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Bytes file = entry;
    c.damage(file);
    testing::WriteBytes(folder.File("broken.8tx"), file);
    PatternLibrary library;
    LoadPatternLibrary(library, folder.path(), {}, {});
    ASSERT_EQ(library.count(), 3) << c.what;
    PatternImage image;
    // Selecting still succeeds and returns 1, but leaves no pixels and marks the entry noData. The
    // later sample then gives the flat default red of 128.
    EXPECT_EQ(SelectPattern(image, library.entry(2)), 1) << c.what;
    EXPECT_EQ(image.pixels, nullptr) << c.what;
    EXPECT_TRUE(library.entry(2).noData) << c.what;
    std::uint8_t rgb[3];
    SampleBilinear(image.view(), 0, 0, rgb);
    EXPECT_EQ(rgb[0], 128) << c.what;
  }
}

TEST(SelectPattern, SizeComesFromTheDataWhenTheHeaderDisagrees) {
  Bytes entry = testing::EntryBytes(16, 12, 0x52, "Liar", kJan);
  // The header is made to claim 3 by 2 and is then resealed, so only the decoded data can show the
  // true 16 by 12 size.
  entry[96] = 2;  // height 2
  entry[98] = 3;  // width 3
  testing::ResealHeader(entry, 0);
  TempFolder folder;
  testing::WriteBytes(folder.File("liar.8tx"), entry);
  PatternLibrary library;
  LoadPatternLibrary(library, folder.path(), {}, {});
  ASSERT_EQ(library.count(), 3);
  PatternImage image;
  SelectPattern(image, library.entry(2));
  ASSERT_NE(image.pixels, nullptr);
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 12);
  // 16 × 12 × 3 = 576 bytes are owned by the image, sized from the decoded data.
  EXPECT_EQ(image.ownedPixels.size(), 16u * 12u * 3u);
}

}  // namespace
}  // namespace corvane::tessaform
