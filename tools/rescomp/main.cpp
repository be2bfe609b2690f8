// corvane-rescomp --list <resources.list> --format rc|table --output <file>
//                 [--generated-dir <dir>] [--depfile <file>]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "outputs.h"
#include "resource_list.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: corvane-rescomp --list <resources.list> --format rc|table --output <file>\n"
               "                       [--generated-dir <dir>] [--depfile <file>]\n");
  return 2;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  std::string listPath, format, output, generatedDir, depfile;
  for (int i = 1; i < argc; ++i) {
    auto next = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    bool ok = false;
    if (std::strcmp(argv[i], "--list") == 0) ok = next(listPath);
    else if (std::strcmp(argv[i], "--format") == 0) ok = next(format);
    else if (std::strcmp(argv[i], "--output") == 0) ok = next(output);
    else if (std::strcmp(argv[i], "--generated-dir") == 0) ok = next(generatedDir);
    else if (std::strcmp(argv[i], "--depfile") == 0) ok = next(depfile);
    if (!ok) return Usage();
  }
  if (listPath.empty() || output.empty() || (format != "rc" && format != "table")) return Usage();

  rescomp::ResourceList list;
  std::string error;
  if (!rescomp::ReadResourceList(listPath, generatedDir, list, error)) {
    std::fprintf(stderr, "corvane-rescomp: %s\n", error.c_str());
    return 1;
  }
  std::string text;
  if (format == "rc") {
    text = rescomp::FormatRc(list);
  } else if (!rescomp::FormatTable(list, text, error)) {
    std::fprintf(stderr, "corvane-rescomp: %s\n", error.c_str());
    return 1;
  }
  if (!WriteFile(output, text) ||
      (!depfile.empty() && !WriteFile(depfile, rescomp::FormatDepfile(output, listPath, list)))) {
    std::fprintf(stderr, "corvane-rescomp: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
