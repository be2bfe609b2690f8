/*
 * Draws and drives a one-line text field on top of a model that keeps the text, caret and
 * selection. Pixel positions come from measuring text prefixes: TextWidth turns a character count
 * into an x offset, and PositionAt turns a click's x back into a character index, both shifted by
 * the horizontal scroll. Draw updates the scroll first so the caret stays in view and remembers
 * the width, which DragTo reuses to scroll while the pointer drags past an edge. Key handles
 * navigation keys and Character handles typed text and the Ctrl clipboard shortcuts; both return
 * whether the text changed, which callers use to decide on change notifications.
 */
#include "portable/ui/controls/edit_box.h"

#include <algorithm>

#include "corvane/platform/window.h"
#include "portable/text_render.h"
#include "portable/ui/classic_look.h"

namespace corvane::platform::portable {
namespace {

// ASCII control codes as typed with Ctrl: Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X, plus Backspace.
constexpr uint8_t kSelectAll = 0x01;
constexpr uint8_t kCopy = 0x03;
constexpr uint8_t kPaste = 0x16;
constexpr uint8_t kCut = 0x18;
constexpr uint8_t kBackspace = 0x08;

}  // namespace

int EditBox::TextWidth(int characters, const FontSpec& font) const {
  const std::string& text = model_.Text();
  characters = std::clamp(characters, 0, int(text.size()));
  return MeasureTextExtent(std::string_view(text).substr(0, size_t(characters)), font).width;
}

void EditBox::KeepCaretVisible(int width, const FontSpec& font) {
  lastWidth_ = width;
  int caret = TextWidth(model_.Caret(), font);
  int total = TextWidth(int(model_.Text().size()), font);
  // If the caret is past the right edge, the scroll puts it a quarter-width in from the right; for
  // example, width 100 and caret 250 give scroll 250 - 100 + 1 + 25 = 176, showing the caret at
  // 74.
  if (caret - scroll_ > width - 1) scroll_ = caret - width + 1 + width / 4;
  // If the caret is left of the view, it is scrolled to a quarter-width in from the left, never
  // below zero.
  if (caret - scroll_ < 0) scroll_ = std::max(0, caret - width / 4);
  // No empty room on the right while text is scrolled out on the left.
  scroll_ = std::clamp(scroll_, 0, std::max(0, total - width + 1));
  if (caret - scroll_ > width - 1) scroll_ = caret - width + 1;
}

void EditBox::Draw(Surface& target, const Rect& area, const FontSpec& font, bool focused, bool enabled) {
  if (area.IsEmpty()) return;
  KeepCaretVisible(area.Width(), font);
  // Drawing into a field-sized copy clips scrolled-out text at the area's edges.
  std::unique_ptr<Surface> field = Surface::Create(area.Width(), area.Height());
  field->CopyFrom(target, {area.left, area.top}, {0, 0}, {area.Width(), area.Height()});
  const std::string& text = model_.Text();
  int y = (area.Height() - font.pixelHeight) / 2;
  Colour colour = enabled ? classic::kText : classic::kGreyText;
  field->WriteText(-scroll_, y, text, font, colour);
  if (focused && model_.HasSelection()) {
    int start = TextWidth(model_.SelectionStart(), font) - scroll_;
    int end = TextWidth(model_.SelectionEnd(), font) - scroll_;
    // The selection is drawn again in selection colours over a filled band, covering the plain
    // text drawn first.
    field->Fill({start, y, end, y + font.pixelHeight}, classic::kSelection);
    std::string_view selected =
        std::string_view(text).substr(size_t(model_.SelectionStart()), size_t(model_.SelectionEnd() - model_.SelectionStart()));
    field->WriteText(start, y, selected, font, classic::kSelectionText);
  }
  if (focused && enabled) {
    int caret = TextWidth(model_.Caret(), font) - scroll_;
    field->Fill({caret, y, caret + 1, y + font.pixelHeight}, classic::kText);
  }
  target.CopyFrom(*field, {0, 0}, {area.left, area.top}, {area.Width(), area.Height()});
}

int EditBox::PositionAt(int x, const FontSpec& font) const {
  int target = x + scroll_;
  int count = int(model_.Text().size());
  int previous = 0;
  for (int i = 1; i <= count; ++i) {
    int width = TextWidth(i, font);
    // A point maps to the nearer side of each character, split at its midpoint. For a character
    // spanning 20 to 28, the split is (20 + 28 + 1) / 2 = 24, so x 23 gives the position before it
    // and x 24 the one after it.
    if (target < (previous + width + 1) / 2) return i - 1;
    previous = width;
  }
  return count;
}

bool EditBox::Key(uint32_t virtualKey, bool shift) {
  switch (virtualKey) {
    // Caret moves return false because the text itself is unchanged.
    case kVkLeft:
      model_.Left(shift);
      return false;
    case kVkRight:
      model_.Right(shift);
      return false;
    case kVkHome:
      model_.Home(shift);
      return false;
    case kVkEnd:
      model_.End(shift);
      return false;
    case kVkDelete:
      // Shift+Delete with a selection acts as cut; otherwise Delete removes forward.
      if (shift && model_.HasSelection()) return Character(kCut);
      return model_.Delete();
    default:
      return false;
  }
}

bool EditBox::Character(uint8_t character) {
  auto selected = [this] {
    return model_.Text().substr(size_t(model_.SelectionStart()),
                                size_t(model_.SelectionEnd() - model_.SelectionStart()));
  };
  switch (character) {
    case kBackspace:
      return model_.Backspace();
    case kSelectAll:
      model_.SelectAll();
      return false;
    case kCopy:
      if (model_.HasSelection()) SetClipboardText(selected());
      return false;
    case kCut:
      if (!model_.HasSelection()) return false;
      SetClipboardText(selected());
      return model_.Backspace();
    case kPaste: {
      std::string pasted = ClipboardText();
      // Only the first line: a one-line field.
      pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
      return model_.Insert(pasted);
    }
    default:
      // Other control characters and DEL are dropped; every other byte is inserted as typed.
      if (character < 0x20 || character == 0x7F) return false;
      return model_.Insert(std::string(1, char(character)));
  }
}

void EditBox::Press(int x, bool extend, const FontSpec& font) { model_.MoveTo(PositionAt(x, font), extend); }

void EditBox::DragTo(int x, const FontSpec& font) {
  model_.MoveTo(PositionAt(x, font), true);
  // The text is rescrolled with the width from the last draw, so dragging past an edge scrolls it;
  // this only happens once a draw has recorded a positive width.
  if (lastWidth_ > 0) KeepCaretVisible(lastWidth_, font);
}

void EditBox::SelectWord(int x, const FontSpec& font) { model_.SelectWordAt(PositionAt(x, font)); }

}  // namespace corvane::platform::portable
