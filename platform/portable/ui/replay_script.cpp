/*
 * Turns the text of a replay script into a flat list of ScriptAction records. ParseReplayScript
 * splits the script into lines, skips blank lines and lines whose first visible character is '#',
 * and hands each remaining line to a fresh LineParser, which splits it into words, matches the
 * command case-insensitively and appends one or more actions. Mouse commands expand into separate
 * press, move and release actions. A malformed line does not stop parsing: it yields an Error
 * action carrying its line number and the expected syntax. KeyFromChord and KeyFromName map key
 * names, with optional Shift+ and Ctrl+ prefixes, to a virtual key and a character.
 */
#include "portable/ui/replay_script.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "corvane/platform/window.h"

namespace corvane::platform::portable {
namespace {

// Number of moves a drag makes when the script gives no STEPS.
constexpr int kDefaultDragSteps = 8;

// Splits on runs of whitespace; leading, trailing and repeated spaces produce no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(uint8_t(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(uint8_t(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// What follows the first `count` words, as written (spaces kept inside).
std::string_view RestAfter(std::string_view line, size_t count) {
  // Skips words exactly as Words finds them, so count matches word indexes: RestAfter("type  a b
  // ", 1) gives "a b".
  size_t i = 0;
  for (size_t word = 0; word < count; ++word) {
    while (i < line.size() && std::isspace(uint8_t(line[i]))) ++i;
    while (i < line.size() && !std::isspace(uint8_t(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(uint8_t(line[i]))) ++i;
  size_t end = line.size();
  while (end > i && std::isspace(uint8_t(line[end - 1]))) --end;
  return line.substr(i, end - i);
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a decimal int: "12px" and "" fail, as does a value out of int range; a
  // leading '-' is accepted, a '+' is not.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Case-insensitive compare; lengths must match, so a prefix never counts as equal.
bool Equals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  }
  return true;
}

struct Button {
  uint32_t down;
  uint16_t xButton;
};

std::optional<Button> ButtonFromName(std::string_view name) {
  // A missing button name means the left button.
  if (name.empty() || Equals(name, "left")) return Button{kWmLButtonDown, 0};
  if (Equals(name, "right")) return Button{kWmRButtonDown, 0};
  if (Equals(name, "middle")) return Button{kWmMButtonDown, 0};
  if (Equals(name, "x1")) return Button{kWmXButtonDown, kXButton1};
  if (Equals(name, "x2")) return Button{kWmXButtonDown, kXButton2};
  return std::nullopt;
}

// Each button's release follows its press (LBUTTONDOWN 0x201, LBUTTONUP 0x202).
uint32_t ReleaseOf(uint32_t down) { return down + 1; }

// Parses one line, appending its actions to the shared list, each stamped with the line number.
class LineParser {
 public:
  LineParser(std::vector<ScriptAction>& out, int line) : out_(out), line_(line) {}

  // Records an Error action rather than stopping, so later lines are still parsed.
  void Error(std::string text) {
    ScriptAction action = Make(ScriptAction::Kind::Error);
    action.text = std::move(text);
    out_.push_back(action);
  }
  ScriptAction Make(ScriptAction::Kind kind) {
    ScriptAction action;
    action.kind = kind;
    action.line = line_;
    return action;
  }
  // The message follows from the kind: the press message for MouseDown, the next message for
  // MouseUp, kWmMouseMove otherwise, so the button matters only for presses and releases.
  void Mouse(ScriptAction::Kind kind, Point point, Button button) {
    ScriptAction action = Make(kind);
    action.point = point;
    action.xButton = button.xButton;
    action.message = kind == ScriptAction::Kind::MouseDown ? button.down
                     : kind == ScriptAction::Kind::MouseUp ? ReleaseOf(button.down)
                                                           : kWmMouseMove;
    out_.push_back(action);
  }

  void Parse(std::string_view text) {
    std::vector<std::string_view> words = Words(text);
    if (words.empty()) return;
    std::string_view command = words[0];
    // Reads the words at at and at + 1 as X and Y; fails if either is missing or not a number.
    auto point = [&](size_t at) -> std::optional<Point> {
      if (words.size() <= at + 1) return std::nullopt;
      auto x = Number(words[at]);
      auto y = Number(words[at + 1]);
      if (!x || !y) return std::nullopt;
      return Point{*x, *y};
    };

    if (Equals(command, "click") || Equals(command, "dblclick") || Equals(command, "press") ||
        Equals(command, "release")) {
      auto at = point(1);
      std::optional<Button> button = ButtonFromName(words.size() > 3 ? words[3] : "");
      // At most four words are allowed, but dblclick accepts no button name, so it always uses the
      // left button.
      if (!at || !button || words.size() > 4 || (Equals(command, "dblclick") && words.size() > 3)) {
        return Error("expected: " + std::string(command) + " X Y [left|right|middle|x1|x2]");
      }
      bool press = !Equals(command, "release");
      bool release = !Equals(command, "press");
      // press yields only a down, release only an up, click one of each, and dblclick two down-up
      // pairs at the same point.
      int times = Equals(command, "dblclick") ? 2 : 1;
      for (int i = 0; i < times; ++i) {
        if (press) Mouse(ScriptAction::Kind::MouseDown, *at, *button);
        if (release) Mouse(ScriptAction::Kind::MouseUp, *at, *button);
      }
    } else if (Equals(command, "move")) {
      auto at = point(1);
      if (!at || words.size() != 3) return Error("expected: move X Y");
      // The button given here has no effect, since a move always carries kWmMouseMove.
      Mouse(ScriptAction::Kind::MouseMove, *at, {kWmLButtonDown, 0});
    } else if (Equals(command, "drag")) {
      auto from = point(1);
      auto to = point(3);
      // Steps default to kDefaultDragSteps when absent; a sixth word must be a number of at least
      // 1.
      std::optional<int> steps = words.size() > 5 ? Number(words[5]) : kDefaultDragSteps;
      if (!from || !to || !steps || *steps < 1 || words.size() > 6) {
        return Error("expected: drag X0 Y0 X1 Y1 [STEPS]");
      }
      Button left{kWmLButtonDown, 0};
      Mouse(ScriptAction::Kind::MouseDown, *from, left);
      for (int i = 1; i <= *steps; ++i) {
        // Each move lies the i-th fraction of the way, with integer division truncating, and the
        // last one lands exactly on the end: from 0,0 to 10,0 in 3 steps, x is 3, 6, 10.
        Point p{from->x + (to->x - from->x) * i / *steps, from->y + (to->y - from->y) * i / *steps};
        Mouse(ScriptAction::Kind::MouseMove, p, left);
      }
      Mouse(ScriptAction::Kind::MouseUp, *to, left);
    } else if (Equals(command, "key")) {
      ScriptAction action = Make(ScriptAction::Kind::Key);
      if (words.size() != 2 || !KeyFromChord(words[1], action)) {
        return Error("expected: key [Shift+][Ctrl+]Enter|Escape|F1|Tab|Back|Delete|Left|Right|Up|Down|Home|End|CHARACTER");
      }
      out_.push_back(action);
    } else if (Equals(command, "type")) {
      ScriptAction action = Make(ScriptAction::Kind::Type);
      // Type keeps the rest of the line with its inner spaces; an empty rest gives an action with
      // empty text.
      action.text = std::string(RestAfter(text, 1));
      out_.push_back(action);
    } else if (Equals(command, "wait")) {
      std::optional<int> ms = words.size() == 2 ? Number(words[1]) : std::nullopt;
      if (!ms || *ms < 0) return Error("expected: wait MS");
      ScriptAction action = Make(ScriptAction::Kind::Wait);
      // Negative waits are refused above, before the cast to unsigned.
      action.amount = uint32_t(*ms);
      out_.push_back(action);
    } else if (Equals(command, "idle")) {
      out_.push_back(Make(ScriptAction::Kind::Idle));
    } else if (Equals(command, "answer")) {
      ParseAnswer(text, words);
    } else if (Equals(command, "screen")) {
      auto size = point(1);
      // The screen size reuses the point parser; both sides must be at least 1.
      if (!size || words.size() != 3 || size->x < 1 || size->y < 1) return Error("expected: screen W H");
      ScriptAction action = Make(ScriptAction::Kind::Screen);
      action.point = *size;
      out_.push_back(action);
    } else if (Equals(command, "shot") || Equals(command, "shot-all")) {
      // Both commands take the rest of the line as the file name, so names may contain spaces; an
      // empty name is an error.
      ScriptAction action = Make(Equals(command, "shot") ? ScriptAction::Kind::Shot : ScriptAction::Kind::ShotAll);
      action.text = std::string(RestAfter(text, 1));
      if (action.text.empty()) return Error("expected: " + std::string(command) + " FILE");
      out_.push_back(action);
    } else if (Equals(command, "log")) {
      ScriptAction action = Make(ScriptAction::Kind::Log);
      action.text = std::string(RestAfter(text, 1));
      out_.push_back(action);
    } else {
      // An unknown command yields an Error action rather than stopping the parse.
      Error("unknown command '" + std::string(command) + "'");
    }
  }

  void ParseAnswer(std::string_view text, const std::vector<std::string_view>& words) {
    // Fewer than two words cannot name an answer.
    if (words.size() < 2) return Error("expected: answer ok|cancel|yes|no|file PATH|folder PATH|none");
    std::string_view what = words[1];
    const struct {
      const char* name;
      int id;
    } boxes[] = {{"ok", kIdOk}, {"cancel", kIdCancel}, {"yes", kIdYes}, {"no", kIdNo}};
    for (const auto& box : boxes) {
      // Message-box answers take no further words; "answer ok extra" falls through to the error.
      if (Equals(what, box.name) && words.size() == 2) {
        ScriptAction action = Make(ScriptAction::Kind::AnswerMessageBox);
        action.amount = uint32_t(box.id);
        out_.push_back(action);
        return;
      }
    }
    if (Equals(what, "none") && words.size() == 2) {
      out_.push_back(Make(ScriptAction::Kind::AnswerCancel));
      return;
    }
    // File and folder answers need a path, taken as everything after the first two words, spaces
    // kept.
    if ((Equals(what, "file") || Equals(what, "folder")) && words.size() > 2) {
      ScriptAction action =
          Make(Equals(what, "file") ? ScriptAction::Kind::AnswerFile : ScriptAction::Kind::AnswerFolder);
      action.text = std::string(RestAfter(text, 2));
      out_.push_back(action);
      return;
    }
    Error("expected: answer ok|cancel|yes|no|file PATH|folder PATH|none");
  }

 private:
  std::vector<ScriptAction>& out_;
  int line_;
};

}  // namespace

// Tries the name table first (case-insensitively), then F1 to F12, then any single character;
// character is -1 for keys that produce none.
bool KeyFromName(std::string_view name, uint32_t& virtualKey, int& character) {
  const struct {
    const char* name;
    uint32_t key;
    int character;
  } keys[] = {{"Enter", kVkReturn, '\r'}, {"Return", kVkReturn, '\r'}, {"Escape", kVkEscape, 0x1B},
              {"Esc", kVkEscape, 0x1B},   {"Tab", kVkTab, '\t'},
              {"Back", kVkBack, 0x08},    {"Backspace", kVkBack, 0x08}, {"Delete", kVkDelete, -1},
              {"Left", kVkLeft, -1},      {"Right", kVkRight, -1},      {"Up", kVkUp, -1},
              {"Down", kVkDown, -1},      {"Home", kVkHome, -1},        {"End", kVkEnd, -1},
              {"Space", 0x20, ' '}};
  for (const auto& key : keys) {
    if (Equals(name, key.name)) {
      virtualKey = key.key;
      character = key.character;
      return true;
    }
  }
  // Function keys are F plus one or two digits in 1..12, mapped to consecutive virtual keys from
  // kVkF1; "F0" and "F13" fall through and fail, since they are not one character long.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int number = 0;
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 12) {
      virtualKey = kVkF1 + uint32_t(number - 1);
      character = -1;
      return true;
    }
  }
  // Any other single character is accepted; non-alphanumerics get virtual key 0 but keep their
  // character.
  if (name.size() == 1) {
    auto c = uint8_t(name[0]);
    character = c;
    // Letters and digits have their capital ASCII code as virtual key.
    virtualKey = std::isalnum(c) ? uint32_t(std::toupper(c)) : 0;
    return true;
  }
  return false;
}

bool KeyFromChord(std::string_view chord, ScriptAction& action) {
  while (true) {
    // Prefixes may repeat in any order; the length checks require something after each prefix, so
    // a bare "Shift+" is not taken as a prefix and then fails as an unknown name.
    if (chord.size() > 6 && Equals(chord.substr(0, 6), "Shift+")) {
      action.shift = true;
      chord.remove_prefix(6);
    } else if (chord.size() > 5 && Equals(chord.substr(0, 5), "Ctrl+")) {
      action.control = true;
      chord.remove_prefix(5);
    } else {
      break;
    }
  }
  if (!KeyFromName(chord, action.code, action.character)) return false;
  // Only letters change: Ctrl+a gives 'A' - 'A' + 1 = 1 and Ctrl+z gives 26; Shift alone
  // upper-cases; Ctrl wins when both are held. The virtual key stays as found.
  if (action.character >= 0 && std::isalpha(action.character)) {
    if (action.control) {
      action.character = std::toupper(action.character) - 'A' + 1;
    } else if (action.shift) {
      action.character = std::toupper(action.character);
    }
  }
  return true;
}

std::vector<ScriptAction> ParseReplayScript(std::string_view script) {
  std::vector<ScriptAction> actions;
  int lineNumber = 0;
  size_t start = 0;
  // The <= lets a last line without a trailing newline be parsed; a final newline yields one more
  // empty line, which is skipped.
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    ++lineNumber;
    // Strips a carriage return so CRLF scripts parse the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // Lines of only spaces or tabs, and lines whose first visible character is '#', produce
    // nothing but still count toward line numbers.
    if (first != std::string_view::npos && line[first] != '#') {
      LineParser(actions, lineNumber).Parse(line);
    }
    start = end + 1;
  }
  return actions;
}

}  // namespace corvane::platform::portable
