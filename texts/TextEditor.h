// What the text editor window (TTextEdF) does, without a widget: the filter
// list, the folder listing with its icons, opening, saving and deleting
// files, and the settings it keeps. The window renders this state after
// every call and hands the user's edits in; questions go through Prompts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "core/Prompts.h"
#include "support/FsHelpers.h"
#include "texts/FilterList.h"
#include "texts/RtfDocument.h"

namespace didevu {

// The icon of a list entry; it also decides what opening the entry does.
enum class EntryIcon : int { Up = 0, Folder = 1, File = 2, Archive = 4, Rtf = 5 };

struct ListEntry {
  std::string name;
  EntryIcon icon = EntryIcon::File;
  std::string typeWord;  // "unknown", "resbuild_res", "rtf"; empty for ".." and folders
  bool operator==(const ListEntry&) const = default;
};

// The type word of a file name: "resbuild_res" for *.res and *.mq, "rtf"
// for *.rtf, else "unknown".
std::string FileTypeWord(std::string_view name);

// What the editor control holds.
struct EditorContent {
  bool formatted = false;  // loaded as RTF
  std::string plain;       // UTF-8 with "\n" line ends, when not formatted
  rtf::Document document;  // when formatted
};

// The windows and operations the editor borrows from elsewhere.
struct TextEditorHooks {
  // The unpack options dialog: the destination folder, or empty when cancelled.
  std::function<std::string(const std::string& archive)> askUnpackOptions;
  // The pack options dialog: the archive written, or empty when cancelled.
  std::function<std::string(const std::string& folder)> askPackOptions;
  // Removes a folder with everything in it (behind the deleting notice).
  std::function<void(const std::string& folder)> deleteFolder;
  // The new filter dialog (TNewFilterAskF), shown with FilterEd preset. Its
  // OK button calls okCheck, which keeps the dialog open on false. Nothing
  // when cancelled.
  using FilterCheck = std::function<bool(const std::string& mask, const std::string& description)>;
  std::function<std::optional<Filter>(const std::string& presetMask, const FilterCheck& okCheck)>
      askNewFilter;
  // Tells the main window's status bar what was done ("Сохранено: 1.txt").
  std::function<void(const std::string& text)> showStatus;
};

// Asked before edited text would be replaced or dropped (Yes/No/Cancel).
inline constexpr std::string_view kTextChangedQuestion = "Запись изменена. Сохранить изменения?";

class TextEditor {
 public:
  enum class Mode { Txt, Rtf };

  TextEditor(Settings& settings, Prompts& prompts, TextEditorHooks hooks, int slot);

  int Slot() const { return slot_; }
  std::string Caption() const;

  // First showing: filters, the start folder, the check boxes.
  void FormShow();
  // Closing: the size limit is read from its field and saved.
  void FormClose(const std::string& critSizText);

  // Filters
  const std::vector<Filter>& Filters() const { return filters_; }
  std::vector<std::string> FilterItems() const;
  int SelectedFilter() const { return selectedFilter_; }  // -1: none
  const std::string& FilterText() const { return filterText_; }  // the drop-down's edit text
  const std::string& ActiveMask() const { return activeMask_; }
  int FilterCount() const { return static_cast<int>(filters_.size()); }
  void FiltersCBClick(int index);
  void FiltersCBKeyPress(const std::string& text);  // Enter in the drop-down
  void AddFilterButClick(const std::string& text);
  void DelFilterButClick(const std::string& text);
  // The new filter dialog's OK check (warnings go to the user).
  bool NewFilterOk(const std::string& mask, const std::string& description);

  // Folder and list
  const std::string& CurrentFolder() const { return currentFolder_; }
  const std::string& PathText() const { return pathText_; }
  const std::vector<ListEntry>& Entries() const { return entries_; }
  std::uint64_t ListVersion() const { return listVersion_; }
  bool RaspakEnabled() const { return raspakEnabled_; }
  bool ZapakEnabled() const { return zapakEnabled_; }
  void UsePathButClick(const std::string& pathText);
  void FileListBoxDblClick(int index);
  void RaspakButClick(int index) { FileListBoxDblClick(index); }
  void FileListBoxSelectItem(int index);
  void ZapakButClick(int index);
  void DeleteEntry(int index);  // the Delete key in the list
  // Name editing never renames: the edit ends with the old name.
  bool BeginNameEdit(int index);
  std::string EndNameEdit(int index);
  void ListExit() { nameEditing_ = false; }
  bool NameEditing() const { return nameEditing_; }

  // Editor
  Mode EditorMode() const { return mode_; }
  void TxtModeRBClick() { mode_ = Mode::Txt; }
  void RtfModeRBClick() { mode_ = Mode::Rtf; }
  const EditorContent& Content() const { return content_; }
  std::uint64_t ContentVersion() const { return contentVersion_; }
  const std::string& FileNameText() const { return fileNameText_; }
  const std::string& CurrentFilePath() const { return currentFilePath_; }
  // Writes the editor's text (plain or formatted, by the mode) under the
  // name in FileNameEd; true when a file was written.
  bool SaveButClick(const std::string& fileNameText, const std::string& pathText,
                    const EditorContent& edited);

  // Whether opening the list entry puts another file into the editor.
  bool OpensFile(int index) const;
  // Whether the editor's text may be replaced or dropped. Nothing is asked
  // when it was not edited; otherwise Yes saves it as SaveButClick does (a
  // refused or failed save keeps it: false), No drops it, Cancel keeps it.
  bool MayLeaveText(bool textEdited, const std::string& fileNameText, const std::string& pathText,
                    const EditorContent& edited);

  // Settings check boxes and the size field
  bool OneClick() const { return settings_.TxtEdDlg1Click; }
  bool UseCritSiz() const { return settings_.TxtEdDlgUseCritSiz; }
  bool WordWrap() const { return settings_.TxtEdDlgWordWrap; }
  const std::string& CritSizText() const { return critSizText_; }
  bool Updating() const { return updating_; }
  void _1ClickCBClick(bool checked);
  void UseCritSizCBClick(bool checked);
  void WordWrapCBClick(bool checked);
  void CritSizEDExit(const std::string& text);

  // Opening a file without the list (tests, and the list's own entries).
  void OpenAsText(const std::string& name);
  void OpenAsRtf(const std::string& name);

 private:
  void SetFolder(const std::string& path);
  void FillList();
  void SaveKey(std::string_view key);
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(entries_.size()); }
  void RemoveEntry(int index);
  std::optional<std::string> EncodeForSave(const EditorContent& edited);
  // The current file holds RTF (opened as RTF, or last written in RTF mode).
  bool currentFileIsRtf_ = false;

  Settings& settings_;
  Prompts& prompts_;
  TextEditorHooks hooks_;
  int slot_;

  std::vector<Filter> filters_;
  int selectedFilter_ = -1;
  std::string filterText_;
  std::string activeMask_;

  std::string currentFolder_;
  std::string pathText_;
  AListOfDirElems listing_;
  std::vector<ListEntry> entries_;
  std::uint64_t listVersion_ = 0;
  bool raspakEnabled_ = false;
  bool zapakEnabled_ = false;

  Mode mode_ = Mode::Txt;
  EditorContent content_;
  std::uint64_t contentVersion_ = 0;
  std::string lineEnd_ = "\r\n";
  std::string fileNameText_;
  std::string currentFilePath_;
  std::string critSizText_;

  bool shown_ = false;
  bool updating_ = false;
  bool nameEditing_ = false;
};

}  // namespace didevu
