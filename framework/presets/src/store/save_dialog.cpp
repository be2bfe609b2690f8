/*
 * Shows the skinned "SAVE" dialog and reports whether the user chose Save, Delete or Cancel, along
 * with the typed name. RunSaveDialog builds a SaveDialog handler over the caller's setup, runs it
 * modally and returns the handler's choice. On init the handler fills the name drop-down and
 * places the bitmap buttons. It paints the skin and label, and routes button notifications and
 * Enter/Escape commands through Act, which records the choice and closes the dialog. The setup is
 * held by reference, so it must outlive the run.
 */
#include "save_dialog.h"

#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/compose.h"
#include "corvane/kit/control.h"
#include "corvane/kit/control_rect.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/notification.h"
#include "corvane/presets/preset_names.h"

namespace corvane::preset_store {
namespace {

using platform::Window;

class SaveDialog : public platform::DialogHandler {
 public:
  explicit SaveDialog(const SaveDialogSetup& setup) : setup_(setup), skin_(context_, *setup.module) {}

  SaveChoice choice;

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    // The skin sees every message first; one it consumes is reported handled and goes no further.
    if (skin_.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog:
        Initialise(dialog);
        return 1;  // the focus goes to the name field
      case platform::kWmPaint:
        Paint();
        return 1;
      case platform::kWmCommand:
        // The low word of wparam is the control id, so Enter (OK) acts as Save and Escape (Cancel)
        // acts as Cancel.
        if ((wparam & 0xFFFF) == platform::kIdOk) return Act(dialog, kSaveCommand);
        if ((wparam & 0xFFFF) == platform::kIdCancel) return Act(dialog, kCancelCommand);
        return 0;
      case kit::kNotifyMessage:
        // Bitmap buttons notify with their command in wparam, because each was added with its
        // command as id; Act returns 0 for any other command.
        return Act(dialog, static_cast<int>(wparam));
      default:
        return 0;
    }
  }

 private:
  void Initialise(Window dialog) {
    platform::SetCursor(platform::ArrowCursor());
    skin_.Attach(dialog, 0, kit::kHandCursorId, nullptr);
    skin_.ShareBackground(setup_.background);

    Window field = platform::GetDialogItem(dialog, kNameFieldId);
    platform::ComboLimitText(field, kPresetNameLength);
    for (const std::string& name : setup_.names) platform::ComboAddString(field, name);

    const platform::Rect box = kit::ControlRectInClient(dialog, kNameFieldId);
    // The buttons sit relative to the name field: with the field at left 100, top 50, Delete goes
    // at x 55, Cancel at 135, Save at 205, all on row 78.
    const int deleteX = box.left - 45, cancelX = deleteX + 80, saveX = cancelX + 70, row = box.top + 28;
    AddButton({deleteX, row, deleteX, row}, kDeleteCommand);
    AddButton({cancelX, row, cancelX, row}, kCancelCommand);
    AddButton({saveX, row, saveX, row}, kSaveCommand);
    if (setup_.style.exportButton) AddButton({4, 4, 4, 4}, kExportCommand);
    // The label is drawn 20 pixels above the field, indented by the style.
    labelAt_ = {box.left + setup_.style.labelIndent, box.top - 20};

    platform::SetText(field, StripListPrefix(setup_.name));
  }

  void AddButton(platform::Rect origin, int command) {
    kit::AddControl<kit::BitmapButton>(context_, origin, static_cast<uint32_t>(command),
                                       static_cast<uint32_t>(command), command, std::string_view());
  }

  void Paint() {
    platform::Surface& surface = skin_.BeginSkinPaint();
    skin_.PaintSkin();
    kit::WriteKitText(context_, surface, labelAt_.x, labelAt_.y, kNameLabel);
    skin_.EndSkinPaint();
  }

  intptr_t Act(Window dialog, int command) {
    if (command == kExportCommand) {
      if (!setup_.style.exportButton) return 1;
      // An export clears the choice so the result is kNone, and the dialog closes only if the
      // export reports it wrote.
      choice = {};
      const bool written = setup_.exportPresets != nullptr && *setup_.exportPresets && setup_.store != nullptr &&
                           (*setup_.exportPresets)(dialog, *setup_.store);
      if (written) Close(dialog);
      return 1;
    }
    if (command != kSaveCommand && command != kDeleteCommand && command != kCancelCommand) return 0;

    std::string typed = platform::GetText(platform::GetDialogItem(dialog, kNameFieldId));
    // Enforces the name limit even when the field's text is longer than the combo's typing limit
    // allowed.
    if (typed.size() > static_cast<size_t>(kPresetNameLength)) typed.resize(kPresetNameLength);
    choice.name = command == kCancelCommand ? std::string() : typed;
    choice.action = command == kCancelCommand ? SaveAction::kNone
                    : command == kDeleteCommand ? SaveAction::kDelete
                                                : SaveAction::kSave;
    Close(dialog);
    return 1;
  }

  void Close(Window dialog) {
    // Releases the borrowed background before the dialog ends.
    skin_.ShareBackground(nullptr);
    platform::EndDialog(dialog, 0);
  }

  const SaveDialogSetup& setup_;
  kit::DialogContext context_;
  kit::DialogSkin skin_;
  platform::Point labelAt_;
};

}  // namespace

SaveChoice RunSaveDialog(Window owner, const SaveDialogSetup& setup) {
  if (setup.module == nullptr) return {};
  SaveDialog dialog(setup);
  // A result of -1 means the dialog could not run, so a default kNone choice is returned.
  if (platform::RunDialog(*setup.module, "SAVE", owner, dialog) == -1) return {};
  return dialog.choice;
}

}  // namespace corvane::preset_store
