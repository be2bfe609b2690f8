// PNG through libpng. libpng reports errors by longjmp to the setjmp point
// of the call that uses it; nothing C++ with a destructor lives between.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "image_formats.h"
#include "stdio_file.h"

namespace corvane::hostapp {
namespace {

struct PngErrorText {
  char text[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
  if (error) std::snprintf(error->text, sizeof error->text, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Returns false with `error` set. `rows` lives in the caller's frame: locals
// of this frame that change after setjmp are not to be trusted after a longjmp.
bool ReadPngRaw(std::FILE* file, Image& image, bool wantMask, std::string& error,
                std::vector<png_bytep>& rows) {
  PngErrorText errorText;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errorText, OnPngError, OnPngWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = std::string("damaged PNG: ") + errorText.text;
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  const char* refusal = nullptr;
  int channels = 0;
  if (depth != 8) {
    refusal = "only 8-bit images are supported (this PNG has another bit depth)";
  } else if (colorType == PNG_COLOR_TYPE_PALETTE) {
    refusal = "palette PNG images are not supported; save it as 8-bit RGB or RGBA";
  } else if (wantMask) {
    if (colorType == PNG_COLOR_TYPE_GRAY) channels = 1;
    else refusal = "a mask must be an 8-bit grayscale image";
  } else if (colorType == PNG_COLOR_TYPE_RGB) {
    channels = 3;
  } else if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
    channels = 4;
  } else {
    refusal = "grayscale images are not supported; save it as 8-bit RGB or RGBA";
  }
  if (!refusal && (width > 30000 || height > 30000)) refusal = "image larger than 30000 pixels on a side";
  if (refusal) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = refusal;
    return false;
  }
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.channels = channels;
  image.pixels.assign(static_cast<std::size_t>(width) * height * channels, 0);
  rows.resize(height);
  for (png_uint_32 r = 0; r < height; ++r) rows[r] = image.Row(static_cast<int>(r));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, Image& image, bool wantMask, std::string& error) {
  StdioFile file(path, "rb");
  if (!file.get()) {
    error = "cannot open";
    return false;
  }
  try {
    std::vector<png_bytep> rows;
    return ReadPngRaw(file.get(), image, wantMask, error, rows);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  StdioFile file(path, "wb");
  if (!file.get()) {
    error = "cannot create";
    return false;
  }
  PngErrorText errorText;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errorText, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int r = 0; r < image.height; ++r) rows[r] = const_cast<png_bytep>(image.Row(r));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = std::string("cannot write PNG: ") + errorText.text;
    return false;
  }
  const int colorType = image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA
                        : image.channels == 1 ? PNG_COLOR_TYPE_GRAY
                                              : PNG_COLOR_TYPE_RGB;
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!file.Close()) {
    error = "cannot write (disk full?)";
    return false;
  }
  return true;
}

}  // namespace corvane::hostapp
