// Adding the edit mode's pattern to the collection as a new ".8tx" file, and
// removing a pattern's file from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/tessaform/patterns/pattern_header.h"
#include "corvane/tessaform/patterns/pattern_image.h"
#include "corvane/tessaform/patterns/pattern_library.h"

namespace corvane::tessaform {

// Questions and warnings of the collection commands; the edit-mode dialog
// shows them as message boxes with the caption "Warning".
class CollectionPrompts {
 public:
  virtual ~CollectionPrompts() = default;
  virtual void Warn(const std::string& text) = 0;     // warning icon, OK
  virtual bool Confirm(const std::string& text) = 0;  // OK and Cancel; true for OK
};

// Fills `header` from the image's current pattern for writing; quality 100,
// or 101 to mark a factory pattern. Encodes the pixels when the image holds
// no JPEG data. False (header untouched) without a current entry.
bool BuildHeader(PatternHeader& header, PatternImage& image, std::string_view name, int quality,
                 const PatternTime& now);

// File name for a pattern name: letters and digits only, then ".8tx" or a
// two-digit number 01..99 and ".8tx", the first that does not exist in
// `folder`. Empty when all hundred names are taken.
std::string CollectionFileName(const std::string& folder, std::string_view patternName);

enum class AddResult {
  kAdded,
  kNoPattern,        // the image has no current entry
  kAllNamesTaken,    // refused with a warning; nothing written
  kCannotWrite,      // the file could not be created
};

// Writes the image's pattern as a new file in the library folder and adds it
// to the library (sorted). `nameText` is the name field's text; a trailing '`'
// marks a factory pattern. `thumbnail` holds 40 by 40 pixels, blue-green-red.
AddResult AddToCollection(PatternLibrary& library, PatternImage& image, std::string_view nameText,
                          const std::uint8_t* thumbnail, const PatternTime& now, CollectionPrompts& prompts,
                          int* addedIndex = nullptr);

// Removes the file of the image's current entry after asking. Returns 1 when
// a file was removed.
int RemoveFromCollection(PatternLibrary& library, PatternImage& image, CollectionPrompts& prompts);

}  // namespace corvane::tessaform
