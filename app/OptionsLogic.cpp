/*
 * Widget-free logic of three option dialogs. Each copies settings into public fields on FormShow,
 * lets its browse buttons fill those fields through Prompts, and only on OK copies them back and
 * saves the changed keys by name through SaveKeys. The archive-paths dialog keeps a working copy
 * of all fourteen paths plus one edit field. An edit there must be committed with the save-path
 * button or Enter before OK is enabled, and Esc first discards the pending edit. BaseOptions
 * blocks the window close until OK or Cancel, and after saving it closes the section editors.
 */
#include "app/OptionsLogic.h"

#include "archives/ArchiveNames.h"
#include "support/FsHelpers.h"

namespace didevu {

// An existing folder opens the browser there; anything else, an empty field included, falls back
// to DefalDir.
std::string FolderChooserStart(const std::string& field, const Settings& settings) {
  return IsFolder(field) ? field : settings.DefalDir;
}

// Only the folder part is checked, so "C:\res\database.res" opens in "C:\res\" with that name
// preset even when the file itself does not exist.
std::string FileChooserStart(const std::string& field, const Settings& settings) {
  return IsFolder(FolderPartOf(field)) ? field : settings.DefalDir;
}

// --- TTextsOptF ---

void TextsOptions::FormShow() { PathEd = settings_.TextsEdStart; }

// Fills the field with the folder ArchiveFolder derives from the texts archive path; nothing is
// saved until OK.
void TextsOptions::TextsResButClick() { PathEd = ArchiveFolder(settings_.TextsResPath); }

void TextsOptions::TextslmpResButClick() { PathEd = ArchiveFolder(settings_.TextslmpResPath); }

void TextsOptions::BrowseButClick() {
  auto chosen = prompts_.ChooseFolder(std::string(kChooseFolderTitle),
                                      FolderChooserStart(PathEd, settings_));
  // A cancelled browser leaves the field as it was; a chosen folder gets the trailing delimiter
  // the stored value carries.
  if (chosen) PathEd = WithBackslash(*chosen);
}

void TextsOptions::OkButClick() {
  // Normalised again because the user may have typed the path without the trailing delimiter.
  PathEd = WithBackslash(PathEd);
  settings_.TextsEdStart = PathEd;
  settings_.SaveKeys({"TextsEdStart"}, prompts_);
}

// --- TBaseOptF ---

void BaseOptions::FormShow() {
  DbResEd = settings_.DatabaseResPath;
  DbLmpResEd = settings_.DatabaselmpResPath;
  DbResIshEd = settings_.DatabaseResIsh;
  DbLmpResIshEd = settings_.DatabaselmpResIsh;
  // Reset on each show, so the window's close button stays blocked until OK or Cancel.
  mayClose_ = false;
}

void BaseOptions::ChooseFile(std::string& field) {
  auto chosen = prompts_.OpenFile({}, FileChooserStart(field, settings_),
                                  std::string(kOptionsFileFilter));
  // The chosen file path is stored as returned, without the trailing delimiter the folder fields
  // get.
  if (chosen) field = *chosen;
}

void BaseOptions::ChooseFolder(std::string& field) {
  auto chosen = prompts_.ChooseFolder(std::string(kChooseFolderTitle),
                                      FolderChooserStart(field, settings_));
  if (chosen) field = WithBackslash(*chosen);
}

void BaseOptions::Browse1ButClick() { ChooseFile(DbResEd); }
void BaseOptions::Browse2ButClick() { ChooseFile(DbLmpResEd); }
void BaseOptions::Browse3ButClick() { ChooseFolder(DbResIshEd); }
void BaseOptions::Browse4ButClick() { ChooseFolder(DbLmpResIshEd); }

void BaseOptions::OkButClick() {
  settings_.DatabaseResPath = DbResEd;
  settings_.DatabaselmpResPath = DbLmpResEd;
  settings_.DatabaseResIsh = DbResIshEd;
  settings_.DatabaselmpResIsh = DbLmpResIshEd;
  settings_.SaveKeys({"DatabaseResPath", "DatabaselmpResPath", "DatabaseResIsh", "DatabaselmpResIsh"},
                     prompts_);
  // Set before the editors close, so the dialog may close as soon as OK returns.
  mayClose_ = true;
  // Even when nothing changed: an editor may hold records of a tree that
  // was just pointed elsewhere and back.
  if (closeAllSectionEditors) closeAllSectionEditors();
}

// --- TResPathsF ---

const std::array<std::string_view, ResPathsOptions::kCount> ResPathsOptions::kFileNames = {
    "aiinfo.res", "database.res", "databaselmp.res", "figures.res", "gfx.res",
    "materials.res", "menus.res", "outro.res", "redress.res", "sfx.res",
    "speech.res", "texts.res", "textslmp.res", "textures.res",
};

// Maps a list index to its Settings member in the order of kFileNames, so index 1, "database.res",
// is DatabaseResPath; both lists must keep the same order.
std::string& ResPathsOptions::SettingFor(int index) {
  std::string* paths[kCount] = {
      &settings_.AiinfoResPath,  &settings_.DatabaseResPath, &settings_.DatabaselmpResPath,
      &settings_.FiguresResPath, &settings_.GfxResPath,      &settings_.MaterialsResPath,
      &settings_.MenusResPath,   &settings_.OutroResPath,    &settings_.RedressResPath,
      &settings_.SfxResPath,     &settings_.SpeechResPath,   &settings_.TextsResPath,
      &settings_.TextslmpResPath, &settings_.TexturesResPath,
  };
  return *paths[index];
}

void ResPathsOptions::FormShow() {
  // Works on copies, so the settings change only when OK saves them.
  for (int i = 0; i < kCount; ++i) working_[i] = SettingFor(i);
  FileNamesBoxClick(0);
}

void ResPathsOptions::FileNamesBoxClick(int index) {
  // Out-of-range indices, such as -1 for a click on no item, are ignored; selecting an entry drops
  // any uncommitted text.
  if (index < 0 || index >= kCount) return;
  selected_ = index;
  FilePathEd = working_[index];
  edited_ = false;
}

void ResPathsOptions::FilePathEdChange(const std::string& text) {
  FilePathEd = text;
  edited_ = true;
}

void ResPathsOptions::SavePathButClick() {
  // Commits to the working copy only; Settings is untouched until OK.
  working_[selected_] = FilePathEd;
  edited_ = false;
}

void ResPathsOptions::BrowseButClick() {
  std::string folder = FolderPartOf(FilePathEd);
  std::string start = IsFolder(folder) ? folder : settings_.DefalDir;
  auto chosen = prompts_.SaveFile({}, start, std::string(kOptionsFileFilter));
  if (!chosen) return;
  std::string chosenFolder = FolderPartOf(*chosen);
  // DefalDir is saved at once, even if the dialog is later cancelled, so the next chooser opens
  // where this one ended.
  if (IsFolder(chosenFolder)) {
    settings_.DefalDir = chosenFolder;
    settings_.SaveKeys({"DefalDir"}, prompts_);
  }
  // Goes through the edit handler, so the choice counts as an edit and must be committed before
  // OK.
  FilePathEdChange(*chosen);
}

ResPathsOptions::Outcome ResPathsOptions::OkButClick() {
  // Copies every working path back, untouched ones included, then saves all fourteen keys in one
  // load and save.
  for (int i = 0; i < kCount; ++i) SettingFor(i) = working_[i];
  settings_.SaveKeys({"AiinfoResPath", "DatabaseResPath", "DatabaselmpResPath", "FiguresResPath",
                      "GfxResPath", "MaterialsResPath", "MenusResPath", "OutroResPath",
                      "RedressResPath", "SfxResPath", "SpeechResPath", "TextsResPath",
                      "TextslmpResPath", "TexturesResPath"},
                     prompts_);
  return Outcome::CloseOk;
}

ResPathsOptions::Outcome ResPathsOptions::EnterPressed() {
  // Enter first commits a pending edit and keeps the dialog open; a second Enter then saves and
  // closes.
  if (edited_) {
    SavePathButClick();
    return Outcome::Stay;
  }
  return OkButClick();
}

ResPathsOptions::Outcome ResPathsOptions::EscPressed() {
  if (edited_) {
    // Esc restores the selected entry's working value; only a second Esc cancels the dialog.
    FilePathEd = working_[selected_];
    edited_ = false;
    return Outcome::Stay;
  }
  return CancelButClick();
}

}  // namespace didevu
