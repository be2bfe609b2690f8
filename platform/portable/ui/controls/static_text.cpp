// Static text: labels of message boxes and choosers, drawn over whatever the
// dialog shows beneath them.
#include <memory>

#include "portable/ui/classic_look.h"
#include "portable/ui/controls/controls.h"
#include "portable/ui/win32_styles.h"
#include "portable/ui/window_tree.h"

namespace corvane::platform::portable {
namespace {

// Draws window->text wrapped to the control's width, one line every font pixel height, greyed when
// disabled. It never takes focus.
class StaticText final : public StandardControl {
 public:
  using StandardControl::StandardControl;

  void Draw(Surface& target, bool, bool enabled) override {
    WindowObject* window = Object();
    if (window == nullptr) return;
    FontSpec font = Font();
    // The text is wrapped again on every draw, so a resized control re-wraps.
    std::vector<std::string> lines = WrapText(window->text, target.Width(), font);
    int y = 0;
    for (const std::string& line : lines) {
      int x = 0;
      // Each wrapped line is centred on its own under kSsCenter. Otherwise lines start at 0.
      if (window->style & styles::kSsCenter) x = (target.Width() - target.MeasureText(line, font).width) / 2;
      target.WriteText(x, y, line, font, enabled ? classic::kText : classic::kGreyText);
      y += font.pixelHeight;
    }
  }
  bool TakesFocus() const override { return false; }
};

}  // namespace

std::unique_ptr<StandardControl> MakeStaticText(Window self) { return std::make_unique<StaticText>(self); }

// Splits at '\n' into paragraphs, then fills each line greedily with words split at single spaces.
// A word wider than the width stays unbroken on a line of its own. Empty text yields one empty
// line, and a trailing newline adds a final empty line.
std::vector<std::string> WrapText(std::string_view text, int width, const FontSpec& font) {
  std::vector<std::string> lines;
  // The 1x1 surface exists only so MeasureText can be called.
  std::unique_ptr<Surface> measure = Surface::Create(1, 1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      size_t next = paragraph.find(' ', i);
      if (next == std::string_view::npos) next = paragraph.size();
      std::string word(paragraph.substr(i, next - i));
      std::string candidate = line.empty() ? word : line + " " + word;
      // The first word of a line is always taken, whatever its width.
      if (!line.empty() && measure->MeasureText(candidate, font).width > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace corvane::platform::portable
