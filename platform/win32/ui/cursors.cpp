// Cursors: the system's arrow and the module's own cursor resources. Both
// are shared cursors that the system keeps; nothing is destroyed here.
#include <windows.h>

#include "corvane/platform/window.h"

namespace corvane::platform {

Cursor ArrowCursor() { return reinterpret_cast<Cursor>(LoadCursorA(nullptr, IDC_ARROW)); }

Cursor LoadCursorResource(const ResourceModule& module, uint16_t id) {
  HINSTANCE instance = static_cast<HINSTANCE>(module.NativeHandle());
  if (instance == nullptr) return nullptr;
  return reinterpret_cast<Cursor>(LoadCursorA(instance, MAKEINTRESOURCEA(id)));
}

void SetCursor(Cursor cursor) { ::SetCursor(reinterpret_cast<HCURSOR>(cursor)); }

}  // namespace corvane::platform
