/*
 * Builds the dialog for the four database archive paths as a thin widget layer over a BaseOptions
 * object. Fields are copied into that object before each action and copied back after it. This way
 * the logic works on what was typed and the fields show its result. Showing loads the logic's
 * values, OK stores the fields and accepts, and Cancel lets the logic cancel, then rejects.
 * Closing the window is refused while the logic says it may not close.
 */
#include "app/ui/BaseOptF.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/KeyPreview.h"

namespace didevu {

TBaseOptF::TBaseOptF(Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, prompts) {
  setObjectName("TBaseOptF");
  setWindowTitle(QString::fromUtf8("Параметры для баз"));
  setModal(true);

  auto* grid = new QGridLayout;
  // Each path takes two grid rows: its label spans both columns on row*2, and the edit sits beside
  // its browse button on row*2+1; the new widgets reach the members through the reference
  // parameters.
  auto addField = [&](int row, const char* label, const char* field, const char* button,
                      QLineEdit*& edit, QPushButton*& browse) {
    edit = new QLineEdit(this);
    edit->setObjectName(field);
    edit->setMinimumWidth(360);
    browse = new QPushButton(QString::fromUtf8("Обзор..."), this);
    browse->setObjectName(button);
    // Buttons are not auto-default, so focus moving onto one does not make it the Enter target; OK
    // alone is made default after the layout is built.
    browse->setAutoDefault(false);
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row * 2, 0, 1, 2);
    grid->addWidget(edit, row * 2 + 1, 0);
    grid->addWidget(browse, row * 2 + 1, 1);
  };
  addField(0, "database.res", "DbResEd", "Browse1But", DbResEd, Browse1But);
  addField(1, "databaselmp.res", "DbLmpResEd", "Browse2But", DbLmpResEd, Browse2But);
  addField(2, "Исходник database.res", "DbResIshEd", "Browse3But", DbResIshEd, Browse3But);
  addField(3, "Исходник databaselmp.res", "DbLmpResIshEd", "Browse4But", DbLmpResIshEd,
           Browse4But);

  OkBut = new QPushButton(QString::fromUtf8("ОК"), this);
  OkBut->setObjectName("OkBut");
  OkBut->setAutoDefault(false);
  CancelBut = new QPushButton(QString::fromUtf8("Отмена"), this);
  CancelBut->setObjectName("CancelBut");
  CancelBut->setAutoDefault(false);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(OkBut);
  okRow->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(okRow);
  // The path fields take what the dialog grows by.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  OkBut->setDefault(true);

  // browse turns a BaseOptions member function into a click handler: the fields go into the logic
  // first, so browsing starts from what is typed, and come back afterwards, so its choice shows.
  auto browse = [this](void (BaseOptions::*click)()) {
    return [this, click] {
      FieldsToLogic();
      (logic_.*click)();
      LogicToFields();
    };
  };
  connect(Browse1But, &QPushButton::clicked, this, browse(&BaseOptions::Browse1ButClick));
  connect(Browse2But, &QPushButton::clicked, this, browse(&BaseOptions::Browse2ButClick));
  connect(Browse3But, &QPushButton::clicked, this, browse(&BaseOptions::Browse3ButClick));
  connect(Browse4But, &QPushButton::clicked, this, browse(&BaseOptions::Browse4ButClick));
  connect(OkBut, &QPushButton::clicked, this, &TBaseOptF::OkButClick);
  connect(CancelBut, &QPushButton::clicked, this, &TBaseOptF::CancelButClick);
  // The key preview calls OkButClick for Enter and CancelButClick for any other key it reports.
  KeyPreview::Install(this, [this](KeyPreview::Key key) {
    if (key == KeyPreview::Key::Enter)
      OkButClick();
    else
      CancelButClick();
  });
}

void TBaseOptF::FieldsToLogic() {
  logic_.DbResEd = DbResEd->text().toStdString();
  logic_.DbLmpResEd = DbLmpResEd->text().toStdString();
  logic_.DbResIshEd = DbResIshEd->text().toStdString();
  logic_.DbLmpResIshEd = DbLmpResIshEd->text().toStdString();
}

void TBaseOptF::LogicToFields() {
  DbResEd->setText(QString::fromStdString(logic_.DbResEd));
  DbLmpResEd->setText(QString::fromStdString(logic_.DbLmpResEd));
  DbResIshEd->setText(QString::fromStdString(logic_.DbResIshEd));
  DbLmpResIshEd->setText(QString::fromStdString(logic_.DbLmpResIshEd));
}

void TBaseOptF::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TBaseOptF::FormShow() {
  // The logic fills its values first; LogicToFields then copies them into the edits, overwriting
  // whatever they held from an earlier show.
  logic_.FormShow();
  LogicToFields();
}

void TBaseOptF::OkButClick() {
  // The fields must reach the logic before its OkButClick, or edits typed since the last browse
  // would be lost.
  FieldsToLogic();
  logic_.OkButClick();
  accept();
}

void TBaseOptF::CancelButClick() {
  logic_.CancelButClick();
  reject();
}

void TBaseOptF::closeEvent(QCloseEvent* event) {
  // A window close goes through the logic's MayClose; when it refuses, the event is ignored and
  // the dialog stays open.
  if (logic_.MayClose())
    QDialog::closeEvent(event);
  else
    event->ignore();
}

}  // namespace didevu
