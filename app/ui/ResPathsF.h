// "Пути к ресурсным файлам": the paths of the fourteen game archives, edited
// one at a time in a working copy that only OK stores.
#pragma once

#include <QDialog>

#include "app/OptionsLogic.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace didevu {

class TResPathsF : public QDialog {
  Q_OBJECT
 public:
  TResPathsF(Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

  QListWidget* FileNamesBox;
  QLineEdit* FilePathEd;
  QPushButton *BrowseBut, *SavePathBut, *OkBut, *CancelBut;

  void FormShow();
  void FileNamesBoxClick();
  void SavePathButClick();
  void BrowseButClick();
  void OkButClick();
  void CancelButClick();
  void FormKeyPress(bool enter);

  ResPathsOptions& Logic() { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Follow(ResPathsOptions::Outcome outcome);
  void ShowState();
  ResPathsOptions logic_;
  bool updating_ = false;
};

}  // namespace didevu
