// A small module that shows one dialog through the windowing service, loaded
// and unloaded by ui_check_host like a plug-in by its host: for the
// real-window test (SDL2 under X, clicked with xdotool and photographed) and
// for a headless run driven by a replay script from the environment.
//
// The dialog "Corvane UI check": a 420 x 260 client area painted teal, a red
// target (200, 100)-(280, 160) that turns orange when clicked, a drop-down list
// at (20, 20) and an edit field at (20, 60). Enter ends it "ok", Escape
// "cancel"; a timer ends it "timeout" after the seconds given (0: no timer).
// Prints "ready", "clicked" and "result ...".
#include <cstdio>
#include <vector>

#include "corvane/platform/window.h"

namespace {

using namespace corvane::platform;

constexpr Colour kBackground = Rgb(40, 140, 160);
constexpr Colour kTarget = Rgb(200, 60, 40);
constexpr Colour kHit = Rgb(250, 180, 30);
constexpr Rect kTargetRect{200, 100, 280, 160};
constexpr uintptr_t kTimeoutTimer = 1;

void Word(std::vector<uint8_t>& b, uint16_t w) {
  b.push_back(uint8_t(w));
  b.push_back(uint8_t(w >> 8));
}
void Dword(std::vector<uint8_t>& b, uint32_t d) {
  Word(b, uint16_t(d));
  Word(b, uint16_t(d >> 16));
}
void Text(std::vector<uint8_t>& b, const char* s) {
  for (; *s != '\0'; ++s) Word(b, uint8_t(*s));
  Word(b, 0);
}

// 280 x 160 dialog units (420 x 260 pixels): popup, caption, modal frame,
// centred, "MS Sans Serif" 8; a drop-down list and an edit field.
std::vector<uint8_t> CheckDialog() {
  std::vector<uint8_t> b;
  Dword(b, 0x80000000 | 0x00C00000 | 0x00080000 | 0x0080 | 0x0800 | 0x0040);
  Dword(b, 0);
  Word(b, 2);
  Word(b, 0), Word(b, 0), Word(b, 280), Word(b, 160);
  Word(b, 0), Word(b, 0);
  Text(b, "Corvane UI check");
  Word(b, 8);
  Text(b, "MS Sans Serif");
  struct Item {
    uint32_t style;
    uint16_t x, y, cx, cy, id, cls;
  };
  const Item items[] = {
      {0x50000000 | 0x00010000 | 0x00200000 | 0x0003, 13, 12, 100, 120, 1033, 0x85},
      {0x50000000 | 0x00010000 | 0x00800000 | 0x0080, 13, 37, 100, 12, 1036, 0x81},
  };
  for (const Item& item : items) {
    while (b.size() % 4 != 0) b.push_back(0);
    Dword(b, item.style);
    Dword(b, 0);
    Word(b, item.x), Word(b, item.y), Word(b, item.cx), Word(b, item.cy), Word(b, item.id);
    Word(b, 0xFFFF), Word(b, item.cls);
    Word(b, 0);  // no title
    Word(b, 0);  // no creation data
  }
  return b;
}

class CheckHandler final : public DialogHandler {
 public:
  explicit CheckHandler(uint32_t seconds) : seconds_(seconds) {}

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    switch (message) {
      case kWmInitDialog: {
        Window list = GetDialogItem(dialog, 1033);
        for (const char* item : {"Griddle", "Jewel Mounting", "X-Checkers", "The Wall"}) ComboAddString(list, item);
        ComboSetCurSel(list, 0);
        SetText(GetDialogItem(dialog, 1036), "Untitled");
        if (seconds_ > 0) SetTimer(dialog, kTimeoutTimer, seconds_ * 1000);
        return 0;
      }
      case kWmPaint: {
        Rect area;
        Surface& surface = BeginPaint(dialog, area);
        surface.Fill(surface.Bounds(), kBackground);
        surface.Fill(kTargetRect, hit_ ? kHit : kTarget);
        EndPaint(dialog);
        if (!ready_) {
          ready_ = true;
          std::printf("ready\n");
          std::fflush(stdout);
        }
        return 1;
      }
      case kWmLButtonDown:
        if (kTargetRect.Contains({PointX(lparam), PointY(lparam)}) && !hit_) {
          hit_ = true;
          std::printf("clicked\n");
          std::fflush(stdout);
          InvalidateRect(dialog, &kTargetRect);
        }
        return 1;
      case kWmTimer:
        if (wparam == kTimeoutTimer) End(dialog, "timeout");
        return 1;
      case kWmCommand:
        if ((wparam & 0xFFFF) == kIdOk) End(dialog, "ok");
        if ((wparam & 0xFFFF) == kIdCancel) End(dialog, "cancel");
        return 1;
      default:
        return 0;
    }
  }

 private:
  void End(Window dialog, const char* result) {
    KillTimer(dialog, kTimeoutTimer);
    std::printf("result %s\n", result);
    std::fflush(stdout);
    EndDialog(dialog, 0);
  }

  uint32_t seconds_;
  bool ready_ = false;
  bool hit_ = false;
};

}  // namespace

// The module's one export: runs the dialog; 0 when it ran.
extern "C" __attribute__((visibility("default"))) int corvane_ui_check(int seconds) {
  CheckHandler handler(seconds > 0 ? uint32_t(seconds) : 0);
  if (RunDialogFromTemplate(CheckDialog(), nullptr, handler) < 0) {
    std::printf("result failed\n");
    std::fflush(stdout);
    return 1;
  }
  return 0;
}
