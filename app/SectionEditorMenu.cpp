/*
 * A fixed table of the 47 section editor menu items, with two linear lookups into it. It holds 26
 * rows for the single-player set followed by 21 for the multiplayer set. Each row ties a database
 * submenu, a menu item name, its caption and the editor window class. The main window builds its
 * submenus from the rows in order, and StartUp marks every listed class closed at start. Both
 * lookups return a pointer into this static table, which lives for the whole program.
 */
#include "app/SectionEditorMenu.h"

namespace didevu {

namespace {
// Short aliases keep each row on one line.
constexpr auto S = DatabaseSet::Single;
constexpr auto M = DatabaseSet::Multi;
}  // namespace

// Row order is menu order, and rows sharing a databaseMenu form one submenu. The rows with an
// empty databaseMenu, the levers editors, sit directly in the set's menu and use the file name as
// their caption. The multi set has no acks.db or quests.qdb rows, and its prints item names follow
// another pattern, so its names cannot be derived from the single rows. The size 47 in the
// declaration must match the row count.
const std::array<SectionEditorMenuItem, 47> kSectionEditorMenu = {{
    {S, "acks.db", "AcksMenu1", "Answers", "TSinglAcksDbR1F"},
    {S, "acks.db", "AcksMenu2", "Cryes", "TSinglAcksDbR2F"},
    {S, "acks.db", "AcksMenu3", "Others", "TSinglAcksDbR3F"},
    {S, "items.idb", "ItemsMenu1", "Materials", "TSinglItemsIdbR1F"},
    {S, "items.idb", "ItemsMenu2", "Weapons", "TSinglItemsIdbR2F"},
    {S, "items.idb", "ItemsMenu3", "Armors", "TSinglItemsIdbR3F"},
    {S, "items.idb", "ItemsMenu4", "Quick Items", "TSinglItemsIdbR4F"},
    {S, "items.idb", "ItemsMenu5", "Quest Items", "TSinglItemsIdbR5F"},
    {S, "items.idb", "ItemsMenu6", "Loot Items", "TSinglItemsIdbR6F"},
    {S, "", "LeversMenu", "levers.ldb", "TLeversF"},
    {S, "perks.pdb", "PerksMenu1", "Skills", "TSinglPerksPdbR1F"},
    {S, "perks.pdb", "PerksMenu2", "Perks", "TSinglPerksPdbR2F"},
    {S, "prints.db", "PrintsMenu1", "BloodPrints", "TSinglPrintsDbR1F"},
    {S, "prints.db", "PrintsMenu2", "FootPrints", "TSinglPrintsDbR2F"},
    {S, "prints.db", "PrintsMenu3", "FirePrints", "TSinglPrintsDbR3F"},
    {S, "quests.qdb", "QuestsMenu1", "Quests", "TSinglQuestsQdbR1F"},
    {S, "quests.qdb", "QuestsMenu2", "Briefings", "TSinglQuestsQdbR2F"},
    {S, "spells.sdb", "SpellsMenu1", "SpellPrototypes", "TSinglSpellsSdbR1F"},
    {S, "spells.sdb", "SpellsMenu2", "SpellModifiers", "TSinglSpellsSdbR2F"},
    {S, "spells.sdb", "SpellsMenu3", "S_Spells", "TSinglSpellsSdbR3F"},
    {S, "spells.sdb", "SpellsMenu4", "S_Armors", "TSinglSpellsSdbR4F"},
    {S, "spells.sdb", "SpellsMenu5", "S_Weapons", "TSinglSpellsSdbR5F"},
    {S, "units.udb", "UnitsMenu1", "HitLocations", "TSinglUnitsUdbR1F"},
    {S, "units.udb", "UnitsMenu2", "RaceModels", "TSinglUnitsUdbR2F"},
    {S, "units.udb", "UnitsMenu3", "MonstersPrototypes", "TSinglUnitsUdbR3F"},
    {S, "units.udb", "UnitsMenu4", "NPCs", "TSinglUnitsUdbR4F"},

    {M, "items.idb", "LmpItemsMenu1", "Materials", "TItemsIdbR1F"},
    {M, "items.idb", "LmpItemsMenu2", "Weapons", "TItemsIdbR2F"},
    {M, "items.idb", "LmpItemsMenu3", "Armors", "TItemsIdbR3F"},
    {M, "items.idb", "LmpItemsMenu4", "Quick Items", "TItemsIdbR4F"},
    {M, "items.idb", "LmpItemsMenu5", "Quest Items", "TItemsIdbR5F"},
    {M, "items.idb", "LmpItemsMenu6", "Loot Items", "TItemsIdbR6F"},
    {M, "", "LmpLeversMenu", "levers.ldb", "TLmpLeversF"},
    {M, "perks.pdb", "LmpPerksMenu1", "Skills", "TPerksPdbR1F"},
    {M, "perks.pdb", "LmpPerksMenu2", "Perks", "TPerksPdbR2F"},
    {M, "prints.db", "Bas_Mult_Prints_Razd1Menu", "BloodPrints", "TPrintsDbR1F"},
    {M, "prints.db", "Bas_Mult_Prints_Razd2Menu", "FootPrints", "TPrintsDbR2F"},
    {M, "prints.db", "Bas_Mult_Prints_Razd3Menu", "FirePrints", "TPrintsDbR3F"},
    {M, "spells.sdb", "LmpSpellsMenu1", "SpellPrototypes", "TSpellsSdbR1F"},
    {M, "spells.sdb", "LmpSpellsMenu2", "SpellModifiers", "TSpellsSdbR2F"},
    {M, "spells.sdb", "LmpSpellsMenu3", "S_Spells", "TSpellsSdbR3F"},
    {M, "spells.sdb", "LmpSpellsMenu4", "S_Armors", "TSpellsSdbR4F"},
    {M, "spells.sdb", "LmpSpellsMenu5", "S_Weapons", "TSpellsSdbR5F"},
    {M, "units.udb", "LmpUnitsMenu1", "HitLocations", "TUnitsUdbR1F"},
    {M, "units.udb", "LmpUnitsMenu2", "RaceModels", "TUnitsUdbR2F"},
    {M, "units.udb", "LmpUnitsMenu3", "MonstersPrototypes", "TUnitsUdbR3F"},
    {M, "units.udb", "LmpUnitsMenu4", "NPCs", "TUnitsUdbR4F"},
}};

// Scans in table order and returns the first row with an equal name; every menuItem in the table
// is distinct, so at most one row can match.
const SectionEditorMenuItem* FindSectionEditorByMenuItem(std::string_view menuItem) {
  for (const auto& item : kSectionEditorMenu)
    if (item.menuItem == menuItem) return &item;
  return nullptr;
}

// Same scan by window class; the classes in the table are distinct as well, and a class not
// listed, such as "TResursForm", yields nullptr.
const SectionEditorMenuItem* FindSectionEditorByClass(std::string_view windowClass) {
  for (const auto& item : kSectionEditorMenu)
    if (item.windowClass == windowClass) return &item;
  return nullptr;
}

}  // namespace didevu
