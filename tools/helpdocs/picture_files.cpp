/*
 * Encodes images into PNG, palette PNG and JPEG byte buffers, and reads and writes whole files.
 * PngFile and PalettePngFile share EncodePng, which routes libpng's output into a Bytes buffer and
 * turns libpng's error jump into an exception. PalettePngFile first reduces the colours with
 * ReduceColours. Failures are thrown as exceptions.
 */
#include "picture_files.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "gif_writer.h"

namespace helpdocs {

using corvane::hostapp::Image;

namespace {

// libpng's write callback: appends each chunk of output to the Bytes given to png_set_write_fn.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Runs `write` (IHDR, rows) on a libpng writer that collects the file in memory.
template <typename Write>
Bytes EncodePng(Write write) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: out of memory");
  }
  // libpng reports errors by jumping back here, so the structs are freed before the error becomes
  // an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: cannot encode the picture");
  }
  png_set_write_fn(png, &out, AppendToBytes, FlushNothing);
  png_set_compression_level(png, 9);
  // `write` must set IHDR, call png_write_info and write every row before png_write_end closes the
  // file.
  write(png, info);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

Bytes PngFile(const Image& image) {
  if (image.channels != 3 && image.channels != 4) throw std::invalid_argument("PNG pictures are RGB or RGBA");
  return EncodePng([&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.Row(y)));
  });
}

Bytes PalettePngFile(const Image& image) {
  const IndexedImage reduced = ReduceColours(image);
  return EncodePng([&](png_structp png, png_infop info) {
    int depth = 8;
    // The bit depth is the smallest of 2, 4 or 8 that holds the palette: 3 colours give 2 bits, 12
    // give 4 and 40 give 8.
    if (reduced.palette.size() <= 16) depth = 4;
    if (reduced.palette.size() <= 4) depth = 2;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (const auto& c : reduced.palette) colours.push_back({c[0], c[1], c[2]});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    // Indices stay one per byte in memory; png_set_packing lets libpng pack them to the chosen
    // depth.
    png_set_packing(png);
    for (int y = 0; y < image.height; ++y)
      png_write_row(png, const_cast<png_bytep>(&reduced.indices[static_cast<std::size_t>(y) * image.width]));
  });
}

Bytes JpegFile(const Image& image, int quality) {
  Bytes out;
  // Rows are passed to the encoder as width times channels bytes apart.
  if (!corvane::tessaform::EncodeJpeg(image.pixels.data(), image.width, image.height, image.channels,
                                      static_cast<std::ptrdiff_t>(image.width) * image.channels, quality, out))
    throw std::runtime_error("cannot encode a JPEG picture");
  return out;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open or to write also fails the flush, so either failure ends in the
  // exception.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text) { WriteBytes(path, Bytes(text.begin(), text.end())); }

Bytes ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace helpdocs
