/*
 * Dialog shell for the archive paths: it builds the list, path field and buttons, forwards each
 * edit and click to a ResPathsOptions, and redraws itself from that object through ShowState.
 * Closing goes through Follow, which turns the logic's outcome into staying open, accept or
 * reject.
 */
#include "app/ui/ResPathsF.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/KeyPreview.h"

namespace didevu {

TResPathsF::TResPathsF(Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, prompts) {
  setObjectName("TResPathsF");
  setWindowTitle(QString::fromUtf8("Пути к ресурсным файлам"));
  setModal(true);

  FileNamesBox = new QListWidget(this);
  FileNamesBox->setObjectName("FileNamesBox");
  FilePathEd = new QLineEdit(this);
  FilePathEd->setObjectName("FilePathEd");
  FilePathEd->setMinimumWidth(360);
  // Auto-default is off on every button so a focused button never takes over Enter; OK alone is
  // the default.
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  BrowseBut = button("BrowseBut", "Обзор...");
  SavePathBut = button("SavePathBut", "Запомнить путь");
  OkBut = button("OkBut", "ОК");
  CancelBut = button("CancelBut", "Отмена");

  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(FilePathEd);
  pathRow->addWidget(BrowseBut);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SavePathBut);
  buttons->addStretch();
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FileNamesBox);
  layout->addLayout(pathRow);
  layout->addLayout(buttons);
  // The path field takes what the dialog grows by.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  OkBut->setDefault(true);

  connect(FileNamesBox, &QListWidget::currentRowChanged, this, [this] {
    // Rows set by FormShow or ShowState also emit this signal; the flag keeps them from reaching
    // the logic as clicks.
    if (!updating_) FileNamesBoxClick();
  });
  connect(FilePathEd, &QLineEdit::textEdited, this, [this](const QString& text) {
    logic_.FilePathEdChange(text.toStdString());
    ShowState();
  });
  connect(BrowseBut, &QPushButton::clicked, this, &TResPathsF::BrowseButClick);
  connect(SavePathBut, &QPushButton::clicked, this, &TResPathsF::SavePathButClick);
  connect(OkBut, &QPushButton::clicked, this, &TResPathsF::OkButClick);
  connect(CancelBut, &QPushButton::clicked, this, &TResPathsF::CancelButClick);
  KeyPreview::Install(this, [this](KeyPreview::Key key) {
    // Enter goes to EnterPressed; every other key the preview reports goes to EscPressed.
    FormKeyPress(key == KeyPreview::Key::Enter);
  });
}

void TResPathsF::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TResPathsF::ShowState() {
  updating_ = true;
  // Replacing the text on every edit would move the cursor to the end while the user types, so it
  // is set only when the logic changed it.
  if (FilePathEd->text().toStdString() != logic_.FilePathEd)
    FilePathEd->setText(QString::fromStdString(logic_.FilePathEd));
  FileNamesBox->setCurrentRow(logic_.Selected());
  OkBut->setEnabled(logic_.OkButEnabled());
  SavePathBut->setEnabled(logic_.SavePathButEnabled());
  updating_ = false;
}

void TResPathsF::FormShow() {
  updating_ = true;
  // FormShow runs on every show, so the rows are rebuilt each time.
  FileNamesBox->clear();
  // Each name of kFileNames becomes one row; with 14 rows of 18 px and a 1 px frame the minimum
  // height set below is 14 * 18 + 2 = 254 px.
  for (auto name : ResPathsOptions::kFileNames)
    FileNamesBox->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  // Every archive of the list in view, without scrolling.
  FileNamesBox->setMinimumHeight(FileNamesBox->sizeHintForRow(0) * FileNamesBox->count() +
                                 2 * FileNamesBox->frameWidth());
  updating_ = false;
  // The logic starts only after the rows exist, so the row it picks can be selected.
  logic_.FormShow();
  ShowState();
}

void TResPathsF::FileNamesBoxClick() {
  logic_.FileNamesBoxClick(FileNamesBox->currentRow());
  ShowState();
}

void TResPathsF::SavePathButClick() {
  logic_.SavePathButClick();
  ShowState();
}

void TResPathsF::BrowseButClick() {
  logic_.BrowseButClick();
  ShowState();
}

void TResPathsF::Follow(ResPathsOptions::Outcome outcome) {
  switch (outcome) {
    case ResPathsOptions::Outcome::Stay:
      ShowState();
      break;
    case ResPathsOptions::Outcome::CloseOk:
      accept();
      break;
    case ResPathsOptions::Outcome::CloseCancel:
      reject();
      break;
  }
}

void TResPathsF::OkButClick() { Follow(logic_.OkButClick()); }
void TResPathsF::CancelButClick() { Follow(logic_.CancelButClick()); }

void TResPathsF::FormKeyPress(bool enter) {
  Follow(enter ? logic_.EnterPressed() : logic_.EscPressed());
}

}  // namespace didevu
