#pragma once
// Tessaform's main dialog in this process, headless, on the shell's test
// harness: the filter's own definition and resources, its engine over a copy
// of the factory pattern database in a scratch folder.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "corvane/platform/surface.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "shell_test_support.h"

namespace corvane::tessaform::testing {

// The dialog's places the tests use.
inline constexpr platform::Point kPatternSelectorCentre{559, 141};
inline constexpr platform::Point kApplyCentre{757, 512};
inline constexpr platform::Point kCancelCentre{803, 512};
// The centre of the viewer's thumbnail at page index i.
platform::Point ThumbnailCentre(int index);

class TessaformDialogTest : public shell::testing::ShellTest {
 public:
  void SetUp() override;

  // While running.
  void Notify(std::int32_t number, std::intptr_t detail = 0) const { Post(number, detail); }
  // The record the controls give now (PackControls), 64 bytes.
  std::vector<std::uint8_t> PackedRecord() const;
  std::int32_t SlotValue(int slot) const;
  PatternLibrary& Library() const;

  std::filesystem::path library;  // the filter's folder with the factory database
};

}  // namespace corvane::tessaform::testing
