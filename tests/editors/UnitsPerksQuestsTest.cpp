// The monster prototypes, NPCs, skills, perks, quests and briefings
// sections on records built by hand: the rows whose shown value is not the
// stored one, the quests' numbering and their "dummy" masks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "SectionFixture.h"
#include "core/FieldCodecs.h"
#include "editors/RowKinds.h"
#include "editors/sections/Sections.h"

namespace didevu {
namespace {

using test::F;
using test::FieldOf;
using test::I;
using test::Z;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a loot entry as four indexed elements: a float probability, an integer mask, and low and
// high floats.
std::string Loot(double probability, std::int32_t mask, double low, double high) {
  return test::Element(0, F(probability)) + test::Element(1, I(mask)) +
         test::Element(2, F(low)) + test::Element(3, F(high));
}

// A monster of 44 fields: weapon types 19 and 40, damage min 2 and spread 3.
std::vector<std::string> MonsterFields(std::int32_t weapon = 2, std::int32_t realWeapon = 16) {
  // Slot f[k] holds field k+1, because FieldOf and the rows count from 1. Fields 3, 4, 5 and 42
  // hold their own numbers. Every field not set below is the float 1.
  std::vector<std::string> f(44, F(1));
  f[0] = Z("goblin");
  f[1] = Z("orc");
  for (int n : {3, 4, 5, 42}) f[n - 1] = I(n);
  f[8] = Z("1");
  f[18] = I(weapon);
  f[19] = F(2);
  f[20] = F(3);
  // Fields 26 and 27 are 24 zero bytes each, which makes six zero floats.
  f[25] = std::string(24, '\0');
  f[26] = std::string(24, '\0');
  // Fields 28 and 29 are loot entries, fields 30 and 33 are one-element lists, field 31 is 12 zero
  // bytes and field 32 is empty.
  f[27] = Loot(0.5, 1, 10, 30);
  f[28] = Loot(0.05, 8, 1, 1);
  f[29] = test::Element(1, Z("gold_ring"));
  f[30] = std::string(12, '\0');
  f[31] = "";
  f[32] = test::Element(1, Z("helm"));
  f[33] = Z("dagger");
  f[39] = I(realWeapon);
  f[42] = Z("");
  return f;
}

// Field 2 is four zero bytes. Field 7 is three bytes: row 7 shows byte 0 (10) and row 9 shows byte
// 2 (5). Field 8 is eight bytes: row 14 is its byte 4 and row 17 its byte 7 (3). Field 14 is 1500,
// and field 15 is one byte, shown in row 24.
std::vector<std::string> NpcFields() {
  return {Z("olaf"), std::string(4, '\0'), F(500), F(8), F(9), F(12), std::string("\x0A\x00\x05", 3),
          std::string("\x01\x00\x00\x00\x02\x00\x01\x03", 8), "", test::Element(1, Z("dagger")),
          "", "", F(0), I(1500), std::string(1, '\0')};
}

// Field 5 holds the skill name and field 6 the skill number, so rows 5 and 6 edit them.
std::string Perk(const std::string& skill, std::int32_t number) {
  return test::Record({Z("perk"), Z("PRK"), I(11), Z("p"), Z(skill), I(number), std::string(4, '\0'),
                       I(2), F(12), F(8), F(5), I(2), I(1), I(1), I(5), "\x01", I(0)});
}

// Field 1 holds the quest's mask and field 7 its number, which the tests keep equal to the
// record's place.
std::string Quest(const std::string& name, std::int32_t number) {
  return test::Record({Z(name), F(100), std::string(8, '\0'), I(1), Z("c"), F(50), I(number),
                       std::string(4, '\0')});
}

class UnitsPerksQuests : public test::SectionFixture {};

TEST_F(UnitsPerksQuests, MonsterWeaponTypesShowTheirLineAndTheChooserFindsIt) {
  // Numbers 6 and 7 are gaps in the list: shown bare, the chooser on line 0.
  const struct {
    std::int32_t stored;
    const char* shown;
    int line;
  } cases[] = {
      {0, "0     SWORD", 0},  {5, "5     BOW", 5},     {6, "6", 0},          {7, "7", 0},
      {8, "8     HANDS", 6},  {9, "9     HANDS1", 7},  {15, "15     HANDS7", 13},
      {16, "16     MAGIC", 14}, {17, "17", 0},         {-1, "-1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SectionEditor& e = Load(sections::kMonsters, "units", 3,
                            test::Record(MonsterFields(c.stored, c.stored)));
    for (int row : {19, 58}) {
      EXPECT_EQ(e.Row(row).value, c.shown) << row;
      EXPECT_TRUE(e.Row(row).hasButton);
      e.SetCurrentRow(row);
      // A nullopt selection is a cancel: the chooser must still open on the value's line, and the
      // row stays unchanged.
      dialogs.selections = {std::nullopt};
      e.ValuesEdEditButtonClick();
      EXPECT_EQ(dialogs.chooseCalls.back().index, c.line);
      EXPECT_EQ(e.Row(row).value, c.shown) << "Cancel keeps the row";
    }
  }
  // The list has 15 entries, each ending in '\r'.
  const std::string list = dialogs.chooseCalls.back().items;
  EXPECT_EQ(std::count(list.begin(), list.end(), '\r'), 15);

  // A picked line is written as its number; a typed number outside the list as itself.
  SectionEditor& e = Load(sections::kMonsters, "units", 3, test::Record(MonsterFields()));
  e.SetCurrentRow(19);
  dialogs.selections = {ScriptedEditorDialogs::Selection{6, {}}};
  e.ValuesEdEditButtonClick();
  EXPECT_EQ(e.Row(19).value, "8     HANDS");
  // For "7 whatever", the leading number is what gets saved, and no prompt is shown.
  e.SetCell(58, "7 whatever");
  ASSERT_TRUE(e.SaveButClick());
  const std::string saved = Saved("units", 3);
  EXPECT_EQ(FieldOf(saved, 19), I(8));
  EXPECT_EQ(FieldOf(saved, 40), I(7));
  EXPECT_THAT(prompts.Texts(), IsEmpty());
}

// Row 20 shows the minimum (field 20). Row 21 shows the minimum plus field 21, for example 2 + 3 =
// 5,0. The comma is the decimal separator.
TEST_F(UnitsPerksQuests, MonsterMaximumDamageIsStoredAsTheDifference) {
  SectionEditor& loaded = Load(sections::kMonsters, "units", 3, test::Record(MonsterFields()));
  EXPECT_EQ(loaded.Row(20).value, "2,0");
  EXPECT_EQ(loaded.Row(21).value, "5,0");

  const struct {
    const char *min, *max;
    double field20, field21;
    const char* shownMax;
  } cases[] = {
      {"2", "5", 2, 3, "5,0"},
      {"5", "2", 5, -3, "2,0"},  // nothing ties the maximum to the minimum
      {"1,5", "1,5", 1.5, 0, "1,5"},
      {"-1", "0,25", -1, 1.25, "0,25"},
  };
  // On save, field 21 receives the maximum minus the minimum: -1 and 0,25 give 1.25.
  // FilesBoxClick(0) reloads the record from disk so that the shown maximum is rebuilt from the
  // stored values.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " " + c.max);
    SectionEditor& e = Load(sections::kMonsters, "units", 3, test::Record(MonsterFields()));
    e.SetCell(20, c.min);
    e.SetCell(21, c.max);
    ASSERT_TRUE(e.SaveButClick());
    const std::string saved = Saved("units", 3);
    EXPECT_EQ(FieldOf(saved, 20), F(c.field20));
    EXPECT_EQ(FieldOf(saved, 21), F(c.field21));
    e.FilesBoxClick(0);
    EXPECT_EQ(e.Row(21).value, c.shownMax);
  }
  // Row 21 is checked as a float of its own, and so is the difference it stores.
  const std::string big(39, '0');
  for (const auto& [min, max] : {std::pair<std::string, std::string>{"2", "5,x"},
                                 {"-3" + big.substr(1), "3" + big.substr(1)}}) {
    SCOPED_TRACE(max);
    SectionEditor& e = Load(sections::kMonsters, "units", 3, test::Record(MonsterFields()));
    const std::string before = Saved("units", 3);
    prompts.Reset();
    e.SetCell(20, min);
    e.SetCell(21, max);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_EQ(e.CurrentRow(), 21);
    EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kGenericMessage)));
    EXPECT_EQ(Saved("units", 3), before);
  }
}

// Field 28 holds only two of its four loot elements. Field 26 holds 10 bytes, enough for two whole
// floats (rows 26 and 27); the partial third float and the rest show empty. The record stops after
// field 38.
TEST_F(UnitsPerksQuests, AShortMonsterShowsEmptyRowsWithoutAWord) {
  auto fields = MonsterFields();
  fields[27] = test::Element(0, F(0.5)) + test::Element(1, std::string("\x07", 1));  // two of four
  fields[25] = std::string(10, '\0');                                                // 2.5 of 6 floats
  fields.resize(38);
  SectionEditor& e = Load(sections::kMonsters, "units", 3, test::Record(fields));
  EXPECT_THAT(prompts.Texts(), IsEmpty());
  EXPECT_EQ(e.Row(26).value, "0,0");
  EXPECT_EQ(e.Row(27).value, "0,0");
  EXPECT_EQ(e.Row(28).value, "");
  EXPECT_EQ(e.Row(31).value, "");
  EXPECT_EQ(e.Row(38).value, "0,5");
  EXPECT_EQ(e.Row(39).value, "7");
  EXPECT_EQ(e.Row(40).value, "");
  EXPECT_EQ(e.Row(41).value, "");
  // Rows 57 to 62 show fields 39 to 44, which this record lacks.
  EXPECT_EQ(e.Row(56).value, "1,0");  // field 38
  for (int r = 57; r <= 62; ++r) EXPECT_EQ(e.Row(r).value, "") << r;

  // Filled in, the record is saved with every field of the table.
  for (int r : {28, 29, 30, 31, 40, 41, 57, 59, 62}) e.SetCell(r, "1");
  for (int r : {58, 60}) e.SetCell(r, "0");
  ASSERT_TRUE(e.SaveButClick()) << ::testing::PrintToString(prompts.Texts());
  const std::string saved = Saved("units", 3);
  EXPECT_EQ(FieldOf(saved, 26), F(0) + F(0) + F(1) + F(1) + F(1) + F(1));
  EXPECT_EQ(FieldOf(saved, 28), Loot(0.5, 7, 1, 1));
  EXPECT_EQ(FieldOf(saved, 44), F(1));
}

// A byte row accepts -128 to 255. Negatives are stored in two's complement: -1 becomes 0xFF and is
// shown as 255, and -128 becomes 0x80 and is shown as 128.
TEST_F(UnitsPerksQuests, NpcOneByteValues) {
  SectionEditor& e = Load(sections::kNpcs, "units", 4, test::Record(NpcFields()));
  EXPECT_EQ(e.Row(7).value, "10");
  EXPECT_EQ(e.Row(9).value, "5");
  EXPECT_EQ(e.Row(17).value, "3");
  EXPECT_EQ(e.Row(24).value, "0");

  const struct {
    const char* typed;
    bool ok;
    char stored;
    const char* shown;
  } cases[] = {
      {"255", true, '\xFF', "255"}, {"-1", true, '\xFF', "255"}, {"-128", true, '\x80', "128"},
      {"0", true, '\0', "0"},       {"256", false, 0, nullptr},   {"-129", false, 0, nullptr},
      {"1,5", false, 0, nullptr},   {"", false, 0, nullptr},
  };
  for (int row : {7, 14, 24}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(row) + " '" + c.typed + "'");
      // Each case starts from the record as saved on disk, so a refused value from the previous
      // case cannot carry over.
      e.FilesBoxClick(0);
      const std::string before = Saved("units", 4);
      prompts.Reset();
      e.SetCell(row, c.typed);
      ASSERT_EQ(e.SaveButClick(), c.ok);
      const std::string saved = Saved("units", 4);
      if (!c.ok) {
        // An out-of-range value, a fraction or empty text brings kByte8Message and leaves the file
        // as it was.
        EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kByte8Message)));
        EXPECT_EQ(saved, before);
        continue;
      }
      // Row 7: byte 0 of field 7; row 14: byte 4 of field 8; row 24: field 15.
      const std::string field = FieldOf(saved, row == 7 ? 7 : row == 14 ? 8 : 15);
      // Only the one byte changes; the field keeps its length of 3, 8 or 1 bytes.
      EXPECT_EQ(field.size(), row == 7 ? 3u : row == 14 ? 8u : 1u);
      EXPECT_EQ(field[row == 14 ? 4 : 0], c.stored);
      e.FilesBoxClick(0);
      EXPECT_EQ(e.Row(row).value, c.shown);
    }
  }
}

// Row 2 only describes field 2 and is read-only, so typed text is ignored on save.
TEST_F(UnitsPerksQuests, NpcFieldTwoIsKeptAsRawBytes) {
  auto fields = NpcFields();
  SectionEditor& e = Load(sections::kNpcs, "units", 4, test::Record(fields));
  EXPECT_EQ(e.Row(2).value, "Поле пустое (все байты нули). Длина поля 4 байтов.");
  EXPECT_TRUE(e.Row(2).readOnly);
  e.SetCell(2, "typed text is never read");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("units", 4), 2), std::string(4, '\0'));

  const auto six = tree.Root() / "six.bin";
  test::WriteAll(six, "\x01\x02\x03\x04\x05\x06");
  e.SetCurrentRow(2);
  // The raw dialog is handed the field's current length of 4. After the answer Yes, the 6-byte
  // file replaces the field and its new length is shown.
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {six.string()};
  prompts.answers = {Answer::Yes};  // another length than the field's
  e.ValuesEdEditButtonClick();
  ASSERT_EQ(dialogs.rawCalls.size(), 1u);
  EXPECT_EQ(dialogs.rawCalls[0].length, 4u);
  EXPECT_EQ(e.Row(2).value, "Поле НЕ пустое (НЕ все байты нули). Длина поля 6 байтов.");
  ASSERT_TRUE(e.SaveButClick());
  const std::string saved = Saved("units", 4);
  EXPECT_EQ(FieldOf(saved, 2), "\x01\x02\x03\x04\x05\x06");
  // Field 14 still reads 1500 after field 2 grows.
  EXPECT_EQ(FieldOf(saved, 14), I(1500));
}

// Each known lowercase skill replaces the typed number with its own number, and "none" stores
// 0x7FFFFFFF. A name differing in case or by a trailing space, an empty name or an unknown skill
// keeps the typed number.
TEST_F(UnitsPerksQuests, PerkSkillNumbers) {
  const struct {
    const char* skill;
    const char* typed;
    std::string stored;
  } cases[] = {
      {"melee", "7", I(0)},        {"archery", "7", I(1)},  {"elemental", "7", I(3)},
      {"sense", "7", I(4)},        {"astral", "7", I(5)},   {"none", "7", "\xFF\xFF\xFF\x7F"},
      {"Melee", "42", I(42)},      {"melee ", "42", I(42)}, {"", "-5", I(-5)},
      {"hunting", "2", I(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    SectionEditor& e = Load(sections::kPerks, "perks", 2, Perk("melee", 0));
    e.SetCell(5, c.skill);
    e.SetCell(6, c.typed);
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_EQ(FieldOf(Saved("perks", 2), 6), c.stored);
    EXPECT_EQ(e.Row(6).value, IntText(BytesToInt(c.stored))) << "the grid shows the number";
  }

  // No integer: the generic message and the row stays as typed, even for a
  // known skill; a number past 32 bits is no integer.
  for (const char* typed : {"x", "", "2147483648", "-2147483649"}) {
    SCOPED_TRACE(typed);
    SectionEditor& e = Load(sections::kPerks, "perks", 2, Perk("melee", 0));
    const std::string before = Saved("perks", 2);
    prompts.Reset();
    // "none" would replace the number, yet a typed non-integer is still refused. 2147483648 and
    // -2147483649 lie just outside 32 bits.
    e.SetCell(5, "none");
    e.SetCell(6, typed);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kGenericMessage)));
    EXPECT_EQ(e.CurrentRow(), 6);
    EXPECT_EQ(e.Row(6).value, typed);
    EXPECT_EQ(Saved("perks", 2), before);
  }

  // The number is filled in even when another row fails, and stays.
  SectionEditor& e = Load(sections::kPerks, "perks", 2, Perk("melee", 0));
  e.SetCell(5, "astral");
  // Row 9 fails, but row 6 has already taken astral's number 5 before that failure.
  e.SetCell(9, "strong");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(e.Row(6).value, "5");
  EXPECT_EQ(e.CurrentRow(), 9);
}

class Quests : public UnitsPerksQuests {
 protected:
  // Quest k is written as record k of quests set 1, numbered k.
  void PutQuests(std::initializer_list<const char*> names) {
    int k = 0;
    for (const char* name : names) {
      ++k;
      tree.PutRecord("quests", 1, k, Quest(name, k));
    }
  }
  // Reads the number stored in field 7 of record k.
  std::int32_t NumberIn(int k) { return BytesToInt(FieldOf(tree.RecordBytes("quests", 1, k), 7)); }
};

// Deleting record 3 of 6 leaves five files. Later records move down one place and take their new
// place as their number, so q4 becomes record 3 with number 3. Record 1 is unchanged.
TEST_F(Quests, DeletingQuestThreeOfSixRenumbersTheRestAndRewritesTheirFiles) {
  PutQuests({"q1", "q2", "q3", "q4", "q5", "q6"});
  SectionEditor& e = Open(sections::kQuests);
  e.FilesBoxClick(2);
  prompts.answers = {Answer::Yes};
  ASSERT_TRUE(e.DeleteButClick());
  EXPECT_THAT(e.MaskiBoxItems(), ElementsAre("q1", "q2", "q4", "q5", "q6"));
  EXPECT_EQ(tree.Files("quests", 1).size(), 5u);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(NumberIn(k), k) << k;
  EXPECT_EQ(tree.RecordBytes("quests", 1, 1), Quest("q1", 1));
  for (int k = 3; k <= 5; ++k)
    EXPECT_EQ(tree.RecordBytes("quests", 1, k), Quest("q" + std::to_string(k + 1), k));

  // The neighbour now in place 3 is loaded, with its new number; it saves.
  EXPECT_EQ(e.Row(1).value, "q4");
  EXPECT_EQ(e.Row(7).value, "3");
  EXPECT_TRUE(e.SaveButClick());
  // The delete question is the only prompt shown, even after the following save.
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kDeleteRecordQuestion)));
}

// Mask-list index 3 is record 4, so field 7 must read 4. Other numbers get the message naming 4.
// Non-numbers and values past 32 bits get the generic message. The file stays unchanged
// throughout.
TEST_F(Quests, TheRecordNumberMustBeTheQuestsPlace) {
  PutQuests({"q1", "q2", "q3", "q4"});
  SectionEditor& e = Open(sections::kQuests);
  e.MaskiBoxClick(3);
  const std::string before = tree.RecordBytes("quests", 1, 4);
  for (const char* typed : {"9", "3", "x", "4294967300"}) {
    SCOPED_TRACE(typed);
    prompts.Reset();
    e.SetCell(7, typed);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_EQ(e.CurrentRow(), 7);
    const bool number = std::string(typed) == "9" || std::string(typed) == "3";
    EXPECT_THAT(prompts.Texts(),
                ElementsAre(number ? "Значение этого поля должно быть равно номеру записи. В "
                                     "данном случае 4"
                                   : std::string(kGenericMessage)));
  }
  EXPECT_EQ(tree.RecordBytes("quests", 1, 4), before);
  e.SetCell(7, "4");
  EXPECT_TRUE(e.SaveButClick());
}

TEST_F(Quests, DummyMayRepeatOtherMasksMayNot) {
  PutQuests({"intro", "dummy", "find", "dummy"});
  SectionEditor& e = Open(sections::kQuests);
  EXPECT_THAT(prompts.Texts(), IsEmpty()) << "no warning for repeated dummies";

  // Each "dummy" is reached by its own place, and both save.
  for (int i : {1, 3}) {
    e.MaskiBoxClick(i);
    EXPECT_EQ(e.FilesBoxIndex(), i);
    EXPECT_EQ(e.Row(7).value, std::to_string(i + 1));
    EXPECT_TRUE(e.SaveButClick());
  }

  // A third "dummy" is created; a second "intro" is refused and asked again.
  test::WriteAll(tree.Templates("quests", 1) / "tmpl.zap", Quest("tmpl", 1));
  // The mask "intro" is refused with kNewMaskTakenMessage and the mask is asked again; "dummy" is
  // then accepted. The template's stored number 1 becomes 5, its place, on the reload.
  dialogs.texts = {"intro", "dummy"};
  dialogs.templateChoices = {"tmpl"};
  ASSERT_TRUE(e.CreateButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kNewMaskTakenMessage)));
  EXPECT_THAT(e.MaskiBoxItems(), ElementsAre("intro", "dummy", "find", "dummy", "dummy"));
  EXPECT_EQ(NumberIn(5), 5) << "the new record is numbered on the reload";
  EXPECT_EQ(e.FilesBoxIndex(), 4);

  // Renaming a quest to "intro" is refused; to "dummy" it is not.
  prompts.Reset();
  e.MaskiBoxClick(2);
  e.SetCell(1, "intro");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kMaskTakenMessage)));
  e.SetCell(1, "dummy");
  EXPECT_TRUE(e.SaveButClick());
  EXPECT_THAT(e.MaskiBoxItems(), ElementsAre("intro", "dummy", "dummy", "dummy", "dummy"));
}

TEST_F(UnitsPerksQuests, BriefingListsAndTextsCp1251CannotHold) {
  SectionEditor& e = Load(
      sections::kBriefings, "quests", 2,
      test::Record({Z("brief"), std::string(4, '\0'), F(20), "", Z("c"), "", "", "", "", "", I(0)}));
  EXPECT_EQ(e.Row(4).value, "");
  // The list text is split at commas with spaces trimmed, and each name is stored as an element of
  // type 1. It is shown again without the space. The Cyrillic text is stored as CP1251 bytes.
  e.SetCell(4, "sword1, shield2");
  e.SetCell(5, "Склеп");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(e.Row(4).value, "sword1,shield2");
  std::string saved = Saved("quests", 2);
  EXPECT_EQ(FieldOf(saved, 4), test::Element(1, Z("sword1")) + test::Element(1, Z("shield2")));
  EXPECT_EQ(FieldOf(saved, 5), Z("\xD1\xEA\xEB\xE5\xEF"));
  EXPECT_EQ(FieldOf(saved, 6), "");

  // A text with a character CP1251 lacks is refused, in a text row and a list row.
  for (int row : {5, 9}) {
    SCOPED_TRACE(row);
    prompts.Reset();
    // Each row is tried on the record as saved, so the refusal must leave the stored bytes equal
    // to the last good save.
    e.FilesBoxClick(0);
    e.SetCell(row, "zone \xE4\xB8\xAD");
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_EQ(e.CurrentRow(), row);
    EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kCodePageMessage)));
    EXPECT_EQ(Saved("quests", 2), saved);
  }
}

}  // namespace
}  // namespace didevu
