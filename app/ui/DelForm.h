// The deleting notice: shown modally while a folder is removed with
// everything in it, so the user sees why the program is busy.
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace didevu {

class TDelForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDelForm(QWidget* parent = nullptr);

  // The folder to delete; set before showing. A relative path is taken
  // from ProgramFolder.
  std::string Folder;
  std::string ProgramFolder;
  // Why the folder is still there after the notice closed; empty when it
  // is gone.
  std::string Problem;
  QLabel* Label1;

  // Sets Folder and shows the notice until the folder is gone; Problem
  // afterwards.
  void DeleteFolder(const std::string& folder);

  // Deletes Folder and closes. Running it again before the window has
  // closed finds nothing left to delete.
  void FormPaint();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace didevu
