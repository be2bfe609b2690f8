#pragma once
// Resources carried inside a module (plug-in or program): found by type and
// name, loaded as bytes, and listed in the order Windows lists them. On
// Windows these are the module's own resources; elsewhere a table generated
// from the same resource list is linked into the module (resource_table.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

// A resource type or name: a numeric id (1..65535) or a string. String names
// are kept in capitals, as the resource compiler stores them, and compare
// without regard to case.
class ResourceId {
 public:
  ResourceId(uint16_t number) : number_(number) {}  // NOLINT: ids read naturally as numbers
  ResourceId(std::string_view name);                // NOLINT
  ResourceId(const char* name) : ResourceId(std::string_view(name)) {}  // NOLINT

  // "123" or "#123" is a number, anything else a name.
  static ResourceId Parse(std::string_view text);

  bool IsNumber() const { return number_ != 0; }
  uint16_t Number() const { return number_; }
  const std::string& Name() const { return name_; }
  // The name, or the number in decimal.
  std::string ToString() const;

  bool operator==(const ResourceId& other) const = default;
  // Windows order: names first, ascending by their capitals; then numbers.
  bool operator<(const ResourceId& other) const;

 private:
  uint16_t number_ = 0;
  std::string name_;
};

// Resource types the system uses.
inline constexpr uint16_t kResourceTypeBitmap = 2;
inline constexpr uint16_t kResourceTypeData = 10;  // RT_RCDATA
inline constexpr uint16_t kResourceTypeFactoryPreset = 2000;
inline constexpr uint16_t kResourceTypeDocument = 3000;

class ResourceModule {
 public:
  // The module that contains the calling code (the plug-in itself).
  static ResourceModule Self();
  // A second module opened only to read its resources (its code is not run on
  // Windows; the portable build must load it to reach its table).
  static std::optional<ResourceModule> Open(const std::string& path);

  ResourceModule(ResourceModule&& other) noexcept;
  ResourceModule& operator=(ResourceModule&& other) noexcept;
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;
  ~ResourceModule();

  // Names of every resource of the type, in ascending order as above.
  std::vector<ResourceId> Names(const ResourceId& type) const;
  // The bytes of a resource; valid while the module stays open. nullopt when
  // there is no such resource.
  std::optional<std::span<const uint8_t>> Load(const ResourceId& type,
                                               const ResourceId& name) const;

  // The platform's own handle of the module (an HMODULE on Windows, the
  // resource table elsewhere); only platform code uses it.
  void* NativeHandle() const { return native_; }

 private:
  ResourceModule() = default;
  void* native_ = nullptr;      // HMODULE or the portable table
  void* ownedHandle_ = nullptr; // what Open loaded and the destructor releases
};

}  // namespace corvane::platform
