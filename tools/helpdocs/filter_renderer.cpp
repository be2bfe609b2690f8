/*
 * Turns a render request into a picture through a loaded filter plug-in. The constructor finds the
 * plug-in in its folder's listing, its slots through SlotsOf, its factory presets, and a loaded
 * host. Record starts from a named factory preset, applies the request's slot overrides and
 * pattern, then repacks and seals the record. Render builds the input image. When asked to apply,
 * it stores that record as Last Used and runs the filter, optionally through a mask of the lower
 * rows.
 */
#include "filter_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "corvane/hostapp/preset_choice.h"
#include "corvane/presets/control_table.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "corvane/tessaform/tessaform_params.h"

namespace helpdocs {

using corvane::hostapp::Image;

namespace {

// Packing without a dialog: no controls, so every slot is stored as it is.
class NoControls : public corvane::ControlTable {
 public:
  // With a count of zero PackControls has no control to read back, so every value comes from
  // params.
  int Count() override { return 0; }
  std::int32_t GetValue(int) override { return 0; }
  void SetValue(int, std::int32_t) override {}
};

// Reads "#rrggbb", skipping the first character: "#ff8000" gives 255, 128, 0.
bool ParseHex(const std::string& text, std::uint8_t rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16));
  return true;
}

// Rows at and below the fraction are selected, with a soft edge of a few rows.
Image MaskBelow(int width, int height, double fraction) {
  Image mask;
  mask.width = width;
  mask.height = height;
  mask.channels = 1;
  mask.pixels.resize(static_cast<std::size_t>(width) * height);
  // Example: height 200 and fraction 0.5 give edge 100 and softness 2. Row 99 gets 0, row 100 gets
  // lround(127.5) = 128, and row 101 gets 255. Softness never drops below one row.
  const double edge = height * fraction, soft = std::max(1.0, height / 100.0);
  for (int y = 0; y < height; ++y) {
    const double t = std::clamp((y - edge) / soft + 0.5, 0.0, 1.0);
    std::fill_n(mask.Row(y), width, static_cast<std::uint8_t>(std::lround(t * 255)));
  }
  return mask;
}

}  // namespace

FilterRenderer::FilterRenderer(const std::string& pluginPath, const InputFolders& folders) : folders_(folders) {
  namespace fs = std::filesystem;
  // Plug-ins are listed from the file's own folder and compared with fs::equivalent, so another
  // spelling of the same path still matches. An empty name afterwards means none did.
  folder_ = fs::path(pluginPath).parent_path().string();
  for (const auto& plugin : corvane::hostapp::ListPlugins(folder_))
    if (fs::equivalent(plugin.path, pluginPath)) info_ = plugin;
  if (info_.name.empty()) throw std::runtime_error("not a filter plug-in: " + pluginPath);
  // Points at a function-local static that outlives the renderer; SlotsOf throws for a filter
  // without help renders.
  slots_ = &SlotsOf(info_.name);
  presets_ = corvane::hostapp::ReadFactoryPresets(info_.path);
  std::string error;
  host_ = corvane::hostapp::PluginHost::Load(info_.path, error);
  if (!host_) throw std::runtime_error(error);
}

std::uint32_t FilterRenderer::PatternId(const std::string& name) const {
  corvane::tessaform::PatternLibrary library;
  // The library is loaded from the plug-in's folder on every call, and the first entry whose
  // header name matches is used.
  corvane::tessaform::LoadPatternLibrary(library, folder_, {}, {});
  for (int i = 0; i < library.count(); ++i)
    if (corvane::tessaform::HeaderName(library.entry(i).header) == name) return library.entry(i).id();
  throw std::invalid_argument("no pattern called " + name + " in the library beside the filter");
}

std::vector<std::uint8_t> FilterRenderer::Record(const RenderRequest& request) const {
  const corvane::hostapp::FactoryPreset* preset = nullptr;
  for (const auto& p : presets_)
    if (p.resourceName == request.preset) preset = &p;
  if (preset == nullptr) throw std::invalid_argument("no factory preset " + request.preset + " in " + info_.name);
  std::vector<std::uint8_t> record = preset->record;
  // Padded with zero bytes or cut to kRecordSize, so unpacking sees a record of the stored size.
  record.resize(corvane::kRecordSize);
  std::array<std::int32_t, corvane::kParamBlockSlots> params{};
  // Order matters: unpack the preset's values, apply overrides and the pattern, then pack and seal
  // last, after every change.
  corvane::UnpackRecord(*slots_->table, params, record.data(), {});
  for (const auto& [slot, value] : request.slots) params[static_cast<std::size_t>(slot)] = value;
  if (!request.pattern.empty()) {
    if (info_.name != "Tessaform") throw std::invalid_argument("pattern= is a setting of Tessaform");
    // The pattern is named by its header name and stored as the library entry's id.
    params[corvane::tessaform::kPatternId] = static_cast<std::int32_t>(PatternId(request.pattern));
  }
  NoControls none;
  corvane::PackControls(*slots_->table, &none, params, record.data(), slots_->revision, {});
  corvane::SealRecord(record.data(), slots_->filterId, slots_->revision);
  return record;
}

Image FilterRenderer::Render(const RenderRequest& request) {
  Image image = MakeInput(request, folders_);
  // Without apply, the unfiltered input is returned and nothing runs.
  if (!request.apply) return image;
  std::string error;
  // The record must be stored before Run, since the filter runs without its dialog on its Last
  // Used settings.
  if (!corvane::hostapp::StoreAsLastUsed(info_, Record(request), error)) throw std::runtime_error(error);
  corvane::hostapp::RunOptions options;
  if (!request.foreground.empty()) ParseHex(request.foreground, options.foreground);
  if (!request.background.empty()) ParseHex(request.background, options.background);
  Image mask;
  // A mask is built and passed only when maskBelow is positive; otherwise Run gets nullptr.
  if (request.maskBelow > 0) mask = MaskBelow(image.width, image.height, request.maskBelow);
  const auto result = host_->Run(image, request.maskBelow > 0 ? &mask : nullptr, options);
  if (result.code != 0)
    throw std::runtime_error(info_.name + " failed (result " + std::to_string(result.code) + ") " + result.error);
  // The same Image object that was handed to Run.
  return image;
}

}  // namespace helpdocs
