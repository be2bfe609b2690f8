/*
 * Finds filter plug-ins in a folder and reads the PIPL resource (id 16000) of each through a
 * resource module, without running its code. ParsePipl walks the resource's property list for the
 * kind, name and category. ListPlugins keeps only filters with a name and sorts them, and
 * FindPlugin searches that list. ReadFactoryPresets reads the plug-in's factory preset resources
 * as 64-byte-style records, and FilterKeyPath gives a filter's registry key.
 */
#include "corvane/hostapp/plugin_catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "corvane/platform/files.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/preset_names.h"
#include "corvane/presets/preset_record.h"

namespace corvane::hostapp {
namespace {

constexpr std::uint16_t kPiplId = 16000;

// Little-endian read of four bytes; the caller must make sure bytes at..at+3 exist. The top byte
// is widened first so that shifting it by 24 never overflows an int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A four-character code as the PiPL stores it (byte-reversed).
bool IsCode(const std::vector<std::uint8_t>& b, std::size_t at, const char* code) {
  // The code is compared reversed: "kind" matches the bytes 'd', 'n', 'i', 'k'.
  for (int i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::uint8_t>(code[3 - i])) return false;
  return true;
}

std::string LengthPrefixed(const std::uint8_t* data, std::uint32_t length) {
  // The first byte is a character count that must be below `length`, so the count byte and its
  // characters fit. For example, with length 5, a count of 4 gives four characters, while a count
  // of 5 gives an empty string.
  if (length == 0 || data[0] >= length) return {};
  return std::string(reinterpret_cast<const char*>(data + 1), data[0]);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // Bytes are compared through unsigned char, as std::toupper requires.
           return std::toupper(x) == std::toupper(y);
         });
}

}  // namespace

std::string ResolvePluginFolder(const std::string& option, const std::string& programPath) {
  // Precedence: the option first, then a non-empty $CORVANE_PLUGINS, then the program's folder.
  if (!option.empty()) return option;
  if (const char* env = std::getenv("CORVANE_PLUGINS"); env && *env) return env;
  return platform::FolderOf(programPath) + "plugins";
}

std::optional<PluginInfo> ParsePipl(const std::vector<std::uint8_t>& b) {
  // Bytes 0 and 1 must be 1 and 0. The property count is at offset 6, and properties start at
  // offset 10.
  if (b.size() < 10 || b[0] != 1 || b[1] != 0) return std::nullopt;
  const std::uint32_t count = U32(b, 6);
  std::size_t at = 10;
  PluginInfo info;
  bool isFilter = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (b.size() - at < 16) return std::nullopt;
    // Each property has a 16-byte header, with its code at +4 and its data length at +12, followed
    // by the data.
    const std::uint32_t length = U32(b, at + 12);
    if (length > b.size() - at - 16) return std::nullopt;
    const std::uint8_t* data = b.data() + at + 16;
    if (IsCode(b, at + 4, "kind")) {
      // A later kind property overrides an earlier one.
      isFilter = length >= 4 && IsCode(b, at + 16, "8BFM");
    } else if (IsCode(b, at + 4, "name")) {
      info.name = LengthPrefixed(data, length);
    } else if (IsCode(b, at + 4, "catg")) {
      info.category = LengthPrefixed(data, length);
    }
    // The data is padded to a multiple of four. For example, a length of 5 advances 16 + 8 = 24
    // bytes.
    at += 16 + ((length + 3) & ~3u);
  }
  // The category may stay empty, but the name may not.
  if (!isFilter || info.name.empty()) return std::nullopt;
  return info;
}

std::vector<PluginInfo> ListPlugins(const std::string& folder) {
  std::vector<PluginInfo> plugins;
  // Files that do not open as resource modules, lack a PIPL, or fail ParsePipl are skipped
  // silently.
  for (const platform::FoundFile& found : platform::FindFiles(folder + platform::kPathSeparator + "*.8bf")) {
    if (found.isFolder) continue;
    const std::string path = folder + platform::kPathSeparator + found.name;
    const auto module = platform::ResourceModule::Open(path);
    if (!module) continue;
    const auto pipl = module->Load("PIPL", kPiplId);
    if (!pipl) continue;
    auto info = ParsePipl(std::vector<std::uint8_t>(pipl->begin(), pipl->end()));
    if (!info) continue;
    info->path = path;
    plugins.push_back(*info);
  }
  // Names are sorted in byte order, so case matters here even though FindPlugin ignores it.
  std::sort(plugins.begin(), plugins.end(), [](const PluginInfo& a, const PluginInfo& b) { return a.name < b.name; });
  return plugins;
}

std::optional<PluginInfo> FindPlugin(const std::string& folder, const std::string& name) {
  // The folder is rescanned on every call. When two names differ only in case, the first in sorted
  // order wins.
  for (const PluginInfo& info : ListPlugins(folder))
    if (EqualIgnoringCase(info.name, name)) return info;
  return std::nullopt;
}

std::vector<FactoryPreset> ReadFactoryPresets(const std::string& pluginPath) {
  std::vector<FactoryPreset> presets;
  const auto module = platform::ResourceModule::Open(pluginPath);
  if (!module) return presets;
  for (const platform::ResourceId& id : module->Names(platform::kResourceTypeFactoryPreset)) {
    const auto data = module->Load(platform::kResourceTypeFactoryPreset, id);
    // Resources shorter than kRecordSize are skipped, and longer ones keep only their first
    // kRecordSize bytes.
    if (!data || data->size() < static_cast<std::size_t>(kRecordSize)) continue;
    FactoryPreset preset;
    preset.resourceName = id.ToString();
    preset.displayName = PrettifyResourceName(preset.resourceName);
    preset.record.assign(data->begin(), data->begin() + kRecordSize);
    presets.push_back(std::move(preset));
  }
  return presets;
}

// The filter name goes into the path unchanged, after backslash separators.
std::string FilterKeyPath(const std::string& filterName) { return "Software\\Corvane\\" + filterName; }

}  // namespace corvane::hostapp
