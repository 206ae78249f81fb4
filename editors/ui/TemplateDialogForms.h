// The two template dialogs: TShablonimF names the template a record is
// saved as (or deletes one), TCheckShablF picks the template a new record
// is made from. Both work in the folder set by the caller and share one
// TemplateDialogState; each is made once and reused.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "editors/Templates.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace didevu {

class TShablonimF : public QDialog {
  Q_OBJECT
 public:
  TShablonimF(TemplateDialogState& state, Prompts& prompts, QWidget* parent = nullptr);

  // The path to write the template to after OK (ShabPath), nothing after Cancel.
  std::optional<std::string> NameTemplate(const std::string& shabFolder);

  TemplateNamer& Logic() { return logic_; }

  QLabel* InfoLab;
  QLineEdit* ShabNamEd;
  QListWidget* ShabList;
  QPushButton* OkBut;
  QPushButton* CancelBut;
  QPushButton* DelBut;

 private:
  void Fill();  // the list and the name box, as the logic has them
  void Sync();  // selection and buttons
  TemplateDialogState& state_;
  TemplateNamer logic_;
};

class TCheckShablF : public QDialog {
  Q_OBJECT
 public:
  explicit TCheckShablF(TemplateDialogState& state, QWidget* parent = nullptr);

  // The chosen template's path after OK (ShabPath), nothing after Cancel.
  std::optional<std::string> ChooseTemplate(const std::string& shabFolder);

  TemplateChooser& Logic() { return logic_; }

  QListWidget* ShabList;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 private:
  TemplateDialogState& state_;
  TemplateChooser logic_;
};

}  // namespace didevu
