/*
 * Writes a surface as an 8-bit RGB PNG through libpng, handing libpng pointers to the surface's
 * own rows rather than a copy of the pixels. WriteSurfacePng owns the file and the row table and
 * deletes the file when writing or closing fails; WriteRows owns the libpng structures and the
 * setjmp error path.
 */
#include "portable/ui/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace corvane::platform::portable {
namespace {

// libpng reports errors by longjmp: everything with a destructor lives
// outside the function that calls setjmp.
bool WriteRows(std::FILE* file, int width, int height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // On an error libpng jumps back to this setjmp, which then returns nonzero and takes the branch
  // that frees both structures.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_set_bgr(png);  // surfaces hold blue, green, red
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteSurfacePng(const Surface& surface, const std::string& path) {
  int width = surface.Width();
  int height = surface.Height();
  // An empty surface is refused before any file is created.
  if (width <= 0 || height <= 0) return false;
  std::vector<png_bytep> rows(size_t(height), nullptr);
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(surface.Row(y));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = WriteRows(file, width, height, rows);
  bool closed = std::fclose(file) == 0;
  // On any failure the file is deleted, so no truncated PNG is left behind.
  if (!written || !closed) std::remove(path.c_str());
  return written && closed;
}

}  // namespace corvane::platform::portable
