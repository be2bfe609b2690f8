/*
 * Reads color images and masks by looking at a file's first bytes and handing it to the PNG or
 * JPEG reader, with the pixel limit filled in from this machine's memory when the caller left it
 * at 0. A failed read leaves an empty image and an error starting with the path. The same file
 * holds the helpers the format readers share: CheckImageSize refuses an image before any
 * allocation, and BeginRows then GrowToRow let pixel memory follow the rows that have arrived.
 * WriteImage picks JPEG or PNG by the file name and writes through a FileReplacement, committed
 * only after the encoder succeeds.
 */
#include "corvane/hostapp/image.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "corvane/platform/file_replacement.h"
#include "corvane/platform/system.h"
#include "image_formats.h"

namespace corvane::hostapp {
namespace {

// Pixel bytes per file byte that an image file is given room for before its
// rows arrive: more than photographs in PNG or JPEG compress to, little
// enough that a file lying about its size gets no more than this share.
constexpr std::uint64_t kLikelyBytesPerFileByte = 16;

// Bytes a run holds per pixel at most: the image, the plug-in's input and
// output blocks of up to four planes, and a mask, with room to spare.
constexpr std::uint64_t kRunBytesPerPixel = 12;

enum class Format { Png, Jpeg, Unknown, Unreadable };

// At most 8 bytes are read. PNG needs the whole 8-byte signature, while JPEG needs only its first
// three bytes, so an empty or short file is Unknown, not Unreadable.
Format Sniff(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Format::Unreadable;
  unsigned char head[8] = {};
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n == 8 && std::equal(head, head + 8, kPng)) return Format::Png;
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Format::Jpeg;
  return Format::Unknown;
}

// `limits` is taken by value, so filling in maxPixels here never changes the caller's copy. It is
// filled before either reader runs, since the readers expect it set.
bool Read(const std::string& path, Image& image, bool wantMask, ImageLimits limits, std::string& error) {
  if (limits.maxPixels == 0) limits.maxPixels = DefaultPixelLimit();
  bool ok = false;
  switch (Sniff(path)) {
    case Format::Png: ok = ReadPng(path, image, wantMask, limits, error); break;
    case Format::Jpeg: ok = ReadJpeg(path, image, wantMask, limits, error); break;
    case Format::Unknown: error = "not a PNG or JPEG file"; break;
    case Format::Unreadable: error = "cannot open"; break;
  }
  if (!ok) {
    // A read that failed partway leaves no half-filled pixels behind.
    image = Image{};
    error = path + ": " + error;
  }
  return ok;
}

// `text` is a copy lowercased byte by byte, so ".JPG" matches; `suffix` must already be lowercase.
bool EndsWith(std::string text, const std::string& suffix) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string WriteFailure(const char* format, const char* libraryText) {
  std::string text = std::string("cannot write ") + format + ": " + libraryText;
  // WriteImage sets errno to 0 before writing, so a nonzero value here was set during this write.
  if (errno != 0) text += std::string(" (") + std::strerror(errno) + ")";
  return text;
}

// For example, 16 GiB usable gives 17179869184 / 2 / 12 = 715827882 pixels.
std::uint64_t DefaultPixelLimit() { return platform::UsableMemoryBytes() / 2 / kRunBytesPerPixel; }

bool CheckImageSize(std::uint64_t width, std::uint64_t height, const ImageLimits& limits, std::string& error) {
  const auto side = static_cast<std::uint64_t>(limits.maxSide);
  if (width > side || height > side) {
    error = "image larger than " + std::to_string(limits.maxSide) + " pixels on a side";
    return false;
  }
  // The sides are checked first, so both are at most an int's maximum and their product fits in 64
  // bits.
  if (width * height > limits.maxPixels) {
    error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is more than the limit of " +
            std::to_string(limits.maxPixels) + " pixels (see --max-pixels)";
    return false;
  }
  return true;
}

void BeginRows(Image& image, int width, int height, int channels, std::uint64_t fileBytes) {
  image = Image{};
  image.width = width;
  image.height = height;
  image.channels = channels;
  const std::uint64_t whole = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * channels;
  // For example, a 1,000,000-byte file claiming 30000 x 30000 RGB (2.7e9 bytes) gets 16,000,000
  // bytes reserved. When fileBytes * 16 would overflow, the whole image's size is used instead.
  const std::uint64_t likely = fileBytes < UINT64_MAX / kLikelyBytesPerFileByte ? fileBytes * kLikelyBytesPerFileByte : whole;
  try {
    image.pixels.reserve(static_cast<std::size_t>(std::min(whole, likely)));
  } catch (const std::bad_alloc&) {
    // The rows ask again as they arrive, and fail there.
  }
}

// Growth doubles the capacity, but never below what the row needs and never beyond the whole
// image. For example, with 300-byte rows and room for 10 rows, row 10 needs 3300 bytes and
// reserves min(whole, 6000). The size only grows, so earlier rows keep their bytes and later
// passes over the same rows reuse them. Allocation failures throw std::bad_alloc to the caller.
std::uint8_t* GrowToRow(Image& image, int row) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * image.channels;
  const std::size_t needed = rowBytes * (static_cast<std::size_t>(row) + 1);
  if (needed > image.pixels.capacity()) {
    const std::size_t whole = rowBytes * static_cast<std::size_t>(image.height);
    image.pixels.reserve(std::min(whole, std::max(needed, image.pixels.capacity() * 2)));
  }
  if (needed > image.pixels.size()) image.pixels.resize(needed);
  return image.Row(row);
}

bool ReadColorImage(const std::string& path, Image& image, std::string& error, const ImageLimits& limits) {
  return Read(path, image, false, limits, error);
}

bool ReadMaskImage(const std::string& path, Image& image, std::string& error, const ImageLimits& limits) {
  return Read(path, image, true, limits, error);
}

bool WriteImage(const std::string& path, const Image& image, std::string& error, int pngLevel) {
  // The extension is matched ignoring case.
  const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
  bool ok = false;
  // RGBA for JPEG is refused before any file is opened, so the existing file is untouched.
  if (jpeg && image.channels == 4) {
    error = "JPEG cannot keep the alpha channel; write a .png instead";
  } else {
    platform::FileReplacement file;
    errno = 0;
    // Short-circuiting means Commit runs only when Open and the encoder have both succeeded.
    ok = file.Open(path, error) &&
         (jpeg ? WriteJpeg(file.stream(), image, error) : WritePng(file.stream(), image, pngLevel, error)) && file.Commit(error);
  }
  if (!ok) error = path + ": " + error;
  return ok;
}

}  // namespace corvane::hostapp
