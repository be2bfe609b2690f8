// File-open, file-save and folder choosers. Headless: the next scripted
// answer (none: cancel); every chooser and its answer goes to the event log.
// With a screen: the platform's own chooser dialog.
#include "corvane/platform/window.h"
#include "portable/ui/chooser_dialog.h"
#include "portable/ui/event_log.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/screen.h"

namespace corvane::platform {

using namespace portable;

namespace {

// Logs "<name> <title>" before asking, and "<name> answer <path>" or "<name> answer cancel"
// afterwards, so each chooser adds two log lines.
std::optional<std::string> Choose(Window owner, ChooserKind kind, const FileRequest& request) {
  const char* name = kind == ChooserKind::Open ? "open-file" : kind == ChooserKind::Save ? "save-file" : "folder";
  LogEvent(std::string(name) + " " + request.title);
  std::optional<std::string> answer;
  if (CurrentScreen().IsHeadless()) {
    std::deque<ChooserAnswer>& scripted = Headless().chooserAnswers;
    // An empty answer queue means cancel. A scripted file or folder answer is taken as the path,
    // whichever chooser is asking.
    if (!scripted.empty()) {
      ChooserAnswer next = scripted.front();
      scripted.pop_front();
      if (next.kind != ChooserAnswer::Kind::Cancel) answer = next.path;
    }
    // Headless save answers get the request's default extension, and folder answers lose a
    // trailing separator. Answers from the screen's dialog are returned as it gives them.
    if (answer && kind == ChooserKind::Save) answer = WithDefaultExtension(*answer, request.defaultExtension);
    if (answer && kind == ChooserKind::Folder) answer = WithoutTrailingSeparator(*answer);
  } else {
    answer = RunChooserDialog(owner, kind, request);
  }
  LogEvent(std::string(name) + " answer " + (answer ? *answer : std::string("cancel")));
  return answer;
}

}  // namespace

std::optional<std::string> AskOpenFile(Window owner, const FileRequest& request) {
  return Choose(owner, ChooserKind::Open, request);
}

std::optional<std::string> AskSaveFile(Window owner, const FileRequest& request) {
  return Choose(owner, ChooserKind::Save, request);
}

// A folder request carries only the title.
std::optional<std::string> AskFolder(Window owner, std::string_view title) {
  FileRequest request;
  request.title = std::string(title);
  return Choose(owner, ChooserKind::Folder, request);
}

}  // namespace corvane::platform
