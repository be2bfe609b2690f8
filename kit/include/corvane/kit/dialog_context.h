#pragma once
// The state one dialog's skin and controls share: the dialog window, the
// window surface while a paint or a mouse dispatch holds it, the off-screen
// surface controls are composed on, the background tile, the hint line, the
// fonts and the registered controls in creation order (index i is the
// control of parameter slot i in the filters).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "corvane/platform/resources.h"
#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::kit {

class ColourHost;
class Control;
class DialogSkin;
class ProgressMeter;
class SkinBitmap;

inline constexpr int kMaxControls = 100;

// What a filter's run lends the skin of its main dialog. The run's context
// implements it above the kit; the save dialog and the installer have none.
class SkinHost {
 public:
  virtual ~SkinHost() = default;
  // The main dialog's skin now exists, or (null) has gone.
  virtual void SetDialogSkin(DialogSkin* skin) = 0;
  // A paint of the dialog begins: a preview, if there is one, forgets the
  // start time of its last pass so the paint does not count as drawing time.
  virtual void ClearPreviewStartTime() = 0;
  // The dialog's progress meter now exists, or (null) has gone; the render
  // passes step it.
  virtual void SetProgressMeter(ProgressMeter* /*meter*/) {}
  // A preview pass is running now: input is being taken from inside it (its
  // abort check), so a modal loop opened now would run inside the pass.
  virtual bool RenderPassRunning() const { return false; }
  // Abandon the running pass at its next check and run it again once the
  // dialog's queue has been served, not at once: the kit asks this when it
  // has put a press back into the queue to act on it outside the pass.
  virtual void RestartRenderPassLater() {}
};

class DialogContext {
 public:
  DialogContext();
  ~DialogContext();  // destroys controls still registered
  DialogContext(const DialogContext&) = delete;
  DialogContext& operator=(const DialogContext&) = delete;

  const platform::ResourceModule* instance = nullptr;  // whose resources are loaded
  platform::Window window = nullptr;
  uint32_t reserved = 0;
  // Valid only while a paint or a mouse dispatch holds it, else null.
  platform::Surface* windowSurface = nullptr;
  platform::Surface* offscreen = nullptr;  // owned by the skin
  SkinBitmap* background = nullptr;        // the tile behind everything
  platform::Rect hintRect;                 // empty: no hint line
  SkinHost* host = nullptr;                // filters' main dialog only
  ColourHost* colours = nullptr;           // the editor's colours; filters' main dialog only
  int presetListId = 0;
  // The kit's text. The installer uses a larger face.
  platform::FontSpec normalFont{"MS Sans Serif", 13, false, false};
  platform::FontSpec underlinedFont{"MS Sans Serif", 13, true, false};
  // The control whose hint the hint line shows, if any.
  Control* hintOwner = nullptr;
  // The kit popup (a picker) open over the dialog now, if any: a press on the
  // dialog while it is open closes it.
  platform::Window openPopup = nullptr;

  int ControlCount() const { return int(controls_.size()); }
  Control* ControlAt(int index) const;  // null outside 0..count-1
  // Registers the control at the end of the list and owns it from now on.
  // A dialog holds at most kMaxControls: beyond that the control is refused
  // (destroyed) and the call returns false.
  bool Adopt(std::unique_ptr<Control> control);
  void DestroyControls();

 private:
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace corvane::kit
