#pragma once
// A test filter run through the entry routine with the shared main dialog,
// headless: its part of the dialog is a slider (slot 0, "lift") and a gallery
// selector (slot 1), its engine raises red by the lift and blue by ten per
// gallery state, and both record what the shell asked of them. Tests drive
// the dialog with steps that run whenever its loop is idle.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corvane/host/entry_routine.h"
#include "corvane/host/filter_definition.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/platform/window.h"
#include "corvane/shell/main_dialog.h"
#include "registry_test_support.h"

namespace corvane::shell::testing {

inline constexpr int kImageWidth = 120;
inline constexpr int kImageHeight = 90;

// The test filter's part of the dialog.
inline constexpr platform::Point kSliderTrack{600, 120};  // 100 pixels long: value = pixels from its start
inline constexpr int kSliderLength = 100;
inline constexpr std::int32_t kSliderCommand = 2000;
inline constexpr platform::Rect kGalleryCell{600, 200, 626, 226};
inline constexpr std::int32_t kGalleryCommand = 300;
inline constexpr int kGalleryLast = 7;
inline constexpr const char* kTestKey = "Software\\Corvane\\ShellTest";

// A layout like Passthrough's; tests may swap in the filters' own.
extern const ShellLayout kTestLayout;

// What the shell asked of the test filter's engine and dialog part.
struct Observations {
  int previewPasses = 0;
  int fullPasses = 0;
  int depth = 0;
  int deepest = 0;
  int passesInPaint = 0;
  int passesWhilePopupOpen = 0;
  std::vector<std::int32_t> liftsPrepared;  // slot 0 at each preview pass
  std::vector<std::int32_t> notifications;  // every 0x500 the filter saw, in order
  std::vector<std::intptr_t> details;
  std::vector<std::uint16_t> presetListCodes;  // WM_COMMAND codes of 1033 the shell left alone
  bool painting = false;
};

class ShellTest : public TemporaryRegistry {
 public:
  void SetUp() override;
  void TearDown() override;

  struct Outcome {
    std::int16_t result = 0;
    bool rectanglesEmptied = false;  // the host was told the filter is done
    std::vector<std::uint8_t> output;
  };
  // Parameters, Start and Continue with the dialog; the steps run in turn
  // whenever the dialog's loop is idle (when they run out it is cancelled).
  Outcome Run(std::vector<std::function<void()>> steps);

  // While running.
  MainDialog& Dialog() const;
  platform::Window Window() const;
  void Click(platform::Point p) const;
  void Press(platform::Point p, std::uint32_t button = platform::kWmLButtonDown) const;
  void Release(platform::Point p, std::uint32_t button = platform::kWmLButtonUp) const;
  void Move(platform::Point p) const;
  void Post(std::int32_t notification, std::intptr_t detail = 0) const;
  // One drag of the slider's thumb from its value to `value`, in one move.
  void DragSliderTo(int from, int to) const;
  // The record the dialog's controls would give now.
  std::int32_t SliderValue() const;
  // The preview's display bitmap (the last finished pass).
  std::vector<std::uint8_t> PreviewPixels() const;
  // What the screen shows in the preview's area now.
  std::vector<std::uint8_t> ShownPreview() const;
  std::vector<std::string> Log() const { return platform::headless::EventLog(); }


 public:
  // Per test, before Run (the test filter's engine and dialog read them).
  // A real filter's definition may stand in for the test filter; its dialog
  // then sets `dialog` itself.
  const host::FilterDefinition* definition = nullptr;
  int planes = 3;  // of the image the run filters (4: a layer with transparency)
  const ShellLayout* layout = &kTestLayout;
  std::function<int(Workbench&)> onPrepare;      // PrepareEffect's answer (default 0)
  std::function<void(Workbench&)> onCheckRow;    // in rows 15, 31, ... of every preview pass
  std::function<void(MainDialog&)> onInitialised;
  std::uint8_t foreColor[3] = {0, 0, 0};

  Observations seen;
  std::filesystem::path dataHome;

  // The test running now, for the test filter's factories.
  static ShellTest* current;
  MainDialog* dialog = nullptr;
};

}  // namespace corvane::shell::testing
