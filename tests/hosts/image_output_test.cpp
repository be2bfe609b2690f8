// PNG files as the host writes them (compressed in bands on several threads):
// any reader gets the pixels back, and the bytes depend on the image and the
// level only, never on the number of threads.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"
#include "test_support.h"

namespace corvane::hostapp {
namespace {

using Bytes = std::string;

std::uint32_t BigEndianAt(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Smooth shading with a little grain, like a photograph: every row filter
// has something to win on it, unlike the noise of PatternImage.
Image ShadedImage(int width, int height, int channels) {
  Image image = PatternImage(width, height, channels);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        std::uint8_t& byte = row[x * channels + c];
        byte = static_cast<std::uint8_t>(x / 3 + y / 2 + c * 50 + (x * y) / 97 + (byte & 3));
      }
  }
  return image;
}

// The filtered rows of a PNG, inflated with plain zlib (which checks the
// stream's end and its checksum); empty when the stream is damaged.
Bytes InflatedRows(const Bytes& png, std::size_t expectedBytes) {
  Bytes stream;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndianAt(png, at);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    at += 12 + length;
  }
  Bytes rows(expectedBytes + 1, '\0');
  uLongf size = rows.size();
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                 stream.size()) != Z_OK ||
      size != expectedBytes)
    return Bytes();
  rows.resize(size);
  return rows;
}

// The pixels as libpng's own simple reader gives them.
std::vector<std::uint8_t> ReadWithLibpng(const std::string& path, int channels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = channels == 4 ? PNG_FORMAT_RGBA : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

class ImageOutput : public ScratchFolder {
 protected:
  void TearDown() override {
    ::unsetenv("CORVANE_THREADS");
    ScratchFolder::TearDown();
  }
};

// Sizes around the bands (about a megabyte of rows each): one pixel, one
// row, one column, several bands with a short last one; three and four
// channels and a mask; every level, written on one thread and on several.
TEST_F(ImageOutput, PngReadsBackTheSameWhateverTheLevelAndThreads) {
  struct Case {
    int width, height, channels;
    bool shaded;
  };
  const Case cases[] = {{1, 1, 3, false},     {1, 1, 4, true},      {5000, 1, 3, true},  {1, 700, 4, true},
                        {1000, 700, 3, true}, {700, 1000, 4, false}, {900, 1300, 1, true}};
  for (const Case& c : cases) {
    const Image source = c.shaded ? ShadedImage(c.width, c.height, c.channels)
                                  : PatternImage(c.width, c.height, c.channels);
    const std::size_t filteredBytes = (static_cast<std::size_t>(c.width) * c.channels + 1) * c.height;
    for (int level = kFastestPngLevel; level <= kSmallestPngLevel; ++level) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.channels << " level " << level);
      std::string error;
      ::setenv("CORVANE_THREADS", "1", 1);
      ASSERT_TRUE(WriteImage(Path("one.png"), source, error, level)) << error;
      ::setenv("CORVANE_THREADS", "3", 1);
      ASSERT_TRUE(WriteImage(Path("three.png"), source, error, level)) << error;
      const Bytes file = ReadBytes(Path("one.png"));
      EXPECT_TRUE(file == ReadBytes(Path("three.png"))) << "the thread count changed the file";

      Image read;
      ASSERT_TRUE(c.channels == 1 ? ReadMaskImage(Path("three.png"), read, error)
                                  : ReadColorImage(Path("three.png"), read, error))
          << error;
      EXPECT_EQ(read.width, c.width);
      EXPECT_EQ(read.height, c.height);
      EXPECT_TRUE(read.pixels == source.pixels);
      EXPECT_TRUE(ReadWithLibpng(Path("three.png"), c.channels) == source.pixels);
      EXPECT_EQ(InflatedRows(file, filteredBytes).size(), filteredBytes) << "not one complete zlib stream";
    }
  }
}

}  // namespace
}  // namespace corvane::hostapp
