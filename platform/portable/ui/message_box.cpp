// Message boxes. Headless: the script's (or test's) next answer, else the
// first button; every box is written to the event log. With a screen: a
// dialog of our own with the icon, the text and the buttons.
#include <deque>
#include <vector>

#include "corvane/platform/window.h"
#include "portable/ui/event_log.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/message_box_dialog.h"
#include "portable/ui/screen.h"

namespace corvane::platform {

using namespace portable;

namespace {

std::vector<int> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return {kIdOk};
    case MessageButtons::OkCancel:
      return {kIdOk, kIdCancel};
    case MessageButtons::YesNo:
      return {kIdYes, kIdNo};
    case MessageButtons::YesNoCancel:
      return {kIdYes, kIdNo, kIdCancel};
  }
  return {kIdOk};
}

std::string AnswerName(int id) {
  switch (id) {
    case kIdOk:
      return "ok";
    case kIdCancel:
      return "cancel";
    case kIdYes:
      return "yes";
    case kIdNo:
      return "no";
    default:
      return std::to_string(id);
  }
}
}  // namespace

int ShowMessageBox(Window owner, std::string_view text, std::string_view caption, MessageIcon icon,
                   MessageButtons buttons) {
  std::vector<int> ids = ButtonsOf(buttons);
  LogEvent("messagebox " + std::string(caption) + ": " + std::string(text));
  int answer = ids.front();
  if (CurrentScreen().IsHeadless()) {
    std::deque<int>& scripted = Headless().messageBoxAnswers;
    if (!scripted.empty()) {
      answer = scripted.front();
      scripted.pop_front();
    }
  } else {
    answer = RunMessageBoxDialog(owner, text, caption, icon, ids);
  }
  LogEvent("messagebox answer " + AnswerName(answer));
  return answer;
}

}  // namespace corvane::platform
