#pragma once
// The base of every owner-drawn control: hint text, enabled and visible
// state, the command it posts, and the eight virtual operations (mouse,
// drawing, and the value interface the preset records use).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "corvane/kit/dialog_context.h"
#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::kit {

class Control {
 public:
  static constexpr size_t kMaxHintLength = 79;

  // Enabled and visible, no command. A longer hint is cut to kMaxHintLength.
  Control(DialogContext& context, std::string_view hint);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // True when the control consumed the message; the dispatch then ends.
  virtual bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) = 0;
  // Draws the control; a hidden control repaints its area with background.
  virtual void Draw(platform::Surface& surface) = 0;
  // 16 for a two-dimensional slider, 8 for other sliders, 0 otherwise.
  virtual int GetDimensionCode() const { return 0; }
  // The control's state as one integer, as a preset record stores it.
  virtual int32_t GetValue() const { return 0; }
  virtual int32_t GetRange() const { return 0; }
  virtual int32_t GetStyle() const { return 0; }
  // Takes a stored state; does not redraw.
  virtual void SetValue(int32_t /*value*/) {}
  // Takes a state the way the filters' random commands set it: as it is,
  // without the range rules SetValue applies (a selector then shows no cell
  // for a state past its strip). Does not redraw. Most controls have no
  // rules to leave out and take it as SetValue.
  virtual void WriteValueField(int32_t value) { SetValue(value); }

  // Draws the control now (on the window surface a paint or dispatch holds,
  // else on one taken for the call). A hidden control is drawn (as
  // background) once; further redraws do nothing until it is shown again.
  void Redraw();
  // Show: visible, enabled, not erased. Hide: neither visible nor enabled.
  // Then Redraw.
  void SetShown(bool show);
  // Shows or hides this control's hint in the dialog's hint line. Nothing
  // happens for an empty hint or when the line already shows what is asked;
  // hiding leaves another control's hint on display alone.
  void ShowHint(bool on);
  // Whether the point in lparam (x low word, y high word) lies in the
  // rectangle, all four edges included.
  static bool HitTest(int left, int top, int right, int bottom, intptr_t lparam);

  const std::string& Hint() const { return hint_; }
  // Replaces the hint (cut to kMaxHintLength); a hint on display shows the
  // new text at once.
  void SetHint(std::string_view hint);
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsVisible() const { return visible_; }
  bool IsErased() const { return erased_; }
  bool IsHintShown() const { return hintShown_; }
  int32_t Command() const { return command_; }
  void SetCommand(int32_t command) { command_ = command; }
  DialogContext& Context() const { return context_; }

 protected:
  // Posts the command to the dialog (message 0x500) unless it is 0.
  void PostCommand() const;

 private:
  DialogContext& context_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool erased_ = false;
  bool hintShown_ = false;
  int32_t command_ = 0;
};

// Creates a control of type C (constructed with the context first) and
// registers it with the context, which owns it. Null when the dialog already
// holds kMaxControls controls.
template <class C, class... Args>
C* AddControl(DialogContext& context, Args&&... args) {
  if (context.ControlCount() >= kMaxControls) return nullptr;
  auto control = std::make_unique<C>(context, std::forward<Args>(args)...);
  C* created = control.get();
  return context.Adopt(std::move(control)) ? created : nullptr;
}

}  // namespace corvane::kit
