// The dialog's parameter controls by position: the control at position i
// edits ParamBlock slot i. Each control encodes its state as one integer.
#pragma once

#include <cstdint>

namespace corvane {

class ControlTable {
 public:
  virtual ~ControlTable() = default;
  virtual int Count() = 0;
  virtual std::int32_t GetValue(int position) = 0;
  // The control clamps and redraws by its own rules.
  virtual void SetValue(int position, std::int32_t value) = 0;
};

}  // namespace corvane
