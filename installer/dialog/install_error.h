#pragma once
// What the user is told when an installation did not complete.

#include <string>
#include <string_view>

#include "corvane/installer/payload.h"

namespace corvane::installer {

// The text of the "Error" message box: the folder, and what went wrong there
// (the folder could not be made, or how many files could not be written).
std::string InstallErrorText(std::string_view folder, const InstallReport& report);

}  // namespace corvane::installer
