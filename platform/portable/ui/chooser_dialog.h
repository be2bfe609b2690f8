#pragma once
// The file and folder chooser drawn by the platform when a screen is shown: a
// path field, the folder's entries, a name field and the file types (files
// only), and the buttons.

#include <optional>
#include <string>

#include "corvane/platform/window.h"

namespace corvane::platform::portable {

enum class ChooserKind { Open, Save, Folder };

std::optional<std::string> RunChooserDialog(Window owner, ChooserKind kind, const FileRequest& request);

// What a save chooser returns for a typed name: the default extension added
// when the name has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
// A folder path without a trailing separator (a root keeps its own).
std::string WithoutTrailingSeparator(std::string path);

}  // namespace corvane::platform::portable
