#pragma once
// A short notice for the user from code that has no dialog of its own: a
// plug-in that only holds a product's place, or a program whose window cannot
// be shown. Windows: a message box with an OK button, owned by `owner` (an
// HWND, or 0 for none). Elsewhere: the text on standard error.

#include <cstdint>
#include <string_view>

namespace corvane::platform {

void ShowNotice(std::intptr_t owner, std::string_view text, std::string_view caption);

}  // namespace corvane::platform
