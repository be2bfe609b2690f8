// Crestmark: any record, unpacked and rendered over a small image.
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_engine.h"
#include "record_render.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The image size and layout come from the first input bytes.
  fuzz::FuzzImage image = fuzz::ImageFromInput(data, size);
  RunContext context(crestmark::kCrestmarkFieldTable, crestmark::kFilterId, crestmark::kRevision, "");
  // The engine is built for the image width, and Create may return null, in which case nothing is
  // rendered.
  std::unique_ptr<crestmark::EmblemEngine> engine = crestmark::EmblemEngine::Create(image.width);
  if (engine) fuzz::RenderRecord(context, *engine, image, data, size);
  return 0;
}
