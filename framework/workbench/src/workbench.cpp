#include "corvane/workbench/workbench.h"

#include <cstring>

#include "corvane/workbench/run_context.h"

namespace corvane {

Workbench::Workbench(RunContext& context, EngineHooks& engine) : context_(context), engine_(engine) {
  context_.workbench = this;
  // No record equals this one, so the first preview pass always runs.
  std::memset(lastRendered, 0xFF, static_cast<std::size_t>(context_.recordSize));
  row = -1;
  mainPassEnabled = engine_.HasMainPass();
}

Workbench::~Workbench() {
  if (context_.workbench == this) context_.workbench = nullptr;
}

}  // namespace corvane
