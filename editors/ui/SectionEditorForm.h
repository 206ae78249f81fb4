// The window of every section editor: a child of the main window's MDI area
// that owns one SectionEditor, shows its state (the two lists, the
// name/value grid, the six buttons, the caption) and forwards the user's
// picks, typing and clicks to it. It reads the whole state again after
// every operation; it decides nothing itself.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "editors/SectionEditor.h"
#include "editors/ui/CellUndo.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace didevu {

class ValuesEdDelegate;
class ValuesEdModel;

class TSectionEditorForm : public QWidget {
  Q_OBJECT
 public:
  // The window of one class of the 47 on its section's schema. Messages go
  // through prompts, the modal dialogs through dialogs; both outlive the
  // window.
  TSectionEditorForm(const EditorWindowInfo& window, const SectionSchema& schema, Settings& settings,
                     Prompts& prompts, EditorDialogs& dialogs, QWidget* parent = nullptr);
  ~TSectionEditorForm() override;

  SectionEditor& Logic() { return editor_; }
  // Loads the section afresh and shows record index (0-based; -1: none)
  // with grid row `row` selected (0: none); the whole-tree windows send
  // the user here, and a record put back from the database reloads so.
  Q_INVOKABLE void ShowRecord(int index, int row);

  // Asks whether an edited record may be left (saving it on Yes); the main
  // window calls it before anything replaces the records under the editor.
  Q_INVOKABLE bool MayLeaveRecord();

  // The opening size (see FitToRows).
  QSize sizeHint() const override;

  QLabel* MaskiLab;
  QComboBox* MaskiBox;
  QLabel* FilesLab;
  QComboBox* FilesBox;
  QTableView* ValuesEd;
  QPushButton* SortBut;
  QPushButton* ZashablonitBut;
  QPushButton* SaveBut;
  QPushButton* CloseBut;
  QPushButton* CreateBut;
  QPushButton* DeleteBut;
  QPushButton* ExportBut;
  QPushButton* ImportBut;
  QPushButton* TableBut;
  // Undo and redo of cell edits: Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y; also in
  // the grid's context menu.
  QAction* UndoAction;
  QAction* RedoAction;

 signals:
  // The editor closed (FormClose ran); the main window unchecks its item.
  void Closed(const QString& windowClass);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  // The opening size: every row shown, up to the height of the workspace
  // (the frame's window area, else the screen), compact rows, and a name
  // column as wide as the longest grid name.
  void FitToRows(QWidget* frame);
  void Connect();
  // Ctrl+S saves, Ctrl+N creates, Delete in the grid deletes, Ctrl+F goes
  // to the mask box.
  void AddShortcuts();
  void AddUndo();
  // Marks the mask box while its text is no record's mask.
  void MarkMask();
  // Runs one operation of the logic, then shows its state again. After an
  // operation that checks the grid, the current row's value cell (the
  // refused row's, when a check failed) is selected and has the focus.
  template <typename Operation>
  void Run(Operation operation, bool checksGrid = false);
  // Renders the logic's state into the controls.
  void Sync();
  void SyncButtonRows();
  void SelectCurrentRow(bool focus);
  void ShowTitle();
  // A cell still being typed in counts as typed.
  void CommitTyping();

  void OpenTable();
  void Report(const std::string& text);

  SectionEditor editor_;
  CellUndo undo_{editor_};
  Prompts& prompts_;
  ValuesEdModel* model_ = nullptr;
  ValuesEdDelegate* delegate_ = nullptr;
  QSize openingSize_;
  bool formShown_ = false;
  bool closing_ = false;
  int syncing_ = 0;
};

}  // namespace didevu
