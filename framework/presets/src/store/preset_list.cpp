/*
 * Drives a filter's preset combo box. Fill lays out the store's user presets, then the factory
 * preset resources, then the save entry, and records where each group ends. Select maps a position
 * back to its group: it copies a valid record into the run's current record through PresetTarget,
 * or it opens the save dialog. Positions only make sense against the latest fill, since each fill
 * resets userPresets_, entries_ and factoryNames_. Saving and deleting change the store and then
 * refill the same list.
 */
#include "corvane/presets/preset_list.h"

#include <cstring>

#include "corvane/presets/preset_names.h"
#include "save_dialog.h"

namespace corvane {
namespace {

using platform::Window;

// The list's own text of a selection: what the save dialog opens with.
constexpr std::size_t kSelectionTextRoom = 23;

// Example: "the wall" matches THE_WALL, since letters become capitals and inner spaces become '_'.
bool SameName(std::string_view a, std::string_view b) {
  return ResourceNameFromEntry(a) == ResourceNameFromEntry(b);  // both in capitals
}

void ShowError(Window owner, const char* text) {
  platform::ShowMessageBox(owner, text, kPresetErrorCaption, platform::MessageIcon::Error);
}

}  // namespace

PresetList::PresetList(PresetListSetup setup, PresetTarget& target, kit::DialogSkin& mainSkin)
    : setup_(std::move(setup)), target_(target), skin_(mainSkin) {}

Window PresetList::ListWindow() const { return platform::GetDialogItem(skin_.Context().window, listId_); }

void PresetList::ShowSelection(int index) const { platform::ComboSetCurSel(ListWindow(), index); }

void PresetList::GiveFocusAway() const {
  platform::ClickButton(platform::GetDialogItem(skin_.Context().window, listId_ + 1));
}

void PresetList::Fill(int listId) {
  kit::DialogContext& context = skin_.Context();
  // The dialog context remembers the last list filled. A list id it has not seen is a first fill,
  // and only a first fill applies a default entry, so refills after saving or deleting keep the
  // current settings.
  const bool firstFill = listId != context.presetListId;
  context.presetListId = listId;
  listId_ = listId;
  entries_ = 0;
  userPresets_ = 0;
  factoryNames_.clear();

  Window list = ListWindow();
  platform::ComboResetContent(list);
  // User presets take positions 0..userPresets_-1 in store order, so a position here is also the
  // enumeration position that ReadAt reads later.
  for (const PresetStore::UserPreset& preset : setup_.store.List()) {
    platform::ComboAddString(list, PrependListPrefix(preset.name, preset.valid ? '>' : '?'));
    ++userPresets_;
    ++entries_;
  }
  // Without a module no factory presets are listed, and the save entry directly follows the user
  // presets.
  if (context.instance != nullptr) {
    for (const platform::ResourceId& name : context.instance->Names(platform::kResourceTypeFactoryPreset)) {
      factoryNames_.push_back(name.ToString());
      platform::ComboAddString(list, PrettifyResourceName(factoryNames_.back()));
      ++entries_;
    }
  }
  // Example: with 3 user presets and 10 factory presets, entries_ is 13 and the save entry sits at
  // position 13.
  platform::ComboAddString(list, kSavePresetEntry);
  ShowSelection(0);
  GiveFocusAway();

  if (!firstFill) return;
  if (setup_.style.opensOnLastUsed) {
    SelectByName(kLastUsedEntry);
  } else {
    Select(-1);
  }
}

int PresetList::DefaultIndex() const {
  for (std::size_t i = 0; i < factoryNames_.size(); ++i) {
    // A matching name maps to userPresets_ plus its place among the factory resources.
    if (SameName(factoryNames_[i], setup_.defaultPresetName)) {
      return userPresets_ + static_cast<int>(i);
    }
  }
  // Example: with 13 entries and offset 8 the default is position 5; with 5 entries, 5 - 8 is
  // negative, so position 3 (entries_ - 2) is used.
  const int fromEnd = entries_ - setup_.defaultPresetOffset;
  return fromEnd >= 0 ? fromEnd : entries_ - 2;
}

int PresetList::Select(int index) {
  if (index == -1) index = DefaultIndex();
  // Only entries of the last fill count: a value the registry holds beyond
  // where the user list stopped is no user entry.
  if (index >= 0 && index < userPresets_) {
    ApplyUserPreset(index);
  } else if (index >= userPresets_ && index < entries_) {
    ApplyFactoryPreset(index);
  } else if (index == entries_ && platform::ComboGetItemText(ListWindow(), index) == kSavePresetEntry) {
    // The save entry must match by both position and text; any other index applies nothing.
    RunSaveDialog();
  }
  GiveFocusAway();
  return 1;
}

int PresetList::SelectByName(std::string_view text) {
  // The search covers the whole list. When nothing matches, position 0 is both shown and applied.
  const int found = platform::ComboFindStringExact(ListWindow(), -1, text);
  const int index = found >= 0 ? found : 0;
  ShowSelection(index);
  return Select(index);
}

void PresetList::ApplyUserPreset(int index) {
  std::string name;
  std::uint8_t scratch[kRecordSize];
  // The store is read by position again, so the registry's value order must still be the one the
  // fill listed.
  if (setup_.store.ReadAt(index, name, scratch) == PresetStore::Entry::kValid) {
    std::memcpy(target_.CurrentRecord(), scratch, kRecordSize);
    target_.ApplyCurrentRecord();
    target_.RequestPreviewRedraw();
  } else {
    // A value that is not a valid record, or that has gone, shows an error, yet its position still
    // becomes the current preset.
    ShowError(skin_.Context().window, kNotValidPresetText);
  }
  ShowSelection(index);
  skin_.currentPreset = index;
}

void PresetList::ApplyFactoryPreset(int index) {
  ShowSelection(index);
  const kit::DialogContext& context = skin_.Context();
  const std::string& name = factoryNames_[static_cast<std::size_t>(index - userPresets_)];
  const auto data = context.instance->Load(platform::kResourceTypeFactoryPreset, std::string_view(name));
  // A missing or short resource leaves the current record and currentPreset untouched, although
  // the list already shows the new position.
  if (!data || data->size() < static_cast<std::size_t>(kRecordSize)) return;
  // Longer resources (Crestmark's) are read as their first 64 bytes.
  std::uint8_t scratch[kRecordSize];
  std::memcpy(scratch, data->data(), kRecordSize);
  if (!IsValidRecord(setup_.filterId, scratch)) return;  // ignored without a word

  std::memcpy(target_.CurrentRecord(), scratch, kRecordSize);
  target_.ApplyCurrentRecord();
  // The controls now hold the preset; the record is packed from them at once,
  // so that Apply, Save and "Last Used" see these values before any preview pass.
  target_.PackCurrentRecord();
  skin_.currentPreset = index;
  target_.RequestPreviewRedraw();
}

void PresetList::RunSaveDialog() {
  // The list returns to the previously applied entry, so it never rests on the save entry. That
  // entry's text, '>' or '?' prefix included, is the name the dialog opens with.
  const int previous = skin_.currentPreset;
  ShowSelection(previous);

  preset_store::SaveDialogSetup dialog;
  dialog.module = skin_.Context().instance;
  dialog.background = skin_.Context().background;
  for (const PresetStore::UserPreset& preset : setup_.store.List()) dialog.names.push_back(preset.name);
  dialog.name = platform::ComboGetItemText(ListWindow(), previous).substr(0, kSelectionTextRoom);
  dialog.style = setup_.style;
  dialog.exportPresets = &exportUserPresets;
  dialog.store = &setup_.store;

  const preset_store::SaveChoice choice = preset_store::RunSaveDialog(skin_.Context().window, dialog);
  // An empty name means the dialog was abandoned, so nothing is stored or deleted.
  if (choice.name.empty()) return;
  if (choice.action == preset_store::SaveAction::kDelete) DeleteNamed(choice.name);
  if (choice.action == preset_store::SaveAction::kSave) SaveAs(choice.name);
}

void PresetList::DeleteNamed(const std::string& typedName) {
  // Exactly as typed: trailing spaces included.
  if (setup_.store.Delete(typedName) != platform::kErrorSuccess) {
    // A failed delete leaves the list as it was. A successful one refills the list and applies
    // position 0, because the deleted entry may have been the current one.
    ShowError(skin_.Context().window, kUnableToLocatePresetText);
    return;
  }
  Fill(listId_);
  Select(0);
}

void PresetList::SaveAs(const std::string& typedName) {
  // Example: ">My Look  " becomes "My Look", with the prefix and trailing spaces removed.
  const std::string name = StripListPrefix(typedName);
  // A name of spaces alone would be the key's unnamed default value.
  if (name.empty()) return;
  std::uint8_t* record = target_.CurrentRecord();
  // The run's current record is sealed in place, so its header and checksum change before it is
  // written.
  SealRecord(record, setup_.filterId, setup_.revision);
  setup_.store.Write(name, record);

  Fill(listId_);
  // The new entry is looked up by its valid-prefixed name. When it is not found, the previous
  // current preset is shown again.
  const int found = platform::ComboFindStringExact(ListWindow(), -1, PrependListPrefix(name, '>'));
  if (found >= 0) skin_.currentPreset = found;
  ShowSelection(skin_.currentPreset);
}

}  // namespace corvane
