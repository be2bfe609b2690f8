#pragma once
// Modules: the path of the module holding this code, and loading another
// module to call its exports (how a host calls a plug-in's ENTRYPOINT).

#include <optional>
#include <string>

namespace corvane::platform {

// Full path of the module (plug-in, library or program) that contains this
// code; empty when it cannot be found.
std::string ModuleFilePath();

class LoadedModule {
 public:
  // Loads the module; on failure `error` (when given) says why.
  static std::optional<LoadedModule> Load(const std::string& path, std::string* error = nullptr);

  LoadedModule(LoadedModule&& other) noexcept;
  LoadedModule& operator=(LoadedModule&& other) noexcept;
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  ~LoadedModule();  // unloads

  // Address of an exported symbol (undecorated C name), nullptr when absent.
  void* Symbol(const char* name) const;

 private:
  LoadedModule() = default;
  void* handle_ = nullptr;
};

}  // namespace corvane::platform
