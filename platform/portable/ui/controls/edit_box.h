#pragma once
// A one-line text field as the screen shows it: the text scrolled so the
// caret stays in view, the selection, the caret; and the keys and clicks
// that edit it. Used by edit controls and editable combo boxes.

#include <cstdint>

#include "corvane/platform/surface.h"
#include "portable/ui/controls/edit_text.h"

namespace corvane::platform::portable {

class EditBox {
 public:
  EditText& Model() { return model_; }
  const EditText& Model() const { return model_; }

  // Draws the field's text into `area` of `target` (the background is the
  // caller's); the selection and the caret show while focused.
  void Draw(Surface& target, const Rect& area, const FontSpec& font, bool focused, bool enabled);
  // The position in the text nearest to x (in `area`'s coordinates).
  int PositionAt(int x, const FontSpec& font) const;

  // WM_KEYDOWN: caret keys and Delete. True when the text changed.
  bool Key(uint32_t virtualKey, bool shift);
  // WM_CHAR: typing, Back, and the control characters of select all, copy,
  // cut and paste. True when the text changed.
  bool Character(uint8_t character);

  void Press(int x, bool extend, const FontSpec& font);
  void DragTo(int x, const FontSpec& font);
  void SelectWord(int x, const FontSpec& font);

 private:
  int TextWidth(int characters, const FontSpec& font) const;
  void KeepCaretVisible(int width, const FontSpec& font);

  EditText model_;
  int scroll_ = 0;  // pixels of text scrolled out on the left
  int lastWidth_ = 0;
};

// The clipboard of the service (the desktop's under SDL, our own while headless).
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace corvane::platform::portable
