// The parameter slots as a filter's random commands and resets see them: a
// slot's value, and a value written as it is (the generators set a control's
// value without its range rules). The dialog backs them with its controls,
// tests with plain values.
#pragma once

#include <cstdint>

namespace corvane::shell {

class MainDialog;

class GeneratorSlots {
 public:
  virtual ~GeneratorSlots() = default;
  virtual std::int32_t Value(int slot) const = 0;
  virtual void Write(int slot, std::int32_t value) = 0;
};

// The main dialog's controls behind the slots (control i edits slot i).
class DialogGeneratorSlots final : public GeneratorSlots {
 public:
  explicit DialogGeneratorSlots(MainDialog& dialog) : dialog_(dialog) {}
  std::int32_t Value(int slot) const override;
  void Write(int slot, std::int32_t value) override;

 private:
  MainDialog& dialog_;
};

}  // namespace corvane::shell
