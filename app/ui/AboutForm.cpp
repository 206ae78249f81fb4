/*
 * Builds the about dialog. The constructor creates the labels and buttons and lays them out with
 * empty texts. The first show fills the texts once, using the dialog's own copy of the version.
 * The licence button opens the licence file from the program folder in a text viewer.
 */
#include "app/ui/AboutForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ExternalPrograms.h"
#include "app/ui/TextViewerF.h"
#include "support/FsHelpers.h"

namespace didevu {

TAboutForm::TAboutForm(const TVerInfoTxtFormat& version, std::string programFolder,
                       Prompts& prompts, QWidget* parent)
    : QDialog(parent), version_(version), programFolder_(std::move(programFolder)),
      prompts_(prompts) {
  setObjectName("TAboutForm");
  setWindowTitle(QString::fromUtf8("О программе"));
  setModal(true);

  // Each label is parented to the dialog, so Qt deletes it with the dialog; its object name is set
  // for lookup by name.
  auto label = [this](const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  ProgaNamLab = label("ProgaNamLab");
  QFont big = ProgaNamLab->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  ProgaNamLab->setFont(big);
  DescrLab = label("DescrLab");
  FileVerLab = label("FileVerLab");
  CopyrightLab = label("CopyrightLab");
  CraftedByLab = label("CraftedByLab");
  DevelsContactsLab = label("DevelsContactsLab");
  LicenseLab = label("LicenseLab");

  auto* grid = new QGridLayout;
  grid->addWidget(label("VerCaptionLab", QString::fromUtf8("Версия :")), 0, 0);
  grid->addWidget(FileVerLab, 0, 1);
  grid->addWidget(label("CraftedByCaptionLab", "Crafted by:"), 1, 0);
  grid->addWidget(CraftedByLab, 1, 1);

  OkButn = new QPushButton(QString::fromUtf8("Закрыть"), this);
  OkButn->setObjectName("OkButn");
  OkButn->setDefault(true);
  LicenseBut = new QPushButton(QString::fromUtf8("Текст лицензии"), this);
  LicenseBut->setObjectName("LicenseBut");
  connect(OkButn, &QPushButton::clicked, this, &TAboutForm::OkButnClick);
  connect(LicenseBut, &QPushButton::clicked, this, &TAboutForm::LicenseButClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LicenseBut);
  buttons->addStretch();
  buttons->addWidget(OkButn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgaNamLab);
  layout->addWidget(DescrLab);
  layout->addLayout(grid);
  layout->addWidget(CopyrightLab);
  layout->addWidget(DevelsContactsLab);
  layout->addWidget(label("LicenseCaptionLab",
                          QString::fromUtf8("Программа распространяется на условиях")));
  layout->addWidget(LicenseLab);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it and it
  // follows the texts filled in on first show.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutForm::showEvent(QShowEvent* event) {
  // FormShow runs before the base showEvent, so the texts are in place when the dialog first
  // appears.
  FormShow();
  QDialog::showEvent(event);
}

void TAboutForm::FormShow() {
  // filled_ keeps a repeated show from setting the texts again; Filled reports it.
  if (filled_) return;
  filled_ = true;
  ProgaNamLab->setText("Didevu");
  DescrLab->setText(QString::fromUtf8("Редактор части ресурсов ДМ "));
  FileVerLab->setText(QString::fromStdString(version_.FullText()));
  CopyrightLab->setText(QString::fromUtf8("Copyright © 2026 The Didevu developers"));
  CraftedByLab->setText("The Didevu developers");
  DevelsContactsLab->setText(
      QString::fromUtf8("Вопросы и исправления: в трекере задач проекта Didevu"));
  // kLicenseFile is the same name LicenseButClick opens, so the label names the file the button
  // shows.
  LicenseLab->setText(QString::fromUtf8("лицензии MIT (файл ") + kLicenseFile + ")");
}

// The licence path is the stored program folder joined directly to the file name, with nothing
// inserted between them; prompts_ and the dialog are handed to the viewer.
void TAboutForm::LicenseButClick() { ShowTextFile(programFolder_ + kLicenseFile, prompts_, this); }

}  // namespace didevu
