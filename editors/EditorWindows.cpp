/*
 * Holds the fixed tables of database sections and of the editor windows that open them, and looks
 * entries up in them. Each window names its section by index into kSections and says whether it
 * edits the single or the multi database set. Captions, section lookups and schemas all go through
 * that index. Every search is a linear scan that returns the first match, or nullptr when nothing
 * fits.
 */
#include "editors/EditorWindows.h"

#include <array>

namespace didevu {
namespace {

// One entry per section: its caption, its database folder, its section number inside that folder
// (counting from 1) and its grid's row count. A window's sectionIndex is a 0-based position in
// this array, so reordering entries changes which section each window opens.
constexpr std::array<SectionInfo, 26> kSections{{
    {"Prints.db : Blood Prints", "prints", 1, 7},
    {"Prints.db : Foot Prints", "prints", 2, 10},
    {"Prints.db : Fire Prints", "prints", 3, 7},
    {"Levers.ldb", "levers", 1, 12},
    {"Items.idb : Materials", "items", 1, 20},
    {"Items.idb : Weapons", "items", 2, 32},
    {"Items.idb : Armors", "items", 3, 38},
    {"Items.idb : Quick Items", "items", 4, 23},
    {"Items.idb : Quest Items", "items", 5, 18},
    {"Items.idb : Loot Items", "items", 6, 19},
    {"Perks.pdb : Skills", "perks", 1, 4},
    {"Perks.pdb : Perks", "perks", 2, 17},
    {"Quests.qdb : Quests", "quests", 1, 8},
    {"Quests.qdb : Briefings", "quests", 2, 11},
    {"Units.udb : Hit Locations", "units", 1, 17},
    {"Units.udb : Race Models", "units", 2, 92},
    {"Units.udb : Monsters Prototypes", "units", 3, 62},
    {"Units.udb : NPCs", "units", 4, 24},
    {"Spells.sdb : Spell Prototypes", "spells", 1, 32},
    {"Spells.sdb : Spell Modifiers", "spells", 2, 9},
    {"Spells.sdb : S_Spells", "spells", 3, 5},
    {"Spells.sdb : S_Armors", "spells", 4, 5},
    {"Spells.sdb : S_Weapons", "spells", 5, 5},
    {"Acks.db : Answers", "acks", 1, 36},
    {"Acks.db : Cryes", "acks", 2, 6},
    {"Acks.db : Others", "acks", 3, 3},
}};

// Short aliases that keep each kWindows entry on one line.
constexpr DatabaseSet S = DatabaseSet::Single;
constexpr DatabaseSet M = DatabaseSet::Multi;

// Every section has a Single window. The multi set has none for the two quests sections and the
// three acks sections, which gives 26 + 21 = 47 entries. Each sectionIndex must stay below 26,
// because SectionOf indexes kSections without a check.
constexpr std::array<EditorWindowInfo, 47> kWindows{{
    {"TSinglPrintsDbR1F", S, 0, "PrintsMenu1"},
    {"TPrintsDbR1F", M, 0, "Bas_Mult_Prints_Razd1Menu"},
    {"TSinglPrintsDbR2F", S, 1, "PrintsMenu2"},
    {"TPrintsDbR2F", M, 1, "Bas_Mult_Prints_Razd2Menu"},
    {"TSinglPrintsDbR3F", S, 2, "PrintsMenu3"},
    {"TPrintsDbR3F", M, 2, "Bas_Mult_Prints_Razd3Menu"},
    {"TLeversF", S, 3, "LeversMenu"},
    {"TLmpLeversF", M, 3, "LmpLeversMenu"},
    {"TSinglItemsIdbR1F", S, 4, "ItemsMenu1"},
    {"TItemsIdbR1F", M, 4, "LmpItemsMenu1"},
    {"TSinglItemsIdbR2F", S, 5, "ItemsMenu2"},
    {"TItemsIdbR2F", M, 5, "LmpItemsMenu2"},
    {"TSinglItemsIdbR3F", S, 6, "ItemsMenu3"},
    {"TItemsIdbR3F", M, 6, "LmpItemsMenu3"},
    {"TSinglItemsIdbR4F", S, 7, "ItemsMenu4"},
    {"TItemsIdbR4F", M, 7, "LmpItemsMenu4"},
    {"TSinglItemsIdbR5F", S, 8, "ItemsMenu5"},
    {"TItemsIdbR5F", M, 8, "LmpItemsMenu5"},
    {"TSinglItemsIdbR6F", S, 9, "ItemsMenu6"},
    {"TItemsIdbR6F", M, 9, "LmpItemsMenu6"},
    {"TSinglPerksPdbR1F", S, 10, "PerksMenu1"},
    {"TPerksPdbR1F", M, 10, "LmpPerksMenu1"},
    {"TSinglPerksPdbR2F", S, 11, "PerksMenu2"},
    {"TPerksPdbR2F", M, 11, "LmpPerksMenu2"},
    {"TSinglQuestsQdbR1F", S, 12, "QuestsMenu1"},
    {"TSinglQuestsQdbR2F", S, 13, "QuestsMenu2"},
    {"TSinglUnitsUdbR1F", S, 14, "UnitsMenu1"},
    {"TUnitsUdbR1F", M, 14, "LmpUnitsMenu1"},
    {"TSinglUnitsUdbR2F", S, 15, "UnitsMenu2"},
    {"TUnitsUdbR2F", M, 15, "LmpUnitsMenu2"},
    {"TSinglUnitsUdbR3F", S, 16, "UnitsMenu3"},
    {"TUnitsUdbR3F", M, 16, "LmpUnitsMenu3"},
    {"TSinglUnitsUdbR4F", S, 17, "UnitsMenu4"},
    {"TUnitsUdbR4F", M, 17, "LmpUnitsMenu4"},
    {"TSinglSpellsSdbR1F", S, 18, "SpellsMenu1"},
    {"TSpellsSdbR1F", M, 18, "LmpSpellsMenu1"},
    {"TSinglSpellsSdbR2F", S, 19, "SpellsMenu2"},
    {"TSpellsSdbR2F", M, 19, "LmpSpellsMenu2"},
    {"TSinglSpellsSdbR3F", S, 20, "SpellsMenu3"},
    {"TSpellsSdbR3F", M, 20, "LmpSpellsMenu3"},
    {"TSinglSpellsSdbR4F", S, 21, "SpellsMenu4"},
    {"TSpellsSdbR4F", M, 21, "LmpSpellsMenu4"},
    {"TSinglSpellsSdbR5F", S, 22, "SpellsMenu5"},
    {"TSpellsSdbR5F", M, 22, "LmpSpellsMenu5"},
    {"TSinglAcksDbR1F", S, 23, "AcksMenu1"},
    {"TSinglAcksDbR2F", S, 24, "AcksMenu2"},
    {"TSinglAcksDbR3F", S, 25, "AcksMenu3"},
}};

}  // namespace

std::span<const SectionInfo> Sections() { return kSections; }
std::span<const EditorWindowInfo> EditorWindows() { return kWindows; }

const SectionInfo& SectionOf(const EditorWindowInfo& window) { return kSections[window.sectionIndex]; }

// This is an exact, case-sensitive match on the class name. For example, "TItemsIdbR2F" gives the
// multi-set Weapons window, and an unknown name gives nullptr.
const EditorWindowInfo* FindEditorWindow(std::string_view windowClass) {
  for (const auto& w : kWindows)
    if (w.windowClass == windowClass) return &w;
  return nullptr;
}

// Folder, 1-based section number and set must all match. For example, ("quests", 1, Multi) gives
// nullptr because no multi-set window exists for that section.
const EditorWindowInfo* FindEditorWindow(std::string_view dbFolder, int section, DatabaseSet set) {
  for (const auto& w : kWindows) {
    const SectionInfo& s = SectionOf(w);
    if (w.set == set && s.dbFolder == dbFolder && s.section == section) return &w;
  }
  return nullptr;
}

// For example, the multi-set window with sectionIndex 5 is captioned "Items.idb : Weapons (LMP)".
std::string WindowCaption(const EditorWindowInfo& window) {
  return std::string(SectionOf(window).caption) +
         (window.set == DatabaseSet::Single ? " (SINGL)" : " (LMP)");
}

// Walks AllSchemas comparing the same folder and section pair that SectionInfo holds, so a section
// listed in kSections that has no schema yields nullptr.
const SectionSchema* FindSchema(std::string_view dbFolder, int section) {
  for (const SectionSchema* schema : AllSchemas())
    if (schema->dbFolder == dbFolder && schema->section == section) return schema;
  return nullptr;
}

const SectionSchema* SchemaOf(const EditorWindowInfo& window) {
  const SectionInfo& s = SectionOf(window);
  return FindSchema(s.dbFolder, s.section);
}

}  // namespace didevu
