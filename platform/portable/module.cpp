#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "corvane/platform/module.h"

namespace corvane::platform {

std::string ModuleFilePath() {
  Dl_info info{};
  link_map* map = nullptr;
  // Any function of this library lies in the module it was linked into.
  if (::dladdr1(reinterpret_cast<void*>(&ModuleFilePath), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0) {
    return {};
  }
  if (map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
    char resolved[PATH_MAX];
    if (map->l_name[0] != '/' && ::realpath(map->l_name, resolved) != nullptr) return resolved;
    return map->l_name;
  }
  // The main program has no name of its own in the link map.
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) return std::string(path, static_cast<size_t>(length));
  return info.dli_fname != nullptr ? info.dli_fname : "";
}

// Modules are loaded by absolute path: a bare name would make the loader
// search the library paths, and the module's own path (ModuleFilePath) must
// stay right after the current folder changes.
std::string LoaderPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char folder[PATH_MAX];
  if (::getcwd(folder, sizeof folder) == nullptr) return "./" + path;
  return std::string(folder) + "/" + path;
}

std::optional<LoadedModule> LoadedModule::Load(const std::string& path, std::string* error) {
  void* handle = ::dlopen(LoaderPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error != nullptr) {
      const char* message = ::dlerror();
      *error = message != nullptr ? message : "cannot load " + path;
    }
    return std::nullopt;
  }
  LoadedModule module;
  module.handle_ = handle;
  return module;
}

LoadedModule::LoadedModule(LoadedModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

LoadedModule::~LoadedModule() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* LoadedModule::Symbol(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace corvane::platform
