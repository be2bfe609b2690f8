/*
 * Writes the tail two bytes per pass; an odd final byte stays unwritten.
 */
#include "corvane/crestmark/factory_presets.h"

namespace corvane::crestmark {

void FillFactoryResourceTail(std::span<std::uint8_t> tail) {
  for (std::size_t pair = 0; 2 * pair + 1 < tail.size(); ++pair) {
    tail[2 * pair] = pair < 8 ? 1 : 2;
    tail[2 * pair + 1] = 3;
  }
}

}  // namespace corvane::crestmark
