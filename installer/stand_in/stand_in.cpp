// A plug-in that holds the place of a product this package does not carry.
// Editors load it like any filter; when the user picks it, it says that the
// product is not included and leaves the image as it was.
// CORVANE_STAND_IN_PRODUCT names the product.
#include <cstring>
#include <memory>
#include <string>

#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/platform/window.h"
#include "corvane/presets/field_table.h"

namespace {

using corvane::EngineHooks;
using corvane::Workbench;

constexpr const char* kProduct = CORVANE_STAND_IN_PRODUCT;

void TellNotIncluded(std::intptr_t owner) {
  const std::string text = std::string(kProduct) +
                           " is not included in this package. This file only holds its place; "
                           "the image is left as it was.";
  // The owner is the editor's window (a window handle on Windows).
  corvane::platform::ShowMessageBox(reinterpret_cast<corvane::platform::Window>(owner), text, kProduct,
                                    corvane::platform::MessageIcon::Information);
}

// Reached only when a host runs the filter without asking for its dialog:
// the user is told, and the image is handed back unchanged.
class StandInEngine : public EngineHooks {
 public:
  explicit StandInEngine(const corvane::host::HostContext& context) : context_(context) {}
  int PrepareEffect(Workbench& wb) override {
    if (wb.fullImagePass) TellNotIncluded(context_.ParentWindow());
    return 0;
  }
  void RowHook(Workbench& wb) override {
    const corvane::PixelView& view = wb.view;
    std::memcpy(view.DestinationPixel(wb.row, 0), view.SourcePixel(wb.row, 0),
                static_cast<std::size_t>(view.width) * view.bytesPerPixel);
  }
  bool HasMainPass() const override { return false; }
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}

 private:
  const corvane::host::HostContext& context_;
};

constexpr corvane::FieldEntry kFields[] = {{0, 8}, {corvane::kFieldTableEnd, 0}};
constexpr corvane::FieldTable kFieldTable = {kFields};

std::unique_ptr<EngineHooks> CreateEngine(corvane::host::HostContext& context) {
  return std::make_unique<StandInEngine>(context);
}

// The dialog an editor asks for from its menu: the notice, then cancel.
std::int16_t RunDialog(corvane::host::HostContext&, Workbench&, std::intptr_t parentWindow) {
  TellNotIncluded(parentWindow);
  return corvane::host::kUserCanceled;
}

constexpr corvane::host::FilterDefinition kStandIn = {
    kProduct,
    "",  // keeps nothing in the registry
    0,   // filter id
    0,   // revision
    0,   // no factory presets
    &kFieldTable,
    false,
    false,
    nullptr,
    &CreateEngine,
    &RunDialog,
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kStandIn; }
