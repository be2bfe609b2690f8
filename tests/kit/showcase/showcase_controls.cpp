/*
 * Draws the showcase's fixed writing and lines on the dialog background from a disabled control:
 * the captions in kWords, a framed box holding a fixed millisecond figure, the counter's word, a
 * sentence with the holder's value, the bold title, the subtitle, the presets label and two groove
 * lines. It reads the holder and the counter through references taken at construction, so both
 * must outlive it. The counter's word only follows the counter when Draw runs again after the
 * counter is shown or hidden.
 */
#include "showcase_controls.h"

#include "corvane/kit/compose.h"
#include "corvane/kit/line_primitives.h"
#include "showcase_layout.h"

namespace corvane::showcase {

using platform::Point;

namespace {

// A caption and its top-left point, in client pixels of the dialog.
struct Words {
  Point at;
  const char* text;
};
constexpr Words kWords[] = {
    {{62, 105}, "a hover area without a picture: only its hint"},
    {{30, 189}, "hover over this frame"},
    {{206, 189}, "a frame without a caption"},
    {{24, 376}, "States"},
};
constexpr char kSubtitleText[] = "Every control of the kit in its states; hover for hints.";

}  // namespace

Decorations::Decorations(kit::DialogContext& context, const kit::Control& holder, const kit::Control& counter)
    : Control(context, ""), holder_(holder), counter_(counter) {
  // Created disabled and with an empty caption; HandleMouse also turns down every mouse message.
  SetEnabled(false);
}

void Decorations::Draw(platform::Surface& surface) {
  using namespace layout;
  const kit::DialogContext& context = Context();
  for (const Words& words : kWords) {
    kit::WriteOverBackground(context, surface, words.at.x, words.at.y, words.text, context.normalFont);
  }
  // The preview's performance meter as the filters show it: a box and the
  // last pass's milliseconds.
  surface.FrameRect(kMeterBox, platform::Rgb(0, 0, 0));
  // The figure is fixed text, not a measured time.
  kit::WriteOverBackground(context, surface, kMeterBox.left + 2, kMeterBox.top + 1, "0153 ", context.normalFont);
  // The counter's word goes and comes with the counter.
  constexpr char kCounterWord[] = "a counter";
  if (counter_.IsVisible()) {
    kit::WriteOverBackground(context, surface, kCounterWords.x, kCounterWords.y, kCounterWord, context.normalFont);
  } else {
    // WriteOverBackground only ever puts text down, so once the counter is hidden, tiling the
    // word's measured box is what wipes the word an earlier Draw left.
    const platform::Size size = surface.MeasureText(kCounterWord, context.normalFont);
    kit::TileBackground(context, surface,
                        {kCounterWords.x, kCounterWords.y, kCounterWords.x + size.width, kCounterWords.y + size.height});
  }
  // The holder is given kHolderValue at creation, so this reads "…this one holds 424242.".
  const std::string holder = "A value holder is never drawn; this one holds " + std::to_string(holder_.GetValue()) + ".";
  kit::WriteOverBackground(context, surface, kHolderText.x, kHolderText.y, holder, context.normalFont);

  // A copy of the dialog's normal font, made 18 pixels high and bold for the title only.
  platform::FontSpec title = context.normalFont;
  title.pixelHeight = 18;
  title.bold = true;
  kit::WriteOverBackground(context, surface, kTitle.x, kTitle.y, kShowcaseTitle, title, platform::Rgb(92, 52, 20));
  kit::WriteOverBackground(context, surface, kSubtitle.x, kSubtitle.y, kSubtitleText, context.normalFont);
  kit::WriteOverBackground(context, surface, kPresetsText.x, kPresetsText.y, "Presets", context.normalFont);
  // The foot's groove runs from x 12 to 764, 12 pixels in from each side of the 776-pixel client
  // area; the hint groove ends 10 pixels past the hint line's right edge, at 610.
  kit::GrooveLine(surface, 12, kFootGrooveY, 764, kFootGrooveY);
  kit::GrooveLine(surface, 12, kHintGrooveY, kHintLine.right + 10, kHintGrooveY);
}

}  // namespace corvane::showcase
