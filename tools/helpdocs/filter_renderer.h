#pragma once
// Renders of a built filter through the corvane host library, as a user's
// image editor would make them: the record a description names is stored as
// the filter's "Last Used" settings and the filter runs without its dialog.
// The registry is the file $CORVANE_REGISTRY, which the build points at a
// scratch file of the help's own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/hostapp/plugin_catalog.h"
#include "corvane/hostapp/plugin_runner.h"
#include "filter_slots.h"
#include "input_images.h"
#include "render_request.h"

namespace helpdocs {

class FilterRenderer {
 public:
  FilterRenderer(const std::string& pluginPath, const InputFolders& folders);

  const FilterSlots& slots() const { return *slots_; }
  const std::string& pluginFolder() const { return folder_; }
  const std::vector<corvane::hostapp::FactoryPreset>& presets() const { return presets_; }

  // The 64-byte record a description asks for.
  std::vector<std::uint8_t> Record(const RenderRequest& request) const;

  // The picture a description asks for, at its render size.
  corvane::hostapp::Image Render(const RenderRequest& request);

 private:
  std::uint32_t PatternId(const std::string& name) const;

  InputFolders folders_;
  std::string folder_;
  corvane::hostapp::PluginInfo info_;
  const FilterSlots* slots_ = nullptr;
  std::vector<corvane::hostapp::FactoryPreset> presets_;
  std::optional<corvane::hostapp::PluginHost> host_;
};

}  // namespace helpdocs
