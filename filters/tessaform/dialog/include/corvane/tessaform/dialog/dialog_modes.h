// The three modes of Tessaform's dialog: the normal dialog, the pattern
// viewer in the preview's place, and the edit mode with its pattern in the
// preview's place and its own controls in the panel.
#pragma once

namespace corvane::tessaform {

enum class Mode : int { kNormal = 0, kViewer = 1, kEdit = 2 };

}  // namespace corvane::tessaform
