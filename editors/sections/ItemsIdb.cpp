// items.idb: materials, weapons, armors, quick items, quest items and loot
// items. Sections 2 to 6 open with the same item block of fields 1 to 16;
// only its grid names and the kind of field 3 differ between them.
#include <algorithm>
#include <array>

#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

using ItemNames = std::array<std::string_view, 16>;

// Field 3 of weapons and armors is a number that follows from the item
// type typed in row 2; in the other sections its bytes are kept whole.
constexpr std::array<RowSpec, 16> ItemBlock(const ItemNames& n,
                                            std::span<const TypeEntry> typeNumbers = {}) {
  // Returns the 16 rows of fields 1 to 16 in field order, so n[i] names field i + 1 and row k
  // reads field k; rows added after this block can therefore name row 2 as the type text. Field 3
  // is where sections diverge: with an empty table it becomes a "..." button over the raw bytes,
  // otherwise a number derived from row 2 through the table. Field 16 is a single flag byte at
  // offset 0, while fields 6 to 14 are read from offset 0.
  return {{
      Row(n[0], 1, Whole(), K::Text),
      Row(n[1], 2, Whole(), K::Text),
      typeNumbers.empty() ? ButtonRow(n[2], 3, Whole(), K::Raw)
                          : TypeNumberRow(n[2], 3, BytesAt(0), 2, typeNumbers),
      Row(n[3], 4, Whole(), K::Text),
      ButtonRow(n[4], 5, Whole(), K::Raw),
      Row(n[5], 6, BytesAt(0), K::Int32),
      Row(n[6], 7, BytesAt(0), K::Int32),
      Row(n[7], 8, BytesAt(0), K::Float32),
      Row(n[8], 9, BytesAt(0), K::Float32),
      Row(n[9], 10, BytesAt(0), K::Float32),
      Row(n[10], 11, BytesAt(0), K::Float32),
      Row(n[11], 12, BytesAt(0), K::Int32),
      Row(n[12], 13, BytesAt(0), K::Float32),
      Row(n[13], 14, BytesAt(0), K::Int32),
      Row(n[14], 15, BytesAt(0), K::Shops),
      Row(n[15], 16, BytesAt(0, 1), K::Flag8),
  }};
}

// Rows 1 to 5 of a section, then the general names of rows 6 to 16.
constexpr ItemNames GeneralNames(std::string_view name, std::string_view type, std::string_view id,
                                 std::string_view material, std::string_view unknown) {
  // Only rows 1 to 5 vary by caller. Weapons, armors and quick items use this, whereas quest and
  // loot items spell out all 16 names because several of their general rows are named Unknown.
  return {name, type, id, material, unknown,
          "Graphics Data Texture Type Index", "Graphics Data Texture Type Index2",
          "General Price", "General Weight", "General Size", "General Mana", "General Slots",
          "General Durability", "General Components", "ShopInfo", "General Deconstructable"};
}

// Seven or nine floats packed into one field, one row each.
template <std::size_t N>
constexpr std::array<RowSpec, N> Floats(int field, const std::array<std::string_view, N>& names) {
  // Value-initialised so the array can be built in a constant expression; each element is then
  // overwritten below.
  std::array<RowSpec, N> rows{};
  // The floats sit back to back in one field. For N = 7 the offsets are 0, 4, ..., 24, and for N =
  // 9 they reach 32, so a nine-float field spans 36 bytes.
  for (std::size_t i = 0; i < N; ++i)
    rows[i] = Row(names[i], field, BytesAt(static_cast<std::uint16_t>(4 * i)), K::Float32);
  return rows;
}

// Joins any number of row arrays into one whose length is the sum of theirs. The comma fold copies
// each part at the running offset and then advances it. For materials, parts of 11, 7 and 2 rows
// land at indices 0, 11 and 18 of a 20-row array.
template <std::size_t... N>
constexpr auto Concat(const std::array<RowSpec, N>&... parts) {
  std::array<RowSpec, (N + ...)> rows{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), rows.begin() + at), at += N), ...);
  return rows;
}

// ----- materials -----

constexpr std::string_view kRecordNumberMessage =
    "Значение этого поля должно быть равно номеру записи-1. В данном случае ";

// 20 rows over 14 fields, with field 12 holding the seven absorption floats. Field 4 is checked
// against the record number with offset 0. Its message is passed as the row's message prefix and
// ends in a blank.
constexpr auto kMaterialRows = Concat(
    std::array{
        Row("Name", 1, Whole(), K::Text),
        Row("Material Type", 2, Whole(), K::Text),
        Row("Material Code Name", 3, Whole(), K::Text),
        RecordNumberRow("Unknown1 (точно UnsLong)", 4, BytesAt(0), 0, kRecordNumberMessage),
        Row("General Price", 5, BytesAt(0), K::Float32),
        Row("General Weight", 6, BytesAt(0), K::Float32),
        Row("General Mana", 7, BytesAt(0), K::Float32),
        Row("General Slots", 8, BytesAt(0), K::Int32),
        Row("General Durability", 9, BytesAt(0), K::Float32),
        Row("Material Skill", 10, BytesAt(0), K::Int32),
        Row("Material Damage", 11, BytesAt(0), K::Float32),
    },
    Floats<7>(12, {"Absorption Piercing", "Absorption Slashing", "Absorption Bludgeoning",
                   "Absorption Termal", "Absorption Chemic", "Absorption Electric",
                   "Absorption General"}),
    std::array{
        ButtonRow("Unknown2 (редактир. кнопкой)", 13, Whole(), K::Raw),
        Row("ShopInfo", 14, BytesAt(0), K::Shops),
    });

// ----- weapons -----

constexpr TypeEntry kWeaponTypes[] = {{"sword", 0},  {"axe", 1},    {"dagger", 2},  {"spear", 3},
                                      {"hammer", 4}, {"bow", 5},    {"crossbow", 6}};

// 16 block rows plus 5, 7 and 4 gives 32 rows. The first 20 rows map one to one onto fields 1 to
// 20, which makes row 20, named by PairedRow, the minimum-damage row of field 20. Passing
// kWeaponTypes makes field 3 follow row 2, so typing "bow" there gives 5. Field 22 holds the seven
// damage proportions as floats at offsets 0 to 24.
constexpr auto kWeaponRows = Concat(
    ItemBlock(GeneralNames("Name", "Weapon Type", "Weapon ID (генер-ся автоматически)",
                           "Weapon Material Type", "Unknown1"),
              kWeaponTypes),
    Concat(std::array{
               Row("Weapon Actions", 17, BytesAt(0), K::Int32),
               ButtonRow("Unknown2", 18, Whole(), K::Raw),
               Row("Weapon Range", 19, BytesAt(0), K::Float32),
               // The least damage and the spread above it, both stored divided by 10.
               Row("Weapon Damage Min", 20, BytesAt(0), K::Damage10),
               PairedRow("Weapon Damage Max", 21, BytesAt(0), K::Spread10, 20),
           },
           Floats<7>(22, {"Damage proportions Piercing", "Damage proportions Slashing",
                          "Damage proportions Bludgeoning", "Damage proportions Termal",
                          "Damage proportions Chemic", "Damage proportions Electric",
                          "Damage proportions General"}),
           std::array{
               ButtonRow("Unknown3", 23, Whole(), K::Raw),
               ButtonRow("Unknown4", 24, Whole(), K::Raw),
               Row("Attack bonus", 25, BytesAt(0), K::Float32),
               Row("Defence bonus", 26, BytesAt(0), K::Float32),
           }));

// ----- armors -----

constexpr TypeEntry kArmorTypes[] = {{"helm", 0},  {"plate", 1}, {"leggings", 2}, {"shirt", 3},
                                     {"pants", 4}, {"boots", 5}, {"gloves", 6}};

// 16 block rows, then two nine-float fields (17 and 18, 36 bytes each) and four more rows: 38 rows
// over 22 fields. Field 3 follows row 2 through kArmorTypes, so "boots" gives 5. Field 19 is a
// single flag byte, unlike the four-byte reads around it.
constexpr auto kArmorRows = Concat(
    ItemBlock(GeneralNames("Name", "Armor Type", "Armor ID (генер-ся автоматически)",
                           "Armor Material Type", "Unknown1"),
              kArmorTypes),
    Concat(Floats<9>(17, {"Main Absorption", "Main Piercing", "Main Slashing", "Main Bludgeoning",
                          "Main Termal", "Main Chemic", "Main Electric", "Main General",
                          "Unknown2"}),
           Floats<9>(18, {"Additional Absorption", "Additional Piercing", "Additional Slashing",
                          "Additional Bludgeoning", "Additional Termal", "Additional Chemic",
                          "Additional Electric", "Additional General", "Unknown3"}),
           std::array{
               Row("Graphics Data Apply Wounds", 19, BytesAt(0, 1), K::Flag8),
               Row("Graphics Data Wear Order", 20, BytesAt(0), K::Int32),
               ButtonRow("Unknown4", 21, Whole(), K::Raw),
               ButtonRow("Unknown5", 22, Whole(), K::Raw),
           }));

// ----- quick items -----

constexpr TypeEntry kQuickItemTypes[] = {{"dangersensor", 0}, {"wand", 5}, {"scroll", 8}};

// Here the block gets no table, so field 3 stays a raw "..." button. The type-derived number sits
// in field 17 instead, still driven by row 2, the Quick Items Type text. The table has gaps:
// "wand" gives 5 and "scroll" gives 8, with no entry for 1 to 4, 6 or 7. That makes 23 rows over
// 23 fields.
constexpr auto kQuickItemRows = Concat(
    ItemBlock(GeneralNames("Name", "Quick Items Type", "Unknown1", "Quick Items Material Type",
                           "Unknown2")),
    std::array{
        TypeNumberRow("QItem ID (генер. автом.)", 17, BytesAt(0), 2, kQuickItemTypes),
        Row("Graphics Data Level", 18, BytesAt(0), K::Int32),
        Row("Quick Items Damage", 19, BytesAt(0), K::Float32),
        ButtonRow("Unknown3", 20, Whole(), K::Raw),
        Row("Quick Items Spell", 21, Whole(), K::Text),
        ButtonRow("Unknown4", 22, Whole(), K::Raw),
        ButtonRow("Unknown5", 23, Whole(), K::Raw),
    });

// ----- quest items -----

constexpr auto kQuestItemRows = Concat(
    ItemBlock({"Name", "Unknown1 (предп. ItemType)", "Unknown2 (предп. Item Type ID)",
               "Unknown3 (предп. Material)", "Unknown4", "Graphics Data Texture Type Index",
               "Graphics Data Texture Type Index2", "Unknown5 (предп. General Price)",
               "Unknown6 (предп. General Weight)", "Unknown7 (предп. General Size)",
               "Unknown8 (предп. General Mana)", "Unknown9 (предп. General Slots)",
               "Unknown10 (предп. General Durability)", "Unknown11 (предп. General Components)",
               "Shop Info", "Unknown12 (пр. General Deconstructable)"}),
    std::array{
        Row("Quest Items ScriptID", 17, BytesAt(0), K::Int32),
        Row("Quest Items Zones   (LIST)", 18, Whole(), K::TextList),
    });

// ----- loot items -----

constexpr TypeEntry kLootItemTypes[] = {{"treasure", 0}, {"material", 1}, {"instruction", 2}};

// Same shape as quick items: field 3 is raw, and field 17 gets the number for the Loot Type text
// of row 2, so "instruction" gives 2. Fields 18 and 19 are plain integers, for 19 rows in all.
constexpr auto kLootItemRows = Concat(
    ItemBlock({"Name", "Loot Type", "Unknown1", "Unknown2 (предп. Material)", "Unknown3",
               "Graphics Data Texture Type Index", "Graphics Data Texture Type Index2",
               "General Price", "General Weight", "General Size", "Unknown4 (предп. Ganeral Mana)",
               "Unknown5 (предп. General Slots)", "Unknown6 (предп. General Durability)",
               "Unknown7 (предп. General Components)", "ShopInfo",
               "Unknown8 (пр. GeneralDeconstructable)"}),
    std::array{
        TypeNumberRow("Loot Type ID", 17, BytesAt(0), 2, kLootItemTypes),
        Row("Unknown9", 18, BytesAt(0), K::Int32),
        Row("Unknown10", 19, BytesAt(0), K::Int32),
    });

}  // namespace

// Field 4 of material k always ends up as k - 1: loading rewrites any
// record that says otherwise.
const SectionSchema kMaterials{"Items.idb : Materials", "items", 1, MaskRule::Unique,
                               kMaterialRows, LoadCorrection{4, -1}};
// Weapons and the sections after it pass no load correction, so on loading only materials have a
// field rewritten. The section numbers run 1 to 6 under the same items key.
const SectionSchema kWeapons{"Items.idb : Weapons", "items", 2, MaskRule::Unique, kWeaponRows};
const SectionSchema kArmors{"Items.idb : Armors", "items", 3, MaskRule::Unique, kArmorRows};
const SectionSchema kQuickItems{"Items.idb : Quick Items", "items", 4, MaskRule::Unique,
                                kQuickItemRows};
const SectionSchema kQuestItems{"Items.idb : Quest Items", "items", 5, MaskRule::Unique,
                                kQuestItemRows};
const SectionSchema kLootItems{"Items.idb : Loot Items", "items", 6, MaskRule::Unique,
                               kLootItemRows};

}  // namespace didevu::sections
