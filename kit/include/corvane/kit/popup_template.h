#pragma once
// The in-memory dialog template the kit's popup pickers are created from:
// a classic 28-byte template, all zero except the style (popup, border,
// modal frame), with no controls, no menu, no class and no caption; the
// picker places and sizes the window itself.

#include <array>
#include <cstdint>
#include <span>

namespace corvane::kit {

inline constexpr uint32_t kPopupStyle = 0x80800080;  // WS_POPUP | WS_BORDER | DS_MODALFRAME
inline constexpr size_t kPopupTemplateSize = 28;

// The template's bytes (DWORD-aligned, as dialog templates must be).
std::span<const uint8_t> PopupTemplate();

}  // namespace corvane::kit
