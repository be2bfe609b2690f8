/*
 * The Tessaform filter dialog: a shell::FilterDialog with three modes, normal, a viewer that shows
 * a page of library patterns in the preview's place, and an edit mode that shows one pattern with
 * a name field and a thumbnail designer. Command and DialogCommand route each command by mode_;
 * generator commands go to RunGeneratorCommand with the dialog as its GeneratorTarget. As
 * PatternSlots it hears when the effect's pattern changes and updates the pattern id slot and the
 * selector's thumbnail. Entering the edit mode records in hiddenByEdit_ the controls it hid, and
 * leaving it shows exactly those again and always returns to the viewer.
 */
#include "corvane/tessaform/dialog/tessaform_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "corvane/kit/notification.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/window.h"
#include "corvane/presets/control_values.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/run_presets.h"
#include "corvane/shell/shell_layout.h"
#include "corvane/tessaform/dialog/dialog_modes.h"
#include "corvane/tessaform/dialog/generator_commands.h"
#include "corvane/tessaform/dialog/pattern_files.h"
#include "corvane/tessaform/dialog/preset_export.h"
#include "corvane/tessaform/dialog/thumbnail_designer.h"
#include "corvane/tessaform/dialog/viewer_page.h"
#include "corvane/tessaform/frame.h"
#include "corvane/tessaform/patterns/collection.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "dialog_controls.h"
#include "pattern_pane.h"
#include "viewer_pane.h"

namespace corvane::tessaform {

namespace {

using shell::CommandOutcome;
using shell::MainDialog;

constexpr int kFrameShapes = 8;
constexpr int kShapeColumns = 4;
constexpr char kUntitled[] = "Untitled";
constexpr char kMissingDatabase[] =
    "The pattern database was not found beside the filter: only the built-in patterns can be chosen.";

// Paints 44 x 44 blue-green-red pixels (top row first) into a canvas.
void PaintThumbnail(platform::Surface* canvas, const std::uint8_t* bgr) {
  // A null canvas paints nothing; both loops also stop at the canvas's own size.
  if (canvas == nullptr) return;
  for (int y = 0; y < kDisplayThumbnailSide && y < canvas->Height(); ++y) {
    for (int x = 0; x < kDisplayThumbnailSide && x < canvas->Width(); ++x) {
      const std::uint8_t* p = bgr + (std::size_t(y) * kDisplayThumbnailSide + x) * 3;
      // The source holds blue first and Rgb takes red first, so the bytes are reversed.
      canvas->SetPixel(x, y, platform::Rgb(p[2], p[1], p[0]));
    }
  }
}

// The eight frame shapes, four a row, into the gallery's 104 x 52 sheet.
void PaintFrameShapes(platform::Surface* sheet) {
  if (sheet == nullptr) return;
  // One cell-sized RGB buffer, refilled by DrawShapeIcon for each shape.
  std::vector<std::uint8_t> icon(std::size_t(kit::kGalleryCell) * kit::kGalleryCell * 3);
  for (int shape = 0; shape < kFrameShapes; ++shape) {
    DrawShapeIcon(shape, icon.data());
    const int left = (shape % kShapeColumns) * kit::kGalleryCell, top = (shape / kShapeColumns) * kit::kGalleryCell;
    for (int y = 0; y < kit::kGalleryCell; ++y) {
      for (int x = 0; x < kit::kGalleryCell; ++x) {
        const std::uint8_t* p = &icon[(std::size_t(y) * kit::kGalleryCell + x) * 3];
        // Unlike the thumbnails, the icon bytes are taken in red, green, blue order.
        sheet->SetPixel(left + x, top + y, platform::Rgb(p[0], p[1], p[2]));
      }
    }
  }
}

// The scaling the slider shows while "1:1" is on: the pattern scale that
// matches the preview's reduction (a host image reduced 4 times shows 0).
int OneToOneScaling(float hostScale) {
  // Scales under 1 count as 1. A scale of 1 gives 50, 2 gives 25, 3 gives 50 - trunc(39.6) = 11,
  // and 8 gives -25, clamped to 0.
  const double scale = std::max(1.0, double(hostScale));
  return std::clamp(50 - int(std::trunc(std::log2(scale) * 25)), 0, 100);
}

// The dialog's message boxes for the collection commands.
class Prompts : public CollectionPrompts {
 public:
  explicit Prompts(platform::Window owner) : owner_(owner) {}
  void Warn(const std::string& text) override {
    platform::ShowMessageBox(owner_, text, "Warning", platform::MessageIcon::Warning);
  }
  bool Confirm(const std::string& text) override {
    return platform::ShowMessageBox(owner_, text, "Warning", platform::MessageIcon::Warning,
                                    platform::MessageButtons::OkCancel) == platform::kIdOk;
  }

 private:
  platform::Window owner_;
};

class TessaformDialog : public shell::FilterDialog, private PatternSlots, private GeneratorTarget {
 public:
  // patterns may be null here; CreateControls then looks for them on the workbench engine.
  TessaformDialog(LibraryPatterns* patterns, float hostScale) : patterns_(patterns), hostScale_(hostScale) {}

  ~TessaformDialog() override {
    // The final render goes on without the dialog's controls.
    if (patterns_ != nullptr && patterns_->image.slots == this) patterns_->image.slots = nullptr;
  }

  const shell::ShellLayout& Layout() const override { return shell::kTessaformLayout; }

  void CreateControls(MainDialog& dialog) override {
    dialog_ = &dialog;
    if (patterns_ == nullptr) {
      // The pattern library stays unset when the engine is not a TessaformRun.
      if (auto* run = dynamic_cast<TessaformRun*>(&dialog.workbench().engine())) patterns_ = &run->Patterns();
    }
    kit::DialogContext& c = dialog.Context();
    // Goes through this class's override, which fills controls_.
    CreateParameterControls(dialog);
    CreateCommandButtons(dialog, controls_);
    CreateEditControls(c, controls_);
    hover_ = kit::AddControl<HoverStrip>(c);
    selectorCanvas_ = std::make_unique<kit::SkinBitmap>(dialog.run().module, kPatternSelectorCanvas);
    thumbnailCanvas_ = std::make_unique<kit::SkinBitmap>(dialog.run().module, kThumbnailCanvas);
    // The frame shape gallery's image is painted once with the eight shape icons.
    if (auto* gallery = dynamic_cast<kit::Selector*>(c.ControlAt(kFrameShape)); gallery && gallery->Image()) {
      PaintFrameShapes(gallery->Image()->Pixels());
    }
    if (controls_.viewer != nullptr && patterns_ != nullptr) controls_.viewer->library = &patterns_->library;
    for (kit::Control* control : controls_.pageButtons) control->SetShown(false);
    for (kit::Control* control : controls_.editControls) control->SetShown(false);
    // The thumbnail designer starts with both shifts at 22 and scaling at 50.
    controls_.thumbnailShiftX->SetValue(22);
    controls_.thumbnailShiftY->SetValue(22);
    controls_.thumbnailScaling->SetValue(50);
    if (patterns_ != nullptr) {
      // Registering for pattern changes and pushing the current pattern at once puts its id and
      // thumbnail in place before the first paint.
      patterns_->image.slots = this;
      if (patterns_->image.current != nullptr) PatternChanged(*patterns_->image.current);
    }
  }

  void CreateParameterControls(MainDialog& dialog) override {
    tessaform::CreateParameterControls(dialog.Context(), controls_);
  }

  void FinishInitialisation(MainDialog& dialog) override {
    // The name field waits out of sight until the edit mode needs it.
    MoveNameField(kNameFieldAway);
    // Hooks the preset list's export to ExportUserPresets.
    if (shell::RunPresets* presets = dialog.Presets()) presets->List().exportUserPresets = &ExportUserPresets;
    // With 1:1 on, the slider shows a computed value, so the free scaling keeps its default of 50.
    if (!ToggleIsOn(Value(kOneToOne))) scalingWhileFree_ = Value(kScaling);
  }

  void BeforeControlsPainted(MainDialog&) override {
    // While 1:1 is on, scaling is set to the host-matched value before every paint.
    if (ToggleIsOn(Value(kOneToOne))) WriteValue(kScaling, OneToOneScaling(hostScale_));
  }

  void AfterControlsPainted(MainDialog& dialog) override {
    // A library of fewer than four entries counts as a missing database; the warning is given once
    // per dialog.
    if (patterns_ == nullptr || warnedMissingDatabase_ || patterns_->library.count() >= 4) return;
    // Set before the box shows: the box's own repaints come back here.
    warnedMissingDatabase_ = true;
    // Posted rather than shown so the box opens after this paint, through Command's
    // kCommandMissingDatabase case.
    platform::PostWindowMessage(dialog.Window(), kit::kNotifyMessage, kCommandMissingDatabase, 0);
  }

  CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t detail) override {
    if (IsGeneratorCommand(number)) {
      // Generator commands are swallowed in the edit mode; elsewhere the viewer is closed first so
      // the new values render in the preview.
      if (mode_ == Mode::kEdit) return CommandOutcome::kHandled;
      CloseViewer();
      RunGeneratorCommand(number, *this);
      return CommandOutcome::kGenerated;
    }
    switch (number) {
      case shell::kCommandApply:
        // Apply in the edit mode applies; Enter there (the name field) does not.
        if (mode_ == Mode::kEdit) {
          dialog.End(0);
          return CommandOutcome::kHandled;
        }
        return CommandOutcome::kNotMine;
      case shell::kCommandUndo:
      case shell::kCommandRedo:
        // Undo and redo reach the shell only in the normal mode.
        return mode_ == Mode::kNormal ? CommandOutcome::kNotMine : CommandOutcome::kHandled;
      case kCommandPatternSelector:
        // The selector opens the viewer from normal and closes it again from the viewer; in the
        // edit mode it does nothing.
        if (mode_ == Mode::kNormal) {
          OpenViewer();
          return CommandOutcome::kHandled;
        }
        if (mode_ == Mode::kViewer) {
          CloseViewer();
          return CommandOutcome::kRender;
        }
        return CommandOutcome::kHandled;
      case kCommandViewerLeftClick:
        return ViewerLeftClick(detail);
      case kCommandViewerRightClick:
        ViewerRightClick(detail);
        return CommandOutcome::kHandled;
      case kCommandViewerHover:
        // A null entry, outside any valid pattern, clears the hover strip.
        if (mode_ == Mode::kViewer) hover_->Show(EntryAt(detail));
        return CommandOutcome::kHandled;
      case kCommandViewerLeft:
        if (mode_ == Mode::kViewer) hover_->Show(nullptr);
        return CommandOutcome::kHandled;
      case kCommandPreviousPage:
      case kCommandNextPage:
        // In the edit mode the page buttons go back to the viewer instead of turning pages.
        if (mode_ == Mode::kEdit) {
          LeaveEditMode();
        } else if (mode_ == Mode::kViewer) {
          TurnPage(number == kCommandNextPage ? 1 : -1);
        }
        return CommandOutcome::kHandled;
      case kCommandEnterEdit:
        if (mode_ == Mode::kViewer) EnterEditMode();
        return CommandOutcome::kHandled;
      case kCommandRemovePattern:
        RemovePattern();
        return CommandOutcome::kHandled;
      case kCommandAddPattern:
        AddPattern();
        return CommandOutcome::kHandled;
      case kCommandBackToViewer:
        if (mode_ == Mode::kEdit) LeaveEditMode();
        return CommandOutcome::kHandled;
      case kCommandImportPattern:
        if (mode_ == Mode::kEdit) Import();
        return CommandOutcome::kHandled;
      case kCommandExportPattern:
        // The edit mode is left only when the file was written.
        if (mode_ == Mode::kEdit && ExportPattern(dialog.Window(), Root(), editImage_, NameFieldText())) {
          LeaveEditMode();
        }
        return CommandOutcome::kHandled;
      case kCommandThumbnail:
        DrawDesignedThumbnail();
        return CommandOutcome::kHandled;
      case kCommandOneToOne:
        // Turning 1:1 on saves the free scaling and shows the host-matched value; turning it off
        // puts the saved value back: scaling 30 at host scale 4 goes to 0 and back to 30.
        if (ToggleIsOn(Value(kOneToOne))) {
          scalingWhileFree_ = Value(kScaling);
          WriteValue(kScaling, OneToOneScaling(hostScale_));
        } else {
          WriteValue(kScaling, scalingWhileFree_);
        }
        CloseViewer();
        return CommandOutcome::kRender;
      case kCommandScalingMoved:
        scalingWhileFree_ = Value(kScaling);
        // Moving the scaling slider by hand drops 1:1.
        if (ToggleIsOn(Value(kOneToOne))) WriteValue(kOneToOne, kToggleOff);
        CloseViewer();
        return CommandOutcome::kRender;
      case kCommandMissingDatabase:
        platform::ShowMessageBox(dialog.Window(), kMissingDatabase, "Warning", platform::MessageIcon::Warning);
        return CommandOutcome::kHandled;
      case shell::kCommandHelp:
      case shell::kCommandHomePage:
      case shell::kCommandCancel:
        return CommandOutcome::kNotMine;
      default:
        // The edit mode's pattern follows the two shift sliders; nothing renders there.
        if (mode_ == Mode::kEdit) {
          SyncPatternPane();
          return CommandOutcome::kHandled;
        }
        // Any other control change ends the viewer before the shell handles it.
        CloseViewer();
        return CommandOutcome::kNotMine;
    }
  }

  bool IsCommand(std::int32_t number) const override {
    // Claims 224 to 230, 108, 2001 to 2005, 2100, 2103, 2104, 2199 and the generator commands.
    return IsGeneratorCommand(number) || (number >= kCommandPreviousPage && number <= kCommandExportPattern) ||
           number == kCommandEnterEdit || (number >= kCommandViewerLeftClick && number <= kCommandScalingMoved) ||
           number == kCommandThumbnail || number == kCommandPatternSelector || number == kCommandOneToOne ||
           number == kCommandMissingDatabase;
  }

  bool DialogCommand(MainDialog&, std::uint32_t id, std::uint16_t code) override {
    // OK in the viewer closes it and renders; in the edit mode it is swallowed; in normal mode it
    // goes on to the shell.
    if (id == std::uint32_t(platform::kIdOk)) {
      if (mode_ == Mode::kViewer) {
        CloseViewer();
        dialog_->RenderPreview();
        return true;
      }
      // Enter in the name field: the filter is not applied from there.
      return mode_ == Mode::kEdit;
    }
    if (id == std::uint32_t(platform::kIdCancel) && mode_ == Mode::kEdit) {
      LeaveEditMode();
      return true;
    }
    // Picking a preset closes the viewer in normal mode; false lets the shell apply it.
    if (id == std::uint32_t(shell::kPresetListId) && code == platform::kComboSelChange) {
      if (mode_ == Mode::kEdit) {
        // Nothing is applied while editing: the list shows the applied entry again.
        platform::ComboSetCurSel(platform::GetDialogItem(dialog_->Window(), shell::kPresetListId),
                                 dialog_->Skin().currentPreset);
        return true;
      }
      CloseViewer();
    }
    return false;
  }

 private:
  // Not a control's: the missing-database warning, shown after the paint.
  static constexpr std::int32_t kCommandMissingDatabase = 2199;

  // GeneratorTarget
  std::int32_t Value(int slot) const override {
    // With no dialog yet or no control at the slot, the value reads as 0.
    const kit::Control* control = dialog_ != nullptr ? dialog_->Context().ControlAt(slot) : nullptr;
    return control != nullptr ? control->GetValue() : 0;
  }
  void Write(int slot, std::int32_t value) override { dialog_->WriteControlValue(slot, value); }
  int PatternCount() const override { return patterns_ != nullptr ? patterns_->library.count() : 0; }
  bool PatternUsable(int index) const override { return patterns_->library.entry(index).valid; }
  void UsePattern(int index) override { SelectPattern(patterns_->image, patterns_->library.entry(index)); }

  // PatternSlots: the effect's pattern changed.
  void PatternChanged(const PatternEntry& entry) override {
    if (dialog_ == nullptr) return;
    // The new pattern's id goes into the pattern id slot, and its thumbnail into the selector's
    // canvas.
    dialog_->WriteControlValue(kPatternId, std::int32_t(entry.id()));
    PaintThumbnail(selectorCanvas_ ? selectorCanvas_->Pixels() : nullptr, entry.thumbnail.data());
    if (controls_.patternSelector != nullptr) {
      controls_.patternSelector->SetHint(HeaderName(entry.header));
      if (controls_.patternSelector->IsVisible()) controls_.patternSelector->Redraw();
    }
  }

  void WriteValue(int slot, std::int32_t value) {
    dialog_->WriteControlValue(slot, value);
    // Only a visible control is redrawn.
    if (kit::Control* control = dialog_->Context().ControlAt(slot); control && control->IsVisible()) control->Redraw();
  }

  platform::RegistryRoot Root() const {
    // The registry root follows the preset store; without presets it is the local machine.
    if (dialog_ != nullptr && dialog_->Presets() != nullptr) return dialog_->Presets()->List().Store().root();
    return platform::RegistryRoot::LocalMachine;
  }

  // ---- viewer ----

  void OpenViewer() {
    mode_ = Mode::kViewer;
    if (shell::PreviewControl* preview = dialog_->Preview()) {
      // Hidden, but still reporting the mouse: the viewer lives on its notifications.
      preview->SetShown(false);
      preview->SetEnabled(true);
    }
    for (kit::Control* control : controls_.pageButtons) control->SetShown(true);
    hover_->SetShown(true);
    controls_.viewer->SetShown(true);
  }

  // Back to the normal mode from the viewer; the caller renders.
  void CloseViewer() {
    // Does nothing outside the viewer, so callers may call it in any mode.
    if (mode_ != Mode::kViewer) return;
    mode_ = Mode::kNormal;
    hover_->Show(nullptr);
    hover_->SetShown(false);
    controls_.viewer->SetShown(false);
    for (kit::Control* control : controls_.pageButtons) control->SetShown(false);
    if (shell::PreviewControl* preview = dialog_->Preview()) preview->SetShown(true);
  }

  void TurnPage(int by) {
    const int entries = PatternCount();
    const int wanted = controls_.viewer->page + by;
    // A clamped page is stored but not redrawn.
    const int page = ClampViewerPage(wanted, entries);
    if (page != wanted) {
      controls_.viewer->page = page;
      return;  // nothing beyond the first or the last page: nothing to redraw
    }
    controls_.viewer->page = page;
    controls_.viewer->Redraw();
  }

  // The library position under a preview notification's point, if any.
  std::optional<int> PositionAt(std::intptr_t detail) const {
    if (patterns_ == nullptr) return std::nullopt;
    const platform::Rect& preview = dialog_->Layout().preview;
    // The notification's point is relative to the preview; moving it by the preview's corner and
    // back by the viewer area's corner gives viewer coordinates.
    const platform::Point p{platform::PointX(detail) + preview.left - kViewerArea.left,
                            platform::PointY(detail) + preview.top - kViewerArea.top};
    // The page is clamped again because the pattern count may have changed since it was set.
    const int page = ClampViewerPage(controls_.viewer->page, PatternCount());
    return ViewerHit(p, page, PatternCount());
  }

  const PatternEntry* EntryAt(std::intptr_t detail) const {
    const std::optional<int> position = PositionAt(detail);
    if (!position) return nullptr;
    const PatternEntry& entry = patterns_->library.displayed(*position);
    // Invalid entries give null, so the hover strip shows nothing for them.
    return entry.valid ? &entry : nullptr;
  }

  CommandOutcome ViewerLeftClick(std::intptr_t detail) {
    if (mode_ != Mode::kViewer) return CommandOutcome::kHandled;
    const std::optional<int> position = PositionAt(detail);
    if (!position || !patterns_->library.displayed(*position).valid) return CommandOutcome::kHandled;
    // The clicked position is remembered, the pattern becomes the effect's, and the viewer closes
    // for a render.
    patterns_->library.lastChosen = *position;
    SelectPattern(patterns_->image, patterns_->library.displayed(*position));
    CloseViewer();
    return CommandOutcome::kRender;
  }

  void ViewerRightClick(std::intptr_t detail) {
    if (mode_ != Mode::kViewer) return;
    const std::optional<int> position = PositionAt(detail);
    if (!position || !patterns_->library.displayed(*position).valid) return;
    patterns_->library.lastChosen = *position;
    PatternEntry& entry = patterns_->library.displayed(*position);
    PrepareEditImage();
    SelectPattern(editImage_, entry);
    // The default pattern is loaded into the edit image, but the edit mode is not opened for it.
    if (entry.id() != kDefaultPatternId) EnterEditMode();
  }

  // ---- edit mode ----

  void PrepareEditImage() {
    // The edit image takes the effect image's source and decode limits so it decodes patterns the
    // same way.
    editImage_.virtualSource = patterns_->image.virtualSource;
    editImage_.dialogOpen = true;
    editImage_.decodeLimits = patterns_->image.decodeLimits;
  }

  void EnterEditMode() {
    if (mode_ != Mode::kViewer) return;
    CloseViewer();
    mode_ = Mode::kEdit;
    if (shell::PreviewControl* preview = dialog_->Preview()) preview->SetShown(false);
    const PatternEntry* entry = editImage_.current;
    // No entry or a virtual one shows "Untitled" in the name field.
    SetNameField(entry == nullptr || entry->isVirtual() ? std::string(kUntitled) : std::string(HeaderName(entry->header)));
    MoveNameField(kNameFieldPlace);
    // Only parameter controls visible at this moment are hidden and recorded, so LeaveEditMode
    // shows no more than it hid.
    hiddenByEdit_.clear();
    for (kit::Control* control : controls_.parameters) {
      if (!control->IsVisible()) continue;
      hiddenByEdit_.push_back(control);
      control->SetShown(false);
    }
    for (kit::Control* control : controls_.editControls) control->SetShown(true);
    // The pane draws editImage_ until LeaveEditMode clears the pattern and unsets this pointer.
    controls_.patternPane->pattern = &editImage_;
    SyncPatternPane();
    controls_.patternPane->SetShown(true);
    DrawDesignedThumbnail();
    // A hidden control erases only its own box, not its label or readout.
    dialog_->RepaintNow();
  }

  // Back to the viewer: shows again exactly what entering hid.
  void LeaveEditMode() {
    if (mode_ != Mode::kEdit) return;
    ClearPattern(editImage_);
    controls_.patternPane->SetShown(false);
    controls_.patternPane->pattern = nullptr;
    for (kit::Control* control : controls_.editControls) control->SetShown(false);
    MoveNameField(kNameFieldAway);
    for (kit::Control* control : hiddenByEdit_) control->SetShown(true);
    hiddenByEdit_.clear();
    // Normal first, since OpenViewer sets the viewer mode itself.
    mode_ = Mode::kNormal;
    OpenViewer();
    dialog_->RepaintNow();
  }

  void SyncPatternPane() {
    // The pane takes the shift sliders' values as they are; 99 is centred.
    controls_.patternPane->shiftVertical = Value(kShiftVertical);
    controls_.patternPane->shiftHorizontal = Value(kShiftHorizontal);
    if (controls_.patternPane->IsVisible()) controls_.patternPane->Redraw();
  }

  ThumbnailCut Cut() const {
    return {controls_.thumbnailScaling->GetValue(), controls_.thumbnailShiftX->GetValue(),
            controls_.thumbnailShiftY->GetValue()};
  }

  void DrawDesignedThumbnail() {
    if (mode_ != Mode::kEdit) return;
    // Designed only in the edit mode, from the three designer sliders.
    designed_ = DesignThumbnail(editImage_.view(), Cut());
    PaintThumbnail(thumbnailCanvas_ ? thumbnailCanvas_->Pixels() : nullptr, designed_.data());
    controls_.thumbnail->Redraw();
  }

  void AddPattern() {
    if (mode_ != Mode::kEdit) return;
    // The stored thumbnail is the designer's own picture, not what the screen shows.
    designed_ = DesignThumbnail(editImage_.view(), Cut());
    // Only the inner part of the designed thumbnail goes to AddToCollection, with the name field's
    // text.
    const auto inner = InnerThumbnail(designed_.data());
    Prompts prompts(dialog_->Window());
    const AddResult result = AddToCollection(patterns_->library, editImage_, NameFieldText(), inner.data(),
                                             CurrentPatternTime(), prompts);
    // Any result but kAdded keeps the edit mode open.
    if (result != AddResult::kAdded) return;
    LeaveEditMode();
    // The new pattern is the newest: the last page shows it.
    controls_.viewer->page = ClampViewerPage(kViewerPageSize, PatternCount());
    controls_.viewer->Redraw();
  }

  void RemovePattern() {
    if (mode_ != Mode::kEdit) return;
    Prompts prompts(dialog_->Window());
    // Only a result of 1 leaves the edit mode.
    if (RemoveFromCollection(patterns_->library, editImage_, prompts) == 1) LeaveEditMode();
  }

  void Import() {
    // One scratch entry, made on first import and kept, since the edit image may point at it.
    if (!scratch_) scratch_ = std::make_unique<PatternEntry>();
    std::string name;
    PrepareEditImage();
    // A cancelled file dialog leaves the edit image and the name field as they were.
    if (!ImportPattern(dialog_->Window(), Root(), *scratch_, editImage_, name)) return;
    SetNameField(name);
    SyncPatternPane();
    DrawDesignedThumbnail();
  }

  // ---- the name field ----

  platform::Window NameField() const { return platform::GetDialogItem(dialog_->Window(), kNameFieldId); }
  void MoveNameField(const platform::Rect& place) {
    // Without the field in the template, moving and setting it do nothing, and reading gives an
    // empty string.
    if (platform::Window field = NameField()) {
      platform::MoveWindow(field, place.left, place.top, place.Width(), place.Height());
    }
  }
  void SetNameField(const std::string& text) {
    if (platform::Window field = NameField()) platform::SetText(field, text);
  }
  std::string NameFieldText() const {
    const platform::Window field = NameField();
    return field != nullptr ? platform::GetText(field) : std::string();
  }

  LibraryPatterns* patterns_;
  float hostScale_;
  MainDialog* dialog_ = nullptr;
  DialogControls controls_;
  HoverStrip* hover_ = nullptr;
  std::unique_ptr<kit::SkinBitmap> selectorCanvas_;
  std::unique_ptr<kit::SkinBitmap> thumbnailCanvas_;
  Mode mode_ = Mode::kNormal;
  // The controls EnterEditMode hid, emptied again by LeaveEditMode.
  std::vector<kit::Control*> hiddenByEdit_;
  PatternImage editImage_;
  std::unique_ptr<PatternEntry> scratch_;
  // The last designed thumbnail, 44 x 44 blue-green-red pixels, painted into the thumbnail canvas.
  std::array<std::uint8_t, kDisplayThumbnailBytes> designed_{};
  // The scaling to restore when 1:1 is turned off.
  int scalingWhileFree_ = 50;
  bool warnedMissingDatabase_ = false;
};

}  // namespace

// The dialog gets its pattern library here directly.
std::unique_ptr<shell::FilterDialog> MakeTessaformDialog(LibraryPatterns& patterns, float hostScale) {
  return std::make_unique<TessaformDialog>(&patterns, hostScale);
}

// No library is passed; CreateControls takes it from the engine when that is a TessaformRun.
std::unique_ptr<shell::FilterDialog> CreateTessaformDialog(host::HostContext& context) {
  return std::make_unique<TessaformDialog>(nullptr, context.scale);
}

}  // namespace corvane::tessaform
