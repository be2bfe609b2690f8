#pragma once
// The test program's own resources: the bitmaps of fixture/resources.list.

#include "corvane/platform/resources.h"

namespace corvane::kit {

inline const platform::ResourceModule& TestModule() {
  static const platform::ResourceModule module = platform::ResourceModule::Self();
  return module;
}

}  // namespace corvane::kit
