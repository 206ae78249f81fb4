// units.udb: monster prototypes and NPCs.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

// The numbers 6 and 7 are no weapon type; a stored 6 or 7 shows bare.
constexpr std::string_view kWeaponTypes =
    "0     SWORD\r1     AXE\r2     DAGGER\r3     SPEAR\r4     HAMMER\r5     BOW\r"
    "8     HANDS\r9     HANDS1\r10     HANDS2\r11     HANDS3\r12     HANDS4\r13     HANDS5\r"
    "14     HANDS6\r15     HANDS7\r16     MAGIC\r";

// 62 rows over 44 fields; only fields 26 to 29 and 31 are split. Rows 1 to 25 map one to one onto
// fields 1 to 25, so row 20, named by the damage-max PairedRow, is the field-20 minimum: a minimum
// of 5 with 3 stored in field 21 shows a maximum of 8. Fields 26 and 27 each hold six floats at
// 4-byte steps (24 bytes), and field 31 holds three. In fields 28 and 29 the second ElementAt
// argument runs 0 to 3, one below the first, whereas prints.db passes equal pairs. Rows 19 and 40
// share one choice list.
constexpr RowSpec kMonsterRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Base Race", 2, Whole(), K::Text),
    Row("Unknown1", 3, Whole(), K::Int32),
    Row("Graphics Data Skin Index", 4, Whole(), K::Int32),
    Row("Graphics Data Hair", 5, Whole(), K::Int32),
    Row("Graphics Data Complection X", 6, Whole(), K::Float32),
    Row("Graphics Data Complection Y", 7, Whole(), K::Float32),
    Row("Graphics Data Complection Z", 8, Whole(), K::Float32),
    Row("Unknown2 (BOOL)", 9, Whole(), K::Text),  // a text, whatever its name says
    Row("Stats Health", 10, Whole(), K::Float32),
    Row("Stats Mana", 11, Whole(), K::Float32),
    Row("Stats Absorbtion", 12, Whole(), K::Float32),
    Row("Tuning Actions", 13, Whole(), K::Float32),
    Row("Tunig Move", 14, Whole(), K::Float32),
    Row("Attack Range", 15, Whole(), K::Float32),
    Row("Stats To hit", 16, Whole(), K::Float32),
    Row("Stats Parry", 17, Whole(), K::Float32),
    Row("Tuning Weapon Weight", 18, Whole(), K::Float32),
    ChoiceRow("Attack Weapon Type ID", 19, kWeaponTypes),
    Row("Stats Damage Min", 20, Whole(), K::Float32),
    // The field holds the maximum less the minimum; the row shows the maximum.
    PairedRow("Stats Damage Max", 21, Whole(), K::SumWithOther, 20),
    Row("Skills General", 22, Whole(), K::Float32),
    Row("Skills Steal", 23, Whole(), K::Float32),
    Row("Skills Tame", 24, Whole(), K::Float32),
    Row("Skills Peripheral", 25, Whole(), K::Float32),
    Row("Senses Sight", 26, BytesAt(0), K::Float32),
    Row("Senses Infra", 26, BytesAt(4), K::Float32),
    Row("Senses Senselife", 26, BytesAt(8), K::Float32),
    Row("Senses Hearing", 26, BytesAt(12), K::Float32),
    Row("Senses Smell", 26, BytesAt(16), K::Float32),
    Row("Senses Tracking", 26, BytesAt(20), K::Float32),
    Row("Detections Sight", 27, BytesAt(0), K::Float32),
    Row("Detections Infra", 27, BytesAt(4), K::Float32),
    Row("Detections Senselife", 27, BytesAt(8), K::Float32),
    Row("Detections Hearing", 27, BytesAt(12), K::Float32),
    Row("Detections Smell", 27, BytesAt(16), K::Float32),
    Row("Detections Tracking", 27, BytesAt(20), K::Float32),
    // Fields 28 and 29: the common and the rare loot, four tagged elements.
    Row("Common loot Probability", 28, ElementAt(1, 0), K::Float32),
    Row("Common loot Mask", 28, ElementAt(2, 1), K::Int32),
    Row("Common loot Min", 28, ElementAt(3, 2), K::Float32),
    Row("Common loot Max", 28, ElementAt(4, 3), K::Float32),
    Row("Rare loot Probability", 29, ElementAt(1, 0), K::Float32),
    Row("Rare loot Mask", 29, ElementAt(2, 1), K::Int32),
    Row("Rare loot Min", 29, ElementAt(3, 2), K::Float32),
    Row("Rare loot Max", 29, ElementAt(4, 3), K::Float32),
    Row("Items", 30, Whole(), K::TextList),
    Row("Skills Elemental", 31, BytesAt(0), K::Float32),
    Row("Skills Senses", 31, BytesAt(4), K::Float32),
    Row("Skills Astral", 31, BytesAt(8), K::Float32),
    Row("Spells", 32, Whole(), K::TextList),
    Row("Equipment Wears", 33, Whole(), K::TextList),
    Row("Equipment Weapon №1", 34, Whole(), K::Text),
    Row("Graphics Data Info Window Scale", 35, Whole(), K::Float32),
    Row("Graphics Data Altitude", 36, Whole(), K::Float32),
    Row("Tuning To hit Random", 37, Whole(), K::Float32),
    Row("Graphics Data Dialog Camera Distance", 38, Whole(), K::Float32),
    Row("Graphics Data Dialog Camera Height", 39, Whole(), K::Float32),
    ChoiceRow("Attack Real Weapon Type ID", 40, kWeaponTypes),
    Row("Graphics Data Detonation", 41, Whole(), K::Float32),
    Row("Base Level", 42, Whole(), K::Int32),
    Row("Equipment Weapon №2", 43, Whole(), K::Text),
    Row("Stats Exp", 44, Whole(), K::Float32),
};

// 24 rows over 15 fields. Fields 7 and 8 are the only ones split; the rest are read whole. Fields
// 3 to 6 and 13 are floats, Money in field 14 is an integer, and fields 9 to 12 are text lists.
// Unlike monsters, no row here is paired or uses a choice list.
constexpr RowSpec kNpcRows[] = {
    Row("Name", 1, Whole(), K::Text),
    // Any length, kept as loaded (or as loaded from a file) and written back unchanged.
    ButtonRow("Unknown1", 2, Whole(), K::Raw),
    Row("Exp", 3, Whole(), K::Float32),
    Row("Strength", 4, Whole(), K::Float32),
    Row("Dexterity", 5, Whole(), K::Float32),
    Row("Intelligence", 6, Whole(), K::Float32),
    // Field 7: three one-byte values; field 8: eight.
    Row("Science (Ловкость рук тут!)", 7, BytesAt(0, 1), K::Byte8),
    Row("Stealing", 7, BytesAt(1, 1), K::Byte8),
    Row("Tame", 7, BytesAt(2, 1), K::Byte8),
    Row("Melee", 8, BytesAt(0, 1), K::Byte8),
    Row("Archery", 8, BytesAt(1, 1), K::Byte8),
    Row("Backstab", 8, BytesAt(2, 1), K::Byte8),
    Row("Elemental", 8, BytesAt(3, 1), K::Byte8),
    Row("Senses", 8, BytesAt(4, 1), K::Byte8),
    Row("Astral", 8, BytesAt(5, 1), K::Byte8),
    Row("Stealth", 8, BytesAt(6, 1), K::Byte8),
    Row("Awareness", 8, BytesAt(7, 1), K::Byte8),
    Row("Perks", 9, Whole(), K::TextList),
    Row("Weapons", 10, Whole(), K::TextList),
    Row("QItems", 11, Whole(), K::TextList),
    Row("Spells", 12, Whole(), K::TextList),
    Row("Exp To Distribute", 13, Whole(), K::Float32),
    Row("Money", 14, Whole(), K::Int32),
    Row("Unknown2", 15, Whole(), K::Byte8),
};

}  // namespace

// Section 3 of units. The 44 equals the highest field number, not the 62-row count, since fields
// 26 to 29 and 31 each feed several rows.
const SectionSchema kMonsters{"Units.udb : Monsters Prototypes", "units", 3, MaskRule::Unique,
                              kMonsterRows, {}, 44};
// Section 4. Here 15 is again the highest field number, while the row count is 24.
const SectionSchema kNpcs{"Units.udb : NPCs", "units", 4, MaskRule::Unique, kNpcRows, {}, 15};

}  // namespace didevu::sections
