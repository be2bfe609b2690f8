// The headless back-end's controls for tests (ui_headless.h).
#include "corvane/platform/ui_headless.h"

#include "portable/ui/event_log.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/input_injection.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/png_writer.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::headless {

using namespace portable;

namespace {

Point ToScreen(Window window, Point point) { return ClientToScreen(window, point); }

// The character a key gives when typed (what TranslateMessage would make).
int CharacterOfKey(uint32_t virtualKey) {
  // Digits map to themselves whatever the shift state. Letters follow shiftHeld: 'Q' gives 'q'
  // unless shift is held. Any other key gives -1, and nothing is typed.
  switch (virtualKey) {
    case kVkReturn:
      return '\r';
    case kVkEscape:
      return 0x1B;
    case kVkTab:
      return '\t';
    case kVkBack:
      return 0x08;
    case 0x20:
      return ' ';
    default:
      if (virtualKey >= '0' && virtualKey <= '9') return int(virtualKey);
      if (virtualKey >= 'A' && virtualKey <= 'Z') return int(virtualKey - 'A' + (Ui().shiftHeld ? 'A' : 'a'));
      return -1;
  }
}

}  // namespace

// Clears queued messages, input, timers, button and modifier state, capture and the cursor record,
// and empties the in-memory event log. The driver's script, scripted answers and clock are left as
// they are.
void Reset() {
  UseHeadless(true);
  UiState& ui = Ui();
  ui.posted.clear();
  ui.input.clear();
  ui.timers.clear();
  ui.buttonsDown = 0;
  ui.shiftDown = ui.controlDown = ui.shiftHeld = ui.controlHeld = false;
  ui.lastClick = {};
  ui.capture = nullptr;
  ui.cursor = ui.loggedCursor = nullptr;
  ClearLoggedEvents();
}

void SetScreenSize(Size size) { Headless().screen = size; }

// Replaces any queued script, unlike LoadScriptFromEnvironment, which appends to it.
void SetScript(std::string_view scriptText) {
  std::vector<ScriptAction> actions = ParseReplayScript(scriptText);
  Headless().script.assign(actions.begin(), actions.end());
}

void SetIdleHandler(std::function<bool()> handler) { Headless().idleHandler = std::move(handler); }

void MouseMove(Window window, Point point) { InjectMouseMove(ToScreen(window, point)); }

// The point is in the window's client coordinates. X-button messages carry kXButton1; every other
// button message carries 0.
void MouseDown(Window window, Point point, uint32_t buttonMessage) {
  InjectMouseButton(ToScreen(window, point), buttonMessage, buttonMessage == kWmXButtonDown ? kXButton1 : 0);
}

void MouseUp(Window window, Point point, uint32_t buttonMessage) {
  InjectMouseButton(ToScreen(window, point), buttonMessage, buttonMessage == kWmXButtonUp ? kXButton1 : 0);
}

void Click(Window window, Point point) {
  MouseDown(window, point);
  MouseUp(window, point);
}

// Sends key down, then the typed character when the key has one, then key up: the order
// TranslateMessage would give.
void Key(uint32_t virtualKey) {
  InjectKey(virtualKey, true);
  if (int character = CharacterOfKey(virtualKey); character >= 0) InjectCharacter(uint8_t(character));
  InjectKey(virtualKey, false);
}

void KeyDown(uint32_t virtualKey) { InjectKey(virtualKey, true); }

void KeyUp(uint32_t virtualKey) { InjectKey(virtualKey, false); }

// Only characters are injected, with no key-down or key-up events.
void TypeText(std::string_view text) {
  for (char c : text) InjectCharacter(uint8_t(c));
}

// The time is relative to the headless clock, and timers due along the way are delivered as the
// clock passes them.
void Wait(uint32_t milliseconds) { AdvanceHeadlessClock(Headless().clock + milliseconds); }

void DeliverPending() { DeliverAllPending(); }

void AnswerMessageBox(int answer) { Headless().messageBoxAnswers.push_back(answer); }

// The answer is queued behind earlier ones, and a chooser takes answers from the front.
void AnswerFile(std::string path) {
  Headless().chooserAnswers.push_back({ChooserAnswer::Kind::File, std::move(path)});
}

void AnswerFolder(std::string path) {
  Headless().chooserAnswers.push_back({ChooserAnswer::Kind::Folder, std::move(path)});
}

void AnswerCancel() { Headless().chooserAnswers.push_back({ChooserAnswer::Kind::Cancel, {}}); }

// An unknown window gives a 0 x 0 surface. For a child window, the area of its rectangle is copied
// out of its top-level's composed client.
std::unique_ptr<Surface> Capture(Window window) {
  UiState& ui = Ui();
  WindowObject* object = ui.tree.Find(window);
  if (object == nullptr) return Surface::Create(0, 0);
  if (object->IsTopLevel()) return ComposeClient(*object, true);
  WindowObject* top = ui.tree.TopLevelOf(window);
  std::unique_ptr<Surface> whole = ComposeClient(*top, false);
  std::unique_ptr<Surface> part = Surface::Create(object->rect.Width(), object->rect.Height());
  part->CopyFrom(*whole, {object->rect.left, object->rect.top}, {0, 0}, {part->Width(), part->Height()});
  return part;
}

bool SavePng(const Surface& surface, const std::string& path) { return WriteSurfacePng(surface, path); }

// Lists dialogs in modal-stack order, leaving out handles that are no longer in the tree.
std::vector<Window> OpenDialogs() {
  std::vector<Window> open;
  for (Window handle : Ui().modalStack) {
    if (Ui().tree.Find(handle) != nullptr) open.push_back(handle);
  }
  return open;
}

std::vector<std::string> EventLog() { return LoggedEvents(); }

uint32_t Now() { return Headless().clock; }

}  // namespace corvane::platform::headless
