// corvane-helpdocs: writes a filter's help documents (see page_builder.h).
//   corvane-helpdocs --plugin FILTER.8bf --sources DIR --common DIR --samples DIR
//                    --artwork DIR --out DIR --stage DIR [--beside FILE]...
//   corvane-helpdocs --pin-chm IN.chm OUT.CHM
// The renders store their settings in the registry file $CORVANE_REGISTRY,
// which the build points at a scratch file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chm_pin.h"
#include "filter_renderer.h"
#include "help_project.h"
#include "page_builder.h"
#include "picture_files.h"

namespace {

namespace fs = std::filesystem;

// Pins the CHM in memory and writes it to `out` only when PinChmTimestamps reports exactly 2; any
// other count exits with 1 and leaves `out` untouched.
int PinChm(const std::string& in, const std::string& out) {
  helpdocs::Bytes chm = helpdocs::ReadBytes(in);
  if (helpdocs::PinChmTimestamps(chm, 0) != 2) {
    std::fprintf(stderr, "corvane-helpdocs: %s does not have the two time stamps of chmcmd's files\n", in.c_str());
    return 1;
  }
  helpdocs::WriteBytes(out, chm);
  return 0;
}

int Build(const std::map<std::string, std::string>& options, const std::vector<std::string>& beside) {
  // Exit code 2 marks a usage problem: a missing option, no registry, or a help meant for another
  // filter. Exceptions from the build end in main with exit code 1.
  for (const char* required : {"--plugin", "--sources", "--common", "--samples", "--artwork", "--out", "--stage"}) {
    if (!options.count(required)) {
      std::fprintf(stderr, "corvane-helpdocs: %s is missing\n", required);
      return 2;
    }
  }
  const char* registry = std::getenv("CORVANE_REGISTRY");
  if (registry == nullptr || registry[0] == '\0') {
    std::fprintf(stderr, "corvane-helpdocs: set CORVANE_REGISTRY to a scratch file\n");
    return 2;
  }
  // Deleting the registry file first means each run renders with no stored settings;
  // std::filesystem::remove just returns false when the file is absent.
  fs::remove(registry);
  const fs::path plugin = fs::absolute(options.at("--plugin"));
  // Each --beside file is copied into the plugin's folder under its own file name, replacing any
  // older copy, before the renderer is constructed.
  for (const std::string& file : beside)
    fs::copy_file(file, plugin.parent_path() / fs::path(file).filename(), fs::copy_options::overwrite_existing);

  const helpdocs::HelpProject project =
      helpdocs::ParseHelpProject(helpdocs::ReadText(options.at("--sources") + "/contents.txt"));
  const helpdocs::InputFolders inputs{fs::absolute(options.at("--samples")).string(),
                                      fs::absolute(options.at("--artwork")).string()};
  helpdocs::FilterRenderer renderer(plugin.string(), inputs);
  // The project's name must equal the filter name the plugin reports, so a help is never built
  // from another filter's sources.
  if (project.name != renderer.slots().filter) {
    std::fprintf(stderr, "corvane-helpdocs: the help of %s given to the filter %s\n", project.name.c_str(),
                 renderer.slots().filter);
    return 2;
  }
  const helpdocs::BuildFolders folders{fs::absolute(options.at("--sources")).string(),
                                       fs::absolute(options.at("--common")).string(),
                                       fs::absolute(options.at("--out")).string(),
                                       fs::absolute(options.at("--stage")).string()};
  helpdocs::BuildHelp(project, renderer, inputs, folders);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // --pin-chm is recognised only as the sole option with exactly two paths. Otherwise every
    // argument must be a --name followed by its value; a later value of a name overwrites an
    // earlier one, while --beside values accumulate.
    if (argc == 4 && std::string(argv[1]) == "--pin-chm") return PinChm(argv[2], argv[3]);
    std::map<std::string, std::string> options;
    std::vector<std::string> beside;
    for (int i = 1; i < argc; ++i) {
      const std::string option = argv[i];
      if (option.rfind("--", 0) != 0 || i + 1 >= argc) {
        std::fprintf(stderr, "corvane-helpdocs: unexpected argument %s\n", argv[i]);
        return 2;
      }
      if (option == "--beside") beside.push_back(argv[++i]);
      else options[option] = argv[++i];
    }
    return Build(options, beside);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-helpdocs: %s\n", e.what());
    return 1;
  }
}
