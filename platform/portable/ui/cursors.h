#pragma once
// Mouse cursors of the portable build: the arrow, the text cursor of edit
// fields, and cursors read from .cur files among the module's resources.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "corvane/platform/window.h"

namespace corvane::platform {

struct CursorTag {
  enum class Kind { Arrow, Text, Picture };
  Kind kind = Kind::Arrow;
  int resourceId = 0;
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> argb;  // rows top-down, alpha in the top byte
  void* native = nullptr;      // the back-end's cursor, made on first use
};

}  // namespace corvane::platform

namespace corvane::platform::portable {

Cursor TextCursor();
// The picture of a .cur file (its first image); false when the bytes are not one.
bool ReadCursorFile(std::span<const uint8_t> bytes, CursorTag& cursor);
// Every cursor made so far (the back-end frees their native cursors).
std::vector<Cursor> AllCursors();
// Writes "cursor ..." to the event log when the cursor changed since the last time.
void LogCursorChange();
std::string CursorName(Cursor cursor);

}  // namespace corvane::platform::portable
