// corvane-rescomp --list <resources.list> --format rc|table|dump --output <file>
//                 [--generated-dir <dir>] [--artwork-dir <dir>] [--depfile <file>]
// rc: a Windows resource script (compiled dialogs are written beside it);
// table: the portable resource table's C++ source; dump: every resource as a
// file in the output folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "outputs.h"
#include "resource_list.h"

namespace {

// Exit status 2 marks a usage error; other failures return 1.
int Usage() {
  std::fprintf(stderr,
               "usage: corvane-rescomp --list <resources.list> --format rc|table|dump --output <file>\n"
               "                       [--generated-dir <dir>] [--artwork-dir <dir>] [--depfile <file>]\n");
  return 2;
}

// Binary mode writes the bytes unchanged. Closing before the check lets a failed final flush count
// as a write failure.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  std::string listPath, format, output, depfile;
  rescomp::ListFolders folders;
  // Every option takes the next argument as its value, and a repeated option keeps its last value.
  // An unknown option, or one with no argument left, prints the usage.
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
    else if (std::strcmp(argv[i], "--generated-dir") == 0) ok = next(folders.generated);
    else if (std::strcmp(argv[i], "--artwork-dir") == 0) ok = next(folders.artwork);
    else if (std::strcmp(argv[i], "--depfile") == 0) ok = next(depfile);
    if (!ok) return Usage();
  }
  // The list, the output and one of the three formats are required; the folders and the depfile
  // may be left out.
  if (listPath.empty() || output.empty() || (format != "rc" && format != "table" && format != "dump")) return Usage();

  rescomp::ResourceList list;
  std::string error;
  if (!rescomp::ReadResourceList(listPath, folders, list, error)) {
    std::fprintf(stderr, "corvane-rescomp: %s\n", error.c_str());
    return 1;
  }
  std::string text;
  rescomp::SideFiles sideFiles;
  bool ok = true;
  if (format == "rc") {
    // Compiled dialogs go into the output's folder: the text before its last '/', or "." for a
    // bare file name.
    size_t slash = output.find_last_of('/');
    text = rescomp::FormatRc(list, slash == std::string::npos ? "." : output.substr(0, slash), sideFiles);
  } else if (format == "table") {
    ok = rescomp::FormatTable(list, text, error);
  } else {
    ok = rescomp::FormatDump(list, output, sideFiles, error);
  }
  if (!ok) {
    std::fprintf(stderr, "corvane-rescomp: %s\n", error.c_str());
    return 1;
  }
  // A failure to create the folder is not reported here. It shows up when the side files cannot be
  // written.
  std::error_code ignored;
  if (format == "dump") std::filesystem::create_directories(output, ignored);
  for (const auto& [path, bytes] : sideFiles) {
    if (!WriteFile(path, bytes)) {
      std::fprintf(stderr, "corvane-rescomp: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  // In dump form the output is a folder, so no main text file is written there. The depfile is
  // written last.
  if ((format != "dump" && !WriteFile(output, text)) ||
      (!depfile.empty() && !WriteFile(depfile, rescomp::FormatDepfile(output, list)))) {
    std::fprintf(stderr, "corvane-rescomp: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
