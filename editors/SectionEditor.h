// The logic of a section editor window: one section of one database in a
// source tree, one record at a time. TSectionEditorForm (the widget) owns
// one SectionEditor, shows its state and forwards events:
//
//   lists      MaskiBoxItems() / FilesBoxItems(), selections MaskiBoxIndex() /
//              FilesBoxIndex(); a pick calls MaskiBoxClick / FilesBoxClick.
//   grid       RowCount() rows; Row(r) gives the grid name, the value, whether
//              the value is read-only (a description of kept bytes), and
//              whether the row shows a "..." button now. The name column is
//              always read-only; typing calls SetCell(r, text); the current row is
//              SetCurrentRow / CurrentRow (a failing check moves it).
//   buttons    SaveEnabled() / DeleteEnabled() / ZashablonitEnabled();
//              clicks call the *ButClick operations; the "..." button calls
//              ValuesEdEditButtonClick for the current row.
//   changes    Modified() while the grid differs from the record as last
//              loaded or saved; Title() is the caption with a leading "*"
//              then. Every change of a cell by the user is reported whole
//              to onCellEdited (a run of typing in one cell, a chooser's
//              pick, a dialog's bytes), so the window can undo and redo it
//              with RestoreCell; onGridReplaced says that earlier edits no
//              longer apply, onSaved that the grid is the saved state. With GuardChanges on (the window sets it; the command
//              line leaves it off), picking a record, Create, Delete and Sort
//              first ask whether to save an edited record, and MayClose()
//              asks the same before the window closes.
//   lifetime   FormShow when shown (false: the window must close); FormClose
//              when it closes; onClosed tells the main window to uncheck its
//              menu item. ShouldClose() is true once the editor wants closing.
//
// After every operation the widget re-reads the state. Messages and
// questions go through Prompts, dialogs through EditorDialogs; nothing here
// shows anything itself. Texts handed to the widget are UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Settings.h"
#include "core/Prompts.h"
#include "core/ZapisBaziDm.h"
#include "editors/ChangesGuard.h"
#include "editors/EditorDialogs.h"
#include "editors/EditorWindows.h"
#include "editors/RecordGrid.h"
#include "editors/SectionSchema.h"
#include "support/FileInString.h"

namespace didevu {

inline constexpr std::string_view kNoSectionFolderMessage =
    "Проверьте наличие исходника! Отсутствует папка с исходником данного раздела!";
inline constexpr std::string_view kRepeatedMaskWarning = "ВНИМАНИЕ!!, встречается повтор маски!";
inline constexpr std::string_view kMaskTakenMessage =
    "Неправильная маска - такая уже есть. Маска берется из выделенного поля.";
inline constexpr std::string_view kNewMaskTakenMessage =
    "ОШИБКА! Такая запись уже есть в базе! Введите уникальную маску!";
// A template that holds no record (an empty or foreign file); the path follows.
inline constexpr std::string_view kBadTemplateMessage =
    "Шаблон не содержит записи, новая запись не создана: ";
inline constexpr std::string_view kDeleteRecordQuestion = "Действительно хотите удалить эту запись?";

// One finished change of one cell: the text (and for the rows that keep
// bytes, the raw store) before and after it.
struct CellChange {
  int row = 0;  // 1-based
  std::string before, after;
  bool changesRaw = false;  // the raw store changed too (a dialog's bytes)
  std::optional<Bytes> rawBefore, rawAfter;
};

// One listed record: its file name ("0000003.zap") and its mask (field 1
// without its last byte, CP1251 as stored).
struct RecordEntry {
  std::string FileName;
  std::string Mask;
};

class SectionEditor {
 public:
  // The window's class decides the set (and so the source root) and the
  // open-window flag; window may be null for a section edited without a
  // window (the command line), which then reads the single set's root.
  SectionEditor(const SectionSchema& schema, const EditorWindowInfo* window, Settings& settings,
                Prompts& prompts, EditorDialogs& dialogs);
  // The editor keeps a reference to its schema, so a temporary one is refused.
  SectionEditor(SectionSchema&&, const EditorWindowInfo*, Settings&, Prompts&, EditorDialogs&) = delete;

  // ----- events and operations -----
  bool FormShow();  // loads the section; false when its folder is missing (the window closes)
  void FormClose();
  void MaskiBoxClick(int index);
  void FilesBoxClick(int index);
  void LoadFil(const std::string& path);
  bool GenZap();
  // Every check GenZap runs, in its order, with the row each is about;
  // nothing is shown, beeped or written, and the record object stays as it
  // was. A check that tidies its cell (list cleaning) still does so.
  std::vector<RowFailure> FailingChecks();
  bool SaveButClick();
  bool CreateButClick();
  bool DeleteButClick();
  bool SortButClick();  // true when the records were put in order
  bool ZashablonitButClick();
  void ValuesEdEditButtonClick();
  // Whether an edited record may be left: nothing to ask when it is not
  // edited; otherwise Yes saves (a refused check keeps it: false), No
  // throws the edits away, Cancel keeps it.
  bool MayLeaveRecord();
  // The window may close (asks as MayLeaveRecord does).
  bool MayClose() { return MayLeaveRecord(); }
  void ActivateTable();
  void DeActivateTable();

  // Renames the record files after a gap so that they run 1..N again.
  static void CloseNumberGap(const std::string& folder);
  // A stable sort by mask, ignoring case in the user's locale: the order of
  // inserting each entry before the first placed one whose mask is greater.
  static std::vector<RecordEntry> SortEntriesByMask(const std::vector<RecordEntry>& entries);

  bool IsNewMask(std::string_view mask) const;                // CP1251 mask
  bool IsMaskFreeExcept(std::string_view mask, int index) const;

  // ----- state for the widget -----
  const SectionSchema& Schema() const { return schema_; }
  const EditorWindowInfo* Window() const { return window_; }
  std::string Caption() const;
  std::string Title() const;  // the caption, marked while the record is edited
  bool Modified() const;
  bool GuardChanges = false;
  const std::vector<RecordEntry>& RecordList() const { return records_; }
  std::vector<std::string> MaskiBoxItems() const;   // UTF-8
  std::vector<std::string> FilesBoxItems() const;
  int MaskiBoxIndex() const { return maskIndex_; }  // -1: no selection
  int FilesBoxIndex() const { return fileIndex_; }

  int RowCount() const { return static_cast<int>(schema_.rows.size()); }
  struct GridRow {
    std::string_view name;
    std::string_view value;
    bool readOnly = false;   // the value is kept bytes, shown as a description; typing is pointless
    bool hasButton = false;  // shown now (the table is active and the row is a button row)
  };
  GridRow Row(int row) const;  // 1-based
  // Typing: successive texts of one cell make one edit, finished when
  // another cell is typed in, by FinishCellEdit, or by any operation.
  void SetCell(int row, std::string text);
  void FinishCellEdit();
  // Puts a cell back as an edit left it (undo, redo); reports nothing.
  // Typing is finished first by the caller.
  void RestoreCell(int row, const std::string& text, bool raw, const std::optional<Bytes>& bytes);
  // The mask box's typed text: false when no record's mask holds it
  // (ignoring case); onStatus says so, and clears once it matches again.
  bool MaskTyped(const std::string& utf8);
  int CurrentRow() const { return currentRow_; }  // 1-based; 0: none
  void SetCurrentRow(int row) { currentRow_ = row; }

  bool RecordLoaded() const { return recordLoaded_; }
  bool SaveEnabled() const { return recordLoaded_; }
  bool DeleteEnabled() const { return recordLoaded_; }
  bool ZashablonitEnabled() const { return recordLoaded_; }
  bool TableActive() const { return tableActive_; }
  bool ShouldClose() const { return shouldClose_; }

  const std::string& SectionFolder() const { return sectionFolder_; }
  const std::string& TemplateFolder() const { return templateFolder_; }
  const std::string& CurMask() const { return curMask_; }  // CP1251
  const std::string& CurFile() const { return curFile_; }

  // The raw store of a row that keeps its field's bytes (null otherwise),
  // and its replacement as the raw-value dialog does after loading a file.
  const Bytes* RawField(int row) const;
  bool SetRawField(int row, Bytes bytes);
  // Off: a load correction is left to the record file instead of written
  // (a whole-tree check loads sections without changing them).
  void SetLoadCorrectionWrites(bool on) { loadCorrectionWrites_ = on; }
  // The record object as GenZap last built it.
  TZapisBaziDm& Record() { return *record_; }

  // Called when a failing check selects its row, before its message shows.
  std::function<void(int row)> onRowSelected;
  std::function<void(const CellChange&)> onCellEdited;
  std::function<void()> onGridReplaced;
  std::function<void()> onSaved;
  // A short note for the main window's status bar; empty clears it.
  std::function<void(const std::string& text)> onStatus;
  // Called once when the editor closes, with its window class.
  std::function<void(std::string_view windowClass)> onClosed;

 private:
  std::string SourceRoot() const;
  bool LoadRecordFile(const std::string& path);
  void ApplyLoadCorrection(int k, const std::string& path);
  void ClearRecordState();
  // The grid was replaced as a whole: edits made before no longer apply.
  void GridReplaced();
  void RawButton(int row);
  // The list's masks, counted, with the last record holding each, so that
  // a pick or a mask check does not walk the whole list.
  void IndexMasks();
  int LastWithMask(const std::string& mask, int fallback) const;
  // The guard before an operation that leaves the record (on when asked for).
  bool Guarded() { return !GuardChanges || MayLeaveRecord(); }

  const SectionSchema& schema_;
  const EditorWindowInfo* window_;
  Settings& settings_;
  Prompts& prompts_;
  EditorDialogs& dialogs_;

  std::unique_ptr<TFileInString> buffer_;
  std::unique_ptr<TZapisBaziDm> record_;
  RecordGrid grid_;
  RecordGrid unchanged_;  // the grid as last loaded or saved
  std::vector<RecordEntry> records_;
  struct MaskUse {
    int count = 0;
    int last = -1;
  };
  std::unordered_map<std::string, MaskUse> masks_;
  std::vector<std::string> upperMasks_;  // for MaskTyped; empty until needed
  bool maskMissing_ = false;
  std::optional<CellChange> typing_;
  std::string sectionFolder_, templateFolder_, curMask_, curFile_;
  int maskIndex_ = -1;
  int fileIndex_ = -1;
  int currentRow_ = 0;
  bool recordLoaded_ = false;
  bool tableActive_ = false;
  bool shouldClose_ = false;
  bool closed_ = true;
  bool loadCorrectionWrites_ = true;
};

}  // namespace didevu
