#include "showcase_dialog.h"

#include "corvane/kit/control_rect.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/line_primitives.h"
#include "corvane/kit/notification.h"
#include "showcase_controls.h"
#include "showcase_layout.h"

namespace corvane::showcase {

using platform::Window;

namespace {

class ShowcaseDialog : public platform::DialogHandler {
 public:
  ShowcaseDialog(const platform::ResourceModule& module, ShowcaseRun& run) : skin_(context_, module), run_(run) {}

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (skin_.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog:
        Initialise(dialog);
        return 1;
      case platform::kWmPaint:
        Paint(dialog);
        return 1;
      case kit::kNotifyMessage:
        Notified(dialog, int32_t(wparam));
        return 1;
      case platform::kWmCommand: {
        const int id = int(wparam & 0xFFFF);
        if (id != platform::kIdOk && id != platform::kIdCancel) return 0;
        platform::EndDialog(dialog, id);
        return 1;
      }
      default:
        return 0;
    }
  }

 private:
  void Initialise(Window dialog) {
    using namespace layout;
    platform::SetText(dialog, kShowcaseTitle);
    skin_.Attach(dialog, kit::kBackgroundTileId, kit::kHandCursorId, &kHintLine);
    kit::AddControl<Decorations>(context_);
    kit::AddControl<ColourSquare>(context_, kSquareA, kSquareACommand, "A square that changes colour");
    squareB_ = kit::AddControl<ColourSquare>(context_, kSquareB, kSquareBCommand, "A second square");
    kit::AddControl<ColourSquare>(context_, kHideSwitch, kHideCommand, "Hides and shows the second square");
    kit::AddControl<CheckStrip>(context_, kCheckBox, kCheckStripId, kCheckCommand, "A check box");
    kit::AddControl<PictureButton>(context_, kOkButton, kOkPictureId, kOkCommand, "Closes with OK");
    kit::AddControl<PictureButton>(context_, kCancelButton, kCancelPictureId, kCancelCommand,
                                   "Closes with Cancel");
    const Window combo = platform::GetDialogItem(dialog, kComboId);
    for (const char* item : {"Paper", "Stone", "Water"}) platform::ComboAddString(combo, item);
    platform::ComboSetCurSel(combo, 0);
  }

  void Paint(Window dialog) {
    platform::Surface& surface = skin_.BeginSkinPaint();
    skin_.PaintSkin();
    // A groove above the drop-down list, placed from the list's rectangle.
    const platform::Rect combo = kit::ControlRectInClient(dialog, layout::kComboId);
    if (!combo.IsEmpty()) kit::GrooveLine(surface, combo.left, combo.top - 6, combo.right, combo.top - 6);
    skin_.EndSkinPaint();
  }

  void Notified(Window dialog, int32_t command) {
    run_.notifications.push_back(command);
    if (command == layout::kHideCommand && squareB_ != nullptr) squareB_->SetShown(!squareB_->IsVisible());
    if (command == layout::kOkCommand) platform::EndDialog(dialog, platform::kIdOk);
    if (command == layout::kCancelCommand) platform::EndDialog(dialog, platform::kIdCancel);
  }

  kit::DialogContext context_;
  kit::DialogSkin skin_;
  ShowcaseRun& run_;
  ColourSquare* squareB_ = nullptr;
};

}  // namespace

ShowcaseRun RunShowcase(const platform::ResourceModule& module, Window owner) {
  ShowcaseRun run;
  ShowcaseDialog dialog(module, run);
  run.result = platform::RunDialog(module, "MAIN", owner, dialog);
  return run;
}

}  // namespace corvane::showcase
