#pragma once
// Resource types and names in the form the Win32 resource calls take.
#include <windows.h>

#include "corvane/platform/resources.h"

namespace corvane::platform::win32 {

// MAKEINTRESOURCE for ids, the name otherwise; valid while `id` lives.
inline LPCSTR ResourceKey(const ResourceId& id) {
  return id.IsNumber() ? MAKEINTRESOURCEA(id.Number()) : id.Name().c_str();
}

}  // namespace corvane::platform::win32
