// The text editor window: a child of the main window's MDI area that shows
// a TextEditor and forwards the user's clicks and keys to it.
#pragma once

#include <QWidget>

#include "texts/TextEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace didevu {

class FindReplaceBar;
class RtfFormatBar;

class TTextEdF : public QWidget {
  Q_OBJECT
 public:
  TTextEdF(Settings& settings, Prompts& prompts, TextEditorHooks hooks, int slot,
           QWidget* parent = nullptr);

  TextEditor& Logic() { return logic_; }

  QLineEdit* PathEd;
  QPushButton* UsePathBut;
  QComboBox* FiltersCB;
  QPushButton* AddFilterBut;
  QPushButton* DelFilterBut;
  QListWidget* FileListBox;
  QPushButton* RaspakBut;
  QPushButton* ZapakBut;
  QCheckBox* _1ClickCB;
  QCheckBox* UseCritSizCB;
  QLineEdit* CritSizED;
  QCheckBox* WordWrapCB;
  QLineEdit* FileNameEd;
  QPushButton* SaveBut;
  QRadioButton* TxtModeRB;
  QRadioButton* RtfModeRB;
  QTextEdit* EditBox;
  QPushButton* CloseBut;
  RtfFormatBar* FormatBar;  // shown in RTF mode
  FindReplaceBar* FindBar;  // Ctrl+F, Ctrl+H

  // What the editor holds now, as the logic saves it (by the mode).
  EditorContent EditedContent() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Connect();
  void AddShortcuts();
  // Renders the logic's state into the controls.
  void Sync();
  // Whether the edited text may be replaced or dropped (asks, and saves on Yes).
  bool MayLeaveText();
  void ShowTitle();

  TextEditor logic_;
  bool syncing_ = false;
  std::uint64_t shownList_ = ~0ull;
  std::uint64_t shownContent_ = 0;
  std::string shownPath_;
  int editingRow_ = -1;
};

}  // namespace didevu
