/*
 * Holds the popup's dialog template. The first four bytes are kPopupStyle in little-endian order,
 * and aggregate initialisation leaves the remaining bytes zero.
 */
#include "corvane/kit/popup_template.h"

namespace corvane::kit {
namespace {

struct alignas(4) TemplateBytes {
  std::array<uint8_t, kPopupTemplateSize> bytes;
};

constexpr TemplateBytes kPopup = {{uint8_t(kPopupStyle), uint8_t(kPopupStyle >> 8),
                                   uint8_t(kPopupStyle >> 16), uint8_t(kPopupStyle >> 24)}};

}  // namespace

std::span<const uint8_t> PopupTemplate() { return kPopup.bytes; }

}  // namespace corvane::kit
