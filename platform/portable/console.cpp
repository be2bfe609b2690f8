#include "corvane/platform/console.h"

#include <unistd.h>

#include <csignal>

namespace corvane::platform {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

// Without this SIGXFSZ ends the process, leaving a partly written temporary file.
void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace corvane::platform
