#pragma once
// Tessaform's main dialog in this process, headless: the filter's own
// resources, its engine over a copy of the factory pattern database in a
// scratch folder, and the run driven through the entry routine. Steps run
// whenever the dialog's loop is idle; when they run out it is cancelled.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/tessaform/patterns/pattern_library.h"
#include "registry_test_support.h"

namespace corvane::tessaform::testing {

// The dialog's places the tests use.
inline constexpr platform::Point kPatternSelectorCentre{559, 141};
inline constexpr platform::Point kApplyCentre{757, 512};
inline constexpr platform::Point kCancelCentre{803, 512};
// The centre of the viewer's thumbnail at page index i.
platform::Point ThumbnailCentre(int index);

class TessaformDialogTest : public TemporaryRegistry {
 public:
  void SetUp() override;
  void TearDown() override;

  struct Outcome {
    std::int16_t result = 0;
    std::vector<std::uint8_t> output;  // the image the run wrote
  };
  Outcome Run(std::vector<std::function<void()>> steps);

  // While running.
  shell::MainDialog& Dialog() const { return *dialog; }
  platform::Window Window() const { return dialog->Window(); }
  void Click(platform::Point p, std::uint32_t button = 0) const;
  void Move(platform::Point p) const;
  void Notify(std::int32_t number, std::intptr_t detail = 0) const;
  // The record the controls give now (PackControls), 64 bytes.
  std::vector<std::uint8_t> PackedRecord() const;
  std::int32_t SlotValue(int slot) const;
  bool Shown(int control) const;
  PatternLibrary& Library() const;
  std::vector<std::string> Log() const;

  int planes = 3;  // of the image the run filters (4: a layer with transparency)
  std::filesystem::path library;  // the filter's folder with the factory database
  shell::MainDialog* dialog = nullptr;
  static TessaformDialogTest* current;
};

}  // namespace corvane::tessaform::testing
