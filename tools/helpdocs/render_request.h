#pragma once
// A picture described in a help page: <img src="..." data-render="...">.
// The description is a list of key=value words:
//   preset=NAME      start from that factory preset (resource name)
//   input=NAME       the picture filtered: a sample photograph (coffee, chelsea)
//                    or a drawn one (see input_images.h); text=WORD for lettering
//   at=WxH           size the filter renders at; width=N size shown (scaled down)
//   mask=below:F     a selection of the rows below the fraction F of the height
//   fg=#rrggbb bg=#rrggbb   the host's foreground and background colours
//   alpha            the picture has a transparency plane (4 planes)
//   apply=no         the picture as it is, without the filter
//   pattern=Name_of_pattern  (Tessaform) the library pattern of that name
//   SlotName=value   any stored parameter by its name in the filter's
//                    parameter table (notation: filter_slots.h)
// "a | b | c" describes a strip of panels; each panel after the first starts
// from the first panel's words. data-captions="x|y|z" labels the panels.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "filter_slots.h"

namespace helpdocs {

struct RenderRequest {
  std::string preset;
  std::string input = "coffee";
  std::string text;
  int atWidth = 0, atHeight = 0;
  int width = 0;
  double maskBelow = -1;  // < 0: no selection
  std::string foreground, background;
  bool alpha = false;
  bool apply = true;
  std::string pattern;
  std::vector<std::pair<int, std::int32_t>> slots;
};

// Throws std::invalid_argument with the offending word.
std::vector<RenderRequest> ParseRenderRequests(const std::string& description, const FilterSlots& filter);

std::vector<std::string> SplitCaptions(const std::string& captions);

}  // namespace helpdocs
