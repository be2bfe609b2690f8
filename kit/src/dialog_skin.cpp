#include "corvane/kit/dialog_skin.h"

#include <string>

#include "corvane/kit/control.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/module.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/system.h"
#include "held_window_surface.h"

namespace corvane::kit {

namespace {

// The paint handler waits this long before it paints (lets a burst of
// invalidations settle into one paint).
constexpr uint32_t kPaintDelayMilliseconds = 50;

platform::Cursor g_handCursor = nullptr;  // process-wide, loaded once

// The folder of the running module, up to and including its last separator;
// empty when the module's path is unknown.
std::string ModuleFolder() {
  const std::string path = platform::ModuleFilePath();
  const size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

}  // namespace

DialogSkin::DialogSkin(DialogContext& context, const platform::ResourceModule& instance, SkinHost* host)
    : context_(context) {
  context.instance = &instance;
  context.DestroyControls();
  context.host = host;
  if (host != nullptr) {
    host->SetDialogSkin(this);
    const std::string folder = ModuleFolder();
    if (!folder.empty()) {
      platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, kCorvaneKeyPath, kPluginsDirValue,
                                   folder.data(), uint32_t(folder.size()), platform::RegistryFormat::Text);
    }
  }
  context.presetListId = 0;
  context.background = nullptr;
  context.windowSurface = nullptr;
  context.offscreen = nullptr;
  context.hintOwner = nullptr;
}

DialogSkin::~DialogSkin() {
  // A borrowed background stays with its lender; only the link goes.
  context_.background = nullptr;
  ownBackground_.reset();
  context_.offscreen = nullptr;
  offscreen_.reset();
  context_.DestroyControls();
  if (context_.host != nullptr) {
    context_.host->SetDialogSkin(nullptr);
    context_.host = nullptr;
  }
}

void DialogSkin::Attach(platform::Window window, uint32_t backgroundId, uint16_t cursorId,
                        const platform::Rect* hintRect) {
  context_.window = window;
  context_.reserved = 0;
  if (g_handCursor == nullptr && context_.instance != nullptr) {
    g_handCursor = platform::LoadCursorResource(*context_.instance, cursorId);
  }
  context_.hintRect = hintRect != nullptr ? *hintRect : platform::Rect{};

  // The off-screen surface covers the window's outer rectangle moved to the
  // client origin: at least the whole client area.
  const platform::Rect outer = platform::GetWindowRect(window);
  const platform::Point corner = platform::ScreenToClient(window, {outer.right, outer.bottom});
  clientRect_ = platform::GetClientRect(window);
  offscreen_ = platform::Surface::Create(corner.x, corner.y);
  context_.offscreen = offscreen_.get();

  if (backgroundId != 0 && context_.instance != nullptr) {
    ownBackground_ = std::make_unique<SkinBitmap>(*context_.instance, backgroundId);
    context_.background = ownBackground_.get();
  }
}

void DialogSkin::ShareBackground(SkinBitmap* background) { context_.background = background; }

platform::Surface& DialogSkin::BeginSkinPaint() {
  platform::SleepMilliseconds(kPaintDelayMilliseconds);
  platform::Surface& surface = platform::BeginPaint(context_.window, paintArea_);
  surfaceBeforePaint_ = context_.windowSurface;
  context_.windowSurface = &surface;
  painting_ = true;
  if (context_.host != nullptr) context_.host->ClearPreviewStartTime();
  return surface;
}

void DialogSkin::PaintSkin() {
  platform::Surface* surface = context_.windowSurface;
  if (surface == nullptr) return;
  if (context_.background != nullptr) context_.background->FillTiled(*surface, paintArea_);
  // By index: a control's drawing may not add controls, but stay safe if it does.
  for (int i = 0; i < context_.ControlCount(); ++i) {
    Control* control = context_.ControlAt(i);
    if (control->IsVisible()) control->Draw(*surface);
  }
}

void DialogSkin::EndSkinPaint() {
  if (!painting_) return;
  painting_ = false;
  context_.windowSurface = surfaceBeforePaint_;
  surfaceBeforePaint_ = nullptr;
  platform::EndPaint(context_.window);
}

bool DialogSkin::DispatchMouse(platform::Window window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
  if (message == platform::kWmSetCursor) return ClosePopupOnPress(lparam);
  if (message < platform::kWmMouseFirst || message > platform::kWmKitMouseLast) return false;
  if (context_.ControlCount() == 0) return false;
  HeldWindowSurface surface(context_, HeldWindowSurface::Take::Always);
  for (int i = 0; i < context_.ControlCount(); ++i) {
    Control* control = context_.ControlAt(i);
    if (control->IsEnabled() && control->HandleMouse(window, message, wparam, lparam)) return true;
  }
  return false;
}

bool DialogSkin::ClosePopupOnPress(intptr_t lparam) {
  // While a modal popup is open the dialog is disabled; a press on it reaches
  // the dialog only as WM_SETCURSOR with HTERROR and the press in the high word.
  if (context_.openPopup == nullptr || platform::PointX(lparam) != platform::kHitError) return false;
  const uint32_t press = uint32_t(uint16_t(platform::PointY(lparam)));
  if (press != platform::kWmLButtonDown && press != platform::kWmRButtonDown) return false;
  platform::SendWindowMessage(context_.openPopup, platform::kWmCommand, platform::kIdCancel, 0);
  return true;
}

platform::Cursor DialogSkin::HandCursor() { return g_handCursor; }

}  // namespace corvane::kit
