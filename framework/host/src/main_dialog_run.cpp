/*
 * Runs the shared main dialog for one filter. It builds the filter's own dialog part and hands it
 * to the main dialog, together with the run context, the workbench, the plug-in's resource module
 * and the host's colours. A window that never opened is reported to the user and turned into a
 * cancelled run. HostColours adapts the filter record's foreground and background colours and its
 * colour services to the kit's colour host.
 */
#include "corvane/host/main_dialog_run.h"

#include <memory>

#include "corvane/host/color_services.h"
#include "corvane/kit/colour_host.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"
#include "corvane/shell/filter_dialog.h"
#include "corvane/shell/main_dialog.h"

namespace corvane::host {

namespace {

// The editor's colours and colour picker, from its filter record.
class HostColours : public kit::ColourHost {
 public:
  explicit HostColours(const HostContext& context) : context_(context) {}

  int PlaneCount() const override { return context_.planeCount; }
  platform::Colour ForegroundColour() const override { return Colour(context_.hostRecord.foreColor); }
  platform::Colour BackgroundColour() const override { return Colour(context_.hostRecord.backColor); }
  bool HasColourPicker() const override { return context_.hostRecord.colorServices != nullptr; }
  bool PickColour(platform::Colour& colour) override {
    // The picker starts from the current colour; when it fails, `colour` is left as it was.
    std::uint8_t rgb[3] = {platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour)};
    if (!PickHostColor(context_.hostRecord, rgb)) return false;
    colour = platform::Rgb(rgb[0], rgb[1], rgb[2]);
    return true;
  }

 private:
  // Only the first three plane bytes are read; a fourth is ignored.
  static platform::Colour Colour(const FilterColor& c) { return platform::Rgb(c[0], c[1], c[2]); }
  const HostContext& context_;
};

}  // namespace

std::int16_t RunMainDialog(HostContext& context, Workbench& workbench, std::intptr_t parentWindow) {
  if (context.definition.createDialog == nullptr) return kUserCanceled;
  std::unique_ptr<shell::FilterDialog> filter = context.definition.createDialog(context);
  if (!filter) return kMemoryFull;
  HostColours colours(context);
  const platform::ResourceModule module = platform::ResourceModule::Self();
  const auto owner = reinterpret_cast<platform::Window>(parentWindow);
  std::int16_t result = kUserCanceled;
  {
    shell::MainDialog dialog({context, workbench, module, &colours}, *filter);
    result = dialog.Run(owner);
  }
  // A message box takes the dialog's place here, with the filter's name as its caption and the
  // host's window as its owner.
  if (result == shell::kDialogNotOpened) {
    platform::ShowMessageBox(owner, kDialogNotOpenedText, context.definition.name, platform::MessageIcon::Error);
    return kUserCanceled;
  }
  return result;
}

}  // namespace corvane::host
