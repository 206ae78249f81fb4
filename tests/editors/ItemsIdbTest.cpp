// The items.idb sections on records built from their own tables: type
// numbers, the materials' record number and load correction, weapon
// damage, raw rows, the packed fields' fixed widths, quest item zones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "SectionFixture.h"
#include "core/Cp1251.h"
#include "core/FieldCodecs.h"
#include "editors/EditorCli.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"
#include "editors/sections/Sections.h"

namespace didevu {
namespace {

using test::F;
using test::FieldOf;
using test::I;
using test::Z;

// A record of a section with a distinct value in every row: texts name
// their field, numbers count up, raw fields are `rawLength` zero bytes.
// Every value survives a save unchanged.
std::string ItemRecord(const SectionSchema& schema, const std::string& mask,
                       std::size_t rawLength = 8) {
  // An ordered map keyed by field number lets rows that share a field build one value and puts the
  // fields in order. Record tags fields by position, so each field gets its own number only when
  // the numbers run from 1 without gaps.
  std::map<int, std::string> fields;
  // n counts rows, so every numeric row gets its own value even when several rows share a field.
  int n = 0;
  for (const RowSpec& row : schema.rows) {
    std::string& f = fields[row.field];
    ++n;
    std::string value;
    switch (row.kind) {
      case RowKind::Text:
        // Field 1 carries the mask in the records' code page; every other text names its field, so
        // field 2 holds t2.
        value = Z(row.field == 1 ? Utf8ToCp1251(mask).value() : "t" + std::to_string(row.field));
        break;
      case RowKind::Raw: value = std::string(rawLength, '\0'); break;
      case RowKind::Flag8: value = "\x01"; break;
      // Bits 1 and 4 make 5, which the command line shows as 1,3.
      case RowKind::Shops: value = I(1 | 4); break;
      case RowKind::TextList: value = test::Element(1, Z("zone1")); break;
      // Row 10 of a weapon thus holds 10.25, shown as 10,25.
      case RowKind::Float32: value = F(n + 0.25); break;
      case RowKind::Damage10: value = F(0.5); break;
      case RowKind::Spread10: value = F(1.25); break;
      case RowKind::RecordNumber: value = I(0); break;
      default: value = I(n); break;  // Int32, TypeNumber (the type text is no type)
    }
    // A packed row sits at its offset: the field is resized to the offset before the value is
    // appended.
    if (row.part.type == PartType::Bytes) f.resize(row.part.offset);
    f += value;
  }
  std::vector<std::string> list;
  for (auto& [field, bytes] : fields) list.push_back(bytes);
  return test::Record(list);
}

// The record with field n replaced.
std::string WithField(const std::string& record, int n, const std::string& content) {
  // Replaces one field and rebuilds the record bytes before returning them.
  ScriptedPrompts quiet;
  TZapisBaziDm r(quiet);
  r.Load(record, static_cast<std::int32_t>(record.size()));
  r.SetField(n, static_cast<std::int32_t>(content.size()), content);
  r.Rebuild();
  return r.Bytes();
}

class ItemsIdb : public test::SectionFixture {
 protected:
  // Puts the record into the schema's own items section and opens it in an editor. Saved reads
  // record k of a section back, record 1 by default.
  SectionEditor& LoadOne(const SectionSchema& schema, const std::string& record) {
    return Load(schema, "items", schema.section, record);
  }
  std::string Saved(int section, int k = 1) { return tree.RecordBytes("items", section, k); }
};

const SectionSchema* const kItemSections[] = {&sections::kMaterials,  &sections::kWeapons,
                                              &sections::kArmors,     &sections::kQuickItems,
                                              &sections::kQuestItems, &sections::kLootItems};

// ItemRecord picks values that survive a save, so each section must write back identical bytes and
// show no prompt. Row 1 shows the mask converted back from the code page.
TEST_F(ItemsIdb, EverySectionSavesAnUntouchedRecordByteForByte) {
  for (const SectionSchema* schema : kItemSections) {
    SCOPED_TRACE(std::string(schema->caption));
    const std::string record = ItemRecord(*schema, "имя");  // a Cyrillic mask
    SectionEditor& e = LoadOne(*schema, record);
    EXPECT_EQ(e.Row(1).value, "имя");
    ASSERT_TRUE(e.SaveButClick()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Saved(schema->section), record);
  }
  EXPECT_TRUE(prompts.shown.empty());
}

// Packed floats are written with exactly the bytes their rows cover, one
// flag byte stays one byte, whatever length the loaded field had.
TEST_F(ItemsIdb, PackedFieldsAreWrittenWithTheirFixedWidths) {
  struct Case {
    const SectionSchema* schema;
    int field;
    std::size_t width;
  };
  const Case cases[] = {{&sections::kMaterials, 12, 28}, {&sections::kWeapons, 22, 28},
                        {&sections::kArmors, 17, 36},    {&sections::kArmors, 18, 36},
                        {&sections::kWeapons, 16, 1},    {&sections::kArmors, 19, 1},
                        {&sections::kWeapons, 8, 4}};
  // Five 0x07 bytes are appended to the field. After the save only the first width bytes remain:
  // armor field 17 keeps 36 bytes, and weapon field 16, a flag, keeps one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.schema->caption) + " field " + std::to_string(c.field));
    const std::string record = ItemRecord(*c.schema, "m");
    const std::string original = FieldOf(record, c.field);
    LoadOne(*c.schema, WithField(record, c.field, original + "\x07\x07\x07\x07\x07"));
    ASSERT_TRUE(editor->SaveButClick());
    EXPECT_EQ(FieldOf(Saved(c.schema->section), c.field), original.substr(0, c.width));
  }
}

TEST_F(ItemsIdb, TypeNumbersFollowTheExactTypeText) {
  struct Case {
    const SectionSchema* schema;
    int idRow;
    const char* type;
    const char* typed;
    std::optional<std::int32_t> stored;  // nullopt: refused
  };
  const auto* W = &sections::kWeapons;
  const auto* A = &sections::kArmors;
  const auto* Q = &sections::kQuickItems;
  const auto* L = &sections::kLootItems;
  // Only an exact type text replaces the typed id; a capital, a shorter or longer word, or an
  // empty type keeps it. An id that is not a 32-bit integer is refused even when the type would
  // replace it, for example 2147483648, one above the maximum.
  const Case cases[] = {
      {W, 3, "sword", "99", 0},       {W, 3, "axe", "99", 1},        {W, 3, "dagger", "99", 2},
      {W, 3, "spear", "99", 3},       {W, 3, "hammer", "99", 4},     {W, 3, "bow", "99", 5},
      {W, 3, "crossbow", "99", 6},    {A, 3, "helm", "9", 0},        {A, 3, "plate", "9", 1},
      {A, 3, "leggings", "9", 2},     {A, 3, "shirt", "9", 3},       {A, 3, "pants", "9", 4},
      {A, 3, "boots", "9", 5},        {A, 3, "gloves", "9", 6},      {Q, 17, "dangersensor", "1", 0},
      {Q, 17, "wand", "0", 5},        {Q, 17, "scroll", "0", 8},     {L, 17, "treasure", "7", 0},
      {L, 17, "material", "7", 1},    {L, 17, "instruction", "7", 2},
      // No type: the typed number stays.
      {W, 3, "Axe", "99", 99},        {W, 3, "ax", "99", 99},        {W, 3, "axes", "99", 99},
      {A, 3, "", "-4", -4},           {L, 17, "gold", "12", 12},     {Q, 17, "Wand", "3", 3},
      // Not a 32-bit integer: refused and never replaced.
      {W, 3, "axe", "", std::nullopt}, {W, 3, "axe", "2147483648", std::nullopt},
      {L, 17, "material", "1,5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.schema->caption) + " '" + c.type + "' '" + c.typed + "'");
    SectionEditor& e = LoadOne(*c.schema, ItemRecord(*c.schema, "m"));
    const std::string before = Saved(c.schema->section);
    prompts.Reset();
    // Row 2 holds the type text. The id row is 3 for weapons and armors and 17 for quick and loot
    // items, and each id row is stored in the field of the same number.
    e.SetCell(2, c.type);
    e.SetCell(c.idRow, c.typed);
    // A refusal shows only the generic message, moves the cursor to the id row, keeps the typed
    // text in the grid and leaves the file unchanged.
    if (!c.stored) {
      EXPECT_FALSE(e.SaveButClick());
      EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kGenericMessage)));
      EXPECT_EQ(e.CurrentRow(), c.idRow);
      EXPECT_EQ(e.Row(c.idRow).value, c.typed);
      EXPECT_EQ(Saved(c.schema->section), before);
      continue;
    }
    ASSERT_TRUE(e.SaveButClick());
    // After the save the grid shows the stored number: axe with 99 typed shows 1.
    EXPECT_EQ(e.Row(c.idRow).value, IntText(*c.stored));
    EXPECT_EQ(FieldOf(Saved(c.schema->section), c.idRow == 3 ? 3 : 17), I(*c.stored));
  }
}

TEST_F(ItemsIdb, TheTypeNumberStaysInTheGridWhenAnotherRowFails) {
  SectionEditor& e = LoadOne(sections::kWeapons, ItemRecord(sections::kWeapons, "m"));
  const std::string before = Saved(2);
  // The type bow turns the typed 0 into 5 in the grid even though row 19 is refused. The cursor
  // lands on row 19 and nothing is saved.
  e.SetCell(2, "bow");
  e.SetCell(3, "0");
  e.SetCell(19, "far");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(e.Row(3).value, "5");
  EXPECT_EQ(e.CurrentRow(), 19);
  EXPECT_EQ(Saved(2), before);
}

TEST_F(ItemsIdb, MaterialsRecordNumberCheck) {
  for (int k = 1; k <= 5; ++k) {
    // Every record gets field 4 = 0 from ItemRecord, which is right only for record 1.
    std::string record = ItemRecord(sections::kMaterials, "m" + std::to_string(k));
    tree.PutRecord("items", 1, k, record);
  }
  SectionEditor& e = Open(sections::kMaterials);
  e.MaskiBoxClick(4);
  EXPECT_EQ(e.Row(4).value, "4");  // corrected while loading
  prompts.Reset();
  const std::string before = Saved(1, 5);
  // Any value other than the record number minus one is refused, with a message naming the right
  // value. Text that is not a number gets the generic message instead. Record 5 stays unchanged
  // until 4 is typed.
  e.SetCell(4, "3");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(),
              ::testing::ElementsAre(
                  "Значение этого поля должно быть равно номеру записи-1. В данном случае 4"));
  EXPECT_EQ(e.CurrentRow(), 4);
  prompts.Reset();
  e.SetCell(4, "four");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(Saved(1, 5), before);
  e.SetCell(4, "4");
  EXPECT_TRUE(e.SaveButClick());
}

// Field 4 of material k holds k - 1 after every load: deleting renumbers
// the files and the reload rewrites those after the gap; a record created
// from a template gets its own number.
TEST_F(ItemsIdb, MaterialsLoadCorrectionAfterDeleteAndCreate) {
  // Reads field 4 of record k from disk as an integer.
  auto Field4 = [&](int k) { return BytesToInt(FieldOf(Saved(1, k), 4)); };
  for (int k = 1; k <= 5; ++k) {
    tree.PutRecord("items", 1, k, ItemRecord(sections::kMaterials, "m" + std::to_string(k)));
  }
  SectionEditor& e = Open(sections::kMaterials);
  // Opening alone rewrites every file, so record k holds k - 1.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Field4(k), k - 1);
  const std::string first = Saved(1, 1);

  // Index 1 selects record 2, and Yes confirms the delete. Record 1 keeps its bytes; the later
  // records move down one number, keeping masks m3 to m5, with field 4 rewritten.
  e.FilesBoxClick(1);
  prompts.answers = {Answer::Yes};
  ASSERT_TRUE(e.DeleteButClick());
  ASSERT_EQ(tree.Files("items", 1).size(), 4u);
  EXPECT_EQ(Saved(1, 1), first);
  for (int k = 2; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(FieldOf(Saved(1, k), 1), Z("m" + std::to_string(k + 1)));
    EXPECT_EQ(Field4(k), k - 1);
  }

  test::WriteAll(tree.Templates("items", 1) / "base.zap", ItemRecord(sections::kMaterials, "base"));
  dialogs.texts = {"новый"};
  dialogs.templateChoices = {"base"};
  // The new record becomes number 5 after the four that remain. It gets 4 in field 4, is selected
  // at index 4, and its typed mask is stored in the code page.
  ASSERT_TRUE(e.CreateButClick());
  EXPECT_EQ(FieldOf(Saved(1, 5), 1), Z("\xed\xee\xe2\xfb\xe9"));  // CP1251
  EXPECT_EQ(Field4(5), 4);
  EXPECT_EQ(e.Row(4).value, "4");
  EXPECT_EQ(e.FilesBoxIndex(), 4);
}

// The command line's list, show and export only read: a material whose
// number field is off stays as it is on disk. set opens the section as the
// window does and rewrites it.
TEST_F(ItemsIdb, OnlyCommandsThatWriteCorrectMaterialNumbers) {
  for (int k = 1; k <= 2; ++k)
    tree.PutRecord("items", 1, k, ItemRecord(sections::kMaterials, "m" + std::to_string(k)));
  const std::string off = Saved(1, 2);  // field 4 holds 0, not 1
  const SectionAddress address{tree.Root().string() + "/single", "items", "1"};
  std::ostringstream out;
  // List, show and export leave record 2 unchanged. Setting a row of record 1 opens the section
  // and so rewrites field 4 of record 2 to 1.
  EXPECT_EQ(ListSection(address, prompts, out), 0);
  EXPECT_EQ(ShowRecord(address, "2", false, prompts, out), 0);
  EXPECT_EQ(ExportSection(address, "csv", prompts, out), 0);
  EXPECT_EQ(Saved(1, 2), off);

  EXPECT_EQ(SetRows(address, "1", {"1=a"}, false, prompts, out), 0)
      << ::testing::PrintToString(prompts.Texts());
  EXPECT_EQ(BytesToInt(FieldOf(Saved(1, 2), 4)), 1);
}

// Records written before a section had all its fields: the rows beyond
// show empty without a message, a material without field 4 is left as it
// is, and nothing is saved while a number row stays empty.
TEST_F(ItemsIdb, ShortRecordsOpenQuietlyAndAreNotSavedHalfFilled) {
  const std::string shortMaterial = test::Record({Z("m1"), Z("metal"), Z("M")});
  // This record has no field 4, so opening leaves the file unchanged.
  tree.PutRecord("items", 1, 1, shortMaterial);
  Open(sections::kMaterials);
  EXPECT_EQ(Saved(1), shortMaterial);

  std::vector<std::string> fields;
  // The weapon keeps only its first ten fields: row 10 shows 10,25, the rows beyond are blank, and
  // no prompt appears.
  for (int n = 1; n <= 10; ++n) fields.push_back(FieldOf(ItemRecord(sections::kWeapons, "w"), n));
  const std::string shortWeapon = test::Record(fields);
  SectionEditor& e = LoadOne(sections::kWeapons, shortWeapon);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(e.Row(10).value, "10,25");
  for (int row : {11, 18, 20, 21, 32}) EXPECT_EQ(e.Row(row).value, "") << row;
  // Blank number rows are refused. The last refusal sets the cursor, here row 32, and the file
  // keeps its bytes.
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(e.CurrentRow(), 32);
  EXPECT_EQ(Saved(2), shortWeapon);
}

TEST_F(ItemsIdb, WeaponDamageIsStoredAsMinimumAndSpreadOverTen) {
  // Field 20 holds 0.5 and field 21 is set to 1.2, so the minimum shows 0.5 * 10 = 5,0 and the
  // maximum (0.5 + 1.2) * 10 = 17,0. Saving 6 and 20 stores 0.6 and (20 - 6) / 10 = 1.4.
  SectionEditor& e =
      LoadOne(sections::kWeapons, WithField(ItemRecord(sections::kWeapons, "w"), 21, F(1.2)));
  EXPECT_EQ(e.Row(20).value, "5,0");
  EXPECT_EQ(e.Row(21).value, "17,0");
  e.SetCell(20, "6");
  e.SetCell(21, "20");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_FLOAT_EQ(BytesToFloat(FieldOf(Saved(2), 20)), 0.6f);
  EXPECT_FLOAT_EQ(BytesToFloat(FieldOf(Saved(2), 21)), 1.4f);
  e.FilesBoxClick(0);
  EXPECT_EQ(e.Row(20).value, "6,0");
  EXPECT_EQ(e.Row(21).value, "20,0");
}

TEST_F(ItemsIdb, RawRowsTakeAFileOfAnotherLengthAfterTheWarning) {
  // A raw row shows whether its bytes are all zero and its length, and it has an edit button.
  SectionEditor& e = LoadOne(sections::kWeapons, ItemRecord(sections::kWeapons, "w", 8));
  EXPECT_EQ(e.Row(5).value, "Поле пустое (все байты нули). Длина поля 8 байтов.");
  EXPECT_TRUE(e.Row(5).hasButton);
  const auto file = tree.Root() / "twelve.bin";
  test::WriteAll(file, std::string(12, '\x05'));
  // The scripted dialog answers Load, the chooser returns the twelve-byte file, and Yes accepts
  // its other length. The dialog is told the current length, 8.
  e.SetCurrentRow(5);
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {file.string()};
  prompts.answers = {Answer::Yes};
  e.ValuesEdEditButtonClick();
  ASSERT_EQ(dialogs.rawCalls.size(), 1u);
  EXPECT_EQ(dialogs.rawCalls[0].length, 8u);
  EXPECT_EQ(e.Row(5).value, "Поле НЕ пустое (НЕ все байты нули). Длина поля 12 байтов.");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved(2), 5), std::string(12, '\x05'));
  // The other raw fields keep their bytes.
  for (int field : {18, 23, 24}) EXPECT_EQ(FieldOf(Saved(2), field), std::string(8, '\0'));
}

TEST_F(ItemsIdb, QuestItemZonesAreACleanedTextList) {
  SectionEditor& e = LoadOne(sections::kQuestItems, ItemRecord(sections::kQuestItems, "q"));
  // Spaces after commas are dropped. Each name is stored as its own zero-terminated element tagged
  // 1, and empty text stores an empty field.
  e.SetCell(18, "zone1, zone2");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(e.Row(18).value, "zone1,zone2");
  EXPECT_EQ(FieldOf(Saved(5), 18), test::Element(1, Z("zone1")) + test::Element(1, Z("zone2")));
  e.SetCell(18, "");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved(5), 18), "");

  // A leading, doubled or trailing comma is refused with the list message, and the field stays
  // empty.
  for (const char* wrong : {",zone1", "zone1,,zone2", "zone1,"}) {
    SCOPED_TRACE(wrong);
    prompts.Reset();
    e.SetCell(18, wrong);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kListMessage)));
    EXPECT_EQ(e.CurrentRow(), 18);
    EXPECT_EQ(FieldOf(Saved(5), 18), "");
  }
}

// didevu-cli set and show go through the same rows: every kind of a
// weapon set by text (a raw row from a file of another length), shown back.
TEST_F(ItemsIdb, TheCommandLineSetsAndShowsEveryKindOfAWeaponRow) {
  tree.PutRecord("items", 2, 1, ItemRecord(sections::kWeapons, "w"));
  const SectionAddress weapons{tree.settings.DatabaseResIsh, "items", "2"};
  const auto file = tree.Root() / "twelve.bin";
  test::WriteAll(file, std::string(12, '\x05'));
  std::ostringstream out;
  // The record is chosen by mask w, and confirmation is true, so the twelve-byte raw file is
  // accepted. Row 3 typed as 7 shows 1 because the type axe replaces it.
  ASSERT_EQ(SetRows(weapons, "w",
                    {"1=меч", "2=axe", "3=7", "5=@" + file.string(), "8=2,5", "15=1,3", "16=0",
                     "20=6", "21=20", "22=0,125"},
                    true, prompts, out),
            0)
      << ::testing::PrintToString(prompts.Texts());
  out.str("");
  ASSERT_EQ(ShowRecord(weapons, "1", false, prompts, out), 0);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Show prints one line per row, 32 for a weapon.
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "1\tName\tмеч");
  EXPECT_EQ(lines[2], "3\tWeapon ID (генер-ся автоматически)\t1");
  EXPECT_EQ(lines[4], "5\tUnknown1\tПоле НЕ пустое (НЕ все байты нули). Длина поля 12 байтов.");
  EXPECT_EQ(lines[7], "8\tGeneral Price\t2,5");
  EXPECT_EQ(lines[14], "15\tShopInfo\t1,3");
  EXPECT_EQ(lines[15], "16\tGeneral Deconstructable\t0");
  EXPECT_EQ(lines[19], "20\tWeapon Damage Min\t6,0");
  EXPECT_EQ(lines[20], "21\tWeapon Damage Max\t20,0");
  EXPECT_EQ(lines[21], "22\tDamage proportions Piercing\t0,125");
  EXPECT_EQ(FieldOf(Saved(2), 5), std::string(12, '\x05'));
  // Shops 1,3 is stored as 1 | 4, and flag 0 as a single zero byte.
  EXPECT_EQ(FieldOf(Saved(2), 15), I(1 | 4));
  EXPECT_EQ(FieldOf(Saved(2), 16), std::string(1, '\0'));

  // A raw file of another length needs --yes; a refused row writes nothing.
  const std::string before = Saved(2);
  // Without confirmation the raw file of another length is refused, and flag value 2 is refused
  // with the flag message.
  EXPECT_EQ(SetRows(weapons, "1", {"18=@" + file.string()}, false, prompts, out), 1);
  EXPECT_EQ(SetRows(weapons, "1", {"16=2"}, false, prompts, out), 1);
  EXPECT_EQ(prompts.Texts().back(), std::string(kFlag8Message));
  EXPECT_EQ(Saved(2), before);
}

}  // namespace
}  // namespace didevu
