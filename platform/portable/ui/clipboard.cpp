/*
 * Routes text-field clipboard reads and writes through the current screen, which holds the
 * clipboard text.
 */
#include "portable/ui/controls/edit_box.h"
#include "portable/ui/screen.h"

namespace corvane::platform::portable {

void SetClipboardText(const std::string& text) { CurrentScreen().SetClipboard(text); }

std::string ClipboardText() { return CurrentScreen().Clipboard(); }

}  // namespace corvane::platform::portable
