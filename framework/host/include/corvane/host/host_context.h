// The hub of one filter run on the host's side: the run's settings (from
// RunContext) plus the host's record, its image and its callbacks.
#pragma once

#include <cstdint>

#include "corvane/host/filter_definition.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/host/user_messages.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"

namespace corvane::host {

// The host's abort and progress callbacks, either of which a host may leave null.
class FilterRecordCallbacks : public HostCallbacks {
 public:
  explicit FilterRecordCallbacks(const FilterRecord& record) : record_(record) {}
  bool AbortRequested() override;
  void Progress(int done, int total) override;

 private:
  const FilterRecord& record_;
};

class HostContext : public RunContext {
 public:
  // Starts from the filter's "Last Used" record, its fallbacks, or its
  // default factory preset (see starting_record.h). `planeCount` is what
  // Start settled on.
  HostContext(FilterRecord& record, const FilterDefinition& definition, int planeCount,
              UserMessages* messages);

  FilterRecord& hostRecord;
  const FilterDefinition& definition;
  UserMessages* messages;  // null: nobody to tell

  // The host's parent window for our dialog and message boxes, or 0.
  std::intptr_t ParentWindow() const;

 private:
  FilterRecordCallbacks callbacks_;
};

}  // namespace corvane::host
