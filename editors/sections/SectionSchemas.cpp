// The schemas of all 26 sections, in the order of the section table.
#include <algorithm>

#include "editors/EditorWindows.h"
#include "editors/sections/Sections.h"

namespace didevu {

namespace {
// These 26 entries follow the section table's order. It differs from the declaration order in
// Sections.h: for example, levers come before items here.
constexpr const SectionSchema* kAll[] = {
    &sections::kBloodPrints,     &sections::kFootPrints,      &sections::kFirePrints,
    &sections::kLevers,
    &sections::kMaterials,       &sections::kWeapons,         &sections::kArmors,
    &sections::kQuickItems,      &sections::kQuestItems,      &sections::kLootItems,
    &sections::kSkills,          &sections::kPerks,
    &sections::kQuests,          &sections::kBriefings,
    &sections::kHitLocations,    &sections::kRaceModels,      &sections::kMonsters,
    &sections::kNpcs,
    &sections::kSpellPrototypes, &sections::kSpellModifiers,  &sections::kSSpells,
    &sections::kSArmors,         &sections::kSWeapons,
    &sections::kAnswers,         &sections::kCryes,           &sections::kOthers,
};
}  // namespace

// A view over the static array. The pointers are to namespace-scope constants, so the span stays
// valid for the whole run of the program.
std::span<const SectionSchema* const> AllSchemas() { return kAll; }

// Largest field number among the rows, or 0 when there are none. For levers it is 8, even though
// twelve rows share those fields.
int HighestField(const SectionSchema& schema) {
  int highest = 0;
  for (const RowSpec& row : schema.rows) highest = std::max<int>(highest, row.field);
  return highest;
}

}  // namespace didevu
