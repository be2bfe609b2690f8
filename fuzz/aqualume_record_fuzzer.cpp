// Aqualume: any record, unpacked and rendered over a small image.
#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/ripple_engine.h"
#include "record_render.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzImage image = fuzz::ImageFromInput(data, size);
  RunContext context(aqualume::kAqualumeFieldTable, aqualume::kFilterId, aqualume::kRevision, "");
  aqualume::RippleEngine engine;
  fuzz::RenderRecord(context, engine, image, data, size);
  return 0;
}
