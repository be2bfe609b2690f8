// libjpeg reports fatal errors through error_exit, which by default ends the
// process. Ours jumps back to the function that started the work instead, so
// damaged data becomes a false result; so do the warnings about damaged data. Everything that must survive such a
// jump lives in a job object owned by the caller of the function that calls
// setjmp: the jump then skips no destructor and reads no clobbered local.
#include "corvane/tessaform/patterns/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace corvane::tessaform {
namespace {

// Progressive streams can hold very many scans, each costing a pass over the
// image; real files have a dozen or so.
constexpr int kMaxScans = 500;
constexpr std::size_t kMaxWorkingMemory = 0x7FFF0000;

struct ErrorTrap {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
};

ErrorTrap& TrapOf(j_common_ptr info) { return *reinterpret_cast<ErrorTrap*>(info->err); }

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(TrapOf(info).jump, 1); }

// Warnings about the image data itself: the library goes on and fills in
// what it could not decode, so the pattern would be partly made up.
bool IsDamagedDataWarning(int code) {
  return code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE ||
         code == JWRN_MUST_RESYNC || code == JWRN_JPEG_EOF || code == JWRN_EXTRANEOUS_DATA ||
         code == JWRN_BOGUS_PROGRESSION;
}

// Trace output and warnings about metadata stay quiet; damaged data fails the decoding.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && IsDamagedDataWarning(info->err->msg_code)) JumpBack(info);
}
void SilentMessage(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
    JumpBack(info);
}

void InstallTrap(ErrorTrap& trap, j_common_ptr info) {
  jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpBack;
  trap.manager.emit_message = OnMessage;
  trap.manager.output_message = SilentMessage;
  trap.progress = {};
  trap.progress.progress_monitor = LimitScans;
  info->err = &trap.manager;
}

struct DecodeJob {
  ErrorTrap trap;
  jpeg_decompress_struct info{};  // zeroed, so destroying it is safe even before creation
};

struct EncodeJob {
  ErrorTrap trap;
  jpeg_compress_struct info{};
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  unsigned char* row = nullptr;
};

// Reads the header; false when the stream is no JPEG image.
bool ReadHeader(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 4 || size > static_cast<std::size_t>(static_cast<unsigned long>(-1))) return false;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  info.out_color_space = JCS_RGB;
  return true;
}

bool RunSize(DecodeJob& job, const std::uint8_t* data, std::size_t size, int& width, int& height) {
  if (setjmp(job.trap.jump)) return false;
  jpeg_create_decompress(&job.info);
  if (!ReadHeader(job.info, data, size)) return false;
  width = static_cast<int>(job.info.image_width);
  height = static_cast<int>(job.info.image_height);
  return true;
}

bool RunDecode(DecodeJob& job, const std::uint8_t* data, std::size_t size, DecodedImage& out,
               const JpegLimits& limits) {
  if (setjmp(job.trap.jump)) return false;
  jpeg_create_decompress(&job.info);
  jpeg_decompress_struct& info = job.info;
  if (!ReadHeader(info, data, size)) return false;
  const std::size_t width = info.image_width;
  const std::size_t height = info.image_height;
  // Guard before allocating: sides within a pattern header's range and the
  // pixels within the limit (checked by division, so the product cannot wrap).
  if (width == 0 || height == 0 || width > static_cast<std::size_t>(limits.maxSide) ||
      height > static_cast<std::size_t>(limits.maxSide) || width > limits.maxBytes / 3 / height)
    return false;
  // The decoder's own working memory (progressive coefficients) within bounds too.
  // (long is 32 bits on Windows: the budget stays below 2^31.)
  const std::size_t budget = (limits.maxBytes < kMaxWorkingMemory / 2 ? limits.maxBytes : kMaxWorkingMemory / 2) * 2;
  info.mem->max_memory_to_use = static_cast<long>(budget);
  info.progress = &job.trap.progress;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width != width || info.output_height != height) return false;
  try {
    out.rgb.resize(width * height * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

bool RunEncode(EncodeJob& job, const std::uint8_t* pixels, int width, int height, int bytesPerPixel,
               std::ptrdiff_t stride, int quality) {
  if (setjmp(job.trap.jump)) return false;
  jpeg_create_compress(&job.info);
  jpeg_compress_struct& info = job.info;
  jpeg_mem_dest(&info, &job.buffer, &job.length);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality < 0 ? 0 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* source = pixels + static_cast<std::ptrdiff_t>(info.next_scanline) * stride;
    for (int x = 0; x < width; ++x) {
      job.row[x * 3 + 0] = source[x * bytesPerPixel + 0];
      job.row[x * 3 + 1] = source[x * bytesPerPixel + 1];
      job.row[x * 3 + 2] = source[x * bytesPerPixel + 2];
    }
    JSAMPROW rows[1] = {job.row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  DecodeJob job;
  InstallTrap(job.trap, reinterpret_cast<j_common_ptr>(&job.info));
  const bool ok = RunSize(job, data, size, width, height);
  jpeg_destroy_decompress(&job.info);
  return ok;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, const JpegLimits& limits) {
  out = DecodedImage{};
  DecodeJob job;
  InstallTrap(job.trap, reinterpret_cast<j_common_ptr>(&job.info));
  const bool ok = RunDecode(job, data, size, out, limits);
  jpeg_destroy_decompress(&job.info);
  if (!ok) out = DecodedImage{};
  return ok;
}

bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, int bytesPerPixel, std::ptrdiff_t stride,
                int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (pixels == nullptr || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION ||
      bytesPerPixel < 3)
    return false;
  EncodeJob job;
  job.row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * 3));
  if (job.row == nullptr) return false;
  InstallTrap(job.trap, reinterpret_cast<j_common_ptr>(&job.info));
  const bool ok = RunEncode(job, pixels, width, height, bytesPerPixel, stride, quality);
  jpeg_destroy_compress(&job.info);
  std::free(job.row);
  if (ok) {
    try {
      out.assign(job.buffer, job.buffer + job.length);
    } catch (const std::bad_alloc&) {
      out.clear();
    }
  }
  std::free(job.buffer);
  return ok && !out.empty();
}

}  // namespace corvane::tessaform
