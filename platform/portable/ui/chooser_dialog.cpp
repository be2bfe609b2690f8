/*
 * The file and folder chooser used by the portable build: RunChooserDialog lays out a dialog from
 * an item list and runs it modally with a ChooserHandler. The handler starts in the requested
 * folder, or else the current one, and fills the list with a ".." entry, then folders, then files
 * matching the selected type's patterns. Clicks and Enter move between folders or accept a choice.
 * Open needs an existing file, Save adds the default extension and can ask before replacing. The
 * chosen path is returned only when the dialog ends with OK.
 */
#include "portable/ui/chooser_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "corvane/platform/files.h"
#include "portable/ui/classic_look.h"
#include "portable/ui/controls/combo_box.h"
#include "portable/ui/controls/list_box.h"
#include "portable/ui/dialogs.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

namespace fs = std::filesystem;

constexpr int kPathField = 101;
constexpr int kEntries = 102;
constexpr int kNameField = 104;
constexpr int kTypes = 106;
constexpr int kWidth = 440;
constexpr int kHeight = 340;

struct Entry {
  std::string name;
  bool folder = false;
};

// Finds a dialog item's control and checks its type with dynamic_cast, so a missing item or one of
// another class gives null.
template <typename Control>
Control* ControlIn(Window dialog, int id) {
  WindowObject* object = Ui().tree.Find(GetDialogItem(dialog, id));
  return object != nullptr && object->control != nullptr ? dynamic_cast<Control*>(object->control.get()) : nullptr;
}

// Splits a ";"-separated pattern list and drops empty pieces. Example: "*.txt;;*.log" gives two
// patterns, while "" gives none, which lets no file match.
std::vector<std::string> Patterns(const std::string& list) {
  std::vector<std::string> patterns;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string pattern = list.substr(start, end - start);
    if (!pattern.empty()) patterns.push_back(pattern);
    start = end + 1;
  }
  return patterns;
}

// Handles one run of the chooser. request_ is a reference, so the request must outlive the
// handler. entries_ is kept in the same order as the list box's items, which lets a selection
// index map straight back to an entry.
class ChooserHandler final : public DialogHandler {
 public:
  ChooserHandler(ChooserKind kind, const FileRequest& request) : kind_(kind), request_(request) {}

  std::optional<std::string> Result() const { return result_; }

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t) override {
    switch (message) {
      case kWmInitDialog:
        Start(dialog);
        // A folder chooser has no name field, so focus goes to the list.
        SetFocus(GetDialogItem(dialog, kind_ == ChooserKind::Folder ? kEntries : kNameField));
        return 0;
      case kWmPaint: {
        Rect area;
        BeginPaint(dialog, area).Fill(area, classic::kFace);
        EndPaint(dialog);
        return 1;
      }
      case kWmCommand:
        // The low word of wparam is the item id and the high word is its notification code.
        Command(dialog, int(wparam & 0xFFFF), uint16_t(wparam >> 16));
        return 1;
      default:
        return 0;
    }
  }

 private:
  void Start(Window dialog) {
    std::error_code error;
    // A path that is empty or not a folder falls back to the current directory. With error codes
    // nothing throws, and a failure simply ends up with an empty or unusable path.
    fs::path start = request_.initialFolder.empty() ? fs::current_path(error) : fs::path(request_.initialFolder);
    if (!fs::is_directory(start, error)) start = fs::current_path(error);
    if (ComboBox* types = ControlIn<ComboBox>(dialog, kTypes)) {
      for (const FileFilter& filter : request_.filters) types->Add(filter.description + " (" + filter.pattern + ")");
      // Selecting the first type before Navigate makes the first listing use that type's patterns.
      types->Select(0);
    }
    if (kind_ != ChooserKind::Folder) SetText(GetDialogItem(dialog, kNameField), request_.proposedName);
    Navigate(dialog, start);
  }

  void Navigate(Window dialog, const fs::path& to) {
    std::error_code error;
    // The path is canonicalised first, so typed ".." segments and links settle into one folder. A
    // path that is not a folder leaves the current view unchanged.
    fs::path folder = fs::weakly_canonical(to, error);
    if (error || !fs::is_directory(folder, error)) return;
    folder_ = folder;
    SetText(GetDialogItem(dialog, kPathField), folder_.string());
    Fill(dialog);
  }

  void Fill(Window dialog) {
    entries_.clear();
    std::vector<std::string> patterns{"*"};
    // With no type selected, or no filters at all, every file matches "*".
    if (ComboBox* types = ControlIn<ComboBox>(dialog, kTypes); types != nullptr && types->Selection() >= 0 &&
                                                               size_t(types->Selection()) < request_.filters.size()) {
      patterns = Patterns(request_.filters[size_t(types->Selection())].pattern);
    }
    std::error_code error;
    std::vector<Entry> folders;
    std::vector<Entry> files;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      std::string name = it->path().filename().string();
      // Names starting with "." are hidden; an entry whose kind cannot be read is treated as not a
      // folder.
      if (name.empty() || name[0] == '.') continue;
      std::error_code kindError;
      if (it->is_directory(kindError)) {
        // Folders are listed in every kind of chooser, even though a folder chooser shows no
        // files.
        folders.push_back({name, true});
      } else if (kind_ != ChooserKind::Folder &&
                 std::any_of(patterns.begin(), patterns.end(),
                             [&](const std::string& p) { return MatchesFilePattern(name, p); })) {
        files.push_back({name, false});
      }
    }
    auto byName = [](const Entry& a, const Entry& b) { return CompareIgnoringCase(a.name, b.name) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // ".." is offered everywhere except at the root, and it always heads the list so that folders
    // and files keep their sorted order after it.
    if (folder_.has_parent_path() && folder_ != folder_.root_path()) entries_.push_back({"..", true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
    if (ListBoxControl* list = ControlIn<ListBoxControl>(dialog, kEntries)) {
      list->Items().Clear();
      // Folders show in brackets, which tells them apart in the list; the entry keeps the bare
      // name.
      for (const Entry& entry : entries_) list->Items().Add(entry.folder ? "[" + entry.name + "]" : entry.name);
      list->Refresh();
    }
  }

  const Entry* Selected(Window dialog) const {
    ListBoxControl* list = ControlIn<ListBoxControl>(dialog, kEntries);
    int index = list != nullptr ? list->Items().Selection() : -1;
    // Null when nothing is selected or the index lies beyond the entries.
    return index >= 0 && size_t(index) < entries_.size() ? &entries_[size_t(index)] : nullptr;
  }

  // ".." resolves to the parent folder rather than being appended to the path.
  fs::path PathOf(const Entry& entry) const { return entry.name == ".." ? folder_.parent_path() : folder_ / entry.name; }

  void Command(Window dialog, int id, uint16_t code) {
    if (id == kIdCancel) return EndDialog(dialog, kIdCancel);
    if (id == kIdOk) return Accept(dialog);
    if (id == kTypes && code == kComboSelChange) return Fill(dialog);
    if (id != kEntries) return;
    const Entry* entry = Selected(dialog);
    if (entry == nullptr) return;
    // A single click on a file copies its name into the name field; a double click enters a folder
    // or accepts a file.
    if (code == kListSelChange && !entry->folder && kind_ != ChooserKind::Folder) {
      SetText(GetDialogItem(dialog, kNameField), entry->name);
    } else if (code == kListDoubleClick) {
      if (entry->folder) return Navigate(dialog, PathOf(*entry));
      Accept(dialog);
    }
  }

  void Accept(Window dialog) {
    WindowObject* window = Ui().tree.Find(dialog);
    std::error_code error;
    // When the path field has focus, OK means "go to the typed folder" and never ends the dialog.
    if (window != nullptr && window->focus == GetDialogItem(dialog, kPathField)) {
      fs::path typed(GetText(GetDialogItem(dialog, kPathField)));
      if (fs::is_directory(typed, error)) return Navigate(dialog, typed);
      ShowMessageBox(dialog, "There is no folder " + typed.string() + ".", request_.title, MessageIcon::Warning);
      return;
    }
    const Entry* selected = Selected(dialog);
    if (kind_ == ChooserKind::Folder) {
      // A folder chooser returns the selected subfolder, or the current folder when nothing, or
      // "..", is selected.
      fs::path chosen = selected != nullptr && selected->name != ".." ? PathOf(*selected) : folder_;
      result_ = WithoutTrailingSeparator(chosen.string());
      return EndDialog(dialog, kIdOk);
    }
    std::string name = GetText(GetDialogItem(dialog, kNameField));
    // Trims spaces at both ends. If the name is only spaces, the first erase clears it, and the
    // second then erases from position zero.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.empty()) {
      // With an empty name, OK on a selected folder opens it instead of accepting.
      if (selected != nullptr && selected->folder) Navigate(dialog, PathOf(*selected));
      return;
    }
    // A relative name is taken from the current folder, and a name that leads to a folder
    // navigates there and clears the field.
    fs::path path = fs::path(name).is_absolute() ? fs::path(name) : folder_ / name;
    if (fs::is_directory(path, error)) {
      SetText(GetDialogItem(dialog, kNameField), "");
      return Navigate(dialog, path);
    }
    std::string chosen = path.string();
    if (kind_ == ChooserKind::Open && !fs::exists(path, error)) {
      ShowMessageBox(dialog, chosen + "\nFile not found. Check the file name and try again.", request_.title,
                     MessageIcon::Warning);
      return;
    }
    if (kind_ == ChooserKind::Save) {
      // The extension is added before the existence check, so the overwrite question names the
      // file that would really be written.
      chosen = WithDefaultExtension(chosen, request_.defaultExtension);
      if (request_.confirmOverwrite && fs::exists(chosen, error) &&
          ShowMessageBox(dialog, chosen + " already exists.\nDo you want to replace it?", request_.title,
                         MessageIcon::Warning, MessageButtons::YesNo) != kIdYes) {
        return;
      }
    }
    result_ = chosen;
    EndDialog(dialog, kIdOk);
  }

  ChooserKind kind_;
  const FileRequest& request_;
  fs::path folder_;
  std::vector<Entry> entries_;
  std::optional<std::string> result_;
};

// Every item is a visible child; a caller's style bits are added to those.
DialogItemSpec Item(uint16_t classOrdinal, int id, Rect rect, std::string text, uint32_t style = 0) {
  DialogItemSpec item;
  item.classOrdinal = classOrdinal;
  item.id = id;
  item.rect = rect;
  item.text = std::move(text);
  item.style = styles::kChild | styles::kVisible | style;
  return item;
}

}  // namespace

// Example: "notes" with ".txt" gives "notes.txt", while "a.b/notes.old" is left alone because its
// last component already holds a dot. An empty extension leaves any path unchanged.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  std::string ext = extension;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (ext.empty()) return path;
  size_t slash = path.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (path.find('.', nameStart) != std::string::npos) return path;
  return path + "." + ext;
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::string> RunChooserDialog(Window owner, ChooserKind kind, const FileRequest& request) {
  DialogSpec spec;
  spec.name = "chooser";
  spec.style = styles::kPopup | styles::kCaption | styles::kSysMenu | styles::kDsModalFrame;
  spec.title = !request.title.empty() ? request.title
               : kind == ChooserKind::Open ? "Open"
               : kind == ChooserKind::Save ? "Save As"
                                           : "Choose a Folder";
  spec.centred = true;
  spec.clientSize = {kWidth, kHeight};
  const uint32_t field = styles::kBorder | styles::kTabStop;
  bool files = kind != ChooserKind::Folder;
  // A folder chooser has no name or type rows, so its list reaches further down.
  int listBottom = files ? 238 : 292;
  spec.items.push_back(Item(styles::kClassStatic, 100, {10, 14, 70, 28}, "Look in:"));
  spec.items.push_back(Item(styles::kClassEdit, kPathField, {72, 10, kWidth - 10, 31}, "", field));
  spec.items.push_back(Item(styles::kClassListBox, kEntries, {10, 38, kWidth - 10, listBottom}, "", styles::kTabStop));
  if (files) {
    spec.items.push_back(Item(styles::kClassStatic, 103, {10, 252, 88, 266}, "File name:"));
    spec.items.push_back(Item(styles::kClassEdit, kNameField, {92, 248, kWidth - 10, 269}, "", field));
    if (!request.filters.empty()) {
      spec.items.push_back(Item(styles::kClassStatic, 105, {10, 280, 88, 294}, "Files of type:"));
      spec.items.push_back(Item(styles::kClassComboBox, kTypes, {92, 276, kWidth - 10, 476}, "",
                                styles::kCbsDropDownList | styles::kTabStop));
    }
  }
  const char* okText = kind == ChooserKind::Open ? "Open" : kind == ChooserKind::Save ? "Save" : "OK";
  spec.items.push_back(Item(styles::kClassButton, kIdOk, {kWidth - 170, 306, kWidth - 95, 329}, okText,
                            styles::kTabStop | styles::kBsDefPushButton));
  spec.items.push_back(Item(styles::kClassButton, kIdCancel, {kWidth - 85, 306, kWidth - 10, 329}, "Cancel",
                            styles::kTabStop));
  ChooserHandler handler(kind, request);
  // Cancel, closing the dialog, or any result other than OK gives no path.
  if (RunDialogSpec(spec, owner, handler, 0) != kIdOk) return std::nullopt;
  return handler.Result();
}

}  // namespace corvane::platform::portable
