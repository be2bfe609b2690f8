// Setting the main dialog up (WM_INITDIALOG) and its common controls.
#include <string>

#include "control_slots.h"
#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/link.h"
#include "corvane/shell/help.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/run_presets.h"
#include "corvane/shell/screen_check.h"

namespace corvane::shell {

namespace {

// Resource numbers of the pictures on the common buttons. Each button below passes the same number
// for both of its picture arguments; the cancel button's number comes from the layout instead.
constexpr std::uint32_t kApplyPicture = 202;
constexpr std::uint32_t kHelpPicture = 215;
constexpr std::uint32_t kRandomPicture = 211;
constexpr std::uint32_t kUndoPicture = 200;
constexpr std::uint32_t kRedoPicture = 201;
constexpr std::uint32_t kProgressCellPicture = 131;

using platform::Rect;

// A rectangle of zero size at p. The bitmap buttons take only their top-left corner from the
// layout's points.
Rect At(platform::Point p) { return {p.x, p.y, p.x, p.y}; }

}  // namespace

// The filter's own controls are added before the common ones. That way, the control slots built
// afterwards from the same context see both sets.
void FilterDialog::CreateControls(MainDialog& dialog) {
  CreateParameterControls(dialog);
  dialog.AddCommonControls();
}

// The order matters here. The skin is attached before any control exists, the slots are built only
// once every control is in the context, and the presets are built once the run can reach those
// slots. initialised_ is set last: until then Paint draws nothing and Run reports the dialog as
// not opened.
void MainDialog::Initialise(platform::Window dialog) {
  WarnIfScreenIsSmall(dialog);
  PlaceWindow(dialog);
  const Rect list = layout_.presetList;
  platform::MoveWindow(platform::GetDialogItem(dialog, kPresetListId), list.left, list.top, list.Width(),
                       list.Height());
  // The skin gets the hint-line rectangle from the layout, so its address must stay valid; layout_
  // is a member of the dialog.
  skin_.Attach(dialog, kit::kBackgroundTileId, kit::kHandCursorId, &layout_.hintLine);

  filter_.CreateControls(*this);
  // The run reaches the controls through these slots until Run or the destructor unlinks them.
  slots_ = std::make_unique<ControlSlots>(context_);
  run_.context.controls = slots_.get();

  // The preset list is filled into the dialog's combo box, which was moved into place above;
  // selecting an entry later reaches it through Command.
  presets_ = std::make_unique<RunPresets>(run_.context, skin_);
  presets_->List().Fill(kPresetListId);
  filter_.FinishInitialisation(*this);

  platform::SetText(dialog, std::string(layout_.title) + " " + layout_.version);
  initialised_ = true;
  // Paints that came before this point (a message box's loop) drew nothing.
  platform::InvalidateRect(dialog, nullptr);
}

// Only layouts with warnsOnSmallScreen ask. The box is modal and owned by the dialog, so its loop
// runs inside WM_INITDIALOG.
void MainDialog::WarnIfScreenIsSmall(platform::Window dialog) {
  if (!layout_.warnsOnSmallScreen) return;
  const std::optional<std::string> warning = SmallScreenWarning(platform::ScreenSize());
  if (warning) {
    platform::ShowMessageBox(dialog, *warning, kSmallScreenCaption, platform::MessageIcon::Warning);
  }
}

// Sizes the window so that its client area is exactly layout_.clientSize, keeping the frame the
// template gave. For example, an outer 800x600 around a client 780x560 is a frame of 20x40. A
// client of 776x546 then needs 796x586, which on a 1920x1080 screen is centred at (562, 247).
void MainDialog::PlaceWindow(platform::Window dialog) {
  const Rect outer = platform::GetWindowRect(dialog);
  const Rect client = platform::GetClientRect(dialog);
  const int width = outer.Width() - client.Width() + layout_.clientSize.width;
  const int height = outer.Height() - client.Height() + layout_.clientSize.height;
  int x = 0, y = 0;
  if (layout_.placement == Placement::kCentreOnScreen) {
    const platform::Size screen = platform::ScreenSize();
    x = (screen.width - width) / 2;
    y = (screen.height - height) / 2;
  } else {
    // The client area grows or shrinks around the centre the template gave it.
    const platform::Point origin = platform::ClientToScreen(dialog, {0, 0});
    const platform::Point centre{origin.x + client.Width() / 2, origin.y + client.Height() / 2};
    // For example, take a client origin at screen (110, 130), an outer corner at (100, 100) and a
    // client of 600x400. The centre is (410, 330), so a 776x546 client puts the window at 410 -
    // 388 - 10 = 12 and 330 - 273 - 30 = 27.
    x = centre.x - layout_.clientSize.width / 2 - (origin.x - outer.left);
    y = centre.y - layout_.clientSize.height / 2 - (origin.y - outer.top);
  }
  platform::MoveWindow(dialog, x, y, width, height);
}

void MainDialog::AddCommonControls() {
  // The performance meter is added before the preview, and the preview is given the meter's
  // rectangle to write in.
  for (CommonControl which :
       {CommonControl::kApply, CommonControl::kCancel, CommonControl::kHelp, CommonControl::kRandom,
        CommonControl::kUndo, CommonControl::kRedo, CommonControl::kHomePageLink, CommonControl::kPerformanceMeter,
        CommonControl::kPreview, CommonControl::kProgressStrip}) {
    AddCommonControl(which);
  }
}

void MainDialog::AddCommonControl(CommonControl which) {
  using kit::AddControl;
  using kit::BitmapButton;
  kit::DialogContext& c = context_;
  const ShellLayout& l = layout_;
  switch (which) {
    case CommonControl::kApply:
      AddControl<BitmapButton>(c, At(l.apply), kApplyPicture, kApplyPicture, kCommandApply, "Apply the filter");
      break;
    case CommonControl::kCancel:
      AddControl<BitmapButton>(c, At(l.cancel), l.cancelPicture, l.cancelPicture, kCommandCancel,
                               "Cancel the filter");
      break;
    case CommonControl::kHelp:
      AddControl<BitmapButton>(c, At(l.help), kHelpPicture, kHelpPicture, kCommandHelp, "Help/Tutorial");
      break;
    case CommonControl::kRandom:
      AddControl<BitmapButton>(c, At(l.random), kRandomPicture, kRandomPicture, kCommandRandom,
                               "Random Settings Generator");
      break;
    case CommonControl::kUndo:
      AddControl<BitmapButton>(c, At(l.undo), kUndoPicture, kUndoPicture, kCommandUndo, "Undo Last Operation");
      break;
    case CommonControl::kRedo:
      AddControl<BitmapButton>(c, At(l.redo), kRedoPicture, kRedoPicture, kCommandRedo, "Redo Last Operation");
      break;
    case CommonControl::kHomePageLink:
      AddControl<kit::Link>(c, l.homePageLink, HomeSiteName(), kCommandHomePage, "Visit Corvane Plugins Home Page");
      break;
    case CommonControl::kPerformanceMeter:
      // No pictures and no command: it only marks the area where the preview's ShowMeter fills,
      // frames and writes the drawing time.
      AddControl<BitmapButton>(c, l.performanceMeter, 0, 0, 0, "Performance Meter ( drawing time in milliseconds )");
      break;
    case CommonControl::kPreview:
      // The preview registers itself in the workbench's run context as it is built. Its mouse
      // notifications are fixed offsets from kNotifyPreview. Run clears this pointer after the
      // controls are destroyed.
      preview_ = AddControl<PreviewControl>(c, l.preview, l.performanceMeter, kNotifyPreview, run_.workbench,
                                            static_cast<PreviewHost&>(*this));
      break;
    case CommonControl::kProgressStrip: {
      const platform::Point at = l.progressStrip;
      // The strip registers itself with the dialog (SetProgressMeter).
      progress_ = std::make_unique<kit::ProgressMeter>(c, Rect{at.x, at.y, at.x + l.progressLength, at.y},
                                                       kProgressCellPicture);
      break;
    }
  }
}

}  // namespace corvane::shell
