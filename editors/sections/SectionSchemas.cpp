// Every schema written so far. A section whose schema is not listed here
// has its windows in the window table but no editor yet.
#include <algorithm>

#include "editors/EditorWindows.h"
#include "editors/sections/Sections.h"

namespace didevu {

namespace {
constexpr const SectionSchema* kAll[] = {
    &sections::kBloodPrints, &sections::kFootPrints,   &sections::kFirePrints,
    &sections::kLevers,      &sections::kHitLocations, &sections::kRaceModels,
    &sections::kMaterials,   &sections::kWeapons,      &sections::kArmors,
    &sections::kQuickItems,  &sections::kQuestItems,   &sections::kLootItems,
    &sections::kSpellPrototypes, &sections::kSpellModifiers, &sections::kSSpells,
    &sections::kSArmors, &sections::kSWeapons,
    &sections::kAnswers,     &sections::kCryes,        &sections::kOthers,
    &sections::kMonsters,
    &sections::kNpcs,
    &sections::kSkills,
    &sections::kPerks,
    &sections::kQuests,
    &sections::kBriefings,
};
}  // namespace

std::span<const SectionSchema* const> AllSchemas() { return kAll; }

int HighestField(const SectionSchema& schema) {
  int highest = 0;
  for (const RowSpec& row : schema.rows) highest = std::max<int>(highest, row.field);
  return highest;
}

}  // namespace didevu
