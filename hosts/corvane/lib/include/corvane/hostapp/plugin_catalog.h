// Finding filter plug-ins and reading what they are from their resources,
// without running any of their code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::hostapp {

struct PluginInfo {
  std::string path;
  std::string name;      // from the PiPL
  std::string category;  // from the PiPL
};

struct FactoryPreset {
  std::string resourceName;  // e.g. JEWEL_MOUNTING
  std::string displayName;   // e.g. Jewel Mounting
  std::vector<std::uint8_t> record;  // the first 64 bytes
};

// The plug-ins folder: `option` when given, else $CORVANE_PLUGINS, else the
// "plugins" folder next to `programPath`.
std::string ResolvePluginFolder(const std::string& option, const std::string& programPath);

// Name and category from a PiPL resource's bytes; nullopt when they are not
// a filter's PiPL.
std::optional<PluginInfo> ParsePipl(const std::vector<std::uint8_t>& bytes);

// Every *.8bf in the folder that carries a filter PiPL, sorted by name.
std::vector<PluginInfo> ListPlugins(const std::string& folder);

// The plug-in whose name matches `name` (ASCII case ignored).
std::optional<PluginInfo> FindPlugin(const std::string& folder, const std::string& name);

// Factory presets (resource type 2000) in the order the file lists them.
std::vector<FactoryPreset> ReadFactoryPresets(const std::string& pluginPath);

// Registry key of a filter's user presets and "Last Used" record.
std::string FilterKeyPath(const std::string& filterName);

}  // namespace corvane::hostapp
