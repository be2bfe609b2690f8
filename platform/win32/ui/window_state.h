#pragma once
// What the platform keeps for each dialog and popup it runs: the handler that
// receives its messages and its window surface, the client-sized picture of
// what the window shows.
#include <windows.h>

#include "corvane/platform/window.h"
#include "shared/surface_snapshot.h"
#include "win32/ui/dib_surface.h"

namespace corvane::platform::win32 {

struct WindowState {
  WindowState(HWND window, DialogHandler& dialogHandler);

  HWND hwnd;
  DialogHandler* handler;
  DibSurface surface;
  int drawDepth = 0;            // nesting of BeginDraw
  SurfaceSnapshot beforeDraw;   // taken by the outermost BeginDraw
  bool painting = false;        // between BeginPaint and EndPaint
  PAINTSTRUCT paint{};
  SurfaceSnapshot beforePaint;
};

// The state of a window this module runs; null for any other window.
WindowState* StateOf(HWND hwnd);
void Register(WindowState& state);
void Unregister(const WindowState& state);

// What an unpainted window surface shows: the system's dialog colour.
Colour DialogFaceColour();
// Keeps the surface the size of the window's client area.
void FitSurfaceToClient(WindowState& state);
// Copies `area` of the window surface to the window, leaving visible child
// controls alone. `dc`: the paint context, or null for the window's own.
void PresentArea(const WindowState& state, const Rect& area, HDC dc);

}  // namespace corvane::platform::win32
