// The section editor items of the main window's "Базы" menu: where each
// item sits, its caption, and the window class it toggles. The main window
// builds its two submenus from this table in order.
#pragma once

#include <array>
#include <string_view>

namespace didevu {

enum class DatabaseSet { Single, Multi };

struct SectionEditorMenuItem {
  DatabaseSet set;
  std::string_view databaseMenu;  // "items.idb"; empty for an item of the set's menu itself
  std::string_view menuItem;      // "ItemsMenu2"; its click handler is menuItem + "Click"
  std::string_view caption;       // "Weapons"
  std::string_view windowClass;   // "TSinglItemsIdbR2F"
};

inline constexpr std::string_view kSingleMenuCaption = "Сингл";
inline constexpr std::string_view kMultiMenuCaption = "Мульти";

extern const std::array<SectionEditorMenuItem, 47> kSectionEditorMenu;

// nullptr when no item has that name / class.
const SectionEditorMenuItem* FindSectionEditorByMenuItem(std::string_view menuItem);
const SectionEditorMenuItem* FindSectionEditorByClass(std::string_view windowClass);

}  // namespace didevu
