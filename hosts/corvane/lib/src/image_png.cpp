// PNG reading through libpng. libpng reports errors by longjmp to the setjmp
// point of the call that uses it; nothing C++ with a destructor lives between.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>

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

// deflate stores at most 1032 bytes of data in one byte (a 258-byte match
// in two bits), so a file smaller than that share of its rows is damaged.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// Room for the next row, or null when memory runs out (turned into a libpng
// error, so that the read struct is released).
png_bytep RowOrNull(Image& image, png_uint_32 row) noexcept {
  try {
    return GrowToRow(image, static_cast<int>(row));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Returns false with `error` set. Nothing of this frame that changes after
// setjmp is read after a longjmp back to it.
bool ReadPngRaw(std::FILE* file, std::uint64_t fileSize, Image& image, bool wantMask, const ImageLimits& limits,
                std::string& error) {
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
  bool refused = refusal != nullptr;
  if (refused) error = refusal;
  else refused = !CheckImageSize(width, height, limits, error);
  const std::uint64_t dataBytes = (1 + std::uint64_t{width} * static_cast<std::uint64_t>(channels)) * height;
  if (!refused && fileSize < dataBytes / kMaxDeflateRatio) {
    error = "damaged PNG: the file is too small to hold the image its header announces";
    refused = true;
  }
  if (refused) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  BeginRows(image, static_cast<int>(width), static_cast<int>(height), channels, fileSize);
  // Row by row, pass by pass: memory grows only as far as rows have arrived
  // (for an interlaced image, as far as its first pass has come).
  const int passes = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ? png_set_interlace_handling(png) : 1;
  png_read_update_info(png, info);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 r = 0; r < height; ++r) {
      png_bytep row = RowOrNull(image, r);
      if (row == nullptr) png_error(png, "out of memory");
      png_read_row(png, row, nullptr);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, Image& image, bool wantMask, const ImageLimits& limits, std::string& error) {
  StdioFile file(path, "rb");
  if (!file.get()) {
    error = "cannot open";
    return false;
  }
  try {
    return ReadPngRaw(file.get(), file.Size(), image, wantMask, limits, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

}  // namespace corvane::hostapp
