// The pack and unpack option dialogs, and the two entry points through
// which the archives window and the text editor use them.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "archives/ArchiveOptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace didevu {

// "RESBUILD - запаковка": which folder to pack into which file.
class TRbPackOptF : public QDialog {
  Q_OBJECT
 public:
  TRbPackOptF(Settings& settings, ArchiveTool& tool, Prompts& prompts, QWidget* parent = nullptr);

  PackOptions& Logic() { return logic_; }
  // Fills the fields for the folder to pack.
  void FormShow(const std::string& folder);

  QLineEdit* DirNameEd;
  QLineEdit* FileNameEd;
  QPushButton* BrowseDirBut;
  QPushButton* BrowseFileBut;
  QPushButton* GnrNamBut;
  QCheckBox* OptimizeCB;
  QCheckBox* ReWriteCB;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 private:
  void Pull();  // fields to logic
  void Push();  // logic to fields
  PackOptions logic_;
};

// "RESBUILD - распаковка": which archive to unpack into which folder.
class TRBUnPackOptF : public QDialog {
  Q_OBJECT
 public:
  TRBUnPackOptF(Settings& settings, ArchiveTool& tool, Prompts& prompts, QWidget* parent = nullptr);

  UnpackOptions& Logic() { return logic_; }
  void FormShow(const std::string& archive);

  QLineEdit* FileNameEd;
  QLineEdit* DirNameEd;
  QPushButton* BrowseFileBut;
  QPushButton* BrowseDirBut;
  QPushButton* GnrNamBut;
  QCheckBox* ReWriteCB;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 private:
  void Pull();
  void Push();
  UnpackOptions logic_;
};

// Shows the unpack options for archive; the folder it was unpacked into,
// or empty when the dialog was cancelled.
std::string AskUnpackOptions(const std::string& archive, Settings& settings, ArchiveTool& tool,
                             Prompts& prompts, std::function<void(const std::string&)> deleteFolder,
                             QWidget* parent = nullptr);
// Shows the pack options for folder; the archive it was packed into, or
// empty when the dialog was cancelled.
std::string AskPackOptions(const std::string& folder, Settings& settings, ArchiveTool& tool,
                           Prompts& prompts, QWidget* parent = nullptr);

}  // namespace didevu
