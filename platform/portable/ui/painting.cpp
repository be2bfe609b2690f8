/*
 * Builds what the screen shows of windows and decides when it is presented. Each top-level window
 * owns a surface that dialog code draws into between BeginPaint and EndPaint, or between BeginDraw
 * and EndDraw; standard controls are not kept on that surface but are drawn afresh by
 * ComposeClient on every composition, optionally with the dialog's popups on top. ComposeWindow
 * adds the frame and caption, and ComposeScreen stacks all visible top levels over the desktop
 * colour. A needsPresent flag, a painting flag and a nesting drawDepth on the top level hold
 * presenting back until no paint or draw is open.
 */
#include "portable/ui/painting.h"

#include "corvane/platform/window.h"
#include "portable/ui/classic_look.h"
#include "portable/ui/controls/standard_control.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {
namespace {

Surface& EmptySurface() {
  // A zero-size surface handed out when a window has no top level or no surface, so callers always
  // receive a reference.
  static std::unique_ptr<Surface> empty = Surface::Create(0, 0);
  return *empty;
}

WindowObject* PaintableTopLevel(Window window) {
  WindowObject* top = Ui().tree.TopLevelOf(window);
  if (top == nullptr || top->surface == nullptr) return nullptr;
  return top;
}

// Draws a control (or a popup's content) on its own surface and copies it to
// `target` at `at`, clipped to `clip`.
void DrawControlOnto(Surface& target, WindowObject& control, Point at, const Rect& clip, bool focused) {
  if (control.control == nullptr) return;
  Size size{control.rect.Width(), control.rect.Height()};
  std::unique_ptr<Surface> picture = Surface::Create(size.width, size.height);
  // A control with no width gets an empty picture and draws nothing.
  if (picture->Width() == 0) return;
  // What lies beneath first: a control that leaves pixels alone (static
  // text) shows the dialog through them.
  picture->CopyFrom(target, at, {0, 0}, size);
  control.control->Draw(*picture, focused, control.enabled);
  // Only the part inside clip is copied back; the source offset shifts by as much as the clip cut
  // off the control's left and top.
  Rect visible = Rect{at.x, at.y, at.x + size.width, at.y + size.height}.Intersect(clip);
  if (visible.IsEmpty()) return;
  target.CopyFrom(*picture, {visible.left - at.x, visible.top - at.y}, {visible.left, visible.top},
                  {visible.Width(), visible.Height()});
}

void DrawCaption(Surface& target, WindowObject& window, Point at) {
  const Insets& frame = window.frame;
  int edge = frame.left;
  // The caption bar lies inside the side frame and ends one pixel above the client area; that last
  // row is then filled with the face colour.
  Rect bar{at.x + edge, at.y + edge, at.x + window.rect.Width() - edge, at.y + frame.top - 1};
  if (bar.IsEmpty()) return;
  target.Fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, classic::kFace);
  classic::Gradient(target, bar, classic::kCaptionStart, classic::kCaptionEnd);
  FontSpec font;
  font.bold = true;
  Size text = target.MeasureText(window.text, font);
  target.WriteText(bar.left + 3, bar.top + (bar.Height() - text.height) / 2, window.text, font,
                   classic::kHighlight);
  // The close box.
  Rect close{bar.right - 18, bar.top + 2, bar.right - 2, bar.bottom - 2};
  target.Fill(close, classic::kFace);
  classic::ButtonEdge(target, close, false);
  // The cross is 7 rows with two pixels per diagonal per row, started 4 pixels left of and above
  // the box centre.
  int cx = close.left + close.Width() / 2 - 4;
  int cy = close.top + close.Height() / 2 - 4;
  for (int i = 0; i < 7; ++i) {
    for (int w = 0; w < 2; ++w) {
      target.SetPixel(cx + i + w, cy + i, classic::kText);
      target.SetPixel(cx + 6 - i + w, cy + i, classic::kText);
    }
  }
}

}  // namespace

void RequestPresent(WindowObject& window) {
  // Presenting works per top-level window, so a change in a child flags its top level.
  if (WindowObject* top = Ui().tree.TopLevelOf(window.handle)) top->needsPresent = true;
}

void PresentChangedWindows() {
  UiState& ui = Ui();
  std::vector<Window> tops = ui.tree.TopLevels();
  for (Window handle : tops) {
    WindowObject* window = ui.tree.Find(handle);
    if (window == nullptr || !window->needsPresent) continue;
    // The flag is cleared even when the window is hidden or busy; EndPaint and EndDraw set it
    // again when they finish.
    window->needsPresent = false;
    // Windows inside a paint or with an open BeginDraw are skipped so that a half-drawn surface is
    // not shown.
    if (window->visible && window->drawDepth == 0 && !window->painting) CurrentScreen().Present(*window);
  }
}

std::unique_ptr<Surface> ComposeClient(WindowObject& window, bool withPopups) {
  WindowTree& tree = Ui().tree;
  Size size = window.ClientSize();
  std::unique_ptr<Surface> out = Surface::Create(size.width, size.height);
  Rect clip = out->Bounds();
  // A popup's own control draws its whole client area.
  if (window.role == WindowRole::Popup) {
    DrawControlOnto(*out, window, {0, 0}, clip, false);
    return out;
  }
  // The window surface is the bottom layer; children are drawn over it in the order of children,
  // so later ones cover earlier ones.
  if (window.surface != nullptr) out->CopyFrom(*window.surface, {0, 0}, {0, 0}, size);
  for (Window child : window.children) {
    WindowObject* control = tree.Find(child);
    if (control == nullptr || !control->visible) continue;
    // Only the child holding the dialog's focus draws in its focused look.
    DrawControlOnto(*out, *control, {control->rect.left, control->rect.top}, clip, window.focus == child);
  }
  if (withPopups) {
    // Popup rectangles are in screen coordinates; subtracting the client origin places them on the
    // client surface.
    Point origin = tree.ClientOriginOnScreen(window);
    for (Window top : tree.TopLevels()) {
      WindowObject* popup = tree.Find(top);
      if (popup == nullptr || popup->role != WindowRole::Popup || !popup->visible) continue;
      // Only popups whose owner lies in this top-level window are drawn.
      if (tree.TopLevelOf(popup->owner) != &window) continue;
      // Popups go through ComposeWindow, so they get their frame as well as their content.
      ComposeWindow(*out, *popup, {popup->rect.left - origin.x, popup->rect.top - origin.y});
    }
  }
  return out;
}

void ComposeWindow(Surface& target, WindowObject& window, Point at) {
  const Insets& frame = window.frame;
  Rect outer{at.x, at.y, at.x + window.rect.Width(), at.y + window.rect.Height()};
  // The frame width picks the style: three or more pixels gives the dialog frame, exactly one
  // gives a dark line, any other width gives no border.
  if (frame.left >= 3) {
    classic::DialogFrame(target, outer);
  } else if (frame.left == 1) {
    target.FrameRect(outer, classic::kDarkShadow);
  }
  // A top inset larger than the side inset leaves room for a caption.
  if (frame.top > frame.left) DrawCaption(target, window, at);
  // Popups are left out here; ComposeScreen draws them as top levels of their own.
  std::unique_ptr<Surface> client = ComposeClient(window, false);
  target.CopyFrom(*client, {0, 0}, {at.x + frame.left, at.y + frame.top}, {client->Width(), client->Height()});
}

std::unique_ptr<Surface> ComposeScreen(const Rect& area) {
  std::unique_ptr<Surface> out = Surface::Create(area.Width(), area.Height());
  out->Fill(out->Bounds(), classic::kDesktop);
  WindowTree& tree = Ui().tree;
  for (Window handle : tree.TopLevels()) {
    WindowObject* window = tree.Find(handle);
    if (window == nullptr || !window->visible) continue;
    ComposeWindow(*out, *window, {window->rect.left - area.left, window->rect.top - area.top});
  }
  return out;
}

}  // namespace corvane::platform::portable

namespace corvane::platform {

using namespace portable;

void InvalidateRect(Window window, const Rect* rect) {
  UiState& ui = Ui();
  if (window == nullptr) {
    // A null window invalidates the whole client area of every top-level window.
    for (Window top : ui.tree.TopLevels()) InvalidateRect(top, nullptr);
    return;
  }
  WindowObject* object = ui.tree.Find(window);
  if (object == nullptr) return;
  // Only dialogs keep an update area; other windows are just flagged for presenting.
  if (object->role != WindowRole::Dialog) {
    RequestPresent(*object);  // the platform draws controls and popups itself
    return;
  }
  Size size = object->ClientSize();
  Rect client{0, 0, size.width, size.height};
  // The area is clipped to the client rectangle and merged into any pending area; a null rect
  // stands for the whole client area.
  Rect area = rect != nullptr ? rect->Intersect(client) : client;
  object->updateArea = object->updateArea.Union(area);
}

void UpdateWindow(Window window) {
  WindowObject* object = Ui().tree.Find(window);
  if (object == nullptr || object->role != WindowRole::Dialog || object->updateArea.IsEmpty()) return;
  // The paint count shows whether the handler called BeginPaint, which takes the area; if it did
  // not, the area is cleared afterwards so the same paint is not produced again. The window is
  // looked up again in case the handler destroyed it.
  uint32_t paints = object->paints;
  SendWindowMessage(window, kWmPaint, 0, 0);
  if (WindowObject* still = Ui().tree.Find(window); still != nullptr && still->paints == paints) {
    still->updateArea = {};
  }
}

Surface& BeginPaint(Window window, Rect& updateArea) {
  WindowObject* top = PaintableTopLevel(window);
  // The area is emptied before the lookup, so a failed call returns an empty area.
  updateArea = {};
  if (top == nullptr) return EmptySurface();
  updateArea = top->updateArea;
  // Taking the area empties the window's own, which stops PeekWindowMessage from producing
  // kWmPaint for it.
  top->updateArea = {};
  top->painting = true;
  ++top->paints;
  return *top->surface;
}

void EndPaint(Window window) {
  WindowObject* top = PaintableTopLevel(window);
  if (top == nullptr) return;
  top->painting = false;
  top->needsPresent = true;
  // While a BeginDraw is still open, presenting waits for its EndDraw.
  if (top->drawDepth == 0) PresentChangedWindows();
}

Surface& BeginDraw(Window window) {
  WindowObject* top = PaintableTopLevel(window);
  if (top == nullptr) return EmptySurface();
  // BeginDraw calls nest: presenting happens only when the outermost EndDraw brings the depth back
  // to zero.
  ++top->drawDepth;
  return *top->surface;
}

void EndDraw(Window window) {
  WindowObject* top = PaintableTopLevel(window);
  // An EndDraw without a matching BeginDraw is ignored.
  if (top == nullptr || top->drawDepth == 0) return;
  if (--top->drawDepth == 0) {
    top->needsPresent = true;
    if (!top->painting) PresentChangedWindows();
  }
}

}  // namespace corvane::platform
