// The resource archives window "Запаковка\распаковка ресурсов": a row per
// standard archive with its pack and unpack buttons, the buttons for any
// other archive or folder, optimising, and whether standard archives are
// optimised after packing. ArchivesWindow holds every rule; this shows it.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "archives/ArchivesWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace didevu {

class TResursForm : public QWidget {
  Q_OBJECT
 public:
  // deleteFolder removes a folder while the deleting notice is shown.
  TResursForm(Settings& settings, ArchiveTool& tool, Prompts& prompts,
              ArchivesWindow::FolderDeleter deleteFolder, QWidget* parent = nullptr);

  ArchivesWindow& Logic() { return logic_; }

  std::array<QLabel*, 14> nameLabels{};
  std::array<QPushButton*, 14> packButtons{};    // aiinfoPbut ... databasePbut
  std::array<QPushButton*, 14> unpackButtons{};  // aiinfoUbut ... databaseUbut
  QPushButton* PackDir;
  QPushButton* UnpFil;
  QPushButton* OptimizeBut;
  QCheckBox* OptStandResCB;
  QLabel* Label15;
  QPushButton* CloseBut;

  void FormShow();

 signals:
  // The window has closed (the main window unchecks its menu item).
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts the logic's state on the controls.
  void ShowState();

  ArchivesWindow logic_;
};

}  // namespace didevu
