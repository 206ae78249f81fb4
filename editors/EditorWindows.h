// The 26 sections and the 47 section editor windows, as data. Every window
// is one generic SectionEditor on its section's schema; the class names
// exist so that the main window, the settings' open-window flags and the
// menus can speak of them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/SectionEditorMenu.h"  // DatabaseSet
#include "editors/SectionSchema.h"

namespace didevu {

struct SectionInfo {
  std::string_view caption;  // without the set's suffix
  std::string_view dbFolder;
  int section = 0;
  int rows = 0;  // the grid's row count
};

struct EditorWindowInfo {
  std::string_view windowClass;  // "TSinglItemsIdbR2F"
  DatabaseSet set = DatabaseSet::Single;
  int sectionIndex = 0;          // into Sections()
  std::string_view menuItem;     // the main window's menu item
};

std::span<const SectionInfo> Sections();
std::span<const EditorWindowInfo> EditorWindows();

const SectionInfo& SectionOf(const EditorWindowInfo& window);
const EditorWindowInfo* FindEditorWindow(std::string_view windowClass);
const EditorWindowInfo* FindEditorWindow(std::string_view dbFolder, int section, DatabaseSet set);

// The window's caption: the section's caption and " (SINGL)" or " (LMP)".
std::string WindowCaption(const EditorWindowInfo& window);

// The schema of a section, or nullptr for a section the table does not know.
const SectionSchema* FindSchema(std::string_view dbFolder, int section);
const SectionSchema* SchemaOf(const EditorWindowInfo& window);
// Every section's schema, in the order of Sections().
std::span<const SectionSchema* const> AllSchemas();

}  // namespace didevu
