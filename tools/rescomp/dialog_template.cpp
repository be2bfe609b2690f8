#include "dialog_template.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

#include "text_lines.h"

namespace rescomp {

namespace {

// Window style bits and predefined control class ordinals, as the dialog template format defines
// them.
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsVisible = 0x10000000;
constexpr uint32_t kDsSetFont = 0x40;
constexpr uint16_t kClassButton = 0x80;
constexpr uint16_t kClassEdit = 0x81;
constexpr uint16_t kClassCombo = 0x85;
// The combo kinds share the two low bits, so kinds ORed together mix: simple (1) with dropdown (2)
// gives 3, which is dropdownlist.
constexpr uint32_t kComboKindMask = 0x3;  // CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST

const std::map<std::string, uint32_t> kDialogWords = {
    {"popup", kWsPopup},    {"caption", 0x00C00000}, {"sysmenu", 0x00080000},
    {"border", 0x00800000}, {"modalframe", 0x80},    {"center", 0x0800},
};
const std::map<std::string, uint32_t> kCommonControlWords = {
    {"tabstop", 0x00010000}, {"group", 0x00020000},  {"vscroll", 0x00200000},
    {"hscroll", 0x00100000}, {"border", 0x00800000}, {"disabled", 0x08000000},
};
// Looked up with at() below, which works because every ordinal in kClasses has an entry here.
const std::map<uint16_t, std::map<std::string, uint32_t>> kClassWords = {
    {kClassButton, {{"default", 0x1}}},
    {kClassEdit, {{"autohscroll", 0x80}, {"readonly", 0x800}}},
    {kClassCombo,
     {{"simple", 0x1}, {"dropdown", 0x2}, {"dropdownlist", 0x3}, {"autohscroll", 0x40}, {"sort", 0x100}}},
};
const std::map<std::string, uint16_t> kClasses = {
    {"button", kClassButton}, {"edit", kClassEdit}, {"combo", kClassCombo}};

struct Control {
  uint16_t classOrdinal = 0;
  uint16_t id = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
};

// The optionals tell "not given" apart from zero, so a size, style or font that is repeated or
// missing can be reported.
struct Dialog {
  std::optional<std::pair<int16_t, int16_t>> size;
  std::optional<uint32_t> style;
  std::optional<std::pair<uint16_t, std::string>> font;
  std::vector<Control> controls;
};

// The whole text must be a decimal number in lo..hi. Checking the range before the cast keeps the
// narrowing exact, so "40000" for a 16-bit field is rejected instead of wrapped.
template <typename T>
bool ParseInteger(const std::string& text, long lo, long hi, T& out) {
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = static_cast<T>(value);
  return true;
}

// A style word from the table, or a number such as 0x00000100.
bool StyleWord(const std::map<std::string, uint32_t>& words, const std::string& word, uint32_t& bits) {
  auto it = words.find(word);
  if (it != words.end()) {
    bits = it->second;
    return true;
  }
  // std::from_chars takes no "0x" prefix, so parsing starts after it. "0x" alone and values wider
  // than 32 bits are rejected.
  if (word.rfind("0x", 0) == 0 && word.size() > 2) {
    unsigned long value = 0;
    auto [end, error] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
    if (error == std::errc() && end == word.data() + word.size() && value <= 0xFFFFFFFFul) {
      bits = static_cast<uint32_t>(value);
      return true;
    }
  }
  return false;
}

bool ReadDescription(const std::string& path, Dialog& dialog, std::vector<std::string>& filesRead,
                     std::vector<std::string>& including, std::string& error) {
  // `including` holds only the files open in the current include chain. A file included twice in a
  // row is accepted, and only a file reached again from within itself is an error.
  for (const std::string& open : including) {
    if (open == path) {
      error = path + ": includes itself";
      return false;
    }
  }
  std::vector<std::pair<int, std::string>> statements;
  if (!ReadStatements(path, statements)) {
    error = path + ": cannot read the dialog description";
    return false;
  }
  filesRead.push_back(path);
  including.push_back(path);
  for (const auto& [lineNumber, line] : statements) {
    // A C++17 lambda cannot capture a structured binding, hence the copy of lineNumber.
    auto fail = [&, lineNumber = lineNumber](const std::string& what) {
      error = path + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    std::istringstream fields(line);
    std::string keyword;
    fields >> keyword;
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);

    if (keyword == "include") {
      if (words.size() != 1) return fail("expected include <file>");
      // The included file's statements land in the same Dialog, so a size given there and again
      // here counts as a duplicate.
      if (!ReadDescription(ResolveBeside(path, words[0]), dialog, filesRead, including, error)) return false;
    } else if (keyword == "size") {
      std::pair<int16_t, int16_t> size;
      if (words.size() != 2 || !ParseInteger(words[0], 1, 32767, size.first) ||
          !ParseInteger(words[1], 1, 32767, size.second)) {
        return fail("expected size <cx> <cy> in dialog units");
      }
      if (dialog.size) return fail("the size is already given");
      dialog.size = size;
    } else if (keyword == "style") {
      // A style line with no words still counts as given, with style 0.
      if (dialog.style) return fail("the style is already given");
      uint32_t style = 0;
      for (const std::string& w : words) {
        uint32_t bits = 0;
        if (!StyleWord(kDialogWords, w, bits)) return fail("unknown dialog style '" + w + "'");
        style |= bits;
      }
      dialog.style = style;
    } else if (keyword == "font") {
      uint16_t points = 0;
      if (words.size() < 2 || !ParseInteger(words[0], 1, 72, points)) {
        return fail("expected font <points> <face>");
      }
      // The face is the rest of the original line from its second word on, so inner spaces
      // survive: "font 8 MS Shell Dlg" gives "MS Shell Dlg".
      std::string face = line.substr(line.find(words[1], line.find(words[0]) + words[0].size()));
      for (char c : face) {
        // Only printable ASCII is allowed, since PutText widens each byte to one UTF-16 unit.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
          return fail("the font face must be plain ASCII");
        }
      }
      if (dialog.font) return fail("the font is already given");
      dialog.font = std::make_pair(points, face);
    } else if (kClasses.count(keyword)) {
      Control control;
      control.classOrdinal = kClasses.at(keyword);
      // At least id, x, y, cx and cy are needed. Positions may be negative, sizes may not, and the
      // id uses all 16 bits.
      if (words.size() < 5 || !ParseInteger(words[0], 0, 65535, control.id) ||
          !ParseInteger(words[1], -32768, 32767, control.x) || !ParseInteger(words[2], -32768, 32767, control.y) ||
          !ParseInteger(words[3], 0, 32767, control.cx) || !ParseInteger(words[4], 0, 32767, control.cy)) {
        return fail("expected " + keyword + " <id> <x> <y> <cx> <cy> [style...]");
      }
      control.style = kWsChild | kWsVisible;
      int comboKinds = 0;
      for (size_t i = 5; i < words.size(); ++i) {
        const std::string& w = words[i];
        uint32_t bits = 0;
        if (w == "hidden") {
          control.style &= ~kWsVisible;
        } else if (StyleWord(kCommonControlWords, w, bits) ||
                   StyleWord(kClassWords.at(control.classOrdinal), w, bits)) {
          control.style |= bits;
          // Any word whose bits lie within the two low bits counts as a kind, a number such as 0x2
          // included: "dropdown sort" counts one, "simple dropdownlist" two.
          if (control.classOrdinal == kClassCombo && (bits & ~kComboKindMask) == 0) ++comboKinds;
        } else {
          return fail("unknown " + keyword + " style '" + w + "'");
        }
      }
      if (comboKinds > 1) return fail("a combo box is one of simple, dropdown and dropdownlist");
      // The control count is written as a 16-bit field.
      if (dialog.controls.size() == 65535) return fail("too many controls");
      dialog.controls.push_back(control);
    } else {
      return fail("unknown statement '" + keyword + "'");
    }
  }
  including.pop_back();
  return true;
}

// Low byte first. Put32 writes its low half first, so 0x12345678 becomes 78 56 34 12.
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// A zero-terminated UTF-16 string (ASCII only here).
void PutText(std::string& out, const std::string& text) {
  for (char c : text) Put16(out, static_cast<unsigned char>(c));
  Put16(out, 0);
}

}  // namespace

bool CompileDialog(const std::string& path, std::string& bytes, std::vector<std::string>& filesRead,
                   std::string& error) {
  Dialog dialog;
  std::vector<std::string> including;
  if (!ReadDescription(path, dialog, filesRead, including, error)) return false;
  // These are checked here, not while reading, because either may come from any included file.
  if (!dialog.size || !dialog.style) {
    error = path + ": a dialog needs its size and style";
    return false;
  }

  // DS_SETFONT tells the reader that the point size and face follow the title, so it is set
  // exactly when they are written.
  uint32_t style = *dialog.style | (dialog.font ? kDsSetFont : 0);
  bytes.clear();
  // The header order is style, extended style, item count, x, y, cx, cy, menu, class and title.
  Put32(bytes, style);
  Put32(bytes, 0);  // extended style
  Put16(bytes, static_cast<uint32_t>(dialog.controls.size()));
  Put16(bytes, 0);  // x and y: the template is centred or placed by its owner
  Put16(bytes, 0);
  Put16(bytes, static_cast<uint16_t>(dialog.size->first));
  Put16(bytes, static_cast<uint16_t>(dialog.size->second));
  Put16(bytes, 0);  // no menu
  Put16(bytes, 0);  // the standard dialog class
  Put16(bytes, 0);  // no title: the dialogs set their captions at run time
  if (dialog.font) {
    Put16(bytes, dialog.font->first);
    PutText(bytes, dialog.font->second);
  }
  for (const Control& c : dialog.controls) {
    while (bytes.size() % 4 != 0) bytes.push_back('\0');  // items start on 32-bit boundaries
    Put32(bytes, c.style);
    Put32(bytes, 0);
    Put16(bytes, static_cast<uint16_t>(c.x));
    Put16(bytes, static_cast<uint16_t>(c.y));
    Put16(bytes, static_cast<uint16_t>(c.cx));
    Put16(bytes, static_cast<uint16_t>(c.cy));
    Put16(bytes, c.id);
    // 0xFFFF says the next word is a predefined class ordinal, not a class name.
    Put16(bytes, 0xFFFF);
    Put16(bytes, c.classOrdinal);
    Put16(bytes, 0);  // empty text
    Put16(bytes, 0);  // no creation data
  }
  return true;
}

}  // namespace rescomp
