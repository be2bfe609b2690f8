#pragma once
// What the colour selector needs to know of the image editor that runs the
// filter: the image's planes, the editor's foreground and background colours
// and its colour picker. A filter's run implements it above the kit and puts
// it into its main dialog's context; without one the selector acts as for an
// image without alpha, black on white, with no picker.

#include "corvane/platform/surface.h"

namespace corvane::kit {

class ColourHost {
 public:
  virtual ~ColourHost() = default;
  // 4 when the image has a transparency plane.
  virtual int PlaneCount() const = 0;
  virtual platform::Colour ForegroundColour() const = 0;
  virtual platform::Colour BackgroundColour() const = 0;
  // Whether the editor offers a colour picker at all.
  virtual bool HasColourPicker() const = 0;
  // Shows the editor's picker starting at `colour` (red, green, blue; the top
  // byte is ignored). True with the chosen colour in `colour`; false, and
  // `colour` unchanged, when the user cancelled or there is no picker.
  virtual bool PickColour(platform::Colour& colour) = 0;
};

}  // namespace corvane::kit
