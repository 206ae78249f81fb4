/*
 * Dialog shell for the text editor's start folder: it shows a TextsOptions path in one field,
 * sends the browse and archive buttons to that object and refreshes the field from it after each.
 * Typing is copied into the logic as it happens; OK copies the field once more, runs the logic's
 * OK step and accepts, while Cancel, like Esc, only rejects.
 */
#include "app/ui/TextsOptF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/KeyPreview.h"

namespace didevu {

namespace {
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  // No button is auto-default, so Enter reaches OK rather than the button with focus.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TTextsOptF::TTextsOptF(Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, prompts) {
  setObjectName("TTextsOptF");
  setWindowTitle(QString::fromUtf8("Параметры для редактора текстов"));
  setModal(true);

  PathEd = new QLineEdit(this);
  PathEd->setObjectName("PathEd");
  PathEd->setMinimumWidth(360);
  BrowseBut = Button(this, "BrowseBut", "Обзор...");
  TextsResBut = Button(this, "TextsResBut", "texts.res");
  TextslmpResBut = Button(this, "TextslmpResBut", "textslmp.res");
  OkBut = Button(this, "OkBut", "ОК");
  CancelBut = Button(this, "CancelBut", "Отмена");

  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(PathEd);
  pathRow->addWidget(BrowseBut);
  auto* archiveRow = new QHBoxLayout;
  archiveRow->addWidget(TextsResBut);
  archiveRow->addWidget(TextslmpResBut);
  archiveRow->addStretch();
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(OkBut);
  okRow->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("Директория, с которой начнется осмотр:"), this));
  layout->addLayout(pathRow);
  layout->addLayout(archiveRow);
  layout->addLayout(okRow);
  // The path field takes what the dialog grows by.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  OkBut->setDefault(true);

  connect(BrowseBut, &QPushButton::clicked, this, &TTextsOptF::BrowseButClick);
  connect(TextsResBut, &QPushButton::clicked, this, &TTextsOptF::TextsResButClick);
  connect(TextslmpResBut, &QPushButton::clicked, this, &TTextsOptF::TextslmpResButClick);
  connect(OkBut, &QPushButton::clicked, this, &TTextsOptF::OkButClick);
  connect(CancelBut, &QPushButton::clicked, this, &TTextsOptF::CancelButClick);
  connect(PathEd, &QLineEdit::textEdited, this,
          [this](const QString& text) { logic_.PathEd = text.toStdString(); });
  KeyPreview::Install(this, [this](KeyPreview::Key key) {
    // Enter acts as OK; every other key the preview reports cancels.
    if (key == KeyPreview::Key::Enter)
      OkButClick();
    else
      CancelButClick();
  });
}

void TTextsOptF::showEvent(QShowEvent* event) {
  // Each show runs the logic's FormShow and puts its path in the field, so the field shows the
  // logic's path rather than what it held when last hidden.
  FormShow();
  QDialog::showEvent(event);
}

void TTextsOptF::ShowPath() { PathEd->setText(QString::fromStdString(logic_.PathEd)); }

void TTextsOptF::FormShow() {
  logic_.FormShow();
  ShowPath();
}

void TTextsOptF::BrowseButClick() {
  logic_.BrowseButClick();
  ShowPath();
}

void TTextsOptF::TextsResButClick() {
  logic_.TextsResButClick();
  ShowPath();
}

void TTextsOptF::TextslmpResButClick() {
  logic_.TextslmpResButClick();
  ShowPath();
}

void TTextsOptF::OkButClick() {
  // The field is read again here so OK uses exactly what it shows.
  logic_.PathEd = PathEd->text().toStdString();
  logic_.OkButClick();
  ShowPath();
  accept();
}

}  // namespace didevu
