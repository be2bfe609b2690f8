// A filter that changes nothing: its row hook copies the source row. It
// exercises the entry routine, the host transfer and hosts byte for byte.
#include <cstring>
#include <memory>

#include "corvane/host/filter_definition.h"
#include "corvane/presets/field_table.h"

namespace {

using corvane::EngineHooks;
using corvane::Workbench;

class PassthroughEngine : public EngineHooks {
 public:
  int PrepareEffect(Workbench&) override { return corvane::kPrepared; }
  void RowHook(Workbench& wb) override {
    const corvane::PixelView& view = wb.view;
    std::memcpy(view.DestinationPixel(wb.row, 0), view.SourcePixel(wb.row, 0),
                static_cast<std::size_t>(view.width) * view.bytesPerPixel);
  }
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}
};

// One 8-bit setting that nothing reads: enough to give the record a body.
constexpr corvane::FieldEntry kPassthroughFields[] = {{0, 8}, {corvane::kFieldTableEnd, 0}};
constexpr corvane::FieldTable kPassthroughFieldTable = {kPassthroughFields};

std::unique_ptr<EngineHooks> CreateEngine(corvane::host::HostContext&) {
  return std::make_unique<PassthroughEngine>();
}

constexpr corvane::host::FilterDefinition kPassthrough = {
    .name = "Passthrough",
    .keyPath = "Software\\Corvane\\Passthrough",
    .filterId = 99,
    .revision = 0,
    .defaultPresetOffset = 1,  // the only factory preset
    .fieldTable = &kPassthroughFieldTable,
    .keepsLastUsed = true,
    .firstUserPresetFallback = false,
    .defaultPresetName = "PLAIN",
    .createEngine = &CreateEngine,
    .runDialog = nullptr,  // no dialog
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kPassthrough; }
