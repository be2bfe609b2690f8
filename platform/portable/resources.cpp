// Resources from the table the resource compiler links into each module.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "corvane/platform/resource_table.h"
#include "corvane/platform/resources.h"

// The running module's own table. Hidden, so it always binds inside this
// module, never to a table of the host program or another plug-in; weak, so a
// module without resources links and simply has none.
extern "C" __attribute__((weak, visibility("hidden")))
const CorvaneResourceTable corvane_resource_table_self;

namespace corvane::platform {

std::string LoaderPath(const std::string& path);  // module.cpp

namespace {

const CorvaneResourceTable* TableOf(void* native) {
  const auto* table = static_cast<const CorvaneResourceTable*>(native);
  if (table == nullptr || table->version != CORVANE_RESOURCE_TABLE_VERSION) return nullptr;
  return table;
}

bool Matches(uint32_t id, const char* name, const ResourceId& wanted) {
  if (wanted.IsNumber()) return name == nullptr && id == wanted.Number();
  return name != nullptr && ResourceId(name).Name() == wanted.Name();
}

ResourceId IdOf(uint32_t id, const char* name) {
  return name != nullptr ? ResourceId(name) : ResourceId(static_cast<uint16_t>(id));
}

}  // namespace

ResourceModule ResourceModule::Self() {
  ResourceModule module;
  module.native_ = const_cast<CorvaneResourceTable*>(&corvane_resource_table_self);
  return module;
}

std::optional<ResourceModule> ResourceModule::Open(const std::string& path) {
  void* handle = ::dlopen(LoaderPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  ResourceModule module;
  module.ownedHandle_ = handle;
  module.native_ = ::dlsym(handle, "corvane_resource_table");
  return module;
}

ResourceModule::ResourceModule(ResourceModule&& other) noexcept
    : native_(other.native_), ownedHandle_(other.ownedHandle_) {
  other.native_ = nullptr;
  other.ownedHandle_ = nullptr;
}

ResourceModule& ResourceModule::operator=(ResourceModule&& other) noexcept {
  if (this != &other) {
    if (ownedHandle_ != nullptr) ::dlclose(ownedHandle_);
    native_ = std::exchange(other.native_, nullptr);
    ownedHandle_ = std::exchange(other.ownedHandle_, nullptr);
  }
  return *this;
}

ResourceModule::~ResourceModule() {
  if (ownedHandle_ != nullptr) ::dlclose(ownedHandle_);
}

std::vector<ResourceId> ResourceModule::Names(const ResourceId& type) const {
  std::vector<ResourceId> names;
  const CorvaneResourceTable* table = TableOf(native_);
  if (table == nullptr) return names;
  for (uint32_t i = 0; i < table->count; ++i) {
    const CorvaneResourceEntry& entry = table->entries[i];
    if (Matches(entry.typeId, entry.typeName, type)) names.push_back(IdOf(entry.nameId, entry.name));
  }
  // The generator sorts already; sorting again keeps the order right for any table.
  std::stable_sort(names.begin(), names.end());
  return names;
}

std::optional<std::span<const uint8_t>> ResourceModule::Load(const ResourceId& type,
                                                             const ResourceId& name) const {
  const CorvaneResourceTable* table = TableOf(native_);
  if (table == nullptr) return std::nullopt;
  for (uint32_t i = 0; i < table->count; ++i) {
    const CorvaneResourceEntry& entry = table->entries[i];
    if (Matches(entry.typeId, entry.typeName, type) && Matches(entry.nameId, entry.name, name)) {
      return std::span<const uint8_t>(entry.data, entry.size);
    }
  }
  return std::nullopt;
}

}  // namespace corvane::platform
