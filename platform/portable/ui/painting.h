#pragma once
// What the screen shows of a window: its window surface with the standard
// controls drawn over it, and its frame; and when that is put on the screen.

#include <memory>

#include "corvane/platform/surface.h"
#include "portable/ui/window_tree.h"

namespace corvane::platform::portable {

// The window's look changed (a control, a surface): the back-end shows it
// at the next idle moment or End call.
void RequestPresent(WindowObject& window);
// Shows every window whose look changed.
void PresentChangedWindows();

// The client area as the screen shows it. With `withPopups`, the open lists
// of the dialog's combo boxes are drawn over it too.
std::unique_ptr<Surface> ComposeClient(WindowObject& window, bool withPopups);
// The whole top-level window, frame and caption included, with its top-left
// corner at `at` of `target`.
void ComposeWindow(Surface& target, WindowObject& window, Point at);
// Everything on the screen within `area` (screen coordinates), windows
// bottom to top over the desktop colour.
std::unique_ptr<Surface> ComposeScreen(const Rect& area);

}  // namespace corvane::platform::portable
