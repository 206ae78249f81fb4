/*
 * Builds the two modal option dialogs, one for packing a folder and one for unpacking an archive,
 * each over a logic object (PackOptions or UnpackOptions) that holds the field values. Pull copies
 * the edits and check boxes into the logic, and Push copies them back. Each logic call is wrapped
 * in that pair, so the logic sees what is on screen and the screen shows what the logic changed.
 * AskPackOptions and AskUnpackOptions run one dialog modally and return the chosen target path, or
 * an empty string when the dialog is not accepted.
 */
#include "archives/RbOptForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/QtText.h"

namespace didevu {
namespace {

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  return b;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // A 360-pixel minimum width leaves room for long paths.
  e->setMinimumWidth(360);
  return e;
}

// "ОК" and "Отмена" at the right of a row.
QHBoxLayout* OkCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  ok = Button("ОК", "OkBut", parent);
  cancel = Button("Отмена", "CancelBut", parent);
  // The default button answers the Enter key in the dialog.
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

TRbPackOptF::TRbPackOptF(Settings& settings, ArchiveTool& tool, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, tool, prompts) {
  setObjectName("TRbPackOptF");
  setWindowTitle(Q(kPackOptionsCaption));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Q("Папка для  запаковки"), this), 0, 0, 1, 2);
  DirNameEd = Edit("DirNameEd", this);
  BrowseDirBut = Button("Обзор...", "BrowseDirBut", this);
  grid->addWidget(DirNameEd, 1, 0);
  grid->addWidget(BrowseDirBut, 1, 1);
  grid->addWidget(new QLabel(Q("Файл - цель запаковки"), this), 2, 0, 1, 2);
  FileNameEd = Edit("FileNameEd", this);
  BrowseFileBut = Button("Обзор...", "BrowseFileBut", this);
  grid->addWidget(FileNameEd, 3, 0);
  grid->addWidget(BrowseFileBut, 3, 1);
  GnrNamBut = Button("Сгенерить имя файла", "GnrNamBut", this);
  grid->addWidget(GnrNamBut, 4, 0, 1, 2);
  OptimizeCB = new QCheckBox(Q("Оптимизировть"), this);
  OptimizeCB->setObjectName("OptimizeCB");
  // Optimising starts on; the Pull in FormShow carries this default into the logic before the
  // logic fills the fields.
  OptimizeCB->setChecked(true);
  ReWriteCB = new QCheckBox(Q("Перезаписать ресурсный файл"), this);
  ReWriteCB->setObjectName("ReWriteCB");
  grid->addWidget(OptimizeCB, 5, 0, 1, 2);
  grid->addWidget(ReWriteCB, 6, 0, 1, 2);
  QHBoxLayout* buttons = OkCancelRow(this, OkBut, CancelBut);
  grid->addLayout(buttons, 7, 0, 1, 2);

  // Wraps a logic click handler: the logic reads the current fields, acts, and its changes are
  // then shown.
  auto around = [this](void (PackOptions::*click)()) {
    return [this, click] {
      Pull();
      (logic_.*click)();
      Push();
    };
  };
  connect(GnrNamBut, &QPushButton::clicked, this, around(&PackOptions::GnrNamButClick));
  connect(BrowseDirBut, &QPushButton::clicked, this, around(&PackOptions::BrowseDirButClick));
  connect(BrowseFileBut, &QPushButton::clicked, this, around(&PackOptions::BrowseFileButClick));
  // OK accepts whatever OkButClick did; this dialog never stays open after OK.
  connect(OkBut, &QPushButton::clicked, this, [this] {
    Pull();
    logic_.OkButClick();
    accept();
  });
  // Cancel rejects without calling the logic.
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TRbPackOptF::FormShow(const std::string& folder) {
  // Pull comes first, so the logic starts from the controls' current values, including the checked
  // optimise box.
  Pull();
  logic_.FormShow(folder);
  Push();
}

// All four fields are copied at once, so a handler never sees a partly updated set.
void TRbPackOptF::Pull() {
  logic_.DirNameEd = S(DirNameEd->text());
  logic_.FileNameEd = S(FileNameEd->text());
  logic_.OptimizeCB = OptimizeCB->isChecked();
  logic_.ReWriteCB = ReWriteCB->isChecked();
}

void TRbPackOptF::Push() {
  DirNameEd->setText(Q(logic_.DirNameEd));
  FileNameEd->setText(Q(logic_.FileNameEd));
  OptimizeCB->setChecked(logic_.OptimizeCB);
  ReWriteCB->setChecked(logic_.ReWriteCB);
}

TRBUnPackOptF::TRBUnPackOptF(Settings& settings, ArchiveTool& tool, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, tool, prompts) {
  setObjectName("TRBUnPackOptF");
  setWindowTitle(Q(kUnpackOptionsCaption));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Q("Файл для распаковки"), this), 0, 0, 1, 2);
  FileNameEd = Edit("FileNameEd", this);
  BrowseFileBut = Button("Обзор...", "BrowseFileBut", this);
  grid->addWidget(FileNameEd, 1, 0);
  grid->addWidget(BrowseFileBut, 1, 1);
  grid->addWidget(new QLabel(Q("Папка куда все будет распаковано"), this), 2, 0, 1, 2);
  DirNameEd = Edit("DirNameEd", this);
  BrowseDirBut = Button("Обзор...", "BrowseDirBut", this);
  grid->addWidget(DirNameEd, 3, 0);
  grid->addWidget(BrowseDirBut, 3, 1);
  GnrNamBut = Button("Сгенерить имя папки", "GnrNamBut", this);
  grid->addWidget(GnrNamBut, 4, 0, 1, 2);
  ReWriteCB = new QCheckBox(Q("Очистить целевую папку перед распаковкой"), this);
  ReWriteCB->setObjectName("ReWriteCB");
  grid->addWidget(ReWriteCB, 5, 0, 1, 2);
  QHBoxLayout* buttons = OkCancelRow(this, OkBut, CancelBut);
  grid->addLayout(buttons, 6, 0, 1, 2);

  auto around = [this](void (UnpackOptions::*click)()) {
    return [this, click] {
      Pull();
      (logic_.*click)();
      Push();
    };
  };
  connect(GnrNamBut, &QPushButton::clicked, this, around(&UnpackOptions::GnrNamButClick));
  connect(BrowseFileBut, &QPushButton::clicked, this, around(&UnpackOptions::BrowseFileButClick));
  connect(BrowseDirBut, &QPushButton::clicked, this, around(&UnpackOptions::BrowseDirButClick));
  // OK accepts only when OkButClick returns true; false closes the dialog as rejected, so
  // AskUnpackOptions returns an empty string.
  connect(OkBut, &QPushButton::clicked, this, [this] {
    Pull();
    if (logic_.OkButClick()) accept();
    else reject();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TRBUnPackOptF::FormShow(const std::string& archive) {
  Pull();
  logic_.FormShow(archive);
  Push();
}

void TRBUnPackOptF::Pull() {
  logic_.FileNameEd = S(FileNameEd->text());
  logic_.DirNameEd = S(DirNameEd->text());
  logic_.ReWriteCB = ReWriteCB->isChecked();
}

void TRBUnPackOptF::Push() {
  FileNameEd->setText(Q(logic_.FileNameEd));
  DirNameEd->setText(Q(logic_.DirNameEd));
  ReWriteCB->setChecked(logic_.ReWriteCB);
}

std::string AskUnpackOptions(const std::string& archive, Settings& settings, ArchiveTool& tool,
                             Prompts& prompts, std::function<void(const std::string&)> deleteFolder,
                             QWidget* parent) {
  TRBUnPackOptF dialog(settings, tool, prompts, parent);
  // Without a deleter the dialog keeps its logic's own.
  if (deleteFolder) dialog.Logic().SetFolderDeleter(std::move(deleteFolder));
  dialog.FormShow(archive);
  // Cancel, the close box or a false OkButClick all end here with an empty result.
  if (dialog.exec() != QDialog::Accepted) return {};
  // The result is the destination folder as the edit holds it after the dialog has closed.
  return S(dialog.DirNameEd->text());
}

std::string AskPackOptions(const std::string& folder, Settings& settings, ArchiveTool& tool,
                           Prompts& prompts, QWidget* parent) {
  TRbPackOptF dialog(settings, tool, prompts, parent);
  dialog.FormShow(folder);
  if (dialog.exec() != QDialog::Accepted) return {};
  // The pack dialog returns the target file field instead.
  return S(dialog.FileNameEd->text());
}

}  // namespace didevu
