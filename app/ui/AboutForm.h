// The about box: the program's name, description, version and makers, and
// a button that shows the licence text.
#pragma once

#include <QDialog>
#include <string>

#include "app/VerInfoTxtFormat.h"
#include "core/Prompts.h"

class QLabel;
class QPushButton;

namespace didevu {

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  TAboutForm(const TVerInfoTxtFormat& version, std::string programFolder, Prompts& prompts,
             QWidget* parent = nullptr);

  QLabel *ProgaNamLab, *DescrLab, *FileVerLab, *CopyrightLab, *CraftedByLab, *DevelsContactsLab,
      *LicenseLab;
  QPushButton *OkButn, *LicenseBut;

  void FormShow();
  void OkButnClick() { accept(); }
  void LicenseButClick();
  bool Filled() const { return filled_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TVerInfoTxtFormat version_;  // a copy: callers may pass a temporary
  std::string programFolder_;
  Prompts& prompts_;
  bool filled_ = false;
};

}  // namespace didevu
