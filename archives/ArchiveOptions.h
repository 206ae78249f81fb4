// The behaviour of the two option dialogs that prepare packing any folder
// (TRbPackOptF) and unpacking any archive (TRBUnPackOptF). The dialogs show
// the fields and forward their buttons here; the text editor reaches both
// through AskPackOptions and AskUnpackOptions.
#pragma once

#include <functional>
#include <string>

#include "core/Prompts.h"

namespace didevu {

struct Settings;
class ArchiveTool;

class PackOptions {
 public:
  PackOptions(Settings& settings, ArchiveTool& tool, Prompts& prompts);

  // The fields and boxes of the dialog.
  std::string DirNameEd;
  std::string FileNameEd;
  bool OptimizeCB = true;
  bool ReWriteCB = false;

  // The dialog opens on the folder to pack.
  void FormShow(const std::string& folder);
  void GnrNamButClick();
  void BrowseDirButClick();
  void BrowseFileButClick();
  // Packs; the dialog then closes with OK.
  void OkButClick();

 private:
  Settings& settings_;
  ArchiveTool& tool_;
  Prompts& prompts_;
};

class UnpackOptions {
 public:
  using FolderDeleter = std::function<void(const std::string& folder)>;

  UnpackOptions(Settings& settings, ArchiveTool& tool, Prompts& prompts);
  void SetFolderDeleter(FolderDeleter deleter) { deleteFolder_ = std::move(deleter); }

  std::string FileNameEd;
  std::string DirNameEd;
  bool ReWriteCB = false;

  // The dialog opens on the archive to unpack.
  void FormShow(const std::string& archive);
  void GnrNamButClick();
  void BrowseFileButClick();
  void BrowseDirButClick();
  // Unpacks when the destination is there or could be made: true, and the
  // dialog closes with OK; false, and it closes with Cancel.
  bool OkButClick();

 private:
  Settings& settings_;
  ArchiveTool& tool_;
  Prompts& prompts_;
  FolderDeleter deleteFolder_;
};

inline constexpr const char* kPackOptionsCaption = "RESBUILD - запаковка";
inline constexpr const char* kUnpackOptionsCaption = "RESBUILD - распаковка";

}  // namespace didevu
