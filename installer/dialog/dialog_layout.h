#pragma once
// Where everything of the installer's dialog is and what it says: client
// pixels of the 383 x 270 client area, control ids, commands, texts.

#include <cstdint>

#include "corvane/platform/surface.h"

namespace corvane::installer::layout {

using platform::Point;
using platform::Rect;

inline constexpr char kTemplateName[] = "MAIN";
inline constexpr char kTitle[] = "Corvane Plugins : Installation";
inline constexpr platform::Size kClientSize{383, 270};
inline constexpr Rect kHintLine{6, 242, 249, 262};

// Controls of the template.
inline constexpr int kFolderListId = 1033;
inline constexpr int kHiddenButtonId = 1034;
inline constexpr Rect kFolderList{6, 210, 6 + 373, 210 + 10};
inline constexpr int kFolderListAwayY = 1000;  // out of sight once installed

// Pictures.
inline constexpr uint32_t kBackgroundTile = 117;
inline constexpr uint32_t kCheckBoxStrip = 128;
inline constexpr uint32_t kCancelPicture = 203;
inline constexpr uint32_t kLogoPicture = 213;
inline constexpr uint32_t kInstallPicture = 219;
inline constexpr uint32_t kEnjoyPicture = 220;

// The kit's controls, in creation order, and the commands they post.
inline constexpr Point kCancelButton{319, 240};
inline constexpr Point kInstallButton{249, 240};
inline constexpr Point kLogo{4, 2};
inline constexpr Point kLink{96, 14};
inline constexpr Point kFirstProduct{230, 10};
inline constexpr int kProductStep = 20;
inline constexpr int kProductHideWidth = 250;
inline constexpr int kProductHideHeight = 16;
inline constexpr int kProductLabelX = 20;  // the label, right of the box
inline constexpr Point kEnjoyButton{161, 210};

inline constexpr int32_t kCancelCommand = 2;  // Cancel and Enjoy
inline constexpr int32_t kInstallCommand = 219;
inline constexpr int32_t kLogoCommand = 1;  // never posted: the logo is not enabled
inline constexpr int32_t kLinkCommand = 1029;
inline constexpr int32_t kProductCommand = 2000;

inline constexpr char kLinkHint[] = "Visit Corvane Plugins Home Page";

// Check box values: unchecked 0, checked 2 (each with its pressed look + 1).
inline constexpr int32_t kChecked = 2;

// The painted texts: before the installation in the kit's normal font, after
// it in the larger one.
inline constexpr Point kFolderCaption{6, 190};
inline constexpr char kFolderCaptionText[] = "Setup will install Corvane Plugins to the folder:";
inline constexpr int kCompletionX = 20;
inline constexpr int kCompletionTop = 50;
inline constexpr int kCompletionLineStep = 17;
inline constexpr const char* kCompletionText[] = {
    "Installation completed. In some cases you have to",
    "restart your image editor to activate the filters installed.",
    "Filter category name is \"Corvane\". Do not forget to",
    "install addition presets.",
};
inline constexpr char kCompletionFontFace[] = "ms sans serif";
inline constexpr int kCompletionFontHeight = 16;

inline constexpr char kBrowseTitle[] = "Please Select Your Plug-Ins Folder";
inline constexpr char kErrorCaption[] = "Error";

}  // namespace corvane::installer::layout
