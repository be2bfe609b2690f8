// corvane-factory-presets FILTER OUTDIR: writes OUTDIR/<NAME>.bin for every
// factory preset of FILTER (Aqualume, Crestmark or Tessaform), and
// OUTDIR/presets.list, the resource-list lines that name them.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "corvane/aqualume/factory_presets.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/tessaform/factory_presets.h"

namespace {

// Pairs a filter's name with a reference to its preset set; the table below binds these to the
// namespace-scope set objects.
struct Filter {
  const char* name;
  const corvane::FactoryPresetSet& presets;
};

const Filter kFilters[] = {
    {"Aqualume", corvane::aqualume::kFactoryPresetSet},
    {"Crestmark", corvane::crestmark::kFactoryPresetSet},
    {"Tessaform", corvane::tessaform::kFactoryPresetSet},
};

// A failed open, write or close leaves the stream failed, so one check after close covers all
// three.
bool WriteFile(const std::string& path, const char* data, std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(data, static_cast<std::streamsize>(size));
  file.close();
  if (!file) std::fprintf(stderr, "corvane-factory-presets: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-factory-presets FILTER OUTDIR\n");
    return 2;
  }
  const std::string filter = argv[1];
  const std::string directory = argv[2];
  for (const Filter& f : kFilters) {
    // The filter name must match exactly, case included; the first match handles the whole run and
    // returns.
    if (filter != f.name) continue;
    std::string list = "# Factory presets of " + filter + ", written by corvane-factory-presets.\n";
    for (const corvane::FactoryPreset& preset : f.presets.presets) {
      const std::vector<std::uint8_t> resource = corvane::FactoryResource(f.presets, preset);
      const std::string file = std::string(preset.name) + ".bin";
      // Stops with 1 at the first failed write; .bin files already written stay and presets.list
      // is not written.
      if (!WriteFile(directory + "/" + file, reinterpret_cast<const char*>(resource.data()), resource.size())) {
        return 1;
      }
      // Each list line is the factory-preset resource type, the preset's name and its .bin file
      // name, separated by spaces.
      list += std::to_string(corvane::platform::kResourceTypeFactoryPreset) + " " + preset.name + " " + file + "\n";
    }
    // presets.list is written only after every .bin file has been written.
    return WriteFile(directory + "/presets.list", list.data(), list.size()) ? 0 : 1;
  }
  // An unknown filter exits 2, the same code as wrong usage.
  std::fprintf(stderr, "corvane-factory-presets: no filter named %s\n", filter.c_str());
  return 2;
}
