// File-open, file-save and folder choosers: the system's common dialogs.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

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

std::optional<std::string> AskFile(Window owner, const FileRequest& request, bool save) {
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
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (chosen) return std::string(path.c_str());
    // A proposed name the chooser refuses (bad characters) must not keep
    // the chooser from opening at all: offer it again without the name.
    if (!offerName || request.proposedName.empty() || CommDlgExtendedError() != FNERR_INVALIDFILENAME) break;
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

std::optional<std::string> AskFolder(Window owner, std::string_view title) {
  // The folder browser works with COM; the host's thread may have it already.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::string terminatedTitle(title);
  char display[MAX_PATH] = {};
  BROWSEINFOA browse{};
  browse.hwndOwner = win32::ToHwnd(owner);
  browse.pszDisplayName = display;
  browse.lpszTitle = terminatedTitle.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  std::optional<std::string> folder;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&browse)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path) && path[0] != '\0') {
      std::string text(path);
      // "C:\" keeps its separator; any other folder ends without one.
      if (text.size() > 3 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
      folder = text;
    }
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return folder;
}

}  // namespace corvane::platform
