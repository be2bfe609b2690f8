// A dialog run in a real window (Wine under Xvfb in the tests): it paints known
// colours through the windowing service, changes one area when it is clicked,
// opens a popup over itself, and ends with a known result when its button
// area is clicked. The harness clicks it and checks photographs of it; the
// program's exit code is the dialog's result.
//
//   client layout (pixels)        colour
//   whole client                  background (40, 90, 160)
//   swatch  (20, 20)-(80, 60)     red; green once clicked (drawn at once)
//   opener  (100, 20)-(160, 60)   purple; a click opens a yellow popup, and a
//                                 click on this dialog while it is up closes it
//   button  (20, 100)-(140, 130)  orange with the text "Close"; a click ends
//                                 the dialog with 3
//   list    (200, 20)-(320, 41)   the drop-down list (id 1033), drawn by the
//                                 system above the window surface
#include <cstdio>

#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"

namespace {

using namespace corvane::platform;

constexpr Colour kBackground = Rgb(40, 90, 160);
constexpr Colour kRed = Rgb(220, 30, 30);
constexpr Colour kGreen = Rgb(30, 180, 60);
constexpr Colour kPurple = Rgb(120, 40, 160);
constexpr Colour kOrange = Rgb(240, 140, 20);
constexpr Colour kYellow = Rgb(250, 220, 40);
constexpr Rect kSwatch{20, 20, 80, 60};
constexpr Rect kOpener{100, 20, 160, 60};
constexpr Rect kButton{20, 100, 140, 130};
constexpr Rect kList{200, 20, 320, 41};
constexpr int kClientWidth = 360, kClientHeight = 220;
constexpr intptr_t kClosedByButton = 3;

// The kit's popup template: popup, border, modal frame; no controls.
constexpr uint8_t kPopupTemplate[28] = {0x80, 0, 0x80, 0x80};

class Popup final : public DialogHandler {
 public:
  explicit Popup(Point at) : at_(at) {}
  Window window = nullptr;

  intptr_t HandleMessage(Window popup, uint32_t message, uintptr_t wparam, intptr_t) override {
    switch (message) {
      case kWmInitDialog:
        window = popup;
        MoveWindow(popup, at_.x, at_.y, 120, 80);
        return 1;
      case kWmPaint: {
        Rect area;
        BeginPaint(popup, area).Fill(area, kYellow);
        EndPaint(popup);
        return 1;
      }
      case kWmCommand:
        if ((wparam & 0xFFFF) == uintptr_t(kIdCancel)) EndDialog(popup, 0);
        return 1;
      default:
        return 0;
    }
  }

 private:
  Point at_;
};

class Probe final : public DialogHandler {
 public:
  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    switch (message) {
      case kWmInitDialog:
        Initialise(dialog);
        return 0;  // the focus stays where Initialise put it
      case kWmPaint: {
        Rect area;
        Surface& surface = BeginPaint(dialog, area);
        surface.Fill(area, kBackground);
        surface.Fill(kSwatch, swatchClicked_ ? kGreen : kRed);
        surface.Fill(kOpener, kPurple);
        surface.Fill(kButton, kOrange);
        surface.WriteText(kButton.left + 8, kButton.top + 8, "Close", FontSpec{}, Rgb(0, 0, 0));
        EndPaint(dialog);
        return 1;
      }
      case kWmLButtonDown:
        return Clicked(dialog, {PointX(lparam), PointY(lparam)});
      case kWmSetCursor:
        // A click on this dialog while the popup is up: the popup goes, as
        // the kit's pickers do.
        if (popup_ != nullptr && int16_t(lparam & 0xFFFF) == kHitError && (lparam >> 16 & 0xFFFF) == kWmLButtonDown) {
          SendWindowMessage(popup_->window, kWmCommand, kIdCancel, 0);
          return 1;
        }
        if (int16_t(lparam & 0xFFFF) != kHitClient) return 0;
        SetCursor(hand_ != nullptr ? hand_ : ArrowCursor());
        return 1;
      case kWmCommand:
        if ((wparam & 0xFFFF) == uintptr_t(kIdCancel)) EndDialog(dialog, 0);
        return 1;
      default:
        return 0;
    }
  }

 private:
  void Initialise(Window dialog) {
    hand_ = LoadCursorResource(ResourceModule::Self(), 120);
    std::printf("hand cursor %s\n", hand_ != nullptr ? "loaded" : "missing");
    std::fflush(stdout);
    SetText(dialog, "Corvane window probe");
    const Rect outer = GetWindowRect(dialog);
    const Rect client = GetClientRect(dialog);
    const int frameWidth = outer.Width() - client.Width(), frameHeight = outer.Height() - client.Height();
    const Size screen = ScreenSize();
    MoveWindow(dialog, (screen.width - kClientWidth - frameWidth) / 2, (screen.height - kClientHeight - frameHeight) / 2,
               kClientWidth + frameWidth, kClientHeight + frameHeight);
    Window list = GetDialogItem(dialog, 1033);
    MoveWindow(list, kList.left, kList.top, kList.Width(), 200);  // the height holds the open list
    ComboAddString(list, "First");
    ComboAddString(list, "Second");
    ComboSetCurSel(list, 0);
    ClickButton(GetDialogItem(dialog, 1034));  // takes the focus from the list
  }

  intptr_t Clicked(Window dialog, Point p) {
    if (kSwatch.Contains(p)) {
      swatchClicked_ = true;
      Surface& surface = BeginDraw(dialog);
      surface.Fill(kSwatch, kGreen);
      EndDraw(dialog);
      return 1;
    }
    if (kOpener.Contains(p)) {
      Popup popup(ClientToScreen(dialog, {kOpener.left, kOpener.bottom + 10}));
      popup_ = &popup;
      RunDialogFromTemplate(kPopupTemplate, dialog, popup);
      popup_ = nullptr;
      return 1;
    }
    if (kButton.Contains(p)) {
      EndDialog(dialog, kClosedByButton);
      return 1;
    }
    return 0;
  }

  bool swatchClicked_ = false;
  Popup* popup_ = nullptr;  // while one is open
  Cursor hand_ = nullptr;
};

}  // namespace

int main() {
  Probe probe;
  const intptr_t result = RunDialog(ResourceModule::Self(), "PROBE", nullptr, probe);
  std::printf("window probe ended with %d\n", int(result));
  return int(result);
}
