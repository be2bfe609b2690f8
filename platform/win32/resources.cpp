// The module's own resources, through the Win32 resource calls.
#include <windows.h>

#include <utility>

#include "corvane/platform/resources.h"
#include "module_handle.h"
#include "resource_key.h"

namespace corvane::platform {

std::string LoaderPath(const std::string& path);  // module.cpp

namespace {

HMODULE Handle(void* native) { return static_cast<HMODULE>(native); }

using win32::ResourceKey;

// The vector passed to EnumResourceNamesA comes back as the last argument; integer names are
// stored as 16-bit ids, others copied as text, and returning TRUE lets the enumeration continue.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  auto* list = reinterpret_cast<std::vector<ResourceId>*>(names);
  if (IS_INTRESOURCE(name)) {
    list->emplace_back(static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(name)));
  } else {
    list->emplace_back(std::string_view(name));
  }
  return TRUE;
}

}  // namespace

ResourceModule ResourceModule::Self() {
  ResourceModule module;
  // The handle is not owned, so it is never freed.
  module.native_ = win32::OwnModule();
  return module;
}

std::optional<ResourceModule> ResourceModule::Open(const std::string& path) {
  // As data only: none of the module's code runs.
  HMODULE handle = LoadLibraryExA(LoaderPath(path).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (handle == nullptr) return std::nullopt;
  ResourceModule module;
  module.native_ = handle;
  module.ownedHandle_ = handle;
  return module;
}

ResourceModule::ResourceModule(ResourceModule&& other) noexcept
    : native_(std::exchange(other.native_, nullptr)),
      ownedHandle_(std::exchange(other.ownedHandle_, nullptr)) {}

ResourceModule& ResourceModule::operator=(ResourceModule&& other) noexcept {
  if (this != &other) {
    // A handle owned here is freed before the other's is taken.
    if (ownedHandle_ != nullptr) FreeLibrary(Handle(ownedHandle_));
    native_ = std::exchange(other.native_, nullptr);
    ownedHandle_ = std::exchange(other.ownedHandle_, nullptr);
  }
  return *this;
}

ResourceModule::~ResourceModule() {
  if (ownedHandle_ != nullptr) FreeLibrary(Handle(ownedHandle_));
}

std::vector<ResourceId> ResourceModule::Names(const ResourceId& type) const {
  // Windows lists them in the resource directory's order: names ascending by
  // their capitals, then ids ascending.
  std::vector<ResourceId> names;
  // No module gives an empty list, and an enumeration failure leaves whatever was collected.
  if (native_ != nullptr) {
    EnumResourceNamesA(Handle(native_), ResourceKey(type), CollectName, reinterpret_cast<LONG_PTR>(&names));
  }
  return names;
}

std::optional<std::span<const uint8_t>> ResourceModule::Load(const ResourceId& type,
                                                             const ResourceId& name) const {
  if (native_ == nullptr) return std::nullopt;
  // FindResourceA takes the name before the type.
  HRSRC found = FindResourceA(Handle(native_), ResourceKey(name), ResourceKey(type));
  if (found == nullptr) return std::nullopt;
  DWORD size = SizeofResource(Handle(native_), found);
  HGLOBAL loaded = LoadResource(Handle(native_), found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  // A resource of size zero that cannot be locked still counts as found and gives an empty span;
  // the bytes otherwise live in the module's memory while it stays loaded.
  if (bytes == nullptr) return size == 0 ? std::optional(std::span<const uint8_t>()) : std::nullopt;
  return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), size);
}

}  // namespace corvane::platform
