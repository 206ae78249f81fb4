// What the three options dialogs do, without their widgets: the texts
// options (TTextsOptF), the database options (TBaseOptF) and the archive
// paths (TResPathsF). The dialogs show the fields held here and forward
// clicks and keys; every change of a setting follows the save rule.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "core/Prompts.h"

namespace didevu {

// The title of the folder browser of the option dialogs.
inline constexpr std::string_view kChooseFolderTitle = "Выберите директорию";
// The file choosers' filter (Qt's form of "*.res; *.mq" and "*.*").
inline constexpr std::string_view kOptionsFileFilter =
    "Ресурсные файлы ДМ (*.res *.mq);;Все файлы (*.*)";

// Where a folder chooser opens: the field's folder when it exists, else DefalDir.
std::string FolderChooserStart(const std::string& field, const Settings& settings);
// Where a file chooser opens: the field's path (its name preset) when the
// field's folder exists, else DefalDir.
std::string FileChooserStart(const std::string& field, const Settings& settings);

class TextsOptions {
 public:
  TextsOptions(Settings& settings, Prompts& prompts) : settings_(settings), prompts_(prompts) {}

  std::string PathEd;

  void FormShow();
  void TextsResButClick();
  void TextslmpResButClick();
  void BrowseButClick();
  // Saves TextsEdStart; the dialog then closes with OK.
  void OkButClick();

 private:
  Settings& settings_;
  Prompts& prompts_;
};

class BaseOptions {
 public:
  BaseOptions(Settings& settings, Prompts& prompts) : settings_(settings), prompts_(prompts) {}

  std::string DbResEd, DbLmpResEd, DbResIshEd, DbLmpResIshEd;
  // Called after OK has saved the paths: the editors work on the trees they name.
  std::function<void()> closeAllSectionEditors;

  void FormShow();
  void Browse1ButClick();
  void Browse2ButClick();
  void Browse3ButClick();
  void Browse4ButClick();
  // Saves the four paths; the dialog closes with OK, then every section editor closes.
  void OkButClick();
  void CancelButClick() { mayClose_ = true; }
  // The window's own close button does nothing: only OK and Cancel close.
  bool MayClose() const { return mayClose_; }

 private:
  void ChooseFile(std::string& field);
  void ChooseFolder(std::string& field);

  Settings& settings_;
  Prompts& prompts_;
  bool mayClose_ = false;
};

class ResPathsOptions {
 public:
  static constexpr int kCount = 14;
  static const std::array<std::string_view, kCount> kFileNames;  // "aiinfo.res" ...

  ResPathsOptions(Settings& settings, Prompts& prompts) : settings_(settings), prompts_(prompts) {}

  enum class Outcome { Stay, CloseOk, CloseCancel };

  std::string FilePathEd;
  int Selected() const { return selected_; }
  bool Edited() const { return edited_; }
  bool OkButEnabled() const { return !edited_; }
  bool SavePathButEnabled() const { return edited_; }
  const std::string& WorkingPath(int index) const { return working_.at(index); }

  void FormShow();
  void FileNamesBoxClick(int index);
  void FilePathEdChange(const std::string& text);
  void SavePathButClick();
  void BrowseButClick();
  // Saves the fourteen paths in list order.
  Outcome OkButClick();
  Outcome CancelButClick() { return Outcome::CloseCancel; }
  Outcome EnterPressed();
  Outcome EscPressed();

 private:
  std::string& SettingFor(int index);

  Settings& settings_;
  Prompts& prompts_;
  std::array<std::string, kCount> working_;
  int selected_ = 0;
  bool edited_ = false;
};

}  // namespace didevu
