/*
 * Runs the installer's dialog from the MAIN template with skinned kit controls. The handler offers
 * each message first to the skin's mouse handling, then builds the controls at WM_INITDIALOG. Kit
 * notifications and template commands lead to cancelling, opening the site, updating the Install
 * button, or Confirmed. Confirmed installs through the session; on success it switches to the
 * installed state, in which painting writes the completion lines instead of the folder caption and
 * only the link and the Enjoy button stay visible. The skin and handler live only for one
 * RunDialog call.
 */
#include "corvane/installer/installer_dialog.h"

#include <algorithm>
#include <array>
#include <memory>

#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/compose.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/link.h"
#include "corvane/kit/notification.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/selector.h"
#include "corvane/platform/shell.h"
#include "dialog_layout.h"
#include "folder_list.h"
#include "install_error.h"

namespace corvane::installer {
namespace {

using platform::Rect;
using platform::Window;

// A zero-size rectangle at the point, the form these AddControl calls take for a button's
// position.
Rect At(platform::Point p) { return {p.x, p.y, p.x, p.y}; }

class InstallerDialogHandler : public platform::DialogHandler {
 public:
  InstallerDialogHandler(kit::DialogSkin& skin, InstallerSession& session, const SiteAddresses& site)
      : skin_(skin), context_(skin.Context()), session_(session), site_(site) {}

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    // A mouse message the skin consumed ends here with 1.
    if (skin_.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog:
        Initialise(dialog);
        // 0: the hidden button clicked during the initialisation keeps the
        // keyboard focus (the list shows no focus highlight).
        return 0;
      case platform::kWmPaint:
        Paint();
        return 1;
      case kit::kNotifyMessage:
        Notified(dialog, int32_t(wparam));
        return 1;
      case platform::kWmCommand:
        // As with WM_COMMAND, the low word carries the control id and the high word the
        // notification code.
        return Command(dialog, int(wparam & 0xFFFF), uint16_t(wparam >> 16));
      default:
        return 0;
    }
  }

 private:
  // Controls are created in the order given in the layout; EnterInstalledState later walks them by
  // index through the context.
  void Initialise(Window dialog) {
    using namespace layout;
    installed_ = false;
    skin_.Attach(dialog, kBackgroundTile, kit::kHandCursorId, &kHintLine);

    kit::DialogContext& c = context_;
    kit::AddControl<kit::BitmapButton>(c, At(kCancelButton), kCancelPicture, kCancelPicture, kCancelCommand, "");
    install_ = kit::AddControl<kit::BitmapButton>(c, At(kInstallButton), kInstallPicture, kInstallPicture,
                                                  kInstallCommand, "");
    kit::BitmapButton* logo = kit::AddControl<kit::BitmapButton>(c, At(kLogo), kLogoPicture, kLogoPicture,
                                                                 kLogoCommand, "");
    // Disabled, so kLogoCommand is never posted.
    logo->SetEnabled(false);  // a picture only
    link_ = kit::AddControl<kit::Link>(c, kLink, site_.linkText, kLinkCommand, kLinkHint);
    // Products stack 20 pixels apart from y 10: the third (k = 2) is at y 50, with a 250 x 16 area
    // for hiding it.
    for (std::size_t k = 0; k < kProducts.size(); ++k) {
      const int top = kFirstProduct.y + kProductStep * int(k);
      const Rect hideArea{kFirstProduct.x, top, kFirstProduct.x + kProductHideWidth, top + kProductHideHeight};
      products_[k] = kit::AddControl<kit::Selector>(c, hideArea, kCheckBoxStrip, kit::PackPlacement(kProductLabelX, 0),
                                                    kProducts[k].label, 0, -3, kProducts[k].hint, kProductCommand,
                                                    0, kProducts[k].key);
      // Every product starts checked, so the Install button starts visible.
      products_[k]->SetValue(kChecked);
    }
    // Enjoy posts the cancel command, so it closes the dialog; it stays hidden until the
    // installation succeeds.
    enjoy_ = kit::AddControl<kit::BitmapButton>(c, At(kEnjoyButton), kEnjoyPicture, kEnjoyPicture, kCancelCommand, "");
    enjoy_->SetShown(false);

    // Created here because the list needs the dialog window, which exists only from WM_INITDIALOG
    // on.
    folders_ = std::make_unique<FolderList>(session_.machine(), dialog);
    folders_->Fill(session_.candidates());
    platform::ClickButton(platform::GetDialogItem(dialog, kHiddenButtonId));

    platform::SetText(dialog, kTitle);
    platform::MoveWindow(platform::GetDialogItem(dialog, kFolderListId), kFolderList.left, kFolderList.top,
                         kFolderList.Width(), kFolderList.Height());
    // The client area gets its size in pixels around the centre of the one
    // the template's dialog units gave.
    const Rect outer = platform::GetWindowRect(dialog), client = platform::GetClientRect(dialog);
    // The window is grown or shrunk by the client difference and shifted by half of it, keeping
    // the centre. With a 400-pixel-wide client, for example, the left edge moves right by (400 -
    // 383) / 2 = 8 and the width shrinks by 17.
    platform::MoveWindow(dialog, outer.left + (client.Width() - kClientSize.width) / 2,
                         outer.top + (client.Height() - kClientSize.height) / 2,
                         outer.Width() - client.Width() + kClientSize.width,
                         outer.Height() - client.Height() + kClientSize.height);
  }

  void Paint() {
    platform::Surface& surface = skin_.BeginSkinPaint();
    skin_.PaintSkin();
    if (installed_) {
      WriteLines(surface, layout::kCompletionX, layout::kCompletionTop, layout::kCompletionLineStep,
                 layout::kCompletionText);
    } else {
      const char* caption[] = {layout::kFolderCaptionText};
      WriteLines(surface, layout::kFolderCaption.x, layout::kFolderCaption.y, 0, caption);
    }
    skin_.EndSkinPaint();
  }

  // Writes lines in the normal font over their own background, composed
  // off-screen and copied at once: text is never written over itself (which
  // darkens anti-aliased text), and a taller line box does not wipe the
  // line above it.
  template <std::size_t N>
  void WriteLines(platform::Surface& surface, int x, int top, int step, const char* const (&lines)[N]) {
    // The first pass measures every line and takes the union of their boxes, so the background is
    // tiled once under all of them. For the completion text, the lines sit at y 50, 67, 84 and
    // 101.
    platform::Surface& composed = kit::ComposeSurface(context_, surface);
    Rect box;
    for (std::size_t i = 0; i < N; ++i) {
      const platform::Size size = composed.MeasureText(lines[i], context_.normalFont);
      const int y = top + step * int(i);
      box = box.Union(Rect{x, y, x + size.width, y + size.height});
    }
    kit::TileBackground(context_, composed, box);
    for (std::size_t i = 0; i < N; ++i) kit::WriteKitText(context_, composed, x, top + step * int(i), lines[i]);
    kit::PresentComposed(context_, surface, box);
  }

  void Notified(Window dialog, int32_t command) {
    switch (command) {
      case layout::kCancelCommand:
        platform::EndDialog(dialog, 0);
        break;
      case layout::kInstallCommand:
        Confirmed(dialog);
        break;
      case layout::kLinkCommand:
        platform::OpenDocument(site_.installPage);
        break;
      case layout::kProductCommand:
        ProductsChanged(dialog);
        break;
      default:
        break;
    }
  }

  intptr_t Command(Window dialog, int id, uint16_t code) {
    switch (id) {
      case platform::kIdOk:
        Confirmed(dialog);
        return 1;
      case platform::kIdCancel:
        platform::EndDialog(dialog, 0);
        return 1;
      case layout::kFolderListId:
        // Both selection endings return focus to the hidden button, but only a real change is
        // passed to the folder list.
        if (code == platform::kComboSelChange || code == platform::kComboSelEndCancel) {
          platform::ClickButton(platform::GetDialogItem(dialog, layout::kHiddenButtonId));
          if (code == platform::kComboSelChange) folders_->SelectionChanged();
        }
        return 1;
      default:
        return 0;
    }
  }

  ProductChoice Checked() const {
    ProductChoice checked{};
    // Values 2 and 3 (checked, and checked pressed) count as checked; 0 and 1 do not.
    for (std::size_t k = 0; k < products_.size(); ++k) checked[k] = products_[k]->Value() >= layout::kChecked;
    return checked;
  }
  bool AnyChecked() const {
    const ProductChoice checked = Checked();
    for (bool c : checked) {
      if (c) return true;
    }
    return false;
  }

  void ProductsChanged(Window dialog) {
    const bool any = AnyChecked();
    // Returns early when visibility already matches the check boxes. When the button is hidden,
    // its area is invalidated so the background is painted where it was.
    if (any == install_->IsVisible()) return;
    install_->SetShown(any);
    if (!any) {
      const Rect area = install_->Area();
      platform::InvalidateRect(dialog, &area);
    }
  }

  // OK, Enter or Install: closes the dialog once installed; otherwise installs
  // into the current folder entry.
  void Confirmed(Window dialog) {
    if (installed_) {
      platform::EndDialog(dialog, 0);
      return;
    }
    // Enter or OK reaches this too, so an Install button hidden because nothing is checked must
    // not install.
    if (!install_->IsVisible() || !AnyChecked()) return;
    // The browse entry names no folder: nothing happens until one is browsed.
    if (folders_->BrowseEntryIsCurrent()) return;
    const std::string folder = folders_->CurrentText();
    const InstallReport report = session_.Install(folder, Checked());
    // On failure the dialog stays open, so the user can pick another folder and try again.
    if (!report.Succeeded()) {
      platform::ShowMessageBox(dialog, InstallErrorText(folder, report), layout::kErrorCaption,
                               platform::MessageIcon::Error);
      return;
    }
    EnterInstalledState(dialog);
  }

  void EnterInstalledState(Window dialog) {
    installed_ = true;
    // Hides every kit control, including the products and Install, then shows only the link and
    // Enjoy again.
    for (int i = 0; i < context_.ControlCount(); ++i) {
      kit::Control* control = context_.ControlAt(i);
      control->ShowHint(false);
      control->SetShown(false);
    }
    link_->SetShown(true);
    enjoy_->SetShown(true);
    const Rect list = layout::kFolderList;
    // The template's combo box is moved below the 270-pixel client area instead of being hidden.
    platform::MoveWindow(platform::GetDialogItem(dialog, layout::kFolderListId), list.left, layout::kFolderListAwayY,
                         list.Width(), list.Height());
    // WriteLines measures and writes with normalFont, so swapping it here makes the completion
    // lines use the larger font.
    context_.normalFont = CompletionFont(dialog);
    platform::InvalidateRect(dialog, nullptr);
  }

  // The larger font of the completion text; smaller (down to the normal
  // font's height) only where a font of the system draws it too wide for the
  // client area, so that no line is cut off at its right edge.
  platform::FontSpec CompletionFont(Window dialog) const {
    // Starts at height 16 and shrinks one pixel at a time while the widest line exceeds 383 - 2 *
    // 20 = 343 pixels. The loop stops at the normal font's height without measuring it, and when
    // the normal font is 16 or taller, 16 is returned unmeasured.
    platform::FontSpec font{layout::kCompletionFontFace, layout::kCompletionFontHeight, false, false};
    const int room = layout::kClientSize.width - 2 * layout::kCompletionX;
    platform::Surface& surface = platform::BeginDraw(dialog);
    for (; font.pixelHeight > context_.normalFont.pixelHeight; --font.pixelHeight) {
      int widest = 0;
      for (const char* line : layout::kCompletionText) {
        widest = std::max(widest, surface.MeasureText(line, font).width);
      }
      if (widest <= room) break;
    }
    platform::EndDraw(dialog);
    return font;
  }

  kit::DialogSkin& skin_;
  kit::DialogContext& context_;
  InstallerSession& session_;
  const SiteAddresses& site_;
  bool installed_ = false;
  kit::BitmapButton* install_ = nullptr;
  kit::BitmapButton* enjoy_ = nullptr;
  kit::Link* link_ = nullptr;
  std::array<kit::Selector*, kProducts.size()> products_{};
  std::unique_ptr<FolderList> folders_;
};

}  // namespace

int InstallerDialog::Run(InstallerSession& session) {
  kit::DialogContext context;
  intptr_t result = -1;
  {
    // The skin and handler are scoped so they are destroyed before Run returns.
    kit::DialogSkin skin(context, module_);  // no host: the installer writes no settings
    InstallerDialogHandler handler(skin, session, site_);
    result = platform::RunDialog(module_, layout::kTemplateName, nullptr, handler);
  }
  // Only -1 from RunDialog means the dialog could not be shown; both ways of closing end it with
  // 0, which counts as done.
  return result == -1 ? kCannotShow : kExitDone;
}

}  // namespace corvane::installer
