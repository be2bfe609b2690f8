#pragma once
// A picture of the texture filter's pattern viewer: the first page of the
// library beside the filter, the thumbnails where the viewer lays them out,
// on the dialog's paper.

#include <string>

#include "corvane/hostapp/image.h"

namespace helpdocs {

corvane::hostapp::Image PatternViewerPage(const std::string& pluginFolder);

}  // namespace helpdocs
