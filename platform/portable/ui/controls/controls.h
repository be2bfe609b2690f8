#pragma once
// The standard controls the portable platform draws itself, made for the
// items of a dialog template by class.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/window.h"
#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {

// The control for a template item's class ordinal and style; null for
// classes the platform does not draw (the window then stays an empty child).
std::unique_ptr<StandardControl> MakeStandardControl(Window self, uint16_t classOrdinal, uint32_t style);

// Height of a closed combo box with this font (the list drops below it).
int ComboClosedHeight(const FontSpec& font);

// Lines of `text` broken at spaces (and at '\n') to fit `width`.
std::vector<std::string> WrapText(std::string_view text, int width, const FontSpec& font);

}  // namespace corvane::platform::portable
