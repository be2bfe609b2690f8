#pragma once
// Classic dialog template bytes for the tests, written as a resource compiler
// writes them (DLGTEMPLATE, then DWORD-aligned DLGITEMTEMPLATE records).

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::platform::test {

inline constexpr uint32_t kPopupCaptionCentred = 0x80000000 | 0x00C00000 | 0x0080 | 0x0800 | 0x0040;
// The kit's popup template: popup, border, modal frame, no font.
inline constexpr uint32_t kKitPopupStyle = 0x80800080;

struct ItemBytes {
  uint16_t classOrdinal;
  int id;
  int x, y, cx, cy;  // dialog units
  uint32_t style;    // WS_CHILD is added
  std::string title = {};
};

class DialogBytes {
 public:
  DialogBytes(uint32_t style, int cx, int cy, std::string title = {}) {
    Dword(style);
    Dword(0);
    countAt_ = bytes_.size();
    Word(0);
    Word(0), Word(0), Word(uint16_t(cx)), Word(uint16_t(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    String(title);
    if (style & 0x40) {
      Word(8);
      String("MS Sans Serif");
    }
  }

  DialogBytes& Add(const ItemBytes& item) {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    Dword(item.style | 0x40000000);
    Dword(0);
    Word(uint16_t(item.x)), Word(uint16_t(item.y)), Word(uint16_t(item.cx)), Word(uint16_t(item.cy));
    Word(uint16_t(item.id));
    Word(0xFFFF), Word(item.classOrdinal);
    String(item.title);
    Word(0);  // no creation data
    ++count_;
    bytes_[countAt_] = uint8_t(count_);
    bytes_[countAt_ + 1] = uint8_t(count_ >> 8);
    return *this;
  }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  void Word(uint16_t w) {
    bytes_.push_back(uint8_t(w));
    bytes_.push_back(uint8_t(w >> 8));
  }
  void Dword(uint32_t d) {
    Word(uint16_t(d));
    Word(uint16_t(d >> 16));
  }
  void String(const std::string& s) {
    for (char c : s) Word(uint8_t(c));
    Word(0);
  }

  std::vector<uint8_t> bytes_;
  size_t countAt_ = 0;
  int count_ = 0;
};

// The kit's in-memory popup template: 28 bytes, all zero but the style.
inline std::vector<uint8_t> KitPopupTemplate() {
  std::vector<uint8_t> bytes(28, 0);
  bytes[0] = 0x80, bytes[1] = 0x00, bytes[2] = 0x80, bytes[3] = 0x80;
  return bytes;
}

}  // namespace corvane::platform::test
