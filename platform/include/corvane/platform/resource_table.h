#pragma once
// Layout of the resource table that the resource compiler generates for
// non-Windows builds. One table per module; the module exports it under the C
// name `corvane_resource_table` (so another program can read it after
// loading the module) and keeps a hidden alias `corvane_resource_table_self`
// that the module's own code binds to.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct CorvaneResourceEntry {
  uint32_t typeId;          // numeric type, or 0 when typeName is used
  const char* typeName;     // string type in capitals, or nullptr
  uint32_t nameId;          // numeric name, or 0 when name is used
  const char* name;         // string name in capitals, or nullptr
  const unsigned char* data;
  uint32_t size;
};

// Entries are sorted: by type, then by name, both in Windows order (string
// names ascending by their capitals, before numeric ids ascending).
struct CorvaneResourceTable {
  uint32_t version;  // CORVANE_RESOURCE_TABLE_VERSION
  uint32_t count;
  const struct CorvaneResourceEntry* entries;
};

#define CORVANE_RESOURCE_TABLE_VERSION 1u

#ifdef __cplusplus
}
#endif
