#pragma once
// The console a command-line program runs in.

namespace corvane::platform {

// True when standard error is a terminal (a progress bar makes sense there).
bool StandardErrorIsTerminal();

}  // namespace corvane::platform
