// JPEG through libjpeg, with an error manager that jumps back to the calling
// function instead of the library's default one, which ends the process.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdint>
#include <new>
#include <vector>

#include "image_formats.h"
#include "stdio_file.h"

namespace corvane::hostapp {
namespace {

// Progressive streams can hold very many scans, each a pass over the image;
// real files have a dozen or so.
constexpr int kMaxScans = 500;
// The decoder's own memory (a progressive image's coefficients: two bytes per
// sample, up to three samples per pixel) within the pixel limit's share.
constexpr std::uint64_t kDecoderBytesPerPixel = 8;
constexpr std::uint64_t kMaxDecoderBytes = 0x7FFF0000;  // long is 32 bits on Windows

struct JpegError {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->text);
  std::longjmp(error->jump, 1);
}

// Warnings about the image data itself: the library goes on and fills in
// what it could not decode (gray, or garbage), so the image is damaged.
bool IsDamagedDataWarning(int code) {
  return code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE ||
         code == JWRN_MUST_RESYNC || code == JWRN_JPEG_EOF || code == JWRN_EXTRANEOUS_DATA ||
         code == JWRN_BOGUS_PROGRESSION;
}

// Trace output and warnings about metadata stay quiet; damaged data is an error.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && IsDamagedDataWarning(cinfo->err->msg_code)) OnJpegError(cinfo);
}

void LimitScans(j_common_ptr cinfo) {
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    std::snprintf(reinterpret_cast<JpegError*>(cinfo->err)->text, JMSG_LENGTH_MAX, "more than %d scans", kMaxScans);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
  }
}

void InstallErrorManager(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegMessage;
  error.progress = {};
  error.progress.progress_monitor = LimitScans;
  error.text[0] = '\0';
}

// Room for the next row, or null when memory runs out.
JSAMPROW RowOrNull(Image& image, JDIMENSION row) noexcept {
  try {
    return GrowToRow(image, static_cast<int>(row));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// `cinfo` and `error` live in the caller's frame (see image_png.cpp).
bool DecodeJpeg(std::FILE* file, std::uint64_t fileSize, Image& image, bool wantMask, const ImageLimits& limits,
                std::string& error, jpeg_decompress_struct& cinfo, JpegError& jerr) {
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
  if (refusal) error = refusal;
  if (refusal || !CheckImageSize(cinfo.image_width, cinfo.image_height, limits, error)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const std::uint64_t decoderBytes = limits.maxPixels * kDecoderBytesPerPixel;
  cinfo.mem->max_memory_to_use = static_cast<long>(decoderBytes < kMaxDecoderBytes ? decoderBytes : kMaxDecoderBytes);
  cinfo.progress = &jerr.progress;
  jpeg_start_decompress(&cinfo);
  BeginRows(image, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), wantMask ? 1 : 3,
            fileSize);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = RowOrNull(image, cinfo.output_scanline);
    if (row == nullptr) ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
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
    error = WriteFailure("JPEG", jerr.text);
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

bool ReadJpeg(const std::string& path, Image& image, bool wantMask, const ImageLimits& limits, std::string& error) {
  StdioFile file(path, "rb");
  if (!file.get()) {
    error = "cannot open";
    return false;
  }
  try {
    jpeg_decompress_struct cinfo{};
    JpegError jerr{};
    return DecodeJpeg(file.get(), file.Size(), image, wantMask, limits, error, cinfo, jerr);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

bool WriteJpeg(std::FILE* file, const Image& image, std::string& error) {
  jpeg_compress_struct cinfo{};
  JpegError jerr{};
  return EncodeJpeg(file, image, error, cinfo, jerr);
}

}  // namespace corvane::hostapp
