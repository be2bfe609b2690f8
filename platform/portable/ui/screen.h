#pragma once
// The back-end that shows the windows: headless (nothing shown, a fake
// clock, scripted input) or SDL2 (a real window per dialog). Chosen when the
// first dialog opens (or the clock is first read), see ui_headless.h.

#include <cstdint>
#include <string>

#include "corvane/platform/window.h"
#include "portable/ui/window_tree.h"

namespace corvane::platform::portable {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual bool IsHeadless() const = 0;
  virtual uint32_t Now() = 0;
  // A top-level window was shown, moved, resized or renamed.
  virtual void Update(WindowObject& /*window*/) {}
  virtual void Hide(WindowObject& /*window*/) {}
  virtual void Forget(WindowObject& /*window*/) {}
  // Puts the window's composed picture on the screen.
  virtual void Present(WindowObject& /*window*/) {}
  // Moves native events that are waiting into the input queue.
  virtual void Poll() {}
  // Waits at most this long for native events.
  virtual void Wait(uint32_t /*milliseconds*/) {}
  virtual Size ScreenSize() = 0;
  virtual void ShowCursor(Cursor /*cursor*/) {}
  // The last top-level window has gone: release what the back-end holds.
  virtual void LastWindowGone() {}
  // The clipboard: the desktop's under SDL, our own while headless.
  virtual void SetClipboard(const std::string& text) { clipboard_ = text; }
  virtual std::string Clipboard() { return clipboard_; }

 private:
  std::string clipboard_;
};

Screen& CurrentScreen();
// True when the headless back-end is (or will be) in use; starts nothing.
bool HeadlessInUse();
// True while the headless back-end stands in for a user: when it was asked
// for (a test, CORVANE_UI=headless, a replay script), or while a dialog is
// open on it. Then the fake clock runs and documents are only logged.
bool HeadlessRunInEffect();
// Switches to the headless back-end: for tests (fresh fake clock), or when
// SDL cannot start (the fake clock continues from the real one).
void UseHeadless(bool freshClock);

}  // namespace corvane::platform::portable
