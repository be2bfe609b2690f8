// Input images that lie about their size or are damaged: refused before the
// image is allocated, never filtered with made-up pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"
#include "test_support.h"

namespace corvane::hostapp {
namespace {

using Bytes = std::string;

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// One PNG chunk with its length and CRC.
Bytes Chunk(const char* type, const Bytes& data) {
  Bytes body = std::string(type, 4) + data;
  Bytes out;
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  out += body;
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  return out;
}

// An RGB PNG whose header announces width x height but whose data holds only
// `rows` rows (of zeros); `padding` bytes of a comment chunk make the file
// large enough that its size alone does not give it away.
Bytes LyingPng(std::uint32_t width, std::uint32_t height, int rows, std::size_t padding, bool interlaced) {
  Bytes header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string("\x08\x02\x00\x00", 4) + static_cast<char>(interlaced ? 1 : 0);
  const Bytes raw(static_cast<std::size_t>(rows) * (1 + width * 3), '\0');
  std::vector<Bytef> packed(compressBound(raw.size()));
  uLongf packedSize = packed.size();
  compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  Bytes png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header);
  if (padding > 0) png += Chunk("tEXt", "Comment" + Bytes(1, '\0') + Bytes(padding, 'x'));
  png += Chunk("IDAT", Bytes(reinterpret_cast<const char*>(packed.data()), packedSize));
  return png + Chunk("IEND", "");
}

// Offset of a JPEG marker (FF xx), or npos.
std::size_t MarkerAt(const Bytes& jpeg, unsigned char marker) {
  return jpeg.find(std::string("\xFF", 1) + static_cast<char>(marker));
}

// Reads the image in a child process whose address space is limited to
// `megabytes`: an image allocated whole before its rows arrive fails there
// with "out of memory". Returns the error text ("" when the read worked).
std::string ReadWithMemoryLimit(const std::string& path, const ImageLimits& limits, int megabytes) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const rlimit memory{static_cast<rlim_t>(megabytes) << 20, static_cast<rlim_t>(megabytes) << 20};
    ::setrlimit(RLIMIT_AS, &memory);
    Image image;
    std::string error;
    if (ReadColorImage(path, image, error, limits)) error.clear();
    else if (!image.pixels.empty()) error += " (pixels left behind)";
    (void)!::write(fds[1], error.data(), error.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? text : "the reading process died";
}

class ImageInput : public ScratchFolder {
 protected:
  // A real 64 x 48 JPEG as the host writes it.
  Bytes GoodJpeg() {
    std::string error;
    EXPECT_TRUE(WriteImage(Path("good.jpg"), PatternImage(64, 48, 3), error)) << error;
    return ReadBytes(Path("good.jpg"));
  }
};

TEST_F(ImageInput, DamagedOrLyingFilesAreRefused) {
  const Bytes jpeg = GoodJpeg();
  const std::size_t frame = MarkerAt(jpeg, 0xC0);
  const std::size_t scan = MarkerAt(jpeg, 0xDA);
  ASSERT_NE(frame, Bytes::npos);
  ASSERT_NE(scan, Bytes::npos);
  const std::size_t middle = scan + (jpeg.size() - scan) / 2;

  Bytes lyingJpeg = jpeg;  // the frame header says 30000 x 30000
  lyingJpeg.replace(frame + 5, 4, "\x75\x30\x75\x30");
  struct Case {
    const char* what;
    Bytes file;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"JPEG whose header claims 30000 x 30000", lyingJpeg, "damaged JPEG"},
      {"JPEG cut short with an end marker", jpeg.substr(0, middle) + "\xFF\xD9", "damaged JPEG"},
      {"JPEG with a stray restart marker in its scan",
       jpeg.substr(0, middle) + "\xFF\xD0" + jpeg.substr(middle), "damaged JPEG"},
      {"JPEG cut short", jpeg.substr(0, middle), "damaged JPEG"},
      {"PNG of 29999 x 29999 with one row of data", LyingPng(29999, 29999, 1, 0, false), "too small"},
      // Large enough not to be given away by its size: the rows run out first.
      {"PNG of 20000 x 20000 with 40 rows", LyingPng(20000, 20000, 40, 1200000, false), "Not enough image data"},
      {"interlaced PNG of 20000 x 20000 with 40 rows", LyingPng(20000, 20000, 40, 1200000, true),
       "Not enough image data"},
  };
  // Limits that let every claimed size through, under 512 MB of address space.
  const ImageLimits roomy{30000, std::uint64_t{1} << 40};
  for (const Case& c : cases) {
    WriteBytes(Path("input"), c.file);
    const std::string error = ReadWithMemoryLimit(Path("input"), roomy, 512);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(ImageInput, SidesAndPixelCountAreLimitedBeforeReading) {
  WriteBytes(Path("big.png"), LyingPng(30001, 2, 2, 0, false));
  WriteBytes(Path("wide.jpg"), GoodJpeg());
  struct Case {
    const char* file;
    ImageLimits limits;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {"big.png", {30000, 1u << 30}, false, "30000 pixels on a side"},
      {"wide.jpg", {30000, 64 * 48}, true, ""},
      {"wide.jpg", {30000, 64 * 48 - 1}, false, "limit of 3071 pixels"},
      {"wide.jpg", {63, 1u << 30}, false, "63 pixels on a side"},
  };
  for (const Case& c : cases) {
    Image image;
    std::string error;
    EXPECT_EQ(ReadColorImage(Path(c.file), image, error, c.limits), c.ok) << c.file << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }
  // The default fits this machine's memory and takes the largest side.
  EXPECT_GE(DefaultPixelLimit(), std::uint64_t{1} << 20);
}

// Rows read one by one (interlaced: pass by pass) give the image as written.
TEST_F(ImageInput, InterlacedAndPlainPngReadTheSame) {
  const Image source = PatternImage(37, 29, 4);
  for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
    std::FILE* f = std::fopen(Path("in.png").c_str(), "wb");
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 37, 29, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int r = 0; r < 29; ++r) rows.push_back(const_cast<png_bytep>(source.Row(r)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);

    Image image;
    std::string error;
    ASSERT_TRUE(ReadColorImage(Path("in.png"), image, error)) << error;
    EXPECT_EQ(image.pixels, source.pixels) << "interlace " << interlace;
    EXPECT_EQ(image.pixels.size(), image.pixels.capacity());  // grown exactly to the whole image
  }
}

}  // namespace
}  // namespace corvane::hostapp
