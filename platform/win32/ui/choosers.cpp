// File-open and file-save choosers: the system's common dialogs. Their
// library is loaded only while a chooser is asked for: a plug-in that imports
// it gets it (and what it brings) loaded with every load of the plug-in, and
// under Wine each unload of it leaves a handle behind.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

namespace {

// Room for the chosen path: far beyond MAX_PATH, which the ANSI calls keep to.
constexpr size_t kPathRoom = 4096;

// "description\0pattern\0...\0\0", as the common dialogs want their filters.
std::string FilterList(const std::vector<FileFilter>& filters) {
  std::string list;
  for (const FileFilter& filter : filters) {
    list += filter.description;
    list.push_back('\0');
    list += filter.pattern;
    list.push_back('\0');
  }
  list.push_back('\0');
  return list;
}

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The common dialog library for one chooser.
class CommonDialogs {
 public:
  CommonDialogs() : module_(LoadLibraryA("comdlg32.dll")) {
    if (module_ == nullptr) return;
    open_ = reinterpret_cast<decltype(open_)>(reinterpret_cast<void*>(GetProcAddress(module_, "GetOpenFileNameA")));
    save_ = reinterpret_cast<decltype(save_)>(reinterpret_cast<void*>(GetProcAddress(module_, "GetSaveFileNameA")));
    error_ = reinterpret_cast<decltype(error_)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "CommDlgExtendedError")));
  }
  ~CommonDialogs() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  CommonDialogs(const CommonDialogs&) = delete;
  CommonDialogs& operator=(const CommonDialogs&) = delete;

  bool Usable() const { return open_ != nullptr && save_ != nullptr && error_ != nullptr; }
  BOOL Ask(OPENFILENAMEA* dialog, bool save) const { return save ? save_(dialog) : open_(dialog); }
  DWORD LastError() const { return error_(); }

 private:
  HMODULE module_;
  BOOL(WINAPI* open_)(OPENFILENAMEA*) = nullptr;
  BOOL(WINAPI* save_)(OPENFILENAMEA*) = nullptr;
  DWORD(WINAPI* error_)() = nullptr;
};

std::optional<std::string> AskFile(Window owner, const FileRequest& request, bool save) {
  const CommonDialogs dialogs;
  if (!dialogs.Usable()) return std::nullopt;
  const std::string filters = FilterList(request.filters);
  std::string path;
  for (bool offerName : {true, false}) {
    path.assign(kPathRoom, '\0');
    if (offerName) path.replace(0, std::min(request.proposedName.size(), kPathRoom - 1), request.proposedName);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32::ToHwnd(owner);
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(kPathRoom);
    dialog.lpstrInitialDir = OrNull(request.initialFolder);
    dialog.lpstrTitle = OrNull(request.title);
    dialog.lpstrDefExt = save ? OrNull(request.defaultExtension) : nullptr;
    // The current folder is the caller's (the installer tests folders by
    // making them current); the chooser must not move it.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!save) dialog.Flags |= OFN_FILEMUSTEXIST;
    if (save && request.confirmOverwrite) dialog.Flags |= OFN_OVERWRITEPROMPT;
    const BOOL chosen = dialogs.Ask(&dialog, save);
    if (chosen) return std::string(path.c_str());
    // A proposed name the chooser refuses (bad characters) must not keep
    // the chooser from opening at all: offer it again without the name.
    if (!offerName || request.proposedName.empty() || dialogs.LastError() != FNERR_INVALIDFILENAME) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AskOpenFile(Window owner, const FileRequest& request) {
  return AskFile(owner, request, false);
}

std::optional<std::string> AskSaveFile(Window owner, const FileRequest& request) {
  return AskFile(owner, request, true);
}

}  // namespace corvane::platform
