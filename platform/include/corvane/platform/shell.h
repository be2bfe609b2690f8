#pragma once
// Opening a document or web address with the user's default program.

#include <string>

namespace corvane::platform {

// Windows: the shell's "open", shown maximised. Portable: xdg-open, started
// directly (the target is one argument, never seen by a shell) and not waited
// for. True when the program could be started.
bool OpenDocument(const std::string& pathOrAddress);

}  // namespace corvane::platform
