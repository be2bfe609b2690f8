// resource_dump <module> <folder>
// Writes the dialog-related resources of a built module, read back through
// the platform's resource API (the module's portable table), into the folder:
// one file per resource, named <type>.<name> as `corvane-rescomp --format
// dump` names them, for skin_check.py.
#include <cstdio>
#include <fstream>
#include <string>

#include "corvane/platform/resources.h"

using corvane::platform::ResourceId;
using corvane::platform::ResourceModule;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_dump <module> <folder>\n");
    return 2;
  }
  auto module = ResourceModule::Open(argv[1]);
  if (!module) {
    std::fprintf(stderr, "resource_dump: cannot open %s\n", argv[1]);
    return 1;
  }
  const ResourceId types[] = {1, 2, 5, "TTF"};
  int written = 0;
  for (const ResourceId& type : types) {
    for (const ResourceId& name : module->Names(type)) {
      auto bytes = module->Load(type, name);
      std::string path = std::string(argv[2]) + "/" + type.ToString() + "." + name.ToString();
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      if (bytes) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
      if (!bytes || !out) {
        std::fprintf(stderr, "resource_dump: cannot write %s\n", path.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("%d resources written\n", written);
  return 0;
}
