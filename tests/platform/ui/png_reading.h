/*
 * Loads a PNG file through libpng into an RgbPicture, accepting only 8-bit RGB images. The result
 * is one packed buffer of rows that the shot tests index pixel by pixel. The picture's width and
 * height are filled in even when the format is then rejected.
 */
#pragma once
// Reads a PNG back for the tests (8-bit RGB rows).

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace corvane::platform::test {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows of red, green, blue
};

inline bool ReadPng(const std::string& path, RgbPicture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  std::vector<png_bytep> rows;
  // libpng reports a read error by jumping back to this setjmp, so the else branch is the failure
  // path. The cleanup after the if runs on both paths.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    picture.width = int(png_get_image_width(png, info));
    picture.height = int(png_get_image_height(png, info));
    // Any other colour type or bit depth, such as palette, alpha or 16-bit, leaves ok false and
    // rgb untouched.
    ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    if (ok) {
      picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
      rows.resize(size_t(picture.height));
      // Each row pointer addresses the packed buffer at y * width * 3, so png_read_image writes
      // straight into picture.rgb with no padding. For example, a 4-pixel-wide image has its rows
      // at offsets 0, 12 and 24.
      for (int y = 0; y < picture.height; ++y) rows[size_t(y)] = &picture.rgb[size_t(y) * size_t(picture.width) * 3];
      png_read_image(png, rows.data());
    }
  } else {
    ok = false;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

}  // namespace corvane::platform::test
