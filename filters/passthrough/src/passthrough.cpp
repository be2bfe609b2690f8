// A test filter that passes the image through: with its one setting, Lift, at
// 0 (its factory preset) the output equals the input byte for byte. It
// exercises the entry routine, the host transfer, the hosts and the shared
// main dialog (the common controls plus one slider).
#include <algorithm>
#include <cstring>
#include <memory>

#include "corvane/host/filter_definition.h"
#include "corvane/presets/field_table.h"
#include "corvane/workbench/random.h"
#include "passthrough_dialog.h"

namespace corvane::passthrough {

namespace {

// Row pass: a copy of the source row, every colour raised by Lift (at most
// 255) inside the selection, blended with the source by the mask value.
class PassthroughEngine : public EngineHooks {
 public:
  int PrepareEffect(Workbench& wb) override {
    lift_ = std::clamp(wb.params[kLiftSlot], 0, 255);
    return kPrepared;
  }
  void RowHook(Workbench& wb) override {
    const PixelView& view = wb.view;
    std::uint8_t* out = view.DestinationPixel(wb.row, 0);
    const std::uint8_t* in = view.SourcePixel(wb.row, 0);
    std::memcpy(out, in, static_cast<std::size_t>(view.width) * view.bytesPerPixel);
    if (lift_ == 0) return;
    for (int column = 0; column < view.width; ++column) {
      const int mask = view.MaskAt(wb.row, column);
      std::uint8_t* pixel = out + column * view.bytesPerPixel;
      for (int plane = 0; plane < 3; ++plane) {
        const int raised = std::min(255, pixel[plane] + lift_);
        pixel[plane] = static_cast<std::uint8_t>((raised * mask + pixel[plane] * (255 - mask)) / 255);
      }
    }
  }
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}
  bool HasFirstPassPixels() const override { return false; }
  bool HasThirdPassPixels() const override { return false; }

 private:
  int lift_ = 0;
};

constexpr FieldEntry kPassthroughFields[] = {{kLiftSlot, 8}, {kFieldTableEnd, 0}};
constexpr FieldTable kPassthroughFieldTable = {kPassthroughFields};

std::unique_ptr<EngineHooks> CreateEngine(host::HostContext&) { return std::make_unique<PassthroughEngine>(); }

constexpr host::FilterDefinition kPassthrough = {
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
    .runDialog = nullptr,
    .createDialog = &CreateDialog,
};

}  // namespace

}  // namespace corvane::passthrough

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return corvane::passthrough::kPassthrough; }
