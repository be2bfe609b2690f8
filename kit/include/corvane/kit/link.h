#pragma once
// A text link: underlined text, blue until it has been clicked and purple
// after, with the hand cursor over it. A press on it posts its command (the
// dialog opens the address).

#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/kit/control.h"

namespace corvane::kit {

inline constexpr platform::Colour kLinkColour = platform::Rgb(0, 0, 255);
inline constexpr platform::Colour kVisitedLinkColour = platform::Rgb(128, 0, 128);

class Link : public Control {
 public:
  static constexpr size_t kMaxTextLength = 59;

  Link(DialogContext& context, platform::Point origin, std::string_view text, int32_t command,
       std::string_view hint);

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  // Writes the text and takes its size as the link's extent; the colour
  // follows the visited flag (a click shows at the next redraw).
  void Draw(platform::Surface& surface) override;

  bool Visited() const { return visited_; }
  void SetVisited(bool visited) { visited_ = visited; }
  // The text as last drawn: origin to right and bottom, edges included.
  platform::Rect Extent() const { return {origin_.x, origin_.y, right_, bottom_}; }

 private:
  bool visited_ = false;
  platform::Point origin_;
  int right_ = 0;
  int bottom_ = 0;
  std::string text_;
};

}  // namespace corvane::kit
