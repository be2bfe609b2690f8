#include "portable/ui/event_log.h"

#include <cstdio>
#include <cstdlib>

namespace corvane::platform::portable {
namespace {

struct EventLogState {
  std::vector<std::string> lines;
  bool fileStarted = false;
};

EventLogState& State() {
  static EventLogState state;
  return state;
}

void AppendToFile(std::string_view line) {
  const char* path = std::getenv("CORVANE_UI_LOG");
  if (path == nullptr || path[0] == '\0') return;
  EventLogState& state = State();
  // Opened for each line: nothing stays open when a host unloads the plug-in.
  std::FILE* file = std::fopen(path, state.fileStarted ? "ab" : "wb");
  if (file == nullptr) return;
  state.fileStarted = true;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

}  // namespace

void LogEvent(std::string_view line) {
  // One line per event: line breaks inside a text are written as "\n".
  std::string text;
  for (char c : line) {
    if (c == '\n') {
      text += "\\n";
    } else if (c != '\r') {
      text.push_back(c);
    }
  }
  State().lines.push_back(text);
  AppendToFile(text);
}

std::vector<std::string> LoggedEvents() { return State().lines; }

void ClearLoggedEvents() { State().lines.clear(); }

}  // namespace corvane::platform::portable
