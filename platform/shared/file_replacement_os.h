#pragma once
// What FileReplacement asks of each operating system (portable/ and win32/).

#include <cstdio>
#include <string>

namespace corvane::platform::replacement {

// Makes the stream's written bytes durable on the disk.
bool SyncToDisk(std::FILE* stream);
// Renames `from` over `to`, replacing it; false with `error` saying why.
bool MoveOver(const std::string& from, const std::string& to, std::string& error);
void RemoveFile(const std::string& path);

}  // namespace corvane::platform::replacement
