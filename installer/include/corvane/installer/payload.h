#pragma once
// The files the installer carries (resources of type 3000 of its own module)
// and writing them into the chosen folder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/installer/machine.h"
#include "corvane/platform/resources.h"

namespace corvane::installer {

// Where the payload comes from: the installer's own resources, or a test's.
class PayloadSource {
 public:
  virtual ~PayloadSource() = default;
  // Resource names in ascending order, as the module lists them.
  virtual std::vector<std::string> Names() const = 0;
  // The bytes of one resource; nullopt when it cannot be found or loaded.
  virtual std::optional<std::span<const std::uint8_t>> Load(std::string_view name) const = 0;
};

// The payload resources (type 3000) of the module that contains this code.
class OwnPayload : public PayloadSource {
 public:
  OwnPayload();
  std::vector<std::string> Names() const override;
  std::optional<std::span<const std::uint8_t>> Load(std::string_view name) const override;

 private:
  platform::ResourceModule module_;
};

// The file name a payload resource is written as: its name made readable
// ("GRIDANNE__X__PDEMO.8BF" -> "GridanneXPdemo.8bf"); nullopt when that would
// not be a plain file name inside the folder (a separator, a drive or stream
// colon, "." or "..", nothing at all).
std::optional<std::string> PayloadFileName(std::string_view resourceName);

struct InstallFailure {
  enum class Kind { Create, ShortWrite, Close, RefusedName, Interrupted };
  Kind kind;
  std::string name;  // the file name (the resource name when it was refused or missing)
};

struct InstallReport {
  bool folderUsable = false;
  std::vector<std::string> written;  // file names, in the order written
  std::vector<std::string> skipped;  // files of unchecked products
  std::vector<InstallFailure> failures;

  // The installation is done only when the folder could be used and every
  // file that was not skipped was written.
  bool Succeeded() const { return folderUsable && failures.empty(); }
};

// Writes every payload file that belongs to no skipped product into
// `folder` (a machine path such as "C:\...\Plug-Ins\Corvane\"), making the
// folder (one level) when it does not exist. Existing files are replaced.
// A resource that cannot be loaded or is empty ends the enumeration, and
// counts as a failure like a file that cannot be created, fully written or
// closed.
InstallReport InstallPayload(const Machine& machine, std::string_view folder,
                             const std::vector<std::string>& skipKeys, const PayloadSource& payload);

}  // namespace corvane::installer
