// The source manager window "Исходники": for each database set, where its
// unpacked databases and its source tree lie (green when complete, red when
// not) and the buttons that move the set between archive, unpack folder and
// source tree. Every rule is in SourceManager; this only shows and forwards.
#pragma once

#include <functional>

#include <QDialog>
#include <QColor>

#include "sources/SourceManager.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace didevu {

class TIshF : public QDialog {
  Q_OBJECT
 public:
  TIshF(Settings& settings, ArchiveTool& tool, Prompts& prompts, ProgressObserver& progress,
        QWidget* parent = nullptr);

  SourceManager& Manager() { return manager_; }
  // Read by the main window after the window has closed.
  bool SourcesRegenerated() const { return manager_.SourcesRegenerated; }
  void ClearSourcesRegenerated() { manager_.SourcesRegenerated = false; }

  // The colours of a complete and of an incomplete folder.
  static QColor OkColor() { return QColor(0, 128, 0); }
  static QColor MissingColor() { return QColor(255, 0, 0); }

  QGroupBox* SingleGroup;
  QGroupBox* MultiGroup;
  QLabel* databasedirLab;
  QLabel* IshDirLab;
  QLabel* databaselmpdirLab;
  QLabel* IshLmpDirLab;
  QPushButton* UnPackBasBut;
  QPushButton* KlepIshBut;
  QPushButton* DelBaseBut;
  QPushButton* ResbildnutBaseBut;
  QPushButton* FullGetBaseBut;
  QPushButton* FullMakeBaseBut;
  QPushButton* UnPackLmpBasBut;
  QPushButton* KlepIshLmpBut;
  QPushButton* DelBaseLmpBut;
  QPushButton* ResbildnutBaseLmpBut;
  QPushButton* FullGetLmpBaseBut;
  QPushButton* FullMakeLmpBaseBut;
  QPushButton* CheckBut;     // "Проверить": the whole-tree check of the set
  QPushButton* CheckLmpBut;
  QPushButton* RefreshFbUt;
  QPushButton* CloseBut;

  void FormShow();
  void RefreshFbUtClick();
  void CloseButClick() { accept(); }
  void UnPackBasButClick() { Run(DatabaseSet::Single, SourceAction::UnpackArchive); }
  void UnPackLmpBasButClick() { Run(DatabaseSet::Multi, SourceAction::UnpackArchive); }
  void KlepIshButClick() { Run(DatabaseSet::Single, SourceAction::Generate); }
  void KlepIshLmpButClick() { Run(DatabaseSet::Multi, SourceAction::Generate); }
  void DelBaseButClick() { Run(DatabaseSet::Single, SourceAction::Build); }
  void DelBaseLmpButClick() { Run(DatabaseSet::Multi, SourceAction::Build); }
  void ResbildnutBaseButClick() { Run(DatabaseSet::Single, SourceAction::PackArchive); }
  void ResbildnutBaseLmpButClick() { Run(DatabaseSet::Multi, SourceAction::PackArchive); }
  void FullGetBaseButClick() { Run(DatabaseSet::Single, SourceAction::FullUnpack); }
  void FullGetLmpBaseButClick() { Run(DatabaseSet::Multi, SourceAction::FullUnpack); }
  void FullMakeBaseButClick() { Run(DatabaseSet::Single, SourceAction::FullPack); }
  void FullMakeLmpBaseButClick() { Run(DatabaseSet::Multi, SourceAction::FullPack); }
  void CheckButClick() { Check(DatabaseSet::Single); }
  void CheckLmpButClick() { Check(DatabaseSet::Multi); }

  // Shows the whole-tree check of a set over this window; the program sets
  // it, and the "Проверить" buttons stay disabled without it.
  std::function<void(DatabaseSet set, QWidget* parent)> CheckSources;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct SetControls {
    QLabel* unpackLab;
    QLabel* sourceLab;
    QPushButton* buttons[6];  // in the order of SourceAction
    QPushButton* check;
  };
  QGroupBox* MakeGroup(DatabaseSet set, SetControls& c);
  void Run(DatabaseSet set, SourceAction action);
  void Check(DatabaseSet set);
  // Shows the manager's state: paths, colours, enabled buttons.
  void ShowState();

  SourceManager manager_;
  SetControls single_{};
  SetControls multi_{};
};

}  // namespace didevu
