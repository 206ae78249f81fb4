// "Параметры для редактора текстов": the folder new text editor windows open in.
#pragma once

#include <QDialog>

#include "app/OptionsLogic.h"

class QLineEdit;
class QPushButton;

namespace didevu {

class TTextsOptF : public QDialog {
  Q_OBJECT
 public:
  TTextsOptF(Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

  QLineEdit* PathEd;
  QPushButton *BrowseBut, *TextsResBut, *TextslmpResBut, *OkBut, *CancelBut;

  void FormShow();
  void BrowseButClick();
  void TextsResButClick();
  void TextslmpResButClick();
  void OkButClick();
  void CancelButClick() { reject(); }

  TextsOptions& Logic() { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPath();
  TextsOptions logic_;
};

}  // namespace didevu
