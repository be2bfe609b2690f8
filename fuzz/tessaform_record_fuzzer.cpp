// Tessaform: any record, unpacked and rendered over a small image with a
// pattern library of two tiny patterns (identifiers 2 and 0x12345678) beside
// the built-in ones.
#include <unistd.h>

#include <string>

#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "record_render.h"
#include "tiny_patterns.h"

using namespace corvane;

namespace {

std::string LibraryFolder() {
  static const std::string folder = [] {
    std::string path = "/dev/shm/corvane_record_fuzz_" + std::to_string(getpid());
    if (access("/dev/shm", W_OK) != 0) path = "/tmp/corvane_record_fuzz_" + std::to_string(getpid());
    fuzz::WriteTinyPatternFolder(path, {{8, 8, 2}, {17, 5, 0x12345678}});
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = LibraryFolder();
  fuzz::FuzzImage image = fuzz::ImageFromInput(data, size);
  RunContext context(tessaform::kTessaformFieldTable, tessaform::kFilterId, tessaform::kRevision, "");
  tessaform::TessaformRun engine(folder, image.View(), 1.0f);
  fuzz::RenderRecord(context, engine, image, data, size);
  return 0;
}
