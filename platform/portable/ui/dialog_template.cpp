/*
 * Parses a classic dialog template from raw bytes into a DialogTemplate and converts dialog units
 * to pixels. A TemplateReader walks the bytes once and keeps a failure flag that stays set, so
 * ParseDialogTemplate can read a whole header or item and check Failed() only afterwards. Extended
 * templates are rejected by their first double word. Each item record starts on a four-byte
 * boundary.
 */
#include "portable/ui/dialog_template.h"

#include "portable/ui/windows1252.h"

namespace corvane::platform::portable {
namespace {

constexpr uint32_t kSetFont = 0x0040;
// Base units of the portable font in pixels. The conversions below divide them by 4 horizontally
// and by 8 vertically.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Reads little-endian fields and UTF-16 strings, failing once past the end.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Failed() const { return failed_; }
  // Past the end it returns 0 and sets the failure flag without moving, so every later read also
  // fails.
  uint16_t Word() {
    if (position_ + 2 > bytes_.size()) {
      failed_ = true;
      return 0;
    }
    uint16_t value = uint16_t(bytes_[position_] | bytes_[position_ + 1] << 8);
    position_ += 2;
    return value;
  }
  uint32_t DoubleWord() {
    uint32_t low = Word();
    return low | uint32_t(Word()) << 16;
  }
  int Short() { return int16_t(Word()); }
  // Rounds up to a multiple of four: 5 becomes 8 and 8 stays 8. Running past the end shows up at
  // the next read.
  void AlignToDoubleWord() { position_ = (position_ + 3) & ~size_t(3); }
  void Skip(size_t count) {
    if (position_ + count > bytes_.size()) failed_ = true;
    position_ += count;
  }

  // Reads up to the terminating zero. A character with no Windows-1252 byte becomes '?'.
  std::string String() {
    std::string text;
    while (!failed_) {
      uint16_t c = Word();
      if (c == 0 || failed_) break;
      int byte = ToWindows1252(c);
      text.push_back(byte >= 0 ? char(byte) : '?');
    }
    return text;
  }
  // A name or an ordinal (0xFFFF followed by the number); empty: none.
  void NameOrOrdinal(std::string& name, uint16_t& ordinal) {
    ordinal = 0;
    name.clear();
    size_t start = position_;
    uint16_t first = Word();
    if (first == 0) return;
    if (first == 0xFFFF) {
      ordinal = Word();
      return;
    }
    // Rewinds, so String() reads the first character again as part of the name.
    position_ = start;
    name = String();
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

Rect UnitsRect(TemplateReader& reader) {
  int x = reader.Short();
  int y = reader.Short();
  int cx = reader.Short();
  int cy = reader.Short();
  return {x, y, x + cx, y + cy};
}

// Rounds half away from zero. For (10, 6, 4): 60 plus 2, over 4, gives 15. For (-3, 6, 4): -((18 +
// 2) / 4) gives -5.
int MulDivRounded(int value, int numerator, int denominator) {
  long long product = (long long)value * numerator;
  long long half = denominator / 2;
  return int(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes) {
  TemplateReader reader(bytes);
  DialogTemplate dialog;
  dialog.style = reader.DoubleWord();
  // An extended template's first double word has 1 in its low word and 0xFFFF in its high word.
  if ((dialog.style & 0xFFFF) == 1 && (dialog.style >> 16) == 0xFFFF) return std::nullopt;
  dialog.exStyle = reader.DoubleWord();
  // The item count comes before the dialog's rectangle.
  int count = reader.Word();
  dialog.units = UnitsRect(reader);
  std::string name;
  uint16_t ordinal = 0;
  reader.NameOrOrdinal(name, ordinal);  // menu: unused
  reader.NameOrOrdinal(name, ordinal);  // window class: the dialog class
  dialog.title = reader.String();
  if (dialog.style & kSetFont) {
    dialog.hasFont = true;
    dialog.pointSize = reader.Word();
    dialog.fontFace = reader.String();
  }
  if (reader.Failed()) return std::nullopt;

  for (int i = 0; i < count; ++i) {
    // Each item record begins on a four-byte boundary, counted from the start of the bytes.
    reader.AlignToDoubleWord();
    DialogItemTemplate item;
    item.style = reader.DoubleWord();
    item.exStyle = reader.DoubleWord();
    item.units = UnitsRect(reader);
    item.id = reader.Word();
    reader.NameOrOrdinal(item.className, item.classOrdinal);
    uint16_t titleOrdinal = 0;
    reader.NameOrOrdinal(item.title, titleOrdinal);
    // Creation data: its size word counts itself.
    uint16_t extra = reader.Word();
    // A size of 6 skips 4 bytes. Sizes 0 to 2 skip nothing.
    if (extra > 2) reader.Skip(extra - 2);
    if (reader.Failed()) return std::nullopt;
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

int HorizontalUnitsToPixels(int units) { return MulDivRounded(units, kBaseUnitX, 4); }
int VerticalUnitsToPixels(int units) { return MulDivRounded(units, kBaseUnitY, 8); }

}  // namespace corvane::platform::portable
