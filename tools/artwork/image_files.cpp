/*
 * Turns drawn pictures into the bytes of 24-bit bitmap and cursor files, and writes them to disk.
 * Put16 and Put32 append little-endian integers to a string, and PutInfoHeader adds the 40-byte
 * info header that both formats share. BmpFile and CursorFile build whole files in memory, which
 * WriteFileBytes then writes in one call.
 */
#include "image_files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace artwork {

namespace {

// Low byte first; any bits above the low 16 are dropped.
void Put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The fields after the image size (resolutions and colour counts) are all left zero.
void PutInfoHeader(std::string& out, int width, int height, int bits, uint32_t imageSize) {
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
}

}  // namespace

std::string BmpFile(const RgbImage& image) {
  // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes, so the stride is 16.
  const int stride = (image.width * 3 + 3) & ~3;
  const uint32_t pixelBytes = static_cast<uint32_t>(stride) * image.height;
  std::string out;
  out += "BM";
  // File size is the 14-byte file header, plus the 40-byte info header, plus the pixels; the
  // pixels therefore start at offset 54.
  Put32(out, 14 + 40 + pixelBytes);
  Put32(out, 0);
  Put32(out, 14 + 40);
  PutInfoHeader(out, image.width, image.height, 24, pixelBytes);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      out.push_back(static_cast<char>(p.b));
      out.push_back(static_cast<char>(p.g));
      out.push_back(static_cast<char>(p.r));
    }
    // Pads the row out to the stride, which adds one zero byte in the width-5 case.
    out.append(static_cast<size_t>(stride - image.width * 3), '\0');
  }
  return out;
}

std::string CursorFile(const Canvas& canvas, int hotX, int hotY) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  cairo_surface_t* surface = canvas.Surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int sourceStride = cairo_image_surface_get_stride(surface);
  auto pixel = [&](int x, int y) {
    // In a cairo ARGB32 surface each pixel is one native 32-bit word, with alpha in the top byte,
    // then red, green and blue.
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * sourceStride)[x];
  };

  // Mask rows are padded to 32 pixels: a width of 32 gives 4 bytes, and 33 gives 8.
  const int maskStride = ((w + 31) / 32) * 4;
  const uint32_t colourBytes = static_cast<uint32_t>(w) * h * 4;
  const uint32_t imageBytes = 40 + colourBytes + static_cast<uint32_t>(maskStride) * h;

  std::string out;
  Put16(out, 0);
  Put16(out, 2);  // cursor
  Put16(out, 1);
  // These size fields are one byte each, so a size of 256 is stored as 0.
  out.push_back(static_cast<char>(w & 0xFF));
  out.push_back(static_cast<char>(h & 0xFF));
  out.push_back(0);
  out.push_back(0);
  Put16(out, static_cast<unsigned>(hotX));
  Put16(out, static_cast<unsigned>(hotY));
  Put32(out, imageBytes);
  // The image starts after the 6-byte directory header and its single 16-byte entry.
  Put32(out, 6 + 16);

  // The height is doubled because it counts the colour rows and the mask rows together.
  PutInfoHeader(out, w, h * 2, 32, imageBytes - 40);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = pixel(x, y);
      uint32_t a = p >> 24;
      auto straight = [a](uint32_t c) {
        // Example: a = 128 and premultiplied c = 64 give (16320 + 64) / 128 = 128.
        return a == 0 ? 0u : (c * 255 + a / 2) / a;  // Cairo premultiplies; cursors do not
      };
      out.push_back(static_cast<char>(straight(p & 0xFF)));
      out.push_back(static_cast<char>(straight((p >> 8) & 0xFF)));
      out.push_back(static_cast<char>(straight((p >> 16) & 0xFF)));
      out.push_back(static_cast<char>(a));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(maskStride), '\0');
    for (int x = 0; x < w; ++x) {
      // A set bit marks a fully transparent pixel, with the leftmost pixel in the high bit: x = 9
      // sets 0x40 in byte 1.
      if ((pixel(x, y) >> 24) == 0) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A failed open or write leaves the stream failed through close, so either one makes this return
  // false.
  return !out.fail();
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  // Success means a folder is there afterwards, whether it was created now or already existed.
  return !error && std::filesystem::is_directory(path);
}

}  // namespace artwork
