// JPEG through libjpeg, with an error manager that jumps back to the calling
// function instead of the library's default one, which ends the process.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <vector>

#include "image_formats.h"
#include "stdio_file.h"

namespace corvane::hostapp {
namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->text);
  std::longjmp(error->jump, 1);
}

// Trace output and most warnings stay quiet, but a file that ends early is
// damaged: the library would fill the missing part with gray.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnJpegError(cinfo);
}

void InstallErrorManager(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegMessage;
  error.text[0] = '\0';
}

// `cinfo` and `error` live in the caller's frame (see image_png.cpp).
bool DecodeJpeg(std::FILE* file, Image& image, bool wantMask, std::string& error, jpeg_decompress_struct& cinfo,
                JpegError& jerr) {
  cinfo.err = &jerr.manager;
  InstallErrorManager(jerr);
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    error = std::string("damaged JPEG: ") + jerr.text;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  const char* refusal = nullptr;
  if (wantMask) {
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE) refusal = "a mask must be an 8-bit grayscale image";
    cinfo.out_color_space = JCS_GRAYSCALE;
  } else {
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) refusal = "grayscale images are not supported; save it as RGB";
    else if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
      refusal = "CMYK JPEG images are not supported; save it as RGB";
    cinfo.out_color_space = JCS_RGB;
  }
  if (!refusal && (cinfo.image_width > 30000 || cinfo.image_height > 30000))
    refusal = "image larger than 30000 pixels on a side";
  if (refusal) {
    jpeg_destroy_decompress(&cinfo);
    error = refusal;
    return false;
  }
  jpeg_start_decompress(&cinfo);
  const int channels = wantMask ? 1 : 3;
  image.width = static_cast<int>(cinfo.output_width);
  image.height = static_cast<int>(cinfo.output_height);
  image.channels = channels;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * channels, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.Row(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool EncodeJpeg(std::FILE* file, const Image& image, std::string& error, jpeg_compress_struct& cinfo,
                JpegError& jerr) {
  cinfo.err = &jerr.manager;
  InstallErrorManager(jerr);
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    error = std::string("cannot write JPEG: ") + jerr.text;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = image.channels;
  cinfo.in_color_space = image.channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool ReadJpeg(const std::string& path, Image& image, bool wantMask, std::string& error) {
  StdioFile file(path, "rb");
  if (!file.get()) {
    error = "cannot open";
    return false;
  }
  try {
    jpeg_decompress_struct cinfo{};
    JpegError jerr{};
    return DecodeJpeg(file.get(), image, wantMask, error, cinfo, jerr);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

bool WriteJpeg(const std::string& path, const Image& image, std::string& error) {
  if (image.channels == 4) {
    error = "JPEG cannot keep the alpha channel; write a .png instead";
    return false;
  }
  StdioFile file(path, "wb");
  if (!file.get()) {
    error = "cannot create";
    return false;
  }
  jpeg_compress_struct cinfo{};
  JpegError jerr{};
  if (!EncodeJpeg(file.get(), image, error, cinfo, jerr)) return false;
  if (!file.Close()) {
    error = "cannot write (disk full?)";
    return false;
  }
  return true;
}

}  // namespace corvane::hostapp
