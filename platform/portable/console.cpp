#include "corvane/platform/console.h"

#include <unistd.h>

namespace corvane::platform {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace corvane::platform
