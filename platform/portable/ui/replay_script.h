#pragma once
// The replay script of the headless back-end (format in ui_headless.h): each
// line becomes one or more actions, and the modal loops run one action each
// time they are idle, so every press, move and release is handled (and
// painted) before the next, as when a user gives them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

struct ScriptAction {
  enum class Kind {
    MouseDown,   // button message in `message`, `xButton` for X buttons
    MouseUp,
    MouseMove,
    Key,         // WM_KEYDOWN `code`, the character `character` if any, WM_KEYUP
    Type,        // characters of `text`
    Wait,        // `amount` milliseconds
    Idle,
    AnswerMessageBox,  // `amount` = IDOK, IDCANCEL, IDYES or IDNO
    AnswerFile,        // `text` (empty with `cancel`)
    AnswerFolder,
    AnswerCancel,
    Screen,   // `point` = width, height
    Shot,     // `text` = file
    ShotAll,
    Log,      // `text`
    Error,    // `text` says what is wrong with line `line`
  };
  Kind kind = Kind::Idle;
  int line = 0;
  Point point;
  uint32_t message = 0;
  uint16_t xButton = 0;
  uint32_t code = 0;
  int character = -1;
  bool shift = false;    // Key: held with Shift ("Shift+Left")
  bool control = false;  // Key: held with Control ("Ctrl+A")
  uint32_t amount = 0;
  std::string text;
};

std::vector<ScriptAction> ParseReplayScript(std::string_view script);

// The virtual key and character of a key name of the script ("Enter", "F1",
// "a"); false when the name is unknown.
bool KeyFromName(std::string_view name, uint32_t& virtualKey, int& character);
// The same with "Shift+" and "Ctrl+" in front (in any order); a control key
// with a letter types the letter's control character.
bool KeyFromChord(std::string_view chord, ScriptAction& action);

}  // namespace corvane::platform::portable
