#pragma once
// The pictures the help's renders start from: the sample photographs that
// ship with the project (samples/), and pictures drawn here, always the same.

#include <string>

#include "corvane/hostapp/image.h"
#include "render_request.h"

namespace helpdocs {

struct InputFolders {
  std::string samples;  // samples/: <name>.png
  std::string artwork;  // the skin artwork: 117.bmp is the paper tile
};

// Inputs: coffee, chelsea (photographs); gradient, grid, text, title, dusk,
// stone, paper (drawn). Size: the render size of the request, else 600 x 400
// (photographs: their own size). Photographs are cropped to the requested
// proportions around their centre before scaling.
corvane::hostapp::Image MakeInput(const RenderRequest& request, const InputFolders& folders);

// The skin's paper tile (24-bit BMP).
corvane::hostapp::Image PaperTile(const InputFolders& folders);

}  // namespace helpdocs
