// Writing the payload into the chosen folder.
#include <cstdio>

#include "corvane/installer/payload.h"
#include "corvane/installer/products.h"
#include "corvane/platform/files.h"

namespace corvane::installer {
namespace {

using Kind = InstallFailure::Kind;

// Writes one file; the failure, if any.
std::optional<Kind> WriteFile(const std::string& path, std::span<const std::uint8_t> data) {
  // Mode "wb" truncates an existing file, which is how existing files are replaced.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Kind::Create;
  const bool complete = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // The file is closed even after a short write, so the handle is never left open; a short write
  // is reported ahead of a close failure.
  const bool closed = std::fclose(file) == 0;
  if (!complete) return Kind::ShortWrite;
  if (!closed) return Kind::Close;
  return std::nullopt;
}

}  // namespace

InstallReport InstallPayload(const Machine& machine, std::string_view folder,
                             const std::vector<std::string>& skipKeys, const PayloadSource& payload) {
  InstallReport report;
  // ChangeFolder moves the process's current folder; the keeper restores it on every return.
  CurrentFolderKeeper keep;
  std::string native = machine.NativePath(folder);
  // The folder is entered first and made only if that fails. If both fail, the report has
  // folderUsable false and no files, so Succeeded is false.
  if (!platform::ChangeFolder(native) && !platform::MakeFolder(native)) return report;
  report.folderUsable = true;
  // A trailing separator is ensured so that `native + *name` joins correctly.
  if (native.back() != platform::kPathSeparator) native += platform::kPathSeparator;

  for (const std::string& resource : payload.Names()) {
    const auto data = payload.Load(resource);
    if (!data || data->empty()) {
      // The payload is damaged: what would follow is not written either.
      report.failures.push_back({Kind::Interrupted, resource});
      break;
    }
    const std::optional<std::string> name = PayloadFileName(resource);
    if (!name) {
      // A refused name fails only that resource; the loop goes on.
      report.failures.push_back({Kind::RefusedName, resource});
      continue;
    }
    // Skipping is decided on the readable file name, so the keys match "GridanneXPdemo.8bf" rather
    // than the resource name.
    if (BelongsToAny(*name, skipKeys)) {
      report.skipped.push_back(*name);
      continue;
    }
    if (const auto failure = WriteFile(native + *name, *data)) {
      report.failures.push_back({*failure, *name});
    } else {
      report.written.push_back(*name);
    }
  }
  return report;
}

}  // namespace corvane::installer
