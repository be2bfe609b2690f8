// A module that reads its own resources, loaded by the platform tests.
#include <cstring>
#include <string>

#include "corvane/platform/module.h"
#include "corvane/platform/resources.h"

namespace {

void CopyOut(const std::string& text, char* out, size_t room) {
  if (room == 0) return;
  size_t n = text.size() < room - 1 ? text.size() : room - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

// Names of the module's own resources of a numeric type, joined by spaces.
extern "C" __attribute__((visibility("default"))) void TestModuleNames(unsigned type, char* out,
                                                                        size_t room) {
  using corvane::platform::ResourceModule;
  std::string joined;
  for (const auto& name : ResourceModule::Self().Names(static_cast<uint16_t>(type))) {
    if (!joined.empty()) joined += ' ';
    joined += name.ToString();
  }
  CopyOut(joined, out, room);
}

// Contents of one of the module's own resources.
extern "C" __attribute__((visibility("default"))) int TestModuleLoad(unsigned type, const char* name,
                                                                    char* out, size_t room) {
  using corvane::platform::ResourceId;
  auto bytes = corvane::platform::ResourceModule::Self().Load(static_cast<uint16_t>(type),
                                                              ResourceId::Parse(name));
  if (!bytes) return -1;
  CopyOut(std::string(bytes->begin(), bytes->end()), out, room);
  return static_cast<int>(bytes->size());
}

extern "C" __attribute__((visibility("default"))) void TestModulePath(char* out, size_t room) {
  CopyOut(corvane::platform::ModuleFilePath(), out, room);
}
