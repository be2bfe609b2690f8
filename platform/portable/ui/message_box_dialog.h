#pragma once
// The message box the platform draws itself when a screen is shown. Enter
// answers with the first button, Escape and the close box with Cancel (with a
// lone OK: OK; Yes/No boxes must be answered with a button).

#include <string_view>
#include <vector>

#include "corvane/platform/window.h"

namespace corvane::platform::portable {

// `buttons`: the answers in order (IDOK, IDCANCEL, IDYES, IDNO); returns the one chosen.
int RunMessageBoxDialog(Window owner, std::string_view text, std::string_view caption, MessageIcon icon,
                        const std::vector<int>& buttons);

}  // namespace corvane::platform::portable
