// What the shell hands to the modules that register their windows in the
// program's main(): the settings, the prompts and the shared windows, as
// plain interfaces so that a module needs none of the shell's widgets.
#pragma once

#include <functional>
#include <string>

#include "app/Settings.h"
#include "app/VerInfoTxtFormat.h"
#include "core/Progress.h"
#include "core/Prompts.h"
#include "app/SectionEditorMenu.h"  // DatabaseSet

class QWidget;

namespace didevu {

struct AppContext {
  Settings& settings;
  Prompts& prompts;
  // The progress window (TShowProcessF) for database unpacking and building.
  ProgressObserver& progress;
  // Removes a folder with everything in it while the deleting notice
  // (TDelForm) is shown.
  std::function<void(const std::string& folder)> deleteFolder;
  // The main window's CloseAllSectionEditors.
  std::function<void()> closeAllSectionEditors;
  const TVerInfoTxtFormat& version;
  // The whole-tree check of a set, shown over parent (the source manager's
  // "Проверить"); empty while no module brings it.
  std::function<void(DatabaseSet set, QWidget* parent)> checkSources = {};
  // Tells the user what an operation just did, in the main window's status
  // bar ("Сохранено: 0000003.zap"); texts are UTF-8, StatusText.h words
  // them. Empty (tests, no main window yet): nothing is shown.
  std::function<void(const std::string& text)> ShowStatus = {};
};

}  // namespace didevu
