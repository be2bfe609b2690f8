#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "corvane/platform/shell.h"
#include "portable/ui/event_log.h"
#include "portable/ui/screen.h"

extern char** environ;

namespace corvane::platform {

namespace {

// Full path of a program found through PATH, resolved before fork because
// only async-signal-safe calls are allowed in the child of a threaded host.
std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + name;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

bool OpenDocument(const std::string& pathOrAddress) {
  if (pathOrAddress.empty()) return false;
  // Headless runs (tests, replay scripts) note the request instead of starting a viewer.
  if (portable::HeadlessRunInEffect()) {
    portable::LogEvent("open " + pathOrAddress);
    return true;
  }
  std::string program = FindProgram("xdg-open");
  if (program.empty()) return false;
  // A leading '-' would be read as an option; "./-x" names the same file.
  std::string target = pathOrAddress.front() == '-' ? "./" + pathOrAddress : pathOrAddress;
  char* argv[] = {const_cast<char*>("xdg-open"), target.data(), nullptr};

  // Fork twice so the viewer is not our child: nothing to reap later, and the
  // host is not kept waiting.
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execve(program.c_str(), argv, environ);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace corvane::platform
