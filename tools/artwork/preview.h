#pragma once
// PNG contact sheets of the artwork, for looking at it: every picture drawn
// the way the kit draws it (white left out) on the paper background, at
// four times and at actual size.

#include <string>

namespace artwork {

bool WritePreviews(const std::string& folder);

}  // namespace artwork
