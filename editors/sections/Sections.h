// The section schemas written so far, one file per database.
#pragma once

#include "editors/SectionSchema.h"

namespace didevu::sections {

// prints.db
extern const SectionSchema kBloodPrints;
extern const SectionSchema kFootPrints;
extern const SectionSchema kFirePrints;
// items.idb
extern const SectionSchema kMaterials;
// These and kMaterials take items section numbers 1 to 6 in declaration order; of the six, only
// kMaterials has a load correction.
extern const SectionSchema kWeapons;
extern const SectionSchema kArmors;
extern const SectionSchema kQuickItems;
extern const SectionSchema kQuestItems;
extern const SectionSchema kLootItems;
// levers.ldb
extern const SectionSchema kLevers;
// units.udb
extern const SectionSchema kHitLocations;
extern const SectionSchema kRaceModels;
// kMonsters and kNpcs use units section numbers 3 and 4.
extern const SectionSchema kMonsters;
extern const SectionSchema kNpcs;
// spells.sdb
extern const SectionSchema kSpellPrototypes;
extern const SectionSchema kSpellModifiers;
// kSSpells, kSArmors and kSWeapons share one row table and use MaskRule::Repeatable.
extern const SectionSchema kSSpells;
extern const SectionSchema kSArmors;
extern const SectionSchema kSWeapons;
// acks.db
extern const SectionSchema kAnswers;
extern const SectionSchema kCryes;
extern const SectionSchema kOthers;
// perks.pdb
extern const SectionSchema kSkills;
extern const SectionSchema kPerks;
// quests.qdb
extern const SectionSchema kQuests;
// kQuests uses MaskRule::DummyExempt and renumbers its field 7 on load, while kBriefings uses
// Unique.
extern const SectionSchema kBriefings;

}  // namespace didevu::sections
