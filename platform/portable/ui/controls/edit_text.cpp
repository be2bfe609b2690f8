/*
 * Holds the text of a one-line field, where caret_ and anchor_ are byte indices into text_ and the
 * selection lies between them in either order. Each edit first removes any selection through
 * EraseSelection, then leaves the anchor on the caret, so no selection remains afterwards. Only
 * Insert enforces the length limit. SetText can exceed the limit.
 */
#include "portable/ui/controls/edit_text.h"

#include <algorithm>
#include <cctype>

namespace corvane::platform::portable {
namespace {

// The byte is cast to uint8_t so isalnum never sees a negative value. Every byte from 0xC0 up also
// counts as part of a word.
bool IsWordCharacter(char c) { return std::isalnum(uint8_t(c)) || uint8_t(c) >= 0xC0 || c == '_'; }

}  // namespace

void EditText::SetText(std::string_view text) {
  text_ = std::string(text);
  caret_ = anchor_ = 0;
}

bool EditText::EraseSelection() {
  if (!HasSelection()) return false;
  int start = SelectionStart();
  text_.erase(size_t(start), size_t(SelectionEnd() - start));
  caret_ = anchor_ = start;
  return true;
}

bool EditText::Insert(std::string_view typed) {
  std::string accepted;
  for (char c : typed) {
    // Line breaks and other control characters have no place in a one-line field.
    if (uint8_t(c) >= 0x20 && c != 0x7F) accepted.push_back(c);
  }
  // The selected bytes count as room because typing replaces them. Example: limit 5, text "abcde"
  // with 2 selected gives room 5-(5-2)=3, so typing "wxyz" keeps "wxy".
  int selected = SelectionEnd() - SelectionStart();
  if (limit_ > 0) {
    int room = limit_ - (int(text_.size()) - selected);
    // This returns before EraseSelection, so a text already at or over the limit is left
    // untouched.
    if (room <= 0) return false;  // full: the selection stays, as in a Windows edit
    if (int(accepted.size()) > room) accepted.resize(size_t(room));
  }
  // When filtering leaves nothing (only control characters were typed), the text and the selection
  // stay as they were.
  if (accepted.empty()) return false;
  EraseSelection();
  text_.insert(size_t(caret_), accepted);
  caret_ += int(accepted.size());
  anchor_ = caret_;
  return true;
}

bool EditText::Backspace() {
  if (EraseSelection()) return true;
  if (caret_ == 0) return false;
  text_.erase(size_t(caret_ - 1), 1);
  // Back moves the caret onto the erased spot. Delete below leaves the caret where it is.
  anchor_ = --caret_;
  return true;
}

bool EditText::Delete() {
  if (EraseSelection()) return true;
  if (caret_ >= int(text_.size())) return false;
  text_.erase(size_t(caret_), 1);
  return true;
}

void EditText::MoveTo(int position, bool extend) {
  // The clamp makes Left at 0 and Right at the end do nothing rather than fail.
  caret_ = std::clamp(position, 0, int(text_.size()));
  if (!extend) anchor_ = caret_;
}

void EditText::Left(bool extend) {
  // Without Shift, a selection collapses to its start first.
  if (!extend && HasSelection()) return MoveTo(SelectionStart(), false);
  MoveTo(caret_ - 1, extend);
}

void EditText::Right(bool extend) {
  if (!extend && HasSelection()) return MoveTo(SelectionEnd(), false);
  MoveTo(caret_ + 1, extend);
}

void EditText::SelectAll() {
  anchor_ = 0;
  caret_ = int(text_.size());
}

void EditText::SelectWordAt(int position) {
  int size = int(text_.size());
  position = std::clamp(position, 0, size);
  if (size == 0) return MoveTo(0, false);
  // A position at the very end uses the last character, so a double click past the text selects
  // its last word.
  if (position == size) --position;
  int start = position;
  int end = position + 1;
  // A non-word character selects only itself, with end = position + 1.
  if (IsWordCharacter(text_[size_t(position)])) {
    while (start > 0 && IsWordCharacter(text_[size_t(start - 1)])) --start;
    while (end < size && IsWordCharacter(text_[size_t(end)])) ++end;
  }
  anchor_ = start;
  caret_ = end;
}

}  // namespace corvane::platform::portable
