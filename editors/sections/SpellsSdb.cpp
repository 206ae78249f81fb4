// spells.sdb: spell prototypes, spell modifiers, and the three sections
// that attach modifiers to a prototype (S_Spells, S_Armors, S_Weapons),
// whose records may share a prototype.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

// Choice list for the prototype TypeID. Each entry is a number, five blanks and a name, ended by
// '\r'; the final '\r' closes the last entry.
constexpr std::string_view kSchools = "0     ELEMENTAL\r1     SENSES\r2     ASTRAL\r";

// Same format, numbered 0 to 7 without gaps, and used by the modifier TypeID row.
constexpr std::string_view kModifierTypes =
    "0     RANGE\r1     TARGETS\r2     AREA\r3     EFFECT\r4     DURATION\r5     MANA\r"
    "6     FILTER\r7     ITEM\r";

// Shown for the prototype Target row, whose Code4Row width is 1.
constexpr std::string_view kOneCharMessage =
    "Выделенное поле имеет неправильный формат. Не больше 1 символа (любого), либо без символов.";
// Shown for the modifier Code row, whose Code4Row width is 4.
constexpr std::string_view kFourCharsMessage =
    "Выделенное поле имеет неправильный формат. Не больше 4 символов (любых), либо вообще без "
    "символов.";

// 32 rows over 28 fields. Every field but 21 is read whole, and field 21 splits into five one-byte
// flags at offsets 0 to 4.
constexpr RowSpec kPrototypeRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Code", 2, Whole(), K::Text),
    Row("SubType", 3, Whole(), K::Text),
    Row("Price", 4, Whole(), K::Float32),
    ChoiceRow("TypeID", 5, kSchools),
    Row("Mana", 6, Whole(), K::Float32),
    Row("Slots", 7, Whole(), K::Int32),
    Row("Speed", 8, Whole(), K::Float32),
    Row("Range", 9, Whole(), K::Float32),
    Row("Area", 10, Whole(), K::Float32),
    Row("Effect", 11, Whole(), K::Float32),
    Code4Row("Target", 12, 1, kOneCharMessage),
    Row("Num Targets", 13, Whole(), K::Int32),
    Row("Duration", 14, Whole(), K::Int32),
    Row("Actions", 15, Whole(), K::Int32),
    Row("Require Trace", 16, Whole(), K::Int32),
    Row("Built-in Mods", 17, Whole(), K::CodeList),
    Row("Special Mods", 18, Whole(), K::CodeList),
    Row("Texture Type Index", 19, Whole(), K::Int32),
    Row("Unknown1", 20, Whole(), K::Int32),
    // Field 21: five flag bytes.
    Row("Range Mod", 21, BytesAt(0, 1), K::Flag8),
    Row("Targets Mod", 21, BytesAt(1, 1), K::Flag8),
    Row("Area Mod", 21, BytesAt(2, 1), K::Flag8),
    Row("Effect Mod", 21, BytesAt(3, 1), K::Flag8),
    Row("Duration Mod", 21, BytesAt(4, 1), K::Flag8),
    Row("Complex", 22, Whole(), K::Int32),
    Row("ShopInfo", 23, Whole(), K::Shops),
    Row("Unknown2", 24, Whole(), K::Float32),
    Row("Unknown3", 25, Whole(), K::Float32),
    Row("Unknown4", 26, Whole(), K::Float32),
    Row("Unknown5", 27, Whole(), K::Float32),
    Row("Unknown6", 28, Whole(), K::Float32),
};

// Nine rows, one for each field 1 to 9, each read whole.
constexpr RowSpec kModifierRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Code4Row("Code", 2, 4, kFourCharsMessage),
    Row("Price", 3, Whole(), K::Float32),
    ChoiceRow("TypeID", 4, kModifierTypes),
    Row("Mana", 5, Whole(), K::Float32),
    Row("Value", 6, Whole(), K::Float32),
    Row("Complex", 7, Whole(), K::Int32),
    Row("Shop", 8, Whole(), K::Text),
    Row("ShopInfo", 9, Whole(), K::Shops),
};

// S_Spells, S_Armors and S_Weapons share one layout.
constexpr RowSpec kAttachmentRows[] = {
    Row("Prototype", 1, Whole(), K::Text),
    Row("Required", 2, Whole(), K::TextList),
    Row("Optional", 3, Whole(), K::TextList),
    Row("Power", 4, Whole(), K::Text),
    Row("ShopInfo", 5, Whole(), K::Shops),
};

}  // namespace

// The trailing 28, like the 9 and 5 below, equals the highest field number among the section's
// rows.
const SectionSchema kSpellPrototypes{"Spells.sdb : Spell Prototypes", "spells", 1, MaskRule::Unique,
                                     kPrototypeRows, {}, 28};
const SectionSchema kSpellModifiers{"Spells.sdb : Spell Modifiers", "spells", 2, MaskRule::Unique,
                                    kModifierRows, {}, 9};
// The three attachment sections point at the same kAttachmentRows and pass MaskRule::Repeatable
// where the two sections above pass Unique. They differ only in title and in section number 3, 4
// or 5.
const SectionSchema kSSpells{"Spells.sdb : S_Spells", "spells", 3, MaskRule::Repeatable,
                             kAttachmentRows, {}, 5};
const SectionSchema kSArmors{"Spells.sdb : S_Armors", "spells", 4, MaskRule::Repeatable,
                             kAttachmentRows, {}, 5};
const SectionSchema kSWeapons{"Spells.sdb : S_Weapons", "spells", 5, MaskRule::Repeatable,
                              kAttachmentRows, {}, 5};

}  // namespace didevu::sections
