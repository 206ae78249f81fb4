#include "archives/ArchiveOptions.h"

#include <filesystem>
#include <system_error>

#include "app/Settings.h"
#include "archives/ArchiveTool.h"
#include "archives/ArchivesWindow.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// Choosers open in the field's own folder when it exists, else at DefalDir.
std::string StartFolder(const std::string& folder, const Settings& settings) {
  return !folder.empty() && IsFolder(folder) ? folder : settings.DefalDir;
}

}  // namespace

PackOptions::PackOptions(Settings& settings, ArchiveTool& tool, Prompts& prompts)
    : settings_(settings), tool_(tool), prompts_(prompts) {}

void PackOptions::FormShow(const std::string& folder) {
  DirNameEd = folder;
  FileNameEd = FolderArchive(folder);
}

void PackOptions::GnrNamButClick() { FileNameEd = FolderArchive(DirNameEd); }

void PackOptions::BrowseDirButClick() {
  auto folder = prompts_.ChooseFolder("Выберите директорию, файлы из которой будут запакованы",
                                      StartFolder(DirNameEd, settings_));
  if (!folder) return;
  settings_.DefalDir = WithBackslash(*folder);
  settings_.SaveKeys({"DefalDir"}, prompts_);
  DirNameEd = settings_.DefalDir;
  FileNameEd = FolderArchive(DirNameEd);
}

void PackOptions::BrowseFileButClick() {
  // The save dialog opens on the field's folder with its file name preset.
  const std::string folder = FolderPartOf(FileNameEd);
  const std::string start = !folder.empty() && IsFolder(folder) ? FileNameEd : settings_.DefalDir;
  auto file = prompts_.SaveFile("Укажите файл для запаковки", start, kResourceFileFilter);
  if (file) FileNameEd = *file;
}

void PackOptions::OkButClick() {
  if (IsFile(FileNameEd)) SetArchiveAttributeOnly(FileNameEd);
  // Overwriting keeps the old archive until the new one takes its place.
  const std::string message =
      ReWriteCB ? tool_.PackArchiveReplacing(FileNameEd, DirNameEd) : tool_.PackArchive(FileNameEd, DirNameEd);
  // Optimising what was not packed would only add a second error box.
  if (OptimizeCB && message.empty()) tool_.OptimizeArchive(FileNameEd);
}

UnpackOptions::UnpackOptions(Settings& settings, ArchiveTool& tool, Prompts& prompts)
    : settings_(settings), tool_(tool), prompts_(prompts),
      deleteFolder_([this](const std::string& folder) { RemoveFolderOrTell(folder, prompts_); }) {}

void UnpackOptions::FormShow(const std::string& archive) {
  FileNameEd = archive;
  DirNameEd = ArchiveFolder(archive);
}

void UnpackOptions::GnrNamButClick() { DirNameEd = ArchiveFolder(FileNameEd); }

void UnpackOptions::BrowseFileButClick() {
  const std::string folder = FolderPartOf(FileNameEd);
  const std::string start = !folder.empty() && IsFolder(folder) ? FileNameEd : settings_.DefalDir;
  auto file = prompts_.OpenFile("Откройте файл для распаковки", start, kResourceFileFilter);
  if (file) FileNameEd = *file;
  // Also when the user cancelled: the folder always follows the file field.
  DirNameEd = ArchiveFolder(FileNameEd);
}

void UnpackOptions::BrowseDirButClick() {
  auto folder = prompts_.ChooseFolder("Выберите директорию, в которую будут распакованы файлы",
                                      StartFolder(DirNameEd, settings_));
  if (!folder) return;
  settings_.DefalDir = WithBackslash(*folder);
  settings_.SaveKeys({"DefalDir"}, prompts_);
  DirNameEd = settings_.DefalDir;
}

bool UnpackOptions::OkButClick() {
  if (DirNameEd.empty()) return false;
  if (IsFolder(DirNameEd)) {
    if (ReWriteCB) {
      if (std::string why = WhyNotClear(DirNameEd, {FileNameEd}); !why.empty()) {
        prompts_.Error(why);
        return false;
      }
      // The old folder goes only once the new one is complete.
      tool_.UnpackArchiveReplacing(FileNameEd, DirNameEd, deleteFolder_);
      return true;
    }
  } else {
    CreateOneFolder(DirNameEd);
  }
  if (!IsFolder(DirNameEd)) {
    prompts_.Show(Icon::Error, resbuild_messages::kNoDestination, ArchiveTool::kErrorCaption, Buttons::Ok);
    return false;
  }
  tool_.UnpackArchive(FileNameEd, DirNameEd);
  return true;
}

}  // namespace didevu
