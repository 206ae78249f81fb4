// What runs before the main window exists: the settings file is read, or
// made on a first start from what the registry tells about the game and
// about an older version of this program, or upgraded from an older
// settings version; then every setting is held in memory.
//
// Everything the outside world supplies is handed in (the program folder
// inside the settings, the screen size, the registry, the prompts), so the
// whole of it runs in a test without a display.
#pragma once

#include <string>

#include "app/Settings.h"
#include "app/VerInfoTxtFormat.h"
#include "core/Prompts.h"
#include "platform/Registry.h"

namespace didevu {

// The application's title, also the caption of start-up's questions.
inline constexpr std::string_view kAppTitle = "Редактор части ресурсов ДМ ";

// The game's and the old program's registry keys.
inline constexpr std::string_view kGameKey = "\\Software\\Greyfen Works\\Duskmoor\\";
inline constexpr std::string_view kGamePathsKey = "\\Software\\Greyfen Works\\Duskmoor\\Path Settings";
inline constexpr std::string_view kOldProgramKey = "\\Software\\VaDadode";

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The folder of an executable path, cut after its last delimiter.
std::string ProgramFolderOf(std::string_view executablePath);

class StartUp {
 public:
  // settings.programFolder must be set (ending with the delimiter).
  StartUp(Settings& settings, Prompts& prompts, Registry& registry, ScreenSize screen)
      : settings_(settings), prompts_(prompts), registry_(registry), screen_(screen) {}

  // Start-up as a whole; afterwards every setting is in memory.
  void Run();

  // The version record made at start-up; the about box shows it.
  const TVerInfoTxtFormat& Version() const { return version_; }

  // The window classes whose open-window flags start-up sets.
  static void MarkAllWindowsClosed(Settings& settings);

 private:
  void Upgrade();
  void FirstStart();
  void DetectGame();
  void ImportOldEntry();
  void SetArchivePaths();

  Settings& settings_;
  Prompts& prompts_;
  Registry& registry_;
  ScreenSize screen_;
  TVerInfoTxtFormat version_;
};

}  // namespace didevu
