#pragma once
// The text of an edit field with its caret, selection and length limit: what
// typing, Back, Delete, Home, End and the arrows do to it. No drawing.

#include <string>
#include <string_view>

namespace corvane::platform::portable {

class EditText {
 public:
  const std::string& Text() const { return text_; }
  // Replaces the text (a program may exceed the limit, as with WM_SETTEXT);
  // the caret goes to the start without a selection.
  void SetText(std::string_view text);

  int Caret() const { return caret_; }
  int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }

  // At most `characters` may be typed; 0 or less: no limit.
  void SetLimit(int characters) { limit_ = characters > 0 ? characters : 0; }
  int Limit() const { return limit_; }

  // Typing: replaces the selection; what would pass the limit is left out.
  // True when the text changed.
  bool Insert(std::string_view typed);
  bool Backspace();
  bool Delete();

  // Caret movements; `extend` keeps the anchor (Shift held).
  void MoveTo(int position, bool extend);
  void Left(bool extend);
  void Right(bool extend);
  void Home(bool extend) { MoveTo(0, extend); }
  void End(bool extend) { MoveTo(int(text_.size()), extend); }
  void SelectAll();
  // The word around `position` (letters and digits; else the one character).
  void SelectWordAt(int position);

 private:
  bool EraseSelection();

  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int limit_ = 0;
};

}  // namespace corvane::platform::portable
