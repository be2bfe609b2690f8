// What a filter adds to the shared main dialog: its parameter controls (one
// per parameter slot, created in slot order so that control i edits slot i),
// any controls of its own, and its own commands, painting and set-up. The
// shell does the rest: window, common controls, preview, presets, undo and
// redo, help, home page, apply and cancel.
#pragma once

#include <cstdint>

#include "corvane/shell/shell_layout.h"

namespace corvane::shell {

class MainDialog;

// What the shell does after a filter's command.
enum class CommandOutcome {
  kNotMine,    // not the filter's: the shell handles it (unknown numbers render the preview)
  kHandled,    // done, nothing to render
  kRender,     // render the preview now
  kGenerated,  // values were written into controls: repaint the dialog, then render
};

class FilterDialog {
 public:
  virtual ~FilterDialog() = default;

  virtual const ShellLayout& Layout() const = 0;

  // Creates every control in the order of the dialog's control table. The
  // parameter controls must come first, in slot order; the default creates
  // them and then the shell's common controls in the common table's order.
  virtual void CreateControls(MainDialog& dialog);
  virtual void CreateParameterControls(MainDialog& dialog) = 0;
  // After the preset list has been filled and its default applied.
  virtual void FinishInitialisation(MainDialog&) {}
  // Within each paint, before and after the controls are drawn.
  virtual void BeforeControlsPainted(MainDialog&) {}
  virtual void AfterControlsPainted(MainDialog&) {}

  // A notification (message 0x500) before the shell's own handling; the
  // filter may also take the shell's numbers (undo, redo, ...) for itself.
  virtual CommandOutcome Command(MainDialog&, std::int32_t /*number*/, std::intptr_t /*detail*/) {
    return CommandOutcome::kNotMine;
  }
  // Whether a notification number is a command of the filter, as opposed to
  // a value change whose handling is a plain render. A running preview pass
  // may drop pending value changes (it renders the newest values anyway) but
  // leaves commands queued.
  virtual bool IsCommand(std::int32_t /*number*/) const { return false; }
  // A WM_COMMAND of the dialog (control id, notification code) before the
  // shell's own handling of OK, Cancel and the preset list: true when the
  // filter took it.
  virtual bool DialogCommand(MainDialog&, std::uint32_t /*id*/, std::uint16_t /*code*/) { return false; }
  // Messages the shell leaves alone (other timers, ...): true when handled.
  virtual bool OtherMessage(MainDialog&, std::uint32_t /*message*/, std::uintptr_t /*wparam*/,
                            std::intptr_t /*lparam*/) {
    return false;
  }
};

}  // namespace corvane::shell
