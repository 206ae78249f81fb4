// The rows whose shown value is not the stored one, on records of the
// prints, levers and units sections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SectionFixture.h"
#include "core/FieldCodecs.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu {
namespace {

using test::F;
using test::FieldOf;
using test::I;
using test::Z;
using ::testing::ElementsAre;

// One phase of a footprint record, as three tagged elements: an opacity float, then life and fade
// integers. The tags default to 1, 2 and 3, and a test can pass other tags.
std::string Phase(double opacity, std::int32_t life, std::int32_t fade, std::uint8_t t1 = 1,
                  std::uint8_t t2 = 2, std::uint8_t t3 = 3) {
  return test::Element(t1, F(opacity)) + test::Element(t2, I(life)) + test::Element(t3, I(fade));
}

// Builds an eight-field lever record. Field 3 can be replaced to test row 6, field 5 is the tick
// count behind row 8, and field 8 is the description behind rows 11 and 12.
std::string Lever(const std::string& description, std::int32_t ticks = 16,
                  const std::string& field3 = I(3)) {
  return test::Record({Z("lever"), F(1) + F(2) + F(3) + F(4), field3, F(1), I(ticks), Z("wood"),
                       Z("click"), description});
}

// A race model of 39 fields; every hit location and step sound present.
std::vector<std::string> RaceFields() {
  // The index is the field number minus one, so f[n - 1] is field n.
  std::vector<std::string> f(39);
  f[0] = Z("orc");
  f[1] = I(51);
  for (int n : {3, 4, 7, 9, 22, 35}) f[n - 1] = F(0.5);
  for (int n : {5, 6, 10, 11, 26, 27, 29, 30, 31, 32, 36, 37, 38, 39}) f[n - 1] = I(0);
  // From here the index is written directly: f[7] is field 8, f[11] field 12, f[24] field 25 and
  // f[27] field 28, each holding only zero bytes.
  f[7] = std::string(16, '\0');
  f[11] = std::string(28, '\0');
  f[24] = std::string(24, '\0');
  f[27] = std::string(28, '\0');
  // Fields 13 to 18 each hold four elements, all tagged 5. The save writes them back with tags 0
  // to 3.
  for (int n = 13; n <= 18; ++n)
    f[n - 1] = test::Element(5, Z("head")) + test::Element(5, I(1)) + test::Element(5, F(2)) +
               test::Element(5, F(3));
  for (int n : {19, 23, 33}) f[n - 1] = Z("t");
  // Field 20 holds a one-entry tag list, "a". Field 21 is left empty and must stay empty after a
  // save.
  f[19] = test::Element(1, Z("a"));
  f[20] = "";
  // Field 24 holds sixteen step sounds tagged 7 to 22. Saving writes every one of them with tag 1.
  for (int i = 0; i < 16; ++i) f[23] += test::Element(static_cast<std::uint8_t>(i + 7), Z("s"));
  f[33] = "\x01";
  return f;
}

class SpecialRows : public test::SectionFixture {};

// A shown time is the stored ticks divided by 15, with the fraction dropped toward zero: 100 shows
// as 6 and -20 as -1. Rows 2 to 4 belong to phase one and rows 8 to 10 to phase three.
TEST_F(SpecialRows, PrintTimesAreFifteenths) {
  SectionEditor& e = Load(sections::kFootPrints, "prints", 2,
                          test::Record({Z("foot"), Phase(0.1, 100, -20, 9, 9, 9),
                                        Phase(0.5, 15, 30), Phase(1, 0, 0)}));
  EXPECT_EQ(e.Row(2).value, "0,1");
  EXPECT_EQ(e.Row(3).value, "6");
  EXPECT_EQ(e.Row(4).value, "-1");
  e.SetCell(9, "7");
  // Rows left alone are written back from what they show, so 100 becomes 6 × 15 = 90 and -20
  // becomes -15. The 7 typed into row 9 becomes 105.
  ASSERT_TRUE(e.SaveButClick());
  // Read by position whatever the tags; written with the tags 1, 2, 3.
  EXPECT_EQ(Saved("prints", 2), test::Record({Z("foot"), Phase(0.1, 90, -15), Phase(0.5, 15, 30),
                                              Phase(1, 105, 0)}));

  // A time whose fifteenfold leaves 32 bits fails with the generic message.
  e.SetCell(10, "143165577");
  // 143165577 × 15 = 2147483655, which is above 2147483647. The failing row becomes the current
  // row.
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(e.CurrentRow(), 10);
  e.SetCell(10, "-143165576");
  // -143165576 × 15 = -2147483640 still fits in 32 bits.
  EXPECT_TRUE(e.SaveButClick());
}

TEST_F(SpecialRows, LeverDescriptionNameAndText) {
  // Field 8 is a name padded with spaces to 24 bytes, followed by zero-terminated text. Row 11
  // shows the name and row 12 shows the text.
  SectionEditor& e = Load(sections::kLevers, "levers", 1,
                          Lever("gate" + std::string(20, ' ') + Z("Opens the north gate")));
  EXPECT_EQ(e.Row(11).value, "gate");
  EXPECT_EQ(e.Row(12).value, "Opens the north gate");

  e.SetCell(11, "north gate");
  ASSERT_TRUE(e.SaveButClick());
  // A shorter name is padded back to 24 bytes with spaces: "north gate" is 10 characters, so 14
  // spaces follow before the zero-terminated text.
  EXPECT_EQ(FieldOf(Saved("levers", 1), 8), "north gate" + std::string(14, ' ') + Z("Opens the north gate"));
  e.FilesBoxClick(0);
  // The shown name has every space removed, so after a reload "north gate" reads "northgate".
  EXPECT_EQ(e.Row(11).value, "northgate");

  const std::string name24(24, 'n');
  e.SetCell(11, name24);
  e.SetCell(12, "");
  ASSERT_TRUE(e.SaveButClick());
  // A name of exactly 24 characters takes no padding, and empty text still keeps its zero
  // terminator.
  EXPECT_EQ(FieldOf(Saved("levers", 1), 8), name24 + Z(""));
  e.FilesBoxClick(0);
  EXPECT_EQ(e.Row(11).value, name24);

  e.SetCell(11, name24 + "x");
  // The current row is moved away so the refusal can be seen moving it back to the failing row 11.
  e.SetCurrentRow(1);
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(prompts.Texts().back(),
            "Выделенное поле имеет неправильный формат - оно не должно быть длинее 24 символов.");
  EXPECT_EQ(e.CurrentRow(), 11);
}

TEST_F(SpecialRows, LeverSwitchTime) {
  struct Case {
    std::int32_t stored;
    std::string shown;
    std::int32_t savedAgain;
  };
  // Row 8 shows ticks / 15 rounded to one decimal. Saving multiplies by 15 and drops the fraction:
  // 20 / 15 = 1.33 shows "1,3", and 1.3 × 15 = 19.5 saves as 19. For 16: 1.07 shows "1,1", and 1.1
  // × 15 = 16.5 saves as 16.
  for (const Case& c : {Case{16, "1,1", 16}, Case{20, "1,3", 19}, Case{31, "2,1", 31}, Case{1, "0,1", 1}}) {
    SectionEditor& e = Load(sections::kLevers, "levers", 1, Lever(std::string(24, ' ') + Z(""), c.stored));
    EXPECT_EQ(e.Row(8).value, c.shown) << c.stored;
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_EQ(FieldOf(Saved("levers", 1), 5), I(c.savedAgain)) << c.stored;
  }
  SectionEditor& e = Load(sections::kLevers, "levers", 1, Lever(std::string(24, ' ') + Z("")));
  e.SetCell(8, "1,1");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 5), I(16));
  e.SetCell(8, "999999999999");  // more ticks than 32 bits hold
  EXPECT_FALSE(e.SaveButClick());
}

TEST_F(SpecialRows, LeverRowSixKeepsItsBytesAndLoadsFiles) {
  const auto dir = tree.Root() / "files";
  test::WriteAll(dir / "four.bin", I(0x01020304));
  test::WriteAll(dir / "two.bin", "\x07\x00");
  SectionEditor& e = Load(sections::kLevers, "levers", 1,
                          Lever(std::string(24, ' ') + Z(""), 16, "\x05\x00\x00\x00\xAA\xBB"));
  EXPECT_EQ(e.Row(6).value, "5");
  EXPECT_FALSE(e.Row(6).readOnly);  // typed as a number
  // Unchanged, the kept bytes go back cut to 4.
  ASSERT_TRUE(e.SaveButClick());
  // The two extra bytes are dropped on save.
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(5));

  e.SetCurrentRow(6);
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {(dir / "four.bin").string()};
  e.ValuesEdEditButtonClick();
  ASSERT_EQ(dialogs.rawCalls.size(), 1u);
  // The raw dialog is given the four bytes that the row stores, not the six bytes on record.
  EXPECT_EQ(dialogs.rawCalls[0].length, 4u);
  // 0x01020304 read as a 32-bit integer is 16909060.
  EXPECT_EQ(e.Row(6).value, "16909060");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(0x01020304));
  // Loading a file also stores its directory, with the delimiter appended, in the settings.
  EXPECT_EQ(tree.settings.DefalDir, dir.string() + kDelim);

  // A shorter file, after the length question, is filled with zero bytes.
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {(dir / "two.bin").string()};
  // The scripted Yes answers the question that is asked when the file is not four bytes long.
  prompts.answers = {Answer::Yes};
  e.ValuesEdEditButtonClick();
  EXPECT_EQ(e.Row(6).value, "7");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(7));

  // A typed number replaces the kept bytes.
  e.SetCell(6, "-2");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(-2));
  // RawField now holds the typed integer's four bytes, so the kept six-byte value is gone.
  EXPECT_EQ(*e.RawField(6), I(-2));
}

// A lever description cut short keeps its name; a lever without field 3
// gets the integer typed in row 6.
TEST_F(SpecialRows, ShortLeverFieldsKeepWhatTheyHave) {
  struct Case {
    std::string field8;
    std::string name;
    std::string saved;
  };
  // In each case field 8 is shorter than 24 bytes. The name is read up to the first zero byte, and
  // the text row stays empty. The save rebuilds field 8 as the name padded to 24 bytes plus empty
  // terminated text, so the "xx" after the zero is lost.
  const Case cases[] = {
      {Z("gate"), "gate", "gate" + std::string(20, ' ') + Z("")},
      {"gate", "gate", "gate" + std::string(20, ' ') + Z("")},
      {Z("north") + "xx", "north", "north" + std::string(19, ' ') + Z("")},
      {"", "", std::string(24, ' ') + Z("")},
  };
  for (const Case& c : cases) {
    SectionEditor& e = Load(sections::kLevers, "levers", 1, Lever(c.field8));
    EXPECT_EQ(e.Row(11).value, c.name) << c.field8;
    EXPECT_EQ(e.Row(12).value, "") << c.field8;
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_EQ(FieldOf(Saved("levers", 1), 8), c.saved) << c.field8;
  }

  // The record ends after field 2, so field 3 and every field after it are absent.
  const std::string noField3 = test::Record({Z("lever"), F(1) + F(2) + F(3) + F(4)});
  SectionEditor& e = Load(sections::kLevers, "levers", 1, noField3);
  EXPECT_EQ(e.RawField(6), nullptr);
  e.SetCell(6, "77");
  // Fields 4 and 5 are absent too, so rows 7 and 8 are given values before the save.
  e.SetCell(7, "1,0");
  e.SetCell(8, "1,1");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(77));
}

// A file of another length than 4 loaded into row 6 is stored as 4 bytes,
// and the user is told so; the dialog saves a value with all its bytes.
TEST_F(SpecialRows, LeverRowSixFilesOfAnotherLength) {
  const auto dir = tree.Root() / "files";
  // Five bytes, of which the first four read as 11.
  test::WriteAll(dir / "five.bin", std::string("\x0B\x00\x00\x00\xEE", 5));
  const std::string six("\x05\x00\x00\x00\xAA\xBB", 6);
  SectionEditor& e = Load(sections::kLevers, "levers", 1, Lever(std::string(24, ' ') + Z(""), 16, six));
  e.SetCurrentRow(6);
  // Save writes all six of the row's kept bytes to the file, not only the four that are shown.
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Save};
  prompts.chosenPaths = {(dir / "six.bin").string()};
  e.ValuesEdEditButtonClick();
  EXPECT_EQ(test::ReadAll(dir / "six.bin"), six);

  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {(dir / "five.bin").string()};
  prompts.answers = {Answer::Yes};
  prompts.Reset();
  e.ValuesEdEditButtonClick();
  // Only this load's messages are counted: first the length question that the scripted Yes
  // answers, then the warning.
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1].icon, Icon::Warning);
  EXPECT_EQ(prompts.shown[1].text,
            "Поле записи хранит ровно 4 байта, а загружено 5 байт: при сохранении будут записаны "
            "только первые 4 байта.");
  EXPECT_EQ(e.Row(6).value, "11");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("levers", 1), 3), I(11));
}

TEST_F(SpecialRows, RaceModelTypeChooser) {
  auto fields = RaceFields();
  SectionEditor& e = Load(sections::kRaceModels, "units", 2, test::Record(fields));
  // Row 2 shows field 2 as its number followed by the matching entry of the chooser's list.
  EXPECT_EQ(e.Row(2).value, "51     MONSTER");
  e.SetCurrentRow(2);
  dialogs.selections = {ScriptedEditorDialogs::Selection{2, {}}};
  e.ValuesEdEditButtonClick();
  // The list starts at 50, so a stored 51 preselects index 1, and choosing index 2 fills the row
  // with 52's entry.
  EXPECT_EQ(dialogs.chooseCalls.back().index, 1);
  EXPECT_EQ(dialogs.chooseCalls.back().items, "50     HUMAN\r51     MONSTER\r52     ANIMAL\r");
  EXPECT_EQ(e.Row(2).value, "52     ANIMAL");
  dialogs.selections = {std::nullopt};  // Cancel keeps the row
  e.ValuesEdEditButtonClick();
  EXPECT_EQ(e.Row(2).value, "52     ANIMAL");
  // The save reads only the leading number and ignores the text after it.
  e.SetCell(2, "52 anything");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("units", 2), 2), I(52));

  fields[1] = I(53);
  SectionEditor& other = Load(sections::kRaceModels, "units", 2, test::Record(fields));
  // 53 has no list entry, so the row shows the bare number and the chooser preselects index 0.
  EXPECT_EQ(other.Row(2).value, "53");
  other.SetCurrentRow(2);
  dialogs.selections = {std::nullopt};
  other.ValuesEdEditButtonClick();
  EXPECT_EQ(dialogs.chooseCalls.back().index, 0);
}

TEST_F(SpecialRows, RaceModelNegatedShiftFootprintPlusOneAndTags) {
  auto fields = RaceFields();
  fields[30] = I(-1);
  SectionEditor& e = Load(sections::kRaceModels, "units", 2, test::Record(fields));
  // Row 49 shows field 22 negated (0.5 is stored). Row 84 shows field 31 plus one: -1 + 1 = 0.
  // Rows 22 and 23 read the elements of field 13 by position.
  EXPECT_EQ(e.Row(49).value, "-0,5");
  EXPECT_EQ(e.Row(84).value, "0");
  EXPECT_EQ(e.Row(22).value, "head");
  EXPECT_EQ(e.Row(23).value, "1");
  EXPECT_EQ(e.Row(87).value, "1");
  e.SetCell(49, "2");
  e.SetCell(47, "a, b,  c");
  ASSERT_TRUE(e.SaveButClick());
  // Saving cleans the tag list: spaces are dropped, and the entries are separated by single
  // commas.
  EXPECT_EQ(e.Row(47).value, "a,b,c");
  const std::string saved = Saved("units", 2);
  // The typed 2 is negated back to -2. Field 31 was not changed and is written as -1 again.
  EXPECT_EQ(FieldOf(saved, 22), F(-2.0));
  EXPECT_EQ(FieldOf(saved, 31), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(FieldOf(saved, 20), test::Element(1, Z("a")) + test::Element(1, Z("b")) +
                                    test::Element(1, Z("c")));
  EXPECT_EQ(FieldOf(saved, 21), "");
  // Element tags are written by position, 0 to 3 here, whatever tag the record had before.
  for (int n = 13; n <= 18; ++n)
    EXPECT_EQ(FieldOf(saved, n), test::Element(0, Z("head")) + test::Element(1, I(1)) +
                                     test::Element(2, F(2)) + test::Element(3, F(3)));
  std::string steps;
  for (int i = 0; i < 16; ++i) steps += test::Element(1, Z("s"));
  EXPECT_EQ(FieldOf(saved, 24), steps);

  // The largest stored value is shown one above 32 bits and saved unchanged.
  e.SetCell(84, "2147483648");
  ASSERT_TRUE(e.SaveButClick());
  // 2147483648 minus one is INT32_MAX.
  EXPECT_EQ(FieldOf(Saved("units", 2), 31), I(INT32_MAX));
  e.FilesBoxClick(0);
  EXPECT_EQ(e.Row(84).value, "2147483648");

  e.SetCell(84, "-2147483648");  // its stored value would leave 32 bits
  // -2147483648 minus one would be -2147483649, so the save is refused and row 84 becomes current.
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(e.CurrentRow(), 84);
}

TEST_F(SpecialRows, RaceModelWithMissingElementsAndFields) {
  auto fields = RaceFields();
  // The second element of field 13 holds only two bytes, and field 13 has no third or fourth
  // element.
  fields[12] = test::Element(0, Z("head")) + test::Element(1, std::string("\x01\x00", 2));
  // The record now ends at field 31, so fields 32 to 39 are gone.
  fields.resize(31);
  SectionEditor& e = Load(sections::kRaceModels, "units", 2, test::Record(fields));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(e.Row(22).value, "head");
  EXPECT_EQ(e.Row(23).value, "1");  // a short element reads what is there
  EXPECT_EQ(e.Row(24).value, "");
  EXPECT_EQ(e.Row(25).value, "");
  // Rows 85 to 92 belong to the removed fields and show nothing.
  for (int r = 85; r <= 92; ++r) EXPECT_EQ(e.Row(r).value, "") << r;
  EXPECT_EQ(e.Row(84).value, "1");  // field 31 is there
}

TEST_F(SpecialRows, HitLocationsIntegersAreSigned) {
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += F(i);
  // Fields 2 and 3 each hold the seven floats 0 to 6, and fields 4 and 5 hold -1.
  SectionEditor& e = Load(sections::kHitLocations, "units", 1,
                          test::Record({Z("hl"), seven, seven, I(-1), I(-1)}));
  EXPECT_EQ(e.Row(16).value, "-1");
  EXPECT_EQ(e.Row(17).value, "-1");
  // Row 8 is the seventh float of field 2.
  EXPECT_EQ(e.Row(8).value, "6,0");
  e.SetCell(9, "1,5");
  ASSERT_TRUE(e.SaveButClick());
  // Row 9 is the first float of field 3. Only its four bytes change, and the rest of the field is
  // kept.
  EXPECT_EQ(FieldOf(Saved("units", 1), 3), F(1.5) + seven.substr(4));
  EXPECT_EQ(FieldOf(Saved("units", 1), 2).size(), 28u);
}

}  // namespace
}  // namespace didevu

namespace didevu {
namespace {

// The hooks that the remaining sections' tables use, on a section of our
// own that holds one of each.
constexpr TypeEntry kWeaponTypes[] = {{"sword", 0}, {"axe", 1}, {"dagger", 2}};
// Each row gives its caption, its field and where in that field it reads. It also carries the data
// its kind needs: the type list, the message that is completed with the record number, or the
// paired field.
constexpr RowSpec kHookRows[] = {
    schema::Row("Name", 1, Whole(), RowKind::Text),
    schema::Row("Weapon Type", 2, Whole(), RowKind::Text),
    schema::TypeNumberRow("Weapon ID", 3, BytesAt(0), 2, kWeaponTypes),
    schema::RecordNumberRow("RecordNum", 4, BytesAt(0), 1,
                            "Значение этого поля должно быть равно номеру записи. В данном случае "),
    schema::Row("Weapon Damage Min", 5, BytesAt(0), RowKind::Damage10),
    schema::PairedRow("Weapon Damage Max", 6, BytesAt(0), RowKind::Spread10, 5),
    schema::Row("Damage Min", 7, Whole(), RowKind::Float32),
    schema::PairedRow("Damage Max", 8, Whole(), RowKind::SumWithOther, 7),
    schema::ButtonRow("Unknown1", 9, Whole(), RowKind::Raw),
    schema::ButtonRow("Sounds", 10, Whole(), RowKind::SoundList),
};
const SectionSchema kHooks{"Hooks", "hooks", 1, MaskRule::Unique, kHookRows};

// Field 3 is the weapon number and field 4 the record number 1. Fields 5 to 8 are damages, field 9
// is eight zero bytes and field 10 holds two sound elements.
std::string Weapon(const std::string& name, const std::string& type, std::int32_t id) {
  return test::Record({Z(name), Z(type), I(id), I(1), F(0.5), F(1.2), F(2), F(3),
                       std::string(8, '\0'), test::Element(1, "a") + test::Element(1, "b")});
}

TEST_F(SpecialRows, TypeNumbersRecordNumbersAndDamages) {
  SectionEditor& e = Load(kHooks, "hooks", 1, Weapon("w", "axe", 99));
  // Row 5 shows field 5 × 10, so 0.5 shows as 5. Row 6 shows (field 5 + field 6) × 10 = (0.5 +
  // 1.2) × 10 = 17. Row 8 shows field 7 + field 8 = 2 + 3 = 5.
  EXPECT_EQ(e.Row(5).value, "5,0");
  EXPECT_EQ(e.Row(6).value, "17,0");
  EXPECT_EQ(e.Row(7).value, "2,0");
  EXPECT_EQ(e.Row(8).value, "5,0");
  EXPECT_EQ(e.Row(9).value, "Поле пустое (все байты нули). Длина поля 8 байтов.");
  EXPECT_EQ(e.Row(10).value, "В поле содержится 2 элементов (звуков).");

  e.SetCell(5, "6");
  e.SetCell(6, "20");
  e.SetCell(8, "1");  // a maximum below the minimum gives a negative difference
  ASSERT_TRUE(e.SaveButClick());
  // The save replaces field 3 with the index of the type named in field 2, and "axe" is entry 1.
  EXPECT_EQ(e.Row(3).value, "1");
  const std::string saved = Saved("hooks", 1);
  EXPECT_EQ(FieldOf(saved, 3), I(1));
  // Row 5's 6 is stored as 0.6, and row 6 stores the difference 20 / 10 - 6 / 10 = 1.4.
  EXPECT_EQ(FieldOf(saved, 5), F(0.6));
  EXPECT_EQ(FieldOf(saved, 6), F(20.0 / 10 - 6.0 / 10));
  // Row 8's 1 is stored as 1 - 2 = -1, and after the reload the row shows the sum 1 again.
  EXPECT_EQ(FieldOf(saved, 8), F(-1));
  e.FilesBoxClick(0);
  EXPECT_EQ(e.Row(8).value, "1,0");

  // Exact comparison: "Axe" keeps what was typed; an empty number fails and stays.
  e.SetCell(2, "Axe");
  e.SetCell(3, "99");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("hooks", 1), 3), I(99));
  e.SetCell(2, "axe");
  e.SetCell(3, "");
  e.SetCell(4, "9");
  // Row 3 (empty) and row 4 (9 instead of record number 1) both fail. The message and the current
  // row come from row 4, and the message ends with the record number.
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(e.Row(3).value, "");
  EXPECT_EQ(prompts.Texts().back(),
            "Значение этого поля должно быть равно номеру записи. В данном случае 1");
  EXPECT_EQ(e.CurrentRow(), 4);
}

TEST_F(SpecialRows, RawAndSoundListButtons) {
  const auto dir = tree.Root() / "files";
  test::WriteAll(dir / "twelve.bin", std::string(12, '\x01'));
  SectionEditor& e = Load(kHooks, "hooks", 1, Weapon("w", "sword", 0));
  // The raw and sound list rows change only through their dialogs.
  EXPECT_TRUE(e.Row(9).readOnly);
  EXPECT_TRUE(e.Row(10).readOnly);
  EXPECT_FALSE(e.Row(5).readOnly);
  e.SetCurrentRow(9);
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {(dir / "twelve.bin").string()};
  prompts.answers = {Answer::Yes};
  e.ValuesEdEditButtonClick();
  ASSERT_EQ(dialogs.rawCalls.size(), 1u);
  // The dialog is given the field's current length, 8. The file holds 12 bytes, and the scripted
  // Yes accepts them.
  EXPECT_EQ(dialogs.rawCalls[0].length, 8u);
  EXPECT_EQ(e.Row(9).value, "Поле НЕ пустое (НЕ все байты нули). Длина поля 12 байтов.");
  // This row's text only describes the field, so typing into it leaves the stored bytes alone.
  e.SetCell(9, "typed text is never read");

  e.SetCurrentRow(10);
  dialogs.soundLists = {std::nullopt};  // cancelled: unchanged
  e.ValuesEdEditButtonClick();
  EXPECT_EQ(e.Row(10).value, "В поле содержится 2 элементов (звуков).");
  dialogs.soundLists = {Bytes()};
  e.ValuesEdEditButtonClick();
  // The sound list dialog receives the field's current elements, and returning empty bytes empties
  // the field.
  EXPECT_EQ(dialogs.soundListCalls.back(), test::Element(1, "a") + test::Element(1, "b"));
  EXPECT_EQ(e.Row(10).value, "Пусто. Элементов (звуков) в поле нет.");

  // A failing check stops the button before any dialog.
  e.SetCell(5, "x");
  e.SetCurrentRow(9);
  e.ValuesEdEditButtonClick();
  // Row 5's "x" fails the check, so no second raw dialog opens.
  EXPECT_EQ(dialogs.rawCalls.size(), 1u);
  e.SetCell(5, "5");

  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(FieldOf(Saved("hooks", 1), 9), std::string(12, '\x01'));
  EXPECT_EQ(FieldOf(Saved("hooks", 1), 10), "");
}

}  // namespace
}  // namespace didevu
