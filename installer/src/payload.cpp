#include "corvane/installer/payload.h"

#include "corvane/presets/preset_names.h"

namespace corvane::installer {

OwnPayload::OwnPayload() : module_(platform::ResourceModule::Self()) {}

std::vector<std::string> OwnPayload::Names() const {
  std::vector<std::string> names;
  for (const platform::ResourceId& id : module_.Names(platform::kResourceTypeDocument)) {
    names.push_back(id.ToString());
  }
  return names;
}

std::optional<std::span<const std::uint8_t>> OwnPayload::Load(std::string_view name) const {
  return module_.Load(platform::kResourceTypeDocument, platform::ResourceId::Parse(name));
}

std::optional<std::string> PayloadFileName(std::string_view resourceName) {
  std::string name = PrettifyResourceName(resourceName);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // Separators of either system, and a colon (a drive, or a stream of another
  // file), would write outside the chosen folder.
  if (name.find_first_of("\\/:") != std::string::npos) return std::nullopt;
  return name;
}

}  // namespace corvane::installer
