// What the preset store and list tests share: a registry file of their own,
// the filters' plug-ins as resource modules, and a stand-in for a filter's main
// dialog that holds the preset list (1033) and parameter controls that keep
// one integer each.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/kit/control_rect.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/platform/window.h"
#include "corvane/presets/control_table.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/presets/preset_list.h"
#include "corvane/presets/record_fields.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "../platform/registry_test_support.h"

namespace corvane::preset_test {

using platform::RegistryRoot;
using Record = std::array<std::uint8_t, kRecordSize>;

// One filter as the list sees it.
struct Filter {
  const char* name;
  const char* pluginPath;
  const char* keyPath;
  std::uint8_t filterId;
  std::uint8_t revision;
  const FieldTable* fields;
  std::span<const FactoryPreset> presets;
  PresetListStyle style;
  const char* defaultPreset;
  int defaultOffset;
};

inline const Filter kAqualume{"Aqualume", CORVANE_AQUALUME_PLUGIN, aqualume::kRegistryKey, aqualume::kFilterId,
                              aqualume::kRevision, &aqualume::kAqualumeFieldTable, aqualume::kFactoryPresets,
                              PresetListStyle{}, aqualume::kDefaultFactoryPreset, aqualume::kDefaultPresetOffset};
inline const Filter kCrestmark{"Crestmark", CORVANE_CRESTMARK_PLUGIN, crestmark::kRegistryKey, crestmark::kFilterId,
                               crestmark::kRevision, &crestmark::kCrestmarkFieldTable, crestmark::kFactoryPresets,
                               PresetListStyle{}, crestmark::kDefaultFactoryPreset,
                               crestmark::kDefaultPresetOffset};
inline const Filter kTessaform{"Tessaform", CORVANE_TESSAFORM_PLUGIN, tessaform::kRegistryKey, tessaform::kFilterId,
                               tessaform::kRevision, &tessaform::kTessaformFieldTable, tessaform::kFactoryPresets,
                               tessaform::kPresetListStyle, tessaform::kDefaultFactoryPreset,
                               tessaform::kDefaultPresetOffset};

// A factory preset's record, as the plug-in carries it.
inline Record FactoryRecord(const Filter& filter, std::string_view name) {
  Record record{};
  for (const FactoryPreset& preset : filter.presets) {
    if (name == preset.name) PackRecord(*filter.fields, preset.slots, filter.filterId, preset.revision, record.data());
  }
  return record;
}

// A valid record of the filter whose first field holds `value`.
inline Record UserRecord(const Filter& filter, std::uint32_t value) {
  Record record{};
  int cursor = kRecordStreamStartBit;
  WriteBits(record.data(), cursor, filter.fields->entries[0].width, value);
  SealRecord(record.data(), filter.filterId, filter.revision);
  return record;
}

inline void PutValue(RegistryRoot root, const std::string& key, const std::string& name,
                     const std::vector<std::uint8_t>& data) {
  ASSERT_EQ(platform::WriteRegistryValue(root, key, name, data.data(), static_cast<std::uint32_t>(data.size()),
                                         platform::RegistryFormat::Binary),
            platform::kErrorSuccess);
}
inline void PutRecord(RegistryRoot root, const std::string& key, const std::string& name, const Record& record) {
  PutValue(root, key, name, {record.begin(), record.end()});
}

// The values under a key: (name, data), registry order.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Values(RegistryRoot root,
                                                                            const std::string& key) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> values;
  platform::RegistryKey open;
  if (open.Open(root, key, platform::RegistryAccess::Read) != platform::kErrorSuccess) return values;
  platform::RegistryValue value;
  for (std::uint32_t i = 0; open.EnumValue(i, value) == platform::kErrorSuccess; ++i) {
    values.emplace_back(value.name, value.data);
  }
  return values;
}

// Every test gets its own registry file and a fresh headless screen.
class RegistryTest : public TemporaryRegistry {
 protected:
  void SetUp() override {
    TemporaryRegistry::SetUp();
    ::unsetenv("CORVANE_REGISTRY_READ_ONLY");
    platform::headless::Reset();
  }
  void TearDown() override {
    ::unsetenv("CORVANE_REGISTRY_READ_ONLY");
    TemporaryRegistry::TearDown();
  }
};

// Parameter controls that keep one integer each.
class FakeControls : public ControlTable {
 public:
  int Count() override { return kParamBlockSlots; }
  std::int32_t GetValue(int position) override { return values.at(static_cast<std::size_t>(position)); }
  void SetValue(int position, std::int32_t value) override { values.at(static_cast<std::size_t>(position)) = value; }
  std::array<std::int32_t, kParamBlockSlots> values{};
};

// A filter's main dialog as far as the preset list goes: the "MAIN" template
// of the filter's plug-in (list 1033, hidden button 1034), its skin, the list
// filled at initialisation and SelectPreset on a change of selection. It is
// also the run the list applies records to.
class MainDialog : public platform::DialogHandler, public PresetTarget {
  const Filter& filter_;

 public:
  MainDialog(const Filter& filter, const platform::ResourceModule& module,
             RegistryRoot root = RegistryRoot::LocalMachine)
      : filter_(filter),
        skin(context, module),
        list(PresetListSetup{PresetStore(root, filter.keyPath, filter.filterId, filter.style.userPresetLimit),
                             filter.filterId, filter.revision, filter.style, filter.defaultPreset,
                             filter.defaultOffset},
             *this, skin) {}

  // PresetTarget
  std::uint8_t* CurrentRecord() override { return record.data(); }
  void ApplyCurrentRecord() override {
    ++applied;
    UnpackRecord(*filter_.fields, params, record.data(), {});
    ApplyToControls(filter_.fields, &controls, params);
  }
  void PackCurrentRecord() override {
    ++packed;
    PackControls(*filter_.fields, &controls, params, record.data(), filter_.revision, {});
  }
  void RequestPreviewRedraw() override { ++redraws; }

  intptr_t HandleMessage(platform::Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (skin.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog:
        window = dialog;
        skin.Attach(dialog, kit::kBackgroundTileId, kit::kHandCursorId, nullptr);
        list.Fill(kListId);
        return 0;
      case platform::kWmPaint:
        skin.BeginSkinPaint();
        skin.PaintSkin();
        skin.EndSkinPaint();
        return 1;
      case platform::kWmCommand:
        if ((wparam & 0xFFFF) == kListId && (wparam >> 16) == platform::kComboSelChange) {
          list.Select(platform::ComboGetCurSel(ListWindow()));
          return 1;
        }
        if ((wparam & 0xFFFF) == platform::kIdOk || (wparam & 0xFFFF) == platform::kIdCancel) {
          platform::EndDialog(dialog, static_cast<intptr_t>(wparam & 0xFFFF));
          return 1;
        }
        return 0;
      default:
        return 0;
    }
  }

  // Runs the dialog; each step runs when a modal loop (the main dialog's, or
  // the save dialog's while it is open) is idle. The dialog is cancelled after
  // the last step.
  intptr_t Run(std::vector<std::function<void()>> steps = {}) {
    std::size_t next = 0;
    platform::headless::SetIdleHandler([&]() {
      if (next >= steps.size()) return false;
      steps[next++]();
      return true;
    });
    const intptr_t result = platform::RunDialog(*skin.Context().instance, "MAIN", nullptr, *this);
    platform::headless::SetIdleHandler(nullptr);
    return result;
  }

  platform::Window ListWindow() const { return platform::GetDialogItem(window, kListId); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < platform::ComboGetCount(ListWindow()); ++i) entries.push_back(platform::ComboGetItemText(ListWindow(), i));
    return entries;
  }
  std::string SelectedEntry() const {
    return platform::ComboGetItemText(ListWindow(), platform::ComboGetCurSel(ListWindow()));
  }
  // What the user does: the list shows the entry, then reports the change.
  void Choose(int index) {
    platform::ComboSetCurSel(ListWindow(), index);
    list.Select(index);
  }
  void ChooseSave() { Choose(list.EntryCount()); }

  static constexpr int kListId = 1033;

  kit::DialogContext context;
  kit::DialogSkin skin;
  PresetList list;
  platform::Window window = nullptr;
  Record record{};
  std::array<std::int32_t, kParamBlockSlots> params{};
  FakeControls controls;
  int applied = 0;
  int packed = 0;
  int redraws = 0;

};

// The save dialog while it is open (the innermost dialog).
struct SaveDialogView {
  static platform::Window Window() {
    const auto dialogs = platform::headless::OpenDialogs();
    return dialogs.size() >= 2 ? dialogs.back() : nullptr;
  }
  static platform::Window Field() { return platform::GetDialogItem(Window(), 2000); }
  // The middle of a button, placed as the dialog places it from the field.
  static platform::Point Button(int command);
  static void Click(int command) { platform::headless::Click(Window(), Button(command)); }
  static void Type(const std::string& name) { platform::SetText(Field(), name); }
};

inline platform::Point SaveDialogView::Button(int command) {
  const platform::Rect box = kit::ControlRectInClient(Window(), 2000);
  const int deleteX = box.left - 45, row = box.top + 28;
  switch (command) {
    case 204: return {deleteX + 20, row + 10};
    case 203: return {deleteX + 80 + 20, row + 10};
    case 205: return {deleteX + 150 + 20, row + 10};
    default: return {4 + 8, 4 + 8};  // the export button
  }
}

}  // namespace corvane::preset_test
