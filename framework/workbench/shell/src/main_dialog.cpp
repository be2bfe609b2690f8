// The main dialog's message handling: the kit's dispatch first, then the
// shell's messages, the filter's commands and the run's result.
#include "corvane/shell/main_dialog.h"

#include <new>

#include "control_slots.h"
#include "corvane/kit/notification.h"
#include "corvane/platform/files.h"
#include "corvane/platform/module.h"
#include "corvane/platform/system.h"
#include "corvane/shell/help.h"
#include "corvane/shell/run_presets.h"
#include "corvane/workbench/random.h"
#include "shell_messages.h"

namespace corvane::shell {

namespace {

constexpr std::int16_t kResultApplied = 0;
constexpr std::int16_t kResultCancelled = -128;
constexpr std::int16_t kResultOutOfMemory = -108;

}  // namespace

MainDialog::MainDialog(const ShellRun& run, FilterDialog& filter)
    : run_(run), filter_(filter), layout_(filter.Layout()), skin_(context_, run.module, this) {
  context_.colours = run.colours;
  // The random commands draw from the generator seeded when the skin is made.
  SeedRandom(platform::TickCount());
}

MainDialog::~MainDialog() {
  progress_.reset();
  if (run_.context.controls == slots_.get()) run_.context.controls = nullptr;
}

std::int16_t MainDialog::Run(platform::Window owner) {
  const intptr_t ended = platform::RunDialog(run_.module, "MAIN", owner, *this);
  // The dialog is gone: so are its strip, its list and its controls (the
  // preview unlinks itself), and the run now renders the whole image.
  progress_.reset();
  presets_.reset();
  run_.context.controls = nullptr;
  context_.DestroyControls();
  preview_ = nullptr;
  if (!initialised_) return kDialogNotOpened;
  if (ended < 0 && !ended_) return kResultCancelled;
  return result_;
}

intptr_t MainDialog::HandleMessage(platform::Window dialog, std::uint32_t message, std::uintptr_t wparam,
                                   std::intptr_t lparam) {
  ++depth_;
  intptr_t handled = 1;
  try {
    handled = Dispatch(dialog, message, wparam, lparam);
    // A render put off until the queue had been served runs once the
    // outermost handler is done with the message that served it.
    if (depth_ == 1 && laterRender_ == LaterRender::kReady && !ended_) {
      laterRender_ = LaterRender::kNone;
      RenderPreview();
    }
  } catch (const std::bad_alloc&) {
    End(kResultOutOfMemory);
  } catch (...) {
    End(kResultCancelled);
  }
  --depth_;
  return handled;
}

intptr_t MainDialog::Dispatch(platform::Window dialog, std::uint32_t message, std::uintptr_t wparam,
                              std::intptr_t lparam) {
  if (skin_.DispatchMouse(dialog, message, wparam, lparam)) return 1;
  switch (message) {
    case platform::kWmInitDialog:
      Initialise(dialog);
      return 0;  // the hidden button keeps the keyboard focus the list gave it
    case platform::kWmPaint:
      if (!initialised_) return 0;
      Paint();
      return 1;
    case platform::kWmHelp:
      kit::SendNotification(dialog, kCommandHelp);
      return 1;
    case platform::kWmCommand:
      if (Command(std::uint32_t(wparam & 0xFFFF), std::uint16_t(wparam >> 16))) return 1;
      break;
    case platform::kWmTimer:
      if (wparam != kit::kProgressTimerId) break;
      progressLink_.Step(-1);
      platform::KillTimer(dialog, kit::kProgressTimerId);
      return 1;
    case kit::kNotifyMessage:
      Notified(std::int32_t(wparam), lparam);
      return 1;
    case kLoadPreviewMessage:
      if (preview_ != nullptr && !ended_) preview_->Load();
      return 1;
    case kRenderLaterMessage:
      if (laterRender_ == LaterRender::kAwaitingWake) laterRender_ = LaterRender::kReady;
      return 1;
    case platform::kWmXButtonUp:
      if (!layout_.sideButtonsUndo) break;
      Notified((wparam >> 16) == platform::kXButton1 ? kCommandUndo : kCommandRedo, 0);
      return 1;
    default:
      break;
  }
  return filter_.OtherMessage(*this, message, wparam, lparam) ? 1 : 0;
}

void MainDialog::Paint() {
  skin_.BeginSkinPaint();
  filter_.BeforeControlsPainted(*this);
  skin_.PaintSkin();
  filter_.AfterControlsPainted(*this);
  skin_.EndSkinPaint();
  // The reduced copy is made once the paint has put "DATA TRANSFER" on the
  // screen, not inside the paint where nobody would see it.
  if (preview_ != nullptr && preview_->LoadPending()) {
    platform::PostWindowMessage(context_.window, kLoadPreviewMessage, 0, 0);
  }
}

bool MainDialog::Command(std::uint32_t id, std::uint16_t code) {
  if (filter_.DialogCommand(*this, id, code)) return true;
  if (id == std::uint32_t(platform::kIdOk)) {
    End(kResultApplied);
  } else if (id == std::uint32_t(platform::kIdCancel)) {
    End(kResultCancelled);
  } else if (id == std::uint32_t(kPresetListId) && code == platform::kComboSelChange && presets_ != nullptr) {
    presets_->List().Select(platform::ComboGetCurSel(platform::GetDialogItem(context_.window, kPresetListId)));
  } else {
    return false;
  }
  return true;
}

void MainDialog::Notified(std::int32_t number, std::intptr_t detail) {
  if (ended_) return;
  switch (filter_.Command(*this, number, detail)) {
    case CommandOutcome::kHandled:
      return;
    case CommandOutcome::kRender:
      RenderPreview();
      return;
    case CommandOutcome::kGenerated:
      RepaintNow();
      RenderPreview();
      return;
    case CommandOutcome::kNotMine:
      ShellCommand(number);
      return;
  }
}

void MainDialog::ShellCommand(std::int32_t number) {
  const platform::Window dialog = context_.window;
  switch (number) {
    case kCommandApply:
      platform::SendWindowMessage(dialog, platform::kWmCommand, platform::kIdOk, 0);
      return;
    case kCommandCancel:
      platform::SendWindowMessage(dialog, platform::kWmCommand, platform::kIdCancel, 0);
      return;
    case kCommandUndo:
      run_.workbench.Undo();  // its repaint renders the restored state
      return;
    case kCommandRedo:
      run_.workbench.Redo();
      return;
    case kCommandHelp:
      ShowHelp(run_.module, platform::FolderOf(platform::ModuleFilePath()), layout_.helpDocument);
      return;
    case kCommandHomePage:
      OpenHomePage(layout_.homePage);
      return;
    default:
      RenderPreview();
      return;
  }
}

bool MainDialog::IsPlainRender(std::int32_t number) const {
  switch (number) {
    case kCommandApply:
    case kCommandCancel:
    case kCommandUndo:
    case kCommandRedo:
    case kCommandRandom:
    case kCommandHelp:
    case kCommandHomePage:
      return false;
    default:
      return !filter_.IsCommand(number);
  }
}

void MainDialog::RenderPreview() {
  if (ended_) return;
  if (run_.workbench.Render() != kRenderDone) End(kResultOutOfMemory);
}

void MainDialog::PreviewRenderFailed(std::int16_t) { End(kResultOutOfMemory); }

void MainDialog::End(std::int16_t result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (context_.window == nullptr) return;
  platform::KillTimer(context_.window, kit::kProgressTimerId);
  platform::EndDialog(context_.window, 0);
}

void MainDialog::WriteControlValue(int slot, std::int32_t value) {
  if (kit::Control* control = context_.ControlAt(slot)) control->WriteValueField(value);
}

void MainDialog::RepaintNow() {
  if (context_.window == nullptr) return;
  platform::InvalidateRect(context_.window, nullptr);
  platform::UpdateWindow(context_.window);
}

// The AbortCheck of a preview pass, on the dialog's real queue: one pending
// mouse message for the dialog itself is taken out and offered to the
// controls; a control that takes it (a slider being dragged) stops the pass.
// Mouse messages for child windows (the preset list) stay queued for the
// list. Then one pending notification is dropped when its handling would
// only be a render (the pass renders the newest values anyway); commands
// stay queued and run once the pass has ended.
bool MainDialog::ControlInputPending() {
  const platform::Window dialog = context_.window;
  if (dialog == nullptr || ended_) return false;
  // Most checks find nothing: ask the cheap question first.
  if (!platform::InputOrPostedMessagesWaiting()) return false;
  platform::Message message;
  if (platform::PeekWindowMessage(message, dialog, platform::kWmMouseFirst, platform::kWmKitMouseLast, false) &&
      message.window == dialog) {
    platform::PeekWindowMessage(message, dialog, platform::kWmMouseFirst, platform::kWmKitMouseLast, true);
    if (skin_.DispatchMouse(dialog, message.id, message.wparam, message.lparam)) return true;
  }
  if (platform::PeekWindowMessage(message, dialog, kit::kNotifyMessage, kit::kNotifyMessage, false) &&
      message.window == dialog && IsPlainRender(std::int32_t(message.wparam))) {
    platform::PeekWindowMessage(message, dialog, kit::kNotifyMessage, kit::kNotifyMessage, true);
  }
  return false;
}

void MainDialog::SetDialogSkin(kit::DialogSkin* skin) { run_.context.dialog = skin; }

void MainDialog::ClearPreviewStartTime() {
  if (preview_ != nullptr) preview_->Image().passStartTime = 0;
}

void MainDialog::SetProgressMeter(kit::ProgressMeter* meter) {
  progressLink_.meter = meter;
  run_.context.progress = meter != nullptr ? &progressLink_ : nullptr;
}

bool MainDialog::RenderPassRunning() const { return run_.workbench.PreviewPassRunning(); }

void MainDialog::RestartRenderPassLater() {
  // The kit has put a press back into the queue: the pass stops, and runs
  // again only after the dialog's loop has delivered that press (the wake-up
  // posted behind it says when), or the pass would take the press again.
  run_.workbench.AbandonPreviewPass();
  laterRender_ = LaterRender::kAwaitingWake;
  if (context_.window != nullptr) platform::PostWindowMessage(context_.window, kRenderLaterMessage, 0, 0);
}

}  // namespace corvane::shell
