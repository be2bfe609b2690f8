/*
 * Locates the module that holds this code and its file path, and loads other modules whose
 * exported symbols can then be looked up. LoadedModule owns one library handle: it is moved rather
 * than copied, replaced handles are freed, and the destructor frees the last one. LoaderPath turns
 * a bare file name into a current-folder path and is also used when opening resource modules.
 */
#include <windows.h>

#include <string>
#include <utility>

#include "corvane/platform/module.h"
#include "module_handle.h"

namespace corvane::platform {

namespace win32 {

// Looking up by address with an unchanged reference count means the handle needs no FreeLibrary; a
// failed lookup leaves it null.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  // Any function of this library lies in the module it was linked into.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&OwnModule), &module);
  return module;
}

}  // namespace win32

namespace {

// The system allocates the message buffer, which is freed with LocalFree; only trailing newlines
// are trimmed, so periods stay.
std::string LastErrorText() {
  DWORD code = GetLastError();
  char* message = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<LPSTR>(&message), 0, nullptr);
  std::string text = length != 0 && message != nullptr ? std::string(message, length)
                                                       : "error " + std::to_string(code);
  if (message != nullptr) LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

// A name without a folder would make the loader search the system's DLL
// paths; such a name means the current folder.
std::string LoaderPath(const std::string& path) {
  // "plugin.dll" becomes ".\\plugin.dll", while "sub/plugin.dll" or "C:plugin.dll" pass unchanged.
  return path.find_first_of("\\/:") == std::string::npos ? ".\\" + path : path;
}

std::string ModuleFilePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    // A length equal to the buffer size means the path was cut short, so the buffer doubles: 260,
    // 520, and so on up to 33280, after which an empty path is returned.
    DWORD length = GetModuleFileNameA(win32::OwnModule(), path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

std::optional<LoadedModule> LoadedModule::Load(const std::string& path, std::string* error) {
  // Dependencies of the module are looked for beside it.
  HMODULE handle = LoadLibraryExA(LoaderPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // `error` may be null, in which case the reason is dropped.
  if (handle == nullptr) {
    if (error != nullptr) *error = LastErrorText();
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
    // The held module is freed before the other's handle is taken.
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

LoadedModule::~LoadedModule() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* LoadedModule::Symbol(const char* name) const {
  // Null for an unloaded object or a name the module does not export.
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace corvane::platform
