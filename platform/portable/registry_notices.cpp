/*
 * Prints one-line notices about the settings file to standard error. Each notice is printed once
 * per kind and path, for as long as the process runs, because a set guarded by a mutex remembers
 * what has been said. The notice that a damaged file was set aside is printed on every call.
 */
#include "registry_notices.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace corvane::platform::portable {
namespace {

enum class Notice { Off, NotAFile, ReadOnly, Unreadable, Unwritable, Damaged };

// True the first time this notice is asked for about this file.
bool FirstTime(Notice notice, const std::string& path) {
  static std::mutex mutex;
  static std::set<std::pair<Notice, std::string>> given;
  std::lock_guard guard(mutex);
  // The second member of emplace's result is true only when the kind and path pair was not yet in
  // the set.
  return given.emplace(notice, path).second;
}

void Say(const std::string& text) { std::fprintf(stderr, "corvane: %s\n", text.c_str()); }

std::string Lines(std::size_t lines, std::size_t firstLine) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " that could not be read (" +
         (lines == 1 ? "line " : "the first is line ") + std::to_string(firstLine) + ")";
}

}  // namespace

void NoticeSettingsOff(const std::string& path) {
  if (FirstTime(Notice::Off, path)) Say("the settings file is " + path + ": no settings are read or stored");
}

void NoticeNotAFile(const std::string& path) {
  if (FirstTime(Notice::NotAFile, path))
    Say("the settings path " + path + " is not a regular file: it is not read, and settings are not stored there");
}

void NoticeReadOnly(const std::string& path) {
  if (FirstTime(Notice::ReadOnly, path)) Say("the settings file " + path + " is read-only: settings are not stored");
}

void NoticeUnreadable(const std::string& path, int error) {
  if (FirstTime(Notice::Unreadable, path))
    Say("cannot read the settings file " + path + ": " + std::strerror(error) + "; settings are not read or stored");
}

void NoticeUnwritable(const std::string& path, int error) {
  if (FirstTime(Notice::Unwritable, path))
    Say("cannot write the settings file " + path + ": " + std::strerror(error) + "; settings are not stored");
}

void NoticeDamaged(const std::string& path, std::size_t lines, std::size_t firstLine) {
  if (FirstTime(Notice::Damaged, path))
    Say("the settings file " + path + " has " + Lines(lines, firstLine) + "; they are left out");
}

// This is not passed through FirstTime, so each set-aside copy is reported.
void NoticeSetAside(const std::string& path, const std::string& copy, std::size_t lines, std::size_t firstLine) {
  Say("the settings file " + path + " had " + Lines(lines, firstLine) + "; it was kept as " + copy +
      " and rewritten with what could be read");
}

}  // namespace corvane::platform::portable
