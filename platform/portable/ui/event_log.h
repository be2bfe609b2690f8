#pragma once
// The event log of the windowing service: dialogs started and ended, message
// boxes and choosers with their answers, documents opened, cursor changes and
// script remarks. Kept in memory for tests and appended to the file named by
// CORVANE_UI_LOG (emptied when this module first writes to it).

#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform::portable {

void LogEvent(std::string_view line);
std::vector<std::string> LoggedEvents();
void ClearLoggedEvents();

}  // namespace corvane::platform::portable
