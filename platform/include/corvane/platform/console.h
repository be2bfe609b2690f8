#pragma once
// The console a command-line program runs in.

namespace corvane::platform {

// True when standard error is a terminal (a progress bar makes sense there).
bool StandardErrorIsTerminal();

// Makes a write past the process's file-size limit fail with an error (which
// the program reports and cleans up after) instead of ending the process.
void FailWritesPastFileSizeLimit();

}  // namespace corvane::platform
