// The resource archives window's behaviour: the fourteen standard archives
// unpacked into their unpack folders and packed back, any other archive or
// folder through the option dialogs, and optimising an archive. TResursForm
// shows one of these and forwards its clicks.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/Prompts.h"

namespace didevu {

struct Settings;
class ArchiveTool;
class OperationClock;

// One row of the window: the archive's file name and where its path is kept.
struct StandardArchive {
  std::string_view name;      // "aiinfo": the buttons are aiinfoPbut and aiinfoUbut
  std::string_view fileName;  // "aiinfo.res", the row's label and button caption
  std::string_view key;       // the settings key holding the archive's path
  std::string Settings::*path;
};

// The rows from top to bottom.
extern const std::array<StandardArchive, 14> kStandardArchives;

// The file chooser filter of the archive choosers.
inline constexpr const char* kResourceFileFilter =
    "Ресурсные файлы ДМ (*.res *.mq);;Все файлы (*.*)";

class ArchivesWindow {
 public:
  using FolderDeleter = std::function<void(const std::string& folder)>;
  // The option dialogs; each returns what it chose, or empty when cancelled.
  using AskOptions = std::function<std::string(const std::string& path)>;

  static constexpr const char* kWindowClass = "TResursForm";

  ArchivesWindow(Settings& settings, ArchiveTool& tool, Prompts& prompts);

  void SetFolderDeleter(FolderDeleter deleter) { deleteFolder_ = std::move(deleter); }
  void SetAskUnpackOptions(AskOptions ask) { askUnpackOptions_ = std::move(ask); }
  void SetAskPackOptions(AskOptions ask) { askPackOptions_ = std::move(ask); }
  // Told what a run of the archive tool did and how long it took, for the
  // main window's status bar: "Распаковка: texts.res, 2,4 с".
  std::function<void(const std::string& text)> onStatus;

  // Fills the state from the settings and the disk (the updating flag is
  // set meanwhile); run on show and after each standard unpack.
  void FormShow();
  // The window closes: its open-window flag is set again.
  void FormClose();

  bool Updating() const { return updating_; }
  bool OptStandResChecked() const { return optStandResChecked_; }
  bool UnpackEnabled(std::size_t row) const { return unpackEnabled_.at(row); }
  bool PackEnabled(std::size_t row) const { return packEnabled_.at(row); }
  std::string ArchivePath(std::size_t row) const;

  // aiinfoUbutClick ... databaseUbutClick.
  void UnpackStandard(std::size_t row);
  // aiinfoPbutClick ... databasePbutClick.
  void PackStandard(std::size_t row);

  void UnpFilClick();
  void PackDirClick();
  void OptimizeButClick();
  // The check box changed to checked (by the user, or by FormShow).
  void OptStandResCBClick(bool checked);
  // The label beside the box toggles it.
  void Label15Click() { OptStandResCBClick(!optStandResChecked_); }

 private:
  void Report(std::string_view operation, bool done, const std::string& archive,
              const OperationClock& clock) const;
  void SaveDefalDir(const std::string& folder);

  Settings& settings_;
  ArchiveTool& tool_;
  Prompts& prompts_;
  FolderDeleter deleteFolder_;
  AskOptions askUnpackOptions_, askPackOptions_;
  bool updating_ = false;
  bool optStandResChecked_ = false;
  std::array<bool, 14> unpackEnabled_{};
  std::array<bool, 14> packEnabled_{};
};

// Removes a folder with everything in it, unless the guard of ClearDir
// refuses it; tells the user why a folder stays.
void RemoveFolderOrTell(const std::string& folder, Prompts& prompts);
// Makes one level of folder; true when the folder exists afterwards.
bool CreateOneFolder(const std::string& folder);
// Sets a file's attributes to the archive attribute alone, which clears
// read-only (and on Windows hidden and system).
void SetArchiveAttributeOnly(const std::string& path);

}  // namespace didevu
