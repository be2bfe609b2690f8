// Recorded renders of every factory preset on the fixed 97 x 61 test image
// (FNV-1a 64 of the pixels): 3 planes, 4 planes, and 3 planes with the soft mask.
#pragma once

#include <cstdint>

#include "corvane/crestmark/factory_presets.h"

namespace corvane::crestmark::testing {

constexpr int kGoldenWidth = 97;
constexpr int kGoldenHeight = 61;

struct Golden {
  const char* name;
  std::uint64_t rgb;
  std::uint64_t rgba;
  std::uint64_t rgbMasked;
};

inline constexpr Golden kGoldens[kFactoryPresetCount] = {
    {"BARBED", 0x991176c882e7e55fu, 0x6067d030dde30ebdu, 0xfd3e3e4f34238517u},
    {"BLOSSOM", 0xa386b36f8025a979u, 0x8563fb038d61eee2u, 0xb811b6303d669160u},
    {"CLINCHERS", 0x0ee9f6935eb205cau, 0x913a889fe43c6992u, 0x1b7ae258f085092eu},
    {"FLOOR_TILES", 0x02e76fae4b995335u, 0xccd1ca45e4e66fe5u, 0x0f71f6950de585d7u},
    {"LION_SHIELD", 0x16c5b5a2e2b8cfefu, 0x06b2693877623f45u, 0x83167ba2a14e9915u},
    {"ORNAMENT", 0x379d1d12138aefeau, 0x2c87c4531623793bu, 0xfd8b3e9518ce596eu},
    {"PIPELINES", 0x74ef4f5d78a07dffu, 0xd738f027dfa52937u, 0xd2aa6878d4bdf8a1u},
    {"STAINEDGLASS", 0x53fb096dfaa2a54bu, 0x85a7c72e7adc123cu, 0xa773edfa9f7a68adu},
    {"STARLETS", 0x5594c57ff2bd4a99u, 0x46e36f3bcd022659u, 0xa9a911b6b2487ce2u},
    {"STROKES", 0x7b002425d11482dfu, 0x4f75373a4dbbad4bu, 0x139ad216a5878551u},
};

}  // namespace corvane::crestmark::testing
