#include "corvane/hostapp/image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "image_formats.h"

namespace corvane::hostapp {
namespace {

enum class Format { Png, Jpeg, Unknown, Unreadable };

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

bool Read(const std::string& path, Image& image, bool wantMask, std::string& error) {
  bool ok = false;
  switch (Sniff(path)) {
    case Format::Png: ok = ReadPng(path, image, wantMask, error); break;
    case Format::Jpeg: ok = ReadJpeg(path, image, wantMask, error); break;
    case Format::Unknown: error = "not a PNG or JPEG file"; break;
    case Format::Unreadable: error = "cannot open"; break;
  }
  if (!ok) error = path + ": " + error;
  return ok;
}

bool EndsWith(std::string text, const std::string& suffix) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool ReadColorImage(const std::string& path, Image& image, std::string& error) {
  return Read(path, image, false, error);
}

bool ReadMaskImage(const std::string& path, Image& image, std::string& error) {
  return Read(path, image, true, error);
}

bool WriteImage(const std::string& path, const Image& image, std::string& error) {
  const bool ok = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg") ? WriteJpeg(path, image, error)
                                                                    : WritePng(path, image, error);
  if (!ok) error = path + ": " + error;
  return ok;
}

}  // namespace corvane::hostapp
