#include "app/ui/DelForm.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "support/FsHelpers.h"

namespace didevu {

TDelForm::TDelForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TDelForm");
  setWindowTitle(QString::fromUtf8("Подождите..."));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QString::fromUtf8("Удаление папки..."), this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);
}

void TDelForm::DeleteFolder(const std::string& folder) {
  Folder = folder;
  Problem.clear();
  exec();
}

void TDelForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The deletion starts once the notice is on screen.
  QTimer::singleShot(0, this, &TDelForm::FormPaint);
}

void TDelForm::FormPaint() {
  Label1->repaint();
  // Roots, home and program folders are never removed (the guard of
  // ClearDir); painting again finds nothing left to delete.
  Problem = RemoveFolderTree(Folder, ProgramFolder);
  accept();
}

}  // namespace didevu
