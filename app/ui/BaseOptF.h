// "Параметры для баз": the two database archives and their source trees.
// Only OK and Cancel close it; OK closes every section editor afterwards.
#pragma once

#include <QDialog>

#include "app/OptionsLogic.h"

class QLineEdit;
class QPushButton;

namespace didevu {

class TBaseOptF : public QDialog {
  Q_OBJECT
 public:
  TBaseOptF(Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

  QLineEdit *DbResEd, *DbLmpResEd, *DbResIshEd, *DbLmpResIshEd;
  QPushButton *Browse1But, *Browse2But, *Browse3But, *Browse4But, *OkBut, *CancelBut;

  void FormShow();
  void OkButClick();
  void CancelButClick();

  BaseOptions& Logic() { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormClose

 private:
  void FieldsToLogic();
  void LogicToFields();
  BaseOptions logic_;
};

}  // namespace didevu
