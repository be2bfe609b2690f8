// The message box drawn by the platform when a screen is shown: the icon,
// the text wrapped to a comfortable width, and the buttons centred below.
#include "portable/ui/message_box_dialog.h"

#include <algorithm>

#include "portable/ui/classic_look.h"
#include "portable/ui/controls/controls.h"
#include "portable/ui/dialogs.h"
#include "portable/ui/message_icons.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

constexpr int kMargin = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// Wrap width for the text; the dialog grows only up to this plus the icon and margins, unless the
// button row is wider.
constexpr int kMaxTextWidth = 420;

// Unknown ids get "?" as their caption rather than an empty button.
const char* ButtonText(int id) {
  switch (id) {
    case kIdOk:
      return "OK";
    case kIdCancel:
      return "Cancel";
    case kIdYes:
      return "Yes";
    case kIdNo:
      return "No";
    default:
      return "?";
  }
}

// Paints only the face and the icon; the text and buttons are child controls built from the spec,
// and only ids in `buttons_` can end the dialog.
class MessageBoxHandler final : public DialogHandler {
 public:
  MessageBoxHandler(MessageIcon icon, std::vector<int> buttons) : icon_(icon), buttons_(std::move(buttons)) {}

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t) override {
    switch (message) {
      case kWmInitDialog:
        return 1;
      case kWmPaint: {
        Rect area;
        Surface& surface = BeginPaint(dialog, area);
        surface.Fill(area, classic::kFace);
        DrawMessageIcon(surface, {kMargin, kMargin}, icon_);
        EndPaint(dialog);
        return 1;
      }
      case kWmCommand: {
        // The command id is the low word of wparam, whether it came from a button, Enter or
        // Escape.
        int id = int(wparam & 0xFFFF);
        bool hasCancel = std::find(buttons_.begin(), buttons_.end(), kIdCancel) != buttons_.end();
        if (id == kIdCancel && !hasCancel) {
          // Escape or the close box: a lone OK answers; Yes/No must be chosen.
          if (buttons_.size() == 1) EndDialog(dialog, buttons_.front());
          return 1;
        }
        // Any other id, such as IDOK from Enter in a Yes/No box, is ignored and the box stays
        // open.
        if (std::find(buttons_.begin(), buttons_.end(), id) != buttons_.end()) EndDialog(dialog, id);
        return 1;
      }
      default:
        return 0;
    }
  }

 private:
  MessageIcon icon_;
  std::vector<int> buttons_;
};

}  // namespace

int RunMessageBoxDialog(Window owner, std::string_view text, std::string_view caption, MessageIcon icon,
                        const std::vector<int>& buttons) {
  DialogSpec spec;
  spec.name = "messagebox";
  spec.style = styles::kPopup | styles::kCaption | styles::kSysMenu | styles::kDsModalFrame;
  spec.title = std::string(caption);
  spec.centred = true;
  // A 1 x 1 surface, used only to measure the wrapped lines.
  std::unique_ptr<Surface> measure = Surface::Create(1, 1);
  std::vector<std::string> lines = WrapText(text, kMaxTextWidth, spec.font);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, measure->MeasureText(line, spec.font).width);
  // Height is line count times font pixel height; e.g. three lines at 13 px give 39.
  int textHeight = int(lines.size()) * spec.font.pixelHeight;
  bool hasIcon = icon != MessageIcon::None;
  int textLeft = hasIcon ? kMargin + kMessageIconSize + kMargin : kMargin;
  int blockHeight = hasIcon ? std::max(kMessageIconSize, textHeight) : textHeight;
  // Text is centred vertically against the icon; with no icon the block is the text itself and
  // textTop is kMargin, 11.
  int textTop = kMargin + (blockHeight - textHeight) / 2;
  // Example: three buttons give 3 * 75 + 2 * 6 = 237, so the client is at least 237 + 22 = 259
  // wide.
  int rowWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kButtonGap;
  // The widest of text plus margins, button row plus margins, or a floor of 160.
  int width = std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, 160});
  int buttonTop = kMargin + blockHeight + 14;
  spec.clientSize = {width, buttonTop + kButtonHeight + kMargin};

  DialogItemSpec label;
  label.classOrdinal = styles::kClassStatic;
  label.style = styles::kChild | styles::kVisible;
  // One pixel wider than the measured text.
  label.rect = {textLeft, textTop, textLeft + textWidth + 1, textTop + textHeight};
  label.id = 0xFFFF;
  label.text = std::string(text);
  spec.items.push_back(label);
  // Centres the row: width 300 with two buttons (156) starts at x = 72.
  int x = (width - rowWidth) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DialogItemSpec button;
    button.classOrdinal = styles::kClassButton;
    // The first button is the default push button, so Enter answers with it unless another push
    // button holds the focus.
    button.style = styles::kChild | styles::kVisible | styles::kTabStop | (i == 0 ? styles::kBsDefPushButton : 0);
    button.rect = {x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight};
    button.id = buttons[i];
    button.text = ButtonText(buttons[i]);
    spec.items.push_back(button);
    x += kButtonWidth + kButtonGap;
  }
  MessageBoxHandler handler(icon, buttons);
  intptr_t result = RunDialogSpec(spec, owner, handler, 0);
  // A box that could not run answers as its default button would.
  return result < 0 ? buttons.front() : int(result);
}

}  // namespace corvane::platform::portable
