// The SDL2 back-end: a real window per dialog (with the desktop's caption
// when the dialog has one; popups borderless at their screen position), SDL
// events turned into the service's input, the composed windows presented.
// SDL is started when the first window is shown and shut down when the last
// one has gone, so a plug-in leaves nothing behind in its host; when it cannot
// start, the service carries on headless.
#include <SDL.h>

#include <memory>

#include "portable/ui/clock.h"
#include "portable/ui/controls/edit_box.h"
#include "portable/ui/cursors.h"
#include "portable/ui/event_log.h"
#include "portable/ui/input_injection.h"
#include "portable/ui/painting.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"
#include "portable/ui/windows1252.h"

namespace corvane::platform::portable {
namespace {

constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;

constexpr uint32_t kPresentInterval = 15;  // milliseconds
constexpr uint32_t kWaitSlice = 5;         // milliseconds between polls while waiting

struct NativeWindow {
  SDL_Window* window = nullptr;
  bool decorated = false;  // the desktop draws frame and caption; we show the client area
  bool presented = false;  // shown at least once since the last forced picture
  bool pending = false;    // a picture held back
  uint32_t lastPresent = 0;
  bool shown = false;      // mapped on the screen
};

NativeWindow* NativeOf(WindowObject& window) { return static_cast<NativeWindow*>(window.native); }

bool Decorated(const WindowObject& window) {
  return window.role == WindowRole::Dialog && (window.style & styles::kCaption) == styles::kCaption;
}

// The part of the window the native window shows, in screen coordinates.
Rect ShownRect(WindowObject& window) {
  if (!Decorated(window)) return window.rect;
  Point origin = Ui().tree.ClientOriginOnScreen(window);
  Size client = window.ClientSize();
  return {origin.x, origin.y, origin.x + client.width, origin.y + client.height};
}

uint32_t VirtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kVkReturn;
    case SDLK_ESCAPE:
      return kVkEscape;
    case SDLK_TAB:
      return kVkTab;
    case SDLK_BACKSPACE:
      return kVkBack;
    case SDLK_DELETE:
      return kVkDelete;
    case SDLK_HOME:
      return kVkHome;
    case SDLK_END:
      return kVkEnd;
    case SDLK_LEFT:
      return kVkLeft;
    case SDLK_RIGHT:
      return kVkRight;
    case SDLK_UP:
      return kVkUp;
    case SDLK_DOWN:
      return kVkDown;
    case SDLK_PAGEUP:
      return 0x21;
    case SDLK_PAGEDOWN:
      return 0x22;
    case SDLK_SPACE:
      return 0x20;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kVkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kVkControl;
    default:
      if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + uint32_t(key - SDLK_F1);
      if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
      if (key >= SDLK_0 && key <= SDLK_9) return uint32_t(key);
      return 0;
  }
}

// The characters SDL gives no text event for.
int CharacterOfKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_ESCAPE:
      return 0x1B;
    case SDLK_TAB:
      return '\t';
    case SDLK_BACKSPACE:
      return 0x08;
    default:
      // Control with a letter: the control character (select all, copy ...).
      if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) return 1 + (key.sym - SDLK_a);
      return -1;
  }
}

class SdlScreen final : public Screen {
 public:
  // Normally SDL is already down (the last window took it along); at unload
  // the window tree may be gone, so only SDL itself is released here.
  ~SdlScreen() override {
    if (!started_) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  bool IsHeadless() const override { return false; }
  uint32_t Now() override { return MonotonicMilliseconds(); }

  void Update(WindowObject& window) override {
    if (!Start()) return;
    NativeWindow* native = NativeOf(window);
    Rect shown = ShownRect(window);
    std::string title = Windows1252ToUtf8(window.text);
    if (native == nullptr) {
      auto made = std::make_unique<NativeWindow>();
      made->decorated = Decorated(window);
      uint32_t flags = SDL_WINDOW_HIDDEN;
      if (!made->decorated) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
      made->window = SDL_CreateWindow(title.c_str(), shown.left, shown.top, std::max(shown.Width(), 1),
                                      std::max(shown.Height(), 1), flags);
      if (made->window == nullptr) {
        LogEvent(std::string("sdl window failed: ") + SDL_GetError());
        return;
      }
      if (WindowObject* owner = Ui().tree.Find(window.owner); owner != nullptr && made->decorated) {
        if (NativeWindow* parent = NativeOf(*owner)) SDL_SetWindowModalFor(made->window, parent->window);
      }
      window.native = made.release();
      native = NativeOf(window);
    } else {
      int x = 0, y = 0, w = 0, h = 0;
      SDL_GetWindowPosition(native->window, &x, &y);
      SDL_GetWindowSize(native->window, &w, &h);
      if (x != shown.left || y != shown.top) SDL_SetWindowPosition(native->window, shown.left, shown.top);
      if (w != shown.Width() || h != shown.Height()) {
        SDL_SetWindowSize(native->window, std::max(shown.Width(), 1), std::max(shown.Height(), 1));
      }
      SDL_SetWindowTitle(native->window, title.c_str());
    }
    if (window.visible) {
      native->presented = false;
      // A dialog about to paint for the first time appears with that paint,
      // not as an empty grey window first.
      if (native->shown || window.updateArea.IsEmpty() || window.role != WindowRole::Dialog) Present(window);
    }
  }

  void Hide(WindowObject& window) override {
    NativeWindow* native = NativeOf(window);
    if (native == nullptr) return;
    SDL_HideWindow(native->window);
    native->shown = false;
  }

  void Forget(WindowObject& window) override {
    NativeWindow* native = NativeOf(window);
    if (native == nullptr) return;
    SDL_DestroyWindow(native->window);
    delete native;
    window.native = nullptr;
  }

  // At most one picture every kPresentInterval per window: a render that
  // redraws its progress strip every few rows must not spend its time copying
  // whole windows. What is held back is shown by the next Poll or Wait.
  void Present(WindowObject& window) override {
    NativeWindow* native = NativeOf(window);
    if (native == nullptr || !window.visible) return;
    uint32_t now = MonotonicMilliseconds();
    if (native->presented && now - native->lastPresent < kPresentInterval) {
      native->pending = true;
      return;
    }
    native->presented = true;
    native->pending = false;
    native->lastPresent = now;
    if (!native->shown) {
      SDL_ShowWindow(native->window);
      if (native->decorated) SDL_RaiseWindow(native->window);
      native->shown = true;
    }
    SDL_Surface* target = SDL_GetWindowSurface(native->window);
    if (target == nullptr) return;
    std::unique_ptr<Surface> picture;
    if (native->decorated) {
      picture = ComposeClient(window, false);
    } else {
      picture = Surface::Create(window.rect.Width(), window.rect.Height());
      ComposeWindow(*picture, window, {0, 0});
    }
    int width = std::min(picture->Width(), target->w);
    int height = std::min(picture->Height(), target->h);
    if (width <= 0 || height <= 0) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_BGR24, picture->Row(0), picture->Stride(),
                      target->format->format, target->pixels, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(native->window);
  }

  void Poll() override {
    if (!started_) return;
    PresentHeldBack(false);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
  }

  void Wait(uint32_t milliseconds) override {
    if (!started_) {
      SDL_Delay(milliseconds);
      return;
    }
    PresentHeldBack(true);
    // Not SDL_WaitEventTimeout: SDL 2.26 can keep the window it waited on as
    // the target of its wake-up message after the wait, and a wake-up sent to
    // that window once it is gone (a popup that has closed) is an X error,
    // which ends the whole process. Polling with short sleeps never names one.
    const uint32_t start = SDL_GetTicks();
    for (;;) {
      SDL_PumpEvents();
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
      const uint32_t waited = SDL_GetTicks() - start;
      if (waited >= milliseconds) break;
      SDL_Delay(std::min<uint32_t>(milliseconds - waited, kWaitSlice));
    }
    Poll();
  }

  Size ScreenSize() override {
    bool wasStarted = started_;
    Size size{1024, 768};
    if (Start()) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) size = {bounds.w, bounds.h};
      if (!wasStarted && Ui().tree.TopLevels().empty()) ShutDown();
    }
    return size;
  }

  void ShowCursor(Cursor cursor) override {
    if (!started_ || cursor == nullptr) return;
    if (cursor->native == nullptr) cursor->native = MakeCursor(*cursor);
    if (cursor->native != nullptr) SDL_SetCursor(static_cast<SDL_Cursor*>(cursor->native));
  }

  void LastWindowGone() override { ShutDown(); }

  void SetClipboard(const std::string& text) override {
    Screen::SetClipboard(text);
    if (started_) SDL_SetClipboardText(Windows1252ToUtf8(text).c_str());
  }

  std::string Clipboard() override {
    if (!started_ || !SDL_HasClipboardText()) return Screen::Clipboard();
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? Utf8ToWindows1252(text) : std::string();
    SDL_free(text);
    return result;
  }

 private:
  bool Start() {
    if (started_) return true;
    // A plug-in lives in its host's process: no signal handlers of ours, and
    // the screen saver is the host's business.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogEvent(std::string("sdl unavailable: ") + SDL_GetError() + "; carrying on headless");
      UseHeadless(false);
      return false;
    }
    started_ = true;
    return true;
  }

  void ShutDown() {
    if (!started_) return;
    for (Window handle : std::vector<Window>(Ui().tree.TopLevels())) {
      if (WindowObject* window = Ui().tree.Find(handle)) Forget(*window);
    }
    for (Cursor cursor : AllCursors()) {
      if (cursor->native != nullptr) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor->native));
      cursor->native = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    started_ = false;
  }

  void PresentHeldBack(bool all) {
    uint32_t now = MonotonicMilliseconds();
    for (Window handle : std::vector<Window>(Ui().tree.TopLevels())) {
      WindowObject* window = Ui().tree.Find(handle);
      NativeWindow* native = window != nullptr ? NativeOf(*window) : nullptr;
      if (native == nullptr || !native->pending) continue;
      if (!all && now - native->lastPresent < kPresentInterval) continue;
      native->presented = false;  // due now
      Present(*window);
    }
  }

  static void* MakeCursor(CursorTag& cursor) {
    switch (cursor.kind) {
      case CursorTag::Kind::Arrow:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
      case CursorTag::Kind::Text:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
      case CursorTag::Kind::Picture: {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(cursor.argb.data(), cursor.width, cursor.height,
                                                                  32, cursor.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (picture == nullptr) return nullptr;
        SDL_Cursor* made = SDL_CreateColorCursor(picture, cursor.hotX, cursor.hotY);
        SDL_FreeSurface(picture);
        return made;
      }
    }
    return nullptr;
  }

  WindowObject* WindowOfEvent(uint32_t windowId) {
    SDL_Window* sdlWindow = SDL_GetWindowFromID(windowId);
    if (sdlWindow == nullptr) return nullptr;
    for (Window handle : Ui().tree.TopLevels()) {
      WindowObject* window = Ui().tree.Find(handle);
      if (window != nullptr && NativeOf(*window) != nullptr && NativeOf(*window)->window == sdlWindow) return window;
    }
    return nullptr;
  }

  Point ScreenPoint(WindowObject& window, int x, int y) {
    Rect shown = ShownRect(window);
    return {shown.left + x, shown.top + y};
  }

  void Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION: {
        WindowObject* window = WindowOfEvent(event.motion.windowID);
        if (window == nullptr) return;
        lastMouse_ = ScreenPoint(*window, event.motion.x, event.motion.y);
        // Only the newest position of a run of moves matters, as on Windows.
        std::deque<RawInput>& input = Ui().input;
        if (!input.empty() && input.back().kind == RawInput::Kind::Mouse && input.back().message == kWmMouseMove) {
          input.pop_back();
        }
        InjectMouseMove(lastMouse_);
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        WindowObject* window = WindowOfEvent(event.button.windowID);
        if (window == nullptr) return;
        lastMouse_ = ScreenPoint(*window, event.button.x, event.button.y);
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint32_t message = 0;
        uint16_t xButton = 0;
        switch (event.button.button) {
          case SDL_BUTTON_LEFT:
            message = down ? kWmLButtonDown : kWmLButtonUp;
            break;
          case SDL_BUTTON_RIGHT:
            message = down ? kWmRButtonDown : kWmRButtonUp;
            break;
          case SDL_BUTTON_MIDDLE:
            message = down ? kWmMButtonDown : kWmMButtonUp;
            break;
          case SDL_BUTTON_X1:
          case SDL_BUTTON_X2:
            message = down ? kWmXButtonDown : kWmXButtonUp;
            xButton = event.button.button == SDL_BUTTON_X1 ? kXButton1 : kXButton2;
            break;
          default:
            return;
        }
        InjectMouseButton(lastMouse_, message, xButton);
        return;
      }
      case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0) InjectWheel(lastMouse_, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        uint32_t key = VirtualKeyOf(event.key.keysym.sym);
        bool down = event.type == SDL_KEYDOWN;
        if (key != 0) InjectKey(key, down);
        if (down) {
          if (int character = CharacterOfKey(event.key.keysym); character >= 0) InjectCharacter(uint8_t(character));
        }
        return;
      }
      case SDL_TEXTINPUT:
        for (char c : Utf8ToWindows1252(event.text.text)) {
          if (!(Ui().controlHeld && uint8_t(c) < 0x80)) InjectCharacter(uint8_t(c));
        }
        return;
      case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        return;
      default:
        return;
    }
  }

  void WindowEvent(const SDL_WindowEvent& event) {
    WindowObject* window = WindowOfEvent(event.windowID);
    if (window == nullptr) return;
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        if (window->enabled && window->role == WindowRole::Dialog) {
          Ui().posted.push_back({window->handle, kWmClose, 0, 0});
        }
        return;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (NativeWindow* native = NativeOf(*window)) native->presented = false;  // at once
        Present(*window);
        return;
      case SDL_WINDOWEVENT_MOVED: {
        // The desktop placed the window: keep our screen coordinates true.
        Rect shown = ShownRect(*window);
        int dx = event.data1 - shown.left;
        int dy = event.data2 - shown.top;
        window->rect = window->rect.Offset(dx, dy);
        return;
      }
      default:
        return;
    }
  }

  bool started_ = false;
  Point lastMouse_;
};

}  // namespace

std::unique_ptr<Screen> MakeSdlScreen() { return std::make_unique<SdlScreen>(); }

}  // namespace corvane::platform::portable
