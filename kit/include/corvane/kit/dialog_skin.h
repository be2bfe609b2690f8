#pragma once
// The skin of one open dialog: it owns the off-screen surface and the
// background tile, paints the background and the controls, and hands mouse
// messages to the controls. Every dialog of the filters and the installer
// uses one: created before the dialog box opens, attached while it
// initialises, destroyed (with its controls) after it has closed.

#include <cstdint>
#include <memory>

#include "corvane/kit/dialog_context.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::kit {

class SkinBitmap;

// Where the filters leave the folder they run from for the installer.
inline constexpr char kCorvaneKeyPath[] = "Software\\Corvane";
inline constexpr char kPluginsDirValue[] = "PluginsDir";
inline constexpr uint32_t kBackgroundTileId = 117;
inline constexpr uint16_t kHandCursorId = 120;

class DialogSkin {
 public:
  // Links the skin and the context and clears the control list. With a host
  // (a filter's main dialog) the host learns of the skin, and the folder of
  // the running module is written as "PluginsDir" (HKEY_LOCAL_MACHINE
  // Software\Corvane) at once, so even a cancelled dialog leaves it; the
  // save dialog and the installer pass no host and write nothing.
  DialogSkin(DialogContext& context, const platform::ResourceModule& instance, SkinHost* host = nullptr);
  // Releases the background, frees the off-screen surface, destroys every
  // control and tells the host the skin is gone.
  ~DialogSkin();
  DialogSkin(const DialogSkin&) = delete;
  DialogSkin& operator=(const DialogSkin&) = delete;

  // Called once while the dialog initialises: stores the window and the hint
  // line (null: none), loads the hand cursor once per process, builds the
  // off-screen surface and loads the background tile (id 0: none, for a
  // dialog that shares another's with ShareBackground).
  void Attach(platform::Window window, uint32_t backgroundId, uint16_t cursorId,
              const platform::Rect* hintRect);
  // Shows another skin's background (the save dialog borrows the main
  // dialog's); null drops the link. The lender keeps ownership.
  void ShareBackground(SkinBitmap* background);

  // The paint handler's three steps. Begin waits 50 ms, begins painting and
  // puts the window surface into the context; PaintSkin tiles the background
  // over the area to repaint and draws every visible control in creation
  // order; End gives the surface back and ends painting.
  platform::Surface& BeginSkinPaint();
  void PaintSkin();
  void EndSkinPaint();

  // Offers a mouse message (0x200 to 0x209) to each enabled control in
  // creation order until one consumes it; true when one did. Dialog handlers
  // call it first for every message and stop when it returns true.
  // It also closes an open kit popup (a picker) when the user presses the
  // left or right button on the dialog beside it (WM_SETCURSOR with HTERROR,
  // what both platforms tell a dialog disabled by a modal popup); true then.
  bool DispatchMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

  DialogContext& Context() const { return context_; }
  const platform::Rect& PaintArea() const { return paintArea_; }
  const platform::Rect& ClientRect() const { return clientRect_; }
  // The list position of the preset applied last (the preset list keeps it).
  int currentPreset = 0;

  // The hand cursor (links, dialogs), null until a skin was attached.
  static platform::Cursor HandCursor();

 private:
  bool ClosePopupOnPress(intptr_t lparam);

  DialogContext& context_;
  platform::Rect paintArea_;
  platform::Rect clientRect_;
  std::unique_ptr<platform::Surface> offscreen_;
  std::unique_ptr<SkinBitmap> ownBackground_;
  platform::Surface* surfaceBeforePaint_ = nullptr;
  bool painting_ = false;
};

}  // namespace corvane::kit
