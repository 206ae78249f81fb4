// The sound list editor's dialog: a fixed-size modal window over
// TASoundEditorF. It shows the two lists, the four-row grid and the
// buttons' states, and forwards picks, typing and clicks; it is made once
// and reused for every sound row.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "sounds/TASoundEditorF.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace didevu {

class TASoundEditorForm : public QDialog {
  Q_OBJECT
 public:
  TASoundEditorForm(const std::string& programFolder, Prompts& prompts, EditorDialogs& dialogs,
                    QWidget* parent = nullptr);

  // EditSoundList: shows the dialog modally on a field's content; the new
  // content after OK, nothing ("NIL") otherwise.
  std::optional<Bytes> Edit(const Bytes& bytes);
  // What Edit does before it shows the dialog: decode and fill the lists.
  void Load(const Bytes& bytes);

  TASoundEditorF& Logic() { return logic_; }

  // Cancel, Esc and the title bar's close: an edited list is asked about
  // first, and kept when the answer is Yes.
  void reject() override;

  QComboBox* MaskiBox;
  QComboBox* FilesBox;
  QTableWidget* ValuesEd;
  QPushButton* SaveBut;
  QPushButton* OkBut;
  QPushButton* CacelBut;
  QPushButton* CreateBut;
  QPushButton* DeleteBut;
  QPushButton* ZashablonitBut;
  QToolButton* UpBut;
  QToolButton* DownBut;
  QPushButton* ToNumerBut;

 private:
  // Runs a click on the logic, then shows the new state.
  template <typename F>
  void Act(F&& f);
  void Sync();
  void ShowTitle();
  static void FillList(QComboBox* box, const std::vector<std::string>& items, int index);

  TASoundEditorF logic_;
  bool syncing_ = false;
};

}  // namespace didevu
