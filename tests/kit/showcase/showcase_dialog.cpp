/*
 * Runs the kit's showcase as a modal dialog and records what it reports. The skin sees each
 * message first. On creation the window is sized and centred, the skin attached, and every control
 * added, with the hidden holder and the switches made before the decorations that read them.
 * Painting goes through the skin. A timer steps the running progress meter, and each kit
 * notification is stored in the ShowcaseRun before it is acted on. RunShowcase keeps the handler
 * on its stack for the whole modal run and returns the filled ShowcaseRun.
 */
#include "showcase_dialog.h"

#include <memory>

#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/group_frame.h"
#include "corvane/kit/link.h"
#include "corvane/kit/notification.h"
#include "corvane/kit/progress_meter.h"
#include "corvane/kit/selector.h"
#include "showcase_controls.h"
#include "showcase_layout.h"
#include "showcase_sliders.h"

namespace corvane::showcase {

using kit::AddControl;
using kit::PackPlacement;
using kit::Selector;
using platform::Point;
using platform::Rect;
using platform::Window;

namespace {

// A zero-size rectangle at p, for controls given only their top-left corner.
Rect At(Point p) { return {p.x, p.y, p.x, p.y}; }

class ShowcaseDialog : public platform::DialogHandler {
 public:
  // skin_ is built from context_; that works only because context_ is declared before skin_ and so
  // is constructed first.
  ShowcaseDialog(const platform::ResourceModule& module, ShowcaseRun& run) : skin_(context_, module), run_(run) {}

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    // A message the skin's mouse dispatch handles returns 1 here and never reaches the switch
    // below.
    if (skin_.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog:
        Initialise(dialog);
        // The hidden button takes the focus, so the list shows no focus
        // highlight (as in the filters' dialogs); 0 keeps it there.
        platform::ClickButton(platform::GetDialogItem(dialog, layout::kHiddenButtonId));
        return 0;
      case platform::kWmPaint:
        Paint();
        return 1;
      case platform::kWmTimer:
        Tick(dialog, wparam);
        return 1;
      case kit::kNotifyMessage:
        Notified(dialog, int32_t(wparam));
        return 1;
      case platform::kWmCommand: {
        // The low 16 bits of wparam carry the command id. Only OK and Cancel end the dialog; any
        // other command is reported as unhandled with 0.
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
    // The client area gets its size in pixels, whatever the font's dialog units.
    const Rect outer = platform::GetWindowRect(dialog), client = platform::GetClientRect(dialog);
    // Adds the window's border and caption sizes to the wanted client size. Example: an outer
    // width of 800 around a client width of 784 leaves 16, so the window becomes 16 + 776 = 792
    // wide, and on a 1920-pixel screen its left edge is (1920 - 792) / 2 = 564.
    const int width = outer.Width() - client.Width() + kClientSize.width;
    const int height = outer.Height() - client.Height() + kClientSize.height;
    const platform::Size screen = platform::ScreenSize();
    platform::MoveWindow(dialog, (screen.width - width) / 2, (screen.height - height) / 2, width, height);
    // The skin gets the background tile, the hand cursor and the hint line's rectangle.
    skin_.Attach(dialog, kit::kBackgroundTileId, kit::kHandCursorId, &kHintLine);

    kit::DialogContext& c = context_;
    // Never drawn: the showcase's words tell its value.
    Selector* holder = AddControl<Selector>(c, Rect{}, 0, 0, "", 0, 0, "", 0, kit::kSelectorHolder);
    holder->SetValue(kHolderValue);
    AddButtons();
    AddLinksAndFrames();
    AddSelectors();
    // switches_[1] is the counter, which AddSelectors sets, so AddSelectors must run before this
    // line.
    decorations_ = AddControl<Decorations>(c, *holder, *switches_[1]);
    AddFoot();
    AddSliderShowcase(c, kSliderRegion);

    // The meters are not created through AddControl; the dialog owns them and drives them itself
    // from Paint, Tick and Notified.
    runningMeter_ = std::make_unique<kit::ProgressMeter>(c, kRunningMeter, kMeterCell);
    fullMeter_ = std::make_unique<kit::ProgressMeter>(c, kFullMeter, kMeterCell);

    const Window combo = platform::GetDialogItem(dialog, kComboId);
    platform::MoveWindow(combo, kCombo.left, kCombo.top, kCombo.Width(), kCombo.Height());
    // kCombo is 200 high and reaches y 672, below the 546-pixel client area; that height is room
    // for the dropped list.
    for (const char* item : {"Paper", "Stone", "Water", "Sand", "Linen"}) platform::ComboAddString(combo, item);
    platform::ComboSetCurSel(combo, 0);
  }

  void AddButtons() {
    using namespace layout;
    kit::DialogContext& c = context_;
    AddControl<kit::GroupFrame>(c, kButtonFrame, "Picture buttons");
    for (const PictureButtonPlace& b : kPictureButtons) {
      AddControl<kit::BitmapButton>(c, At(b.at), b.normal, b.pressed, b.command, b.hint);
    }
    AddControl<kit::BitmapButton>(c, At(kPlayButton), kPlayPicture, kPlayPicture, kPlayCommand,
                                  "Runs the first progress meter", "Run the meter", kPlayCaption);
    // Picture 0 and command 0: a hover area over the meter box that only gives its hint.
    AddControl<kit::BitmapButton>(c, kMeterBox, 0, 0, 0, "Performance Meter ( drawing time in milliseconds )");
    // With a maximum of 7, this gallery has eight states, 0 to 7.
    AddControl<Selector>(c, Rect{kTopGallery.x, kTopGallery.y, kTopGallery.x + 26, kTopGallery.y + 26}, kGallerySheet,
                         PackPlacement(6, 16), "", 0, 7, "A gallery near the top: its grid opens below it",
                         kTopGalleryCommand, kit::kSelectorGallery);
  }

  void AddLinksAndFrames() {
    using namespace layout;
    kit::DialogContext& c = context_;
    AddControl<kit::GroupFrame>(c, kLinkFrame, "Links and frames");
    AddControl<kit::Link>(c, kLink, "Visit Corvane Plugins Home Page", kLinkCommand, "A link: blue until clicked");
    kit::Link* visited = AddControl<kit::Link>(c, kVisitedLink, "A visited link", kVisitedLinkCommand,
                                               "A link that has been clicked: purple");
    visited->SetVisited(true);
    kit::GroupFrame* hover = AddControl<kit::GroupFrame>(c, kHoverFrame, "An enabled frame shows its caption as a hint");
    // Frames are enabled one by one; only this one shows its caption as a hint.
    hover->SetEnabled(true);
    AddControl<kit::GroupFrame>(c, kPlainFrame, "");
    AddControl<kit::GroupFrame>(c, kMeterFrame, "Progress meters");
  }

  void AddSelectors() {
    using namespace layout;
    kit::DialogContext& c = context_;
    AddControl<kit::GroupFrame>(c, kSelectorFrame, "Selectors");
    // Builds a selector 16 pixels high and `width` wide at `at`, with its lowest value fixed at 0.
    auto strip = [&](Point at, int width, uint32_t picture, uint32_t label, const char* text, int32_t maximum,
                     const char* hint, int32_t command, uint32_t style) {
      return AddControl<Selector>(c, Rect{at.x, at.y, at.x + width, at.y + 16}, picture, label, text, 0, maximum,
                                  hint, command, style);
    };
    strip(kCheckBox, 90, kCheckStrip, PackPlacement(18, 0), "Check box", -3, "A check box: acts on the release",
          kCheckCommand, 0);
    strip(kEyeToggle, 90, kEyeStrip, PackPlacement(20, -1), "Eye toggle", -3, "A toggle drawn keyed over the paper",
          kToggleCommand, kit::kSelectorKeyed);
    strip(kSlideSwitch, 120, kSlideStrip, PackPlacement(32, 0), "Slide switch", -3,
          "A switch with cells twice as wide as high", kSlideCommand, kit::kSelectorKeyed | kit::kSelectorWideCells);
    // switches_ keeps the level switch, the counter and the turned switch, the three that the show
    // switch hides and shows.
    switches_[0] = strip(kLevelSwitch, 90, kLevelStrip, PackPlacement(18, 0), "Five levels", -9,
                         "Five states from a strip of ten cells", kLevelCommand, 0);
    switches_[1] = AddControl<Selector>(c, kCounter, 0, PackPlacement(5, -1), "", 0, 12,
                                        "A counter: click counts up, right click down", kCounterCommand, 0);
    switches_[2] = AddControl<Selector>(c, Rect{kTurnedSwitch.x, kTurnedSwitch.y, kTurnedSwitch.x + 110,
                                                kTurnedSwitch.y + 26},
                                        kSlideStrip, PackPlacement(18, -6), "On its side", 0, -3,
                                        "A switch for vertical layouts: its cells turned", kTurnedCommand,
                                        kit::kSelectorSideways | kit::kSelectorWideCells);
    Selector* show = strip(kShowSwitches, 200, kCheckStrip, PackPlacement(18, 0), "Show the switches above", -3,
                           "Hides and shows the switches above", kShowSwitchesCommand, 0);
    show->SetValue(2);
    AddControl<Selector>(c, Rect{kGallery.x, kGallery.y, kGallery.x + 26, kGallery.y + 26}, kGallerySheet,
                         PackPlacement(6, 16), "", 0, 19,
                         "A gallery: click for the grid above it, right click reports the next command",
                         kGalleryCommand, kit::kSelectorGallery);
    // Every cell of the strips, as disabled selectors that keep their look.
    for (int i = 0; i < 4; ++i) {
      const struct {
        int x, step, width;
        uint32_t picture, style;
      } rows[] = {{kStateCheckBoxX, 18, 13, kCheckStrip, 0},
                  {kStateToggleX, 19, 16, kEyeStrip, kit::kSelectorKeyed},
                  {kStateSlideX, 30, 26, kSlideStrip, kit::kSelectorKeyed | kit::kSelectorWideCells}};
      for (const auto& row : rows) {
        const Point at{row.x + i * row.step, kStatesRow.y - (row.picture == kEyeStrip ? 2 : 0)};
        Selector* sample = AddControl<Selector>(c, Rect{at.x, at.y, at.x + row.width, at.y + 16}, row.picture, 0, "", 0,
                                                3, "", 0, row.style);
        // Each sample holds value i out of 0 to 3 and is disabled, so it cannot be clicked away
        // from that cell.
        sample->SetValue(i);
        sample->SetEnabled(false);
      }
    }
  }

  void AddFoot() {
    using namespace layout;
    kit::DialogContext& c = context_;
    // The foot's buttons use the same picture pressed and unpressed, and report kHelpCommand,
    // kOkCommand and kCancelCommand.
    AddControl<kit::BitmapButton>(c, At(kHelpButton), 215, 215, kHelpCommand, "Help/Tutorial");
    AddControl<kit::BitmapButton>(c, At(kOkButton), 202, 202, kOkCommand, "Closes the showcase with OK");
    AddControl<kit::BitmapButton>(c, At(kCancelButton), 235, 235, kCancelCommand, "Closes the showcase with Cancel");
  }

  void Paint() {
    skin_.BeginSkinPaint();
    skin_.PaintSkin();
    // The second meter shows a finished pass: every cell.
    fullMeter_->Step(-1);
    for (int i = 0; i < fullMeter_->Cells(); ++i) fullMeter_->Step(0);
    skin_.EndSkinPaint();
  }

  void Tick(Window dialog, uintptr_t timer) {
    if (timer == layout::kMeterTimer) {
      // A pass of 100 steps, one every tick; the meter is wiped 50 ms after it.
      runningMeter_->Step(100);
      if (runningMeter_->Counter() == 99) {
        platform::KillTimer(dialog, layout::kMeterTimer);
        runningMeter_->ArmReset();
      }
    } else if (timer == kit::kProgressTimerId) {
      // This branch stops its own timer, so the wipe happens once for each armed reset.
      runningMeter_->Step(-1);
      platform::KillTimer(dialog, kit::kProgressTimerId);
    }
  }

  void Notified(Window dialog, int32_t command) {
    // Every command is recorded in arrival order before any action, unknown ones included.
    run_.notifications.push_back(command);
    switch (command) {
      case layout::kPlayCommand:
        runningMeter_->Step(-1);
        platform::SetTimer(dialog, layout::kMeterTimer, layout::kMeterTickMilliseconds);
        break;
      case layout::kShowSwitchesCommand:
        // Each of the three switches flips on its own state.
        for (Selector* s : switches_) s->SetShown(!s->IsVisible());
        decorations_->Redraw();  // the counter's word goes and comes with it
        break;
      case layout::kOkCommand:
        // The picture buttons end the dialog with the same results as the WM_COMMAND path for OK
        // and Cancel.
        platform::EndDialog(dialog, platform::kIdOk);
        break;
      case layout::kCancelCommand:
        platform::EndDialog(dialog, platform::kIdCancel);
        break;
      default:
        break;
    }
  }

  // Declaration order matters: skin_ is constructed from context_.
  kit::DialogContext context_;
  kit::DialogSkin skin_;
  ShowcaseRun& run_;
  std::unique_ptr<kit::ProgressMeter> runningMeter_;
  std::unique_ptr<kit::ProgressMeter> fullMeter_;
  // These stay null until AddSelectors fills them.
  Selector* switches_[3] = {};
  Decorations* decorations_ = nullptr;
};

}  // namespace

// The handler writes into `run` by reference during RunDialog's modal loop, so `run` is returned
// only after that loop ends.
ShowcaseRun RunShowcase(const platform::ResourceModule& module, Window owner) {
  ShowcaseRun run;
  ShowcaseDialog dialog(module, run);
  run.result = platform::RunDialog(module, "MAIN", owner, dialog);
  return run;
}

}  // namespace corvane::showcase
