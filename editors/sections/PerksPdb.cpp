// perks.pdb: skills and perks.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

constexpr RowSpec kSkillRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Code", 2, Whole(), K::Text),
    Row("Texture Type Index", 3, BytesAt(0), K::Int32),
    Row("Base Attributes   (LIST)", 4, Whole(), K::TextList),
};

// The skill a perk belongs to decides its skill number; the comparison is
// exact, so "Melee" keeps whatever number was typed. No skill has number 2.
constexpr TypeEntry kSkillNumbers[] = {
    {"melee", 0}, {"archery", 1}, {"elemental", 3},
    {"sense", 4}, {"astral", 5},  {"none", 2147483647},
};

constexpr RowSpec kPerkRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Code", 2, Whole(), K::Text),
    Row("Texture Type Index", 3, BytesAt(0), K::Int32),
    Row("Perk", 4, Whole(), K::Text),
    Row("Skill", 5, Whole(), K::Text),
    TypeNumberRow("Skill ID (генер. автоматич.)", 6, BytesAt(0), 5, kSkillNumbers),
    ButtonRow("Unknown1", 7, Whole(), K::Raw),
    Row("SL", 8, BytesAt(0), K::Int32),
    Row("Str", 9, BytesAt(0), K::Float32),
    Row("Dex", 10, BytesAt(0), K::Float32),
    Row("Int", 11, BytesAt(0), K::Float32),
    Row("Cost", 12, BytesAt(0), K::Int32),
    Row("Modifier", 13, BytesAt(0), K::Int32),
    Row("Mult", 14, BytesAt(0), K::Int32),
    Row("Add", 15, BytesAt(0), K::Int32),
    Row("Active", 16, BytesAt(0, 1), K::Flag8),
    Row("Perk Exclusive", 17, BytesAt(0), K::Int32),
};

}  // namespace

const SectionSchema kSkills{"Perks.pdb : Skills", "perks", 1, MaskRule::Unique, kSkillRows, {}, 4};
const SectionSchema kPerks{"Perks.pdb : Perks", "perks", 2, MaskRule::Unique, kPerkRows, {}, 17};

}  // namespace didevu::sections
