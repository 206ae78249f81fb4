/*
 * Holds the archive window's rules without any widgets. The fourteen standard rows map to Settings
 * fields through pointers to members. FormShow reads those paths and the disk into the per-row
 * enable flags. The pack and unpack handlers check the disk, ask the user through Prompts, call
 * ArchiveTool and report the elapsed time through onStatus. The other-archive buttons only pick a
 * path, store it as DefalDir and hand it to the option dialog callbacks. The enable flags mean
 * nothing until FormShow has run, and it runs again after each standard unpack.
 */
#include "archives/ArchivesWindow.h"

#include <filesystem>
#include <system_error>

#include "app/Settings.h"
#include "app/StatusText.h"
#include "archives/ArchiveTool.h"
#include "support/FsHelpers.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace didevu {

// Row order here is the window's row order; each entry pairs a name with the Settings field that
// ArchivePath reads through its member pointer.
const std::array<StandardArchive, 14> kStandardArchives{{
    {"aiinfo", "aiinfo.res", "AiinfoResPath", &Settings::AiinfoResPath},
    {"texts", "texts.res", "TextsResPath", &Settings::TextsResPath},
    {"speech", "speech.res", "SpeechResPath", &Settings::SpeechResPath},
    {"figures", "figures.res", "FiguresResPath", &Settings::FiguresResPath},
    {"gfx", "gfx.res", "GfxResPath", &Settings::GfxResPath},
    {"materials", "materials.res", "MaterialsResPath", &Settings::MaterialsResPath},
    {"menus", "menus.res", "MenusResPath", &Settings::MenusResPath},
    {"outro", "outro.res", "OutroResPath", &Settings::OutroResPath},
    {"redress", "redress.res", "RedressResPath", &Settings::RedressResPath},
    {"sfx", "sfx.res", "SfxResPath", &Settings::SfxResPath},
    {"databaselmp", "databaselmp.res", "DatabaselmpResPath", &Settings::DatabaselmpResPath},
    {"textslmp", "textslmp.res", "TextslmpResPath", &Settings::TextslmpResPath},
    {"textures", "textures.res", "TexturesResPath", &Settings::TexturesResPath},
    {"database", "database.res", "DatabaseResPath", &Settings::DatabaseResPath},
}};

// Any non-empty text from RemoveFolderTree is taken as the reason the folder stays and is shown as
// an error; empty means the folder went.
void RemoveFolderOrTell(const std::string& folder, Prompts& prompts) {
  if (std::string problem = RemoveFolderTree(folder); !problem.empty()) prompts.Error(problem);
}

bool CreateOneFolder(const std::string& folder) {
  // An empty path is refused before the disk is touched.
  if (folder.empty()) return false;
  std::error_code ec;
  // The trailing delimiter is stripped first and the error code is ignored; IsFolder decides the
  // result, so a folder that already existed also gives true and any failure gives false.
  std::filesystem::create_directory(PathFromUtf8(WithoutBackslash(folder)), ec);
  return IsFolder(folder);
}

void SetArchiveAttributeOnly(const std::string& path) {
#ifdef _WIN32
  // Replaces every attribute with the archive attribute alone; the result of the call is not
  // checked.
  SetFileAttributesW(PathFromUtf8(path).c_str(), FILE_ATTRIBUTE_ARCHIVE);
#else
  std::error_code ec;
  // Other platforms only add owner read and write, leaving the other permission bits as they were;
  // errors go into ec and are dropped.
  std::filesystem::permissions(PathFromUtf8(path),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
#endif
}

// The default deleter removes the folder and shows any reason it stays; SetFolderDeleter can
// replace it.
ArchivesWindow::ArchivesWindow(Settings& settings, ArchiveTool& tool, Prompts& prompts)
    : settings_(settings), tool_(tool), prompts_(prompts),
      deleteFolder_([this](const std::string& folder) { RemoveFolderOrTell(folder, prompts_); }) {}

std::string ArchivesWindow::ArchivePath(std::size_t row) const {
  // at() throws std::out_of_range for a row of 14 or more; otherwise the result is whichever
  // Settings string the row's member pointer names.
  return settings_.*(kStandardArchives.at(row).path);
}

void ArchivesWindow::FormShow() {
  // While updating_ is set, OptStandResCBClick stores the value without saving the settings key,
  // so showing the window writes nothing to disk.
  updating_ = true;
  settings_.SetClosed(kWindowClass, false);
  OptStandResCBClick(settings_.OptStandRes);
  for (std::size_t row = 0; row < kStandardArchives.size(); ++row) {
    const std::string archive = ArchivePath(row);
    // Unpack needs a stored archive path that exists on disk; pack needs the unpack folder derived
    // from that path to exist.
    unpackEnabled_[row] = !archive.empty() && IsFileOrFolder(archive);
    const std::string folder = ArchiveFolder(archive);
    packEnabled_[row] = !folder.empty() && IsFileOrFolder(folder);
  }
  updating_ = false;
}

void ArchivesWindow::FormClose() { settings_.SetClosed(kWindowClass, true); }

void ArchivesWindow::UnpackStandard(std::size_t row) {
  const std::string archive = ArchivePath(row);
  const std::string folder = ArchiveFolder(archive);
  // No folder can be derived from the archive path, so nothing is done and nothing is shown.
  if (folder.empty()) return;
  if (IsFileOrFolder(folder)) {
    if (prompts_.ShowDestructive(Icon::Warning, "Директория " + folder + " уже существует. Удалить?", "ВНИМАНИЕ!",
                      Buttons::YesNo) != Answer::Yes)
      return;
    // A non-empty reason from WhyNotClear stops the unpack even after the user has said yes, and
    // the folder is left as it was.
    if (std::string why = WhyNotClear(folder, {archive}); !why.empty()) {
      prompts_.Error(why);
      return;
    }
    // The old folder goes only once the new one is complete.
    if (IsFolder(folder)) {
      // This branch skips CreateOneFolder and Report: the replacing run extracts beside the folder
      // and has already shown its own message, and FormShow then refreshes the flags.
      tool_.UnpackArchiveReplacing(archive, folder, deleteFolder_);
      FormShow();
      return;
    }
    deleteFolder_(folder);  // a file of the folder's name
    // The name is checked without its trailing delimiter, so a file left behind is still found.
    if (IsFileOrFolder(WithoutBackslash(folder))) return;  // the deleter has said why
  }
  if (!CreateOneFolder(folder)) {
    // The user learns why nothing happened, in the tool driver's words.
    prompts_.Show(Icon::Error, resbuild_messages::kNoDestination, ArchiveTool::kErrorCaption, Buttons::Ok);
    return;
  }
  // The clock starts after the folder checks, so the reported time covers the tool run only.
  const OperationClock clock;
  const std::string message = tool_.UnpackArchive(archive, folder);
  Report("Распаковка", message.empty(), archive, clock);
  FormShow();
}

void ArchivesWindow::PackStandard(std::size_t row) {
  const std::string folder = ArchiveFolder(ArchivePath(row));
  const std::string archive = FolderArchive(folder);
  if (archive.empty()) return;
  if (IsFile(archive)) {
    SetArchiveAttributeOnly(archive);
    const Answer answer =
        prompts_.Show(Icon::Warning, "Файл " + archive + "\r уже существует. Удалить?(Да). Дополнить?(Нет)",
                      "ВНИМАНИЕ!", Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return;
    const OperationClock clock;
    // Yes: the old archive stays until the new one takes its place, so a
    // failed pack does not cost it.
    const std::string message =
        answer == Answer::Yes ? tool_.PackArchiveReplacing(archive, folder) : tool_.PackArchive(archive, folder);
    // Short-circuit order runs the optimiser only after a successful pack with OptStandRes on. A
    // failed pack makes optimized true, but done is still false through message.empty(); with the
    // setting off, done follows the pack alone.
    const bool optimized = !message.empty() || !settings_.OptStandRes || tool_.OptimizeArchive(archive).empty();
    Report("Запаковка", message.empty() && optimized, archive, clock);
    return;
  }
  // The button is enabled by the unpack folder alone; an archive that is
  // not there yet is made by packing into a new file.
  const OperationClock clock;
  const std::string message = tool_.PackArchive(archive, folder);
  // Same rule as above, for an archive that did not exist yet.
  const bool optimized = !message.empty() || !settings_.OptStandRes || tool_.OptimizeArchive(archive).empty();
  Report("Запаковка", message.empty() && optimized, archive, clock);
}

void ArchivesWindow::Report(std::string_view operation, bool done, const std::string& archive,
                            const OperationClock& clock) const {
  // Without an onStatus handler nothing is reported; the name shown is the archive's name part,
  // such as texts.res.
  if (onStatus) onStatus(NamedOperationStatus(operation, done, NamePartOf(archive), clock.Elapsed()));
}

void ArchivesWindow::SaveDefalDir(const std::string& folder) {
  settings_.DefalDir = folder;
  settings_.SaveKeys({"DefalDir"}, prompts_);
}

void ArchivesWindow::UnpFilClick() {
  auto file = prompts_.OpenFile("Откройте файл для распаковки", settings_.DefalDir, kResourceFileFilter);
  if (!file) return;
  // The chosen file's folder becomes the next starting folder before the dialog opens; the
  // dialog's result is not used here.
  SaveDefalDir(FileDirOf(*file));
  if (askUnpackOptions_) askUnpackOptions_(*file);
}

void ArchivesWindow::PackDirClick() {
  auto folder = prompts_.ChooseFolder("Выберите директорию, файлы из которой будут запакованы",
                                      settings_.DefalDir);
  if (!folder) return;
  // Stored with a trailing delimiter, and that stored value is what the pack dialog receives.
  SaveDefalDir(WithBackslash(*folder));
  if (askPackOptions_) askPackOptions_(settings_.DefalDir);
}

void ArchivesWindow::OptimizeButClick() {
  auto file = prompts_.OpenFile("Откройте файл для оптимизации", settings_.DefalDir, kResourceFileFilter);
  if (!file) return;
  SaveDefalDir(FileDirOf(*file));
  const OperationClock clock;
  Report("Оптимизация", tool_.OptimizeArchive(*file).empty(), *file, clock);
}

void ArchivesWindow::OptStandResCBClick(bool checked) {
  optStandResChecked_ = checked;
  settings_.OptStandRes = checked;
  // The field is updated either way; the key is written only when the change does not come from
  // FormShow.
  if (!updating_) settings_.SaveKeys({"OptStandRes"}, prompts_);
}

}  // namespace didevu
