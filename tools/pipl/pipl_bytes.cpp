#include "pipl_bytes.h"

#include <cstring>
#include <stdexcept>

namespace corvane::tools {
namespace {

class Writer {
 public:
  void U16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  }
  // Four-character codes are stored byte-reversed, as a little-endian number.
  void Code(const char* code) {
    for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(code[i]));
  }
  // One property: vendor, key, id 0, length, data padded to a multiple of 4.
  // The length counts the padding.
  void Property(const char* key, std::vector<std::uint8_t> data) {
    while (data.size() % 4 != 0) data.push_back(0);
    Code("8BIM");
    Code(key);
    U32(0);
    U32(static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> CodeBytes(const char* code) {
  return {static_cast<std::uint8_t>(code[3]), static_cast<std::uint8_t>(code[2]),
          static_cast<std::uint8_t>(code[1]), static_cast<std::uint8_t>(code[0])};
}

std::vector<std::uint8_t> LengthPrefixed(const std::string& text) {
  if (text.size() > 255) throw std::invalid_argument("name longer than 255 characters");
  std::vector<std::uint8_t> data;
  data.push_back(static_cast<std::uint8_t>(text.size()));
  for (char c : text) data.push_back(static_cast<std::uint8_t>(c));
  return data;
}

std::vector<std::uint8_t> Text(const char* text, std::size_t size) {
  std::vector<std::uint8_t> data(size, 0);
  std::memcpy(data.data(), text, std::strlen(text));
  return data;
}

}  // namespace

std::vector<std::uint8_t> BuildPipl(const std::string& displayName) {
  Writer w;
  w.U16(1);   // resource version
  w.U32(0);   // kind version
  w.U32(8);   // properties
  w.Property("kind", CodeBytes("8BFM"));
  w.Property("name", LengthPrefixed(displayName));
  w.Property("catg", LengthPrefixed(kPiplCategory));
  w.Property("vers", {0x01, 0x00, 0x01, 0x00});
  w.Property("wx86", Text("ENTRYPOINT", 12));
  w.Property("mode", {0x10, 0x00, 0x00, 0x00});  // RGB only
  w.Property("enbl", Text("in (PSHOP_ImageMode,RGBMode)", 32));
  // Per filter case: input handling, output handling, flags1, flags2. Data
  // passes unchanged; 0x07 = no source copy, blank data, layer masks;
  // 0x0F adds writing outside the selection.
  const std::vector<std::uint8_t> cases = {
      1, 1, 0x07, 0,  // flat image, no selection
      1, 1, 0x0F, 0,  // flat image with selection
      1, 1, 0x0F, 0,  // floating selection
      1, 1, 0x07, 0,  // editable transparency, no selection
      1, 1, 0x0F, 0,  // editable transparency with selection
      1, 1, 0x07, 0,  // protected transparency, no selection
      1, 1, 0x0F, 0,  // protected transparency with selection
  };
  w.Property("fici", cases);
  return w.bytes;
}

}  // namespace corvane::tools
