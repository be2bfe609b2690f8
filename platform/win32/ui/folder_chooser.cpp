// The folder chooser: the shell's folder browser.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>

#include "corvane/platform/window.h"
#include "win32/ui/handles.h"

namespace corvane::platform {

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
