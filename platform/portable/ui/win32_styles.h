#pragma once
// Window styles, class ordinals and control messages of dialog templates, as
// Win32 numbers them; the portable window tree reads templates written for
// Windows, so it speaks the same numbers.

#include <cstdint>

namespace corvane::platform::portable::styles {

inline constexpr uint32_t kPopup = 0x80000000;
inline constexpr uint32_t kChild = 0x40000000;
inline constexpr uint32_t kVisible = 0x10000000;
inline constexpr uint32_t kDisabled = 0x08000000;
inline constexpr uint32_t kCaption = 0x00C00000;  // border + dialog frame
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kDialogFrame = 0x00400000;
inline constexpr uint32_t kVScroll = 0x00200000;
inline constexpr uint32_t kSysMenu = 0x00080000;
inline constexpr uint32_t kGroup = 0x00020000;
inline constexpr uint32_t kTabStop = 0x00010000;

inline constexpr uint32_t kDsSetFont = 0x0040;
inline constexpr uint32_t kDsModalFrame = 0x0080;
inline constexpr uint32_t kDsCenter = 0x0800;

inline constexpr uint32_t kExClientEdge = 0x0200;

// Control class ordinals of dialog items.
inline constexpr uint16_t kClassButton = 0x0080;
inline constexpr uint16_t kClassEdit = 0x0081;
inline constexpr uint16_t kClassStatic = 0x0082;
inline constexpr uint16_t kClassListBox = 0x0083;
inline constexpr uint16_t kClassComboBox = 0x0085;

inline constexpr uint32_t kButtonTypeMask = 0x000F;
inline constexpr uint32_t kBsDefPushButton = 0x0001;

inline constexpr uint32_t kCbsTypeMask = 0x0003;
inline constexpr uint32_t kCbsDropDown = 0x0002;
inline constexpr uint32_t kCbsDropDownList = 0x0003;
inline constexpr uint32_t kCbsSort = 0x0100;

inline constexpr uint32_t kEsPassword = 0x0020;

inline constexpr uint32_t kSsCenter = 0x0001;

// Messages a control understands through SendWindowMessage.
inline constexpr uint32_t kWmSetText = 0x000C;
inline constexpr uint32_t kWmGetTextLength = 0x000E;
inline constexpr uint32_t kBmClick = 0x00F5;
inline constexpr uint32_t kCbGetCount = 0x0146;
inline constexpr uint32_t kCbGetCurSel = 0x0147;
inline constexpr uint32_t kCbResetContent = 0x014B;
inline constexpr uint32_t kCbSetCurSel = 0x014E;
inline constexpr uint32_t kCbShowDropDown = 0x014F;
inline constexpr uint32_t kCbGetDroppedState = 0x0157;
inline constexpr uint32_t kCbDeleteString = 0x0144;
inline constexpr uint32_t kCbLimitText = 0x0141;

// Further notifications of combo boxes (WM_COMMAND high word).
inline constexpr uint16_t kCbnDropDown = 7;
inline constexpr uint16_t kCbnCloseUp = 8;
inline constexpr uint16_t kCbnEditUpdate = 6;
inline constexpr uint16_t kCbnSetFocus = 3;
inline constexpr uint16_t kCbnKillFocus = 4;

inline constexpr uint32_t kWmDestroy = 0x0002;

}  // namespace corvane::platform::portable::styles
