// Writes small seed inputs for a fuzz target into a folder. Small seeds keep
// the fuzzers fast.
//   make_fuzz_seeds pattern_reader|registry_script|host_image FOLDER
// pattern_reader: files of one and two entries with tiny JPEG images, a bare
// JPEG file, and a file whose second entry is damaged. registry_script:
// settings files as the store writes them, as people write them, and as
// Windows' registry editor exports them. host_image: PNG and JPEG images of
// every kind the host reads or refuses.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "corvane/hostapp/image.h"
#include "tiny_patterns.h"

using corvane::fuzz::TinyPatternEntry;
using corvane::fuzz::WriteBytes;
using namespace corvane::tessaform;

namespace {

// Writes three tiny pattern files plus a bare JPEG taken from the first entry.
void PatternSeeds(const std::string& folder) {
  const std::vector<std::uint8_t> one = TinyPatternEntry(8, 8, 100, 0, "Tiny");
  // The second entry has an odd size, 17×5, and a non-zero fourth argument, unlike the first.
  const std::vector<std::uint8_t> two = TinyPatternEntry(17, 5, 101, 0x12345678, "Odd size");
  WriteBytes(folder + "/one.8tx", one);
  std::vector<std::uint8_t> both = one;
  both.insert(both.end(), two.begin(), two.end());
  // The two entries are written back to back in one file.
  WriteBytes(folder + "/two.8tx", both);
  std::vector<std::uint8_t> damaged = both;
  damaged[one.size() + 12] ^= 1;  // a name byte of the second header
  WriteBytes(folder + "/damaged_second.8tx", damaged);
  // Skipping the header and stored thumbnail of the first entry leaves only its JPEG bytes.
  WriteBytes(folder + "/bare.jpg", std::vector<std::uint8_t>(one.begin() + kHeaderSize + kStoredThumbnailBytes, one.end()));
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void RegistrySeeds(const std::string& folder) {
  // Written as the store does: REGEDIT4 with CRLF endings, and a long hex value continued over
  // lines ending in a backslash.
  WriteText(folder + "/store.reg",
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Corvane]\r\n\"PluginsDir\"=\"/opt/corvane\"\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform]\r\n"
            "\"Last Used\"=hex:3b,aa,50,25,04,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\r\n"
            "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\r\n"
            "  00,00,00,00,00,00,00,00,00,00,00,00,00,00\r\n\r\n");
  // Written as by hand: LF endings, comment lines, a default value, dword and hex(7) values, value
  // and key deletions, a line that is not a setting, and escaped quotes and backslashes.
  WriteText(folder + "/by_hand.reg",
            "REGEDIT4\n; presets\n\n; ripples\n[HKEY_CURRENT_USER\\SOFTWARE\\x]\n@=\"default\"\n\"Count\"=dword:0000002a\n"
            "; many\n\"Multi\"=hex(7):61,00,00\n\"Gone\"=-\n[-HKEY_LOCAL_MACHINE\\Software\\Removed]\n\"Ignored\"=hex:01\n"
            "not a line\n\"Esc\\\"aped\"=\"C:\\\\Plug-Ins\\\\\"\n");
  // A version 5.00 export holding non-ASCII characters in a value name and in a string value.
  const std::u16string export5 =
      u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Aqualume]\r\n"
      u"\"\u00dcber\"=hex:01,02\r\n\"Path\"=\"C:\\\\\u65e5\"\r\n";
  // FF FE is the UTF-16 little-endian byte order mark; each 16-bit unit is then written low byte
  // first.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : export5) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  WriteText(folder + "/export_utf16.reg", utf16);
}

// Writes an Adam7-interlaced PNG with libpng directly. Four channels give RGBA and anything else
// RGB, so the image must have 3 or 4 channels.
void WriteInterlacedPng(const std::string& path, const corvane::hostapp::Image& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // libpng takes non-const row pointers, hence the const_cast.
  for (int r = 0; r < image.height; ++r) rows.push_back(const_cast<png_bytep>(image.Row(r)));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Writes a progressive JPEG through libjpeg; input_components is fixed at 3, so the image must be
// RGB.
void WriteProgressiveJpeg(const std::string& path, const corvane::hostapp::Image& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  // A restart marker every two MCUs, so the seed also contains restart markers.
  info.restart_interval = 2;
  jpeg_start_compress(&info, TRUE);
  // next_scanline advances with each jpeg_write_scanlines call, one row at a time.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

void ImageSeeds(const std::string& folder) {
  using corvane::hostapp::Image;
  auto make = [](int width, int height, int channels) {
    Image image{width, height, channels, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * channels)};
    // A fixed pattern truncated to a byte; for example, i=11 gives 407+1=408, which stores 152.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 11);
    return image;
  };
  std::string error;
  // Errors are ignored, and the odd sizes exercise row lengths that are not multiples of common
  // block sizes.
  corvane::hostapp::WriteImage(folder + "/rgb.png", make(9, 7, 3), error);
  corvane::hostapp::WriteImage(folder + "/rgba.png", make(5, 6, 4), error);
  corvane::hostapp::WriteImage(folder + "/gray.png", make(8, 3, 1), error);
  corvane::hostapp::WriteImage(folder + "/rgb.jpg", make(17, 9, 3), error);
  corvane::hostapp::WriteImage(folder + "/gray.jpg", make(8, 8, 1), error);
  WriteInterlacedPng(folder + "/interlaced.png", make(11, 10, 4));
  WriteProgressiveJpeg(folder + "/progressive.jpg", make(20, 18, 3));
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong arguments; an unknown target also returns 2 below.
  if (argc != 3) return 2;
  const std::string target = argv[1];
  const std::string folder = argv[2];
  if (target == "pattern_reader") PatternSeeds(folder);
  else if (target == "registry_script") RegistrySeeds(folder);
  else if (target == "host_image") ImageSeeds(folder);
  else return 2;
  return 0;
}
