// The spells.sdb sections on small records: code rows, code lists, the two
// choosers, the flag bytes of a prototype, repeated prototypes, and records
// shorter than their section.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "SectionFixture.h"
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
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kOneChar =
    "Выделенное поле имеет неправильный формат. Не больше 1 символа (любого), либо без символов.";
constexpr std::string_view kFourChars =
    "Выделенное поле имеет неправильный формат. Не больше 4 символов (любых), либо вообще без "
    "символов.";

// Wraps text as one element tagged 1, the form that each entry of a code list takes.
std::string Code(const std::string& text) { return test::Element(1, text); }

// A spell prototype of 28 fields.
std::vector<std::string> PrototypeFields() {
  // f[n - 1] is field n. Field 5 is the school (2), field 12 a four-byte code and field 17 a code
  // list whose first code has no zero padding. Field 18 is an empty list, field 21 holds five flag
  // bytes and field 23 is the shops value 1 | 4.
  std::vector<std::string> f(28);
  f[0] = Z("fireball");
  f[1] = Z("FBL");
  f[2] = Z("missile");
  for (int n : {4, 6, 8, 9, 10, 11, 24, 25, 26, 27, 28}) f[n - 1] = F(1.5);
  for (int n : {7, 13, 14, 15, 16, 19, 20, 22}) f[n - 1] = I(3);
  f[4] = I(2);
  f[11] = std::string("E\0\0\0", 4);
  f[16] = Code("rng") + Code(std::string("ab\0\0", 4));
  f[17] = "";
  f[20] = std::string("\x01\x00\x01\x00\x00", 5);
  f[22] = I(1 | 4);
  return f;
}

// Field 2 is a four-byte code, and field 4 is the type read by the chooser.
std::string Modifier(std::int32_t type, const std::string& code = "RNG+") {
  return test::Record({Z("range_plus"), code, F(50), I(type), F(2), F(1.5), I(1), Z("magic"), I(1)});
}

// Field 1 names the prototype and field 2 is a one-code list. Field 3 is empty, field 4 is the
// power as text and field 5 is zero.
std::string Attachment(const std::string& prototype, const std::string& power) {
  return test::Record({Z(prototype), test::Element(1, Z("rng+")), "", Z(power), I(0)});
}

class SpellsSections : public test::SectionFixture {
 protected:
  SectionEditor& Load(const SectionSchema& schema, const std::string& record) {
    return SectionFixture::Load(schema, "spells", schema.section, record);
  }
  std::string Saved(int section, int k = 1) { return tree.RecordBytes("spells", section, k); }
};

TEST_F(SpellsSections, CodeRowsOfOneAndOfFourCharacters) {
  struct Case {
    const SectionSchema* schema;
    int row;
    std::string typed;
    std::string bytes;         // written, and shown again as typed; empty: refused
    std::string_view message;  // when refused
  };
  // Row 12 of prototypes holds one character in four bytes, and row 2 of modifiers holds up to
  // four characters. Text is stored in CP1251 and padded with zeros, and an empty cell stores four
  // zero bytes. A character outside the code page is refused with its own message.
  const Case cases[] = {
      {&sections::kSpellPrototypes, 12, "", std::string(4, '\0'), {}},
      {&sections::kSpellPrototypes, 12, "A", std::string("A\0\0\0", 4), {}},
      {&sections::kSpellPrototypes, 12, "Ж", std::string("\xC6\0\0\0", 4), {}},  // one CP1251 byte
      {&sections::kSpellPrototypes, 12, "AB", {}, kOneChar},
      {&sections::kSpellPrototypes, 12, "日", {}, kCodePageMessage},
      {&sections::kSpellModifiers, 2, "ABCD", "ABCD", {}},
      {&sections::kSpellModifiers, 2, "AB", std::string("AB\0\0", 2 + 2), {}},
      {&sections::kSpellModifiers, 2, "ABCDE", {}, kFourChars},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.schema->caption) + " '" + c.typed + "'");
    prompts.Reset();
    const std::string record =
        c.schema == &sections::kSpellModifiers ? Modifier(0) : test::Record(PrototypeFields());
    SectionEditor& e = Load(*c.schema, record);
    e.SetCell(c.row, c.typed);
    // Rows are counted from 1, while the table is indexed from 0.
    const int field = c.schema->rows[c.row - 1].field;
    if (c.bytes.empty()) {
      EXPECT_FALSE(e.SaveButClick());
      EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(c.message)));
      EXPECT_EQ(e.CurrentRow(), c.row);
      // A refusal leaves the stored record as it was.
      EXPECT_EQ(Saved(c.schema->section), record);
      continue;
    }
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_THAT(prompts.Texts(), IsEmpty());
    EXPECT_EQ(FieldOf(Saved(c.schema->section), field), c.bytes);
    e.FilesBoxClick(0);
    // After a reload the code shows as typed, with the zero padding removed.
    EXPECT_EQ(e.Row(c.row).value, c.typed);
  }
}

TEST_F(SpellsSections, CodeListsAreCleanedPaddedAndLimitedToFourCharacters) {
  SectionEditor& e = Load(sections::kSpellPrototypes, test::Record(PrototypeFields()));
  EXPECT_EQ(e.Row(17).value, "rng,ab");  // each code's text before its first zero byte
  EXPECT_EQ(e.Row(18).value, "");

  e.SetCell(17, "ab, cdef");
  e.SetCell(18, "");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(e.Row(17).value, "ab,cdef");
  // Each code is written as one element tagged 1 and padded with zeros to four bytes: "ab" takes
  // two zeros and "cdef" takes none.
  EXPECT_EQ(FieldOf(Saved(1), 17), Code(std::string("ab\0\0", 4)) + Code("cdef"));
  EXPECT_EQ(FieldOf(Saved(1), 18), "");

  struct Refused {
    std::string typed;
    std::string cellAfter;  // cleaned before the last step, or kept as typed
  };
  // A code longer than four characters and an empty entry are both refused. Spaces are stripped
  // from the cell before the length check, but a cell with an empty entry stays as typed.
  const Refused refused[] = {
      {"abcde", "abcde"},
      {"ab,  abcde", "ab,abcde"},
      {"ab,,c", "ab,,c"},
      {",ab", ",ab"},
  };
  const std::string before = Saved(1);
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.typed);
    prompts.Reset();
    e.SetCell(17, r.typed);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kCodeListMessage)));
    EXPECT_EQ(e.Row(17).value, r.cellAfter);
    EXPECT_EQ(Saved(1), before);
  }
}

TEST_F(SpellsSections, SchoolAndModifierTypeChoosers) {
  struct Case {
    const SectionSchema* schema;
    int row;
    std::int32_t stored;
    std::string shown;
    int preselected;
  };
  // A stored value with a list entry shows as number plus name and preselects that index. A value
  // without one (3, -1, 8) shows bare and preselects 0.
  const Case cases[] = {
      {&sections::kSpellPrototypes, 5, 0, "0     ELEMENTAL", 0},
      {&sections::kSpellPrototypes, 5, 2, "2     ASTRAL", 2},
      {&sections::kSpellPrototypes, 5, 3, "3", 0},
      {&sections::kSpellPrototypes, 5, -1, "-1", 0},
      {&sections::kSpellModifiers, 4, 7, "7     ITEM", 7},
      {&sections::kSpellModifiers, 4, 5, "5     MANA", 5},
      {&sections::kSpellModifiers, 4, 8, "8", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.schema->caption) + " " + std::to_string(c.stored));
    std::string record;
    if (c.schema == &sections::kSpellModifiers) {
      record = Modifier(c.stored);
    } else {
      auto fields = PrototypeFields();
      fields[4] = I(c.stored);
      record = test::Record(fields);
    }
    SectionEditor& e = Load(*c.schema, record);
    EXPECT_EQ(e.Row(c.row).value, c.shown);
    e.SetCurrentRow(c.row);
    // Choosing index 1 stores 1 in both sections.
    dialogs.selections = {ScriptedEditorDialogs::Selection{1, {}}};
    e.ValuesEdEditButtonClick();
    EXPECT_EQ(dialogs.chooseCalls.back().index, c.preselected);
    EXPECT_EQ(dialogs.chooseCalls.back().items, c.schema->rows[c.row - 1].list);
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_EQ(FieldOf(Saved(c.schema->section), c.schema->rows[c.row - 1].field), I(1));
  }
  EXPECT_THAT(prompts.Texts(), IsEmpty());
}

TEST_F(SpellsSections, PrototypeFlagBytesAndShops) {
  SectionEditor& e = Load(sections::kSpellPrototypes, test::Record(PrototypeFields()));
  // Rows 21 to 25 each show one byte of field 21. Row 27 shows the set bits of field 23 counted
  // from 1, so 1 | 4 reads "1,3".
  EXPECT_EQ(e.Row(21).value, "1");
  EXPECT_EQ(e.Row(23).value, "1");
  EXPECT_EQ(e.Row(24).value, "0");
  EXPECT_EQ(e.Row(27).value, "1,3");
  e.SetCell(21, "0");
  e.SetCell(25, "1");
  e.SetCell(27, "0");
  ASSERT_TRUE(e.SaveButClick());
  // Rows 21 and 25 change only their own bytes, and shops "0" stores 0.
  EXPECT_EQ(FieldOf(Saved(1), 21), std::string("\x00\x00\x01\x00\x01", 5));
  EXPECT_EQ(FieldOf(Saved(1), 23), I(0));

  e.SetCell(27, "");
  // Row 24's 2 fails too, but row 24 comes before row 27.
  e.SetCell(24, "2");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(prompts.Texts().back(), kShopsMessage);  // the last failing row speaks
  EXPECT_EQ(e.CurrentRow(), 27);
}

// The three sections that attach modifiers to prototypes let one prototype
// come several times: no warning, no refusal, each record reached by its
// own place in either list.
TEST_F(SpellsSections, RepeatedPrototypesLoadWithoutAWarning) {
  for (const SectionSchema* schema : {&sections::kSSpells, &sections::kSArmors, &sections::kSWeapons}) {
    SCOPED_TRACE(std::string(schema->caption));
    prompts.Reset();
    const int s = schema->section;
    // Records 1 and 3 share a prototype, and t.zap goes into the section's template folder.
    tree.PutRecord("spells", s, 1, Attachment("fireball", "1"));
    tree.PutRecord("spells", s, 2, Attachment("heal_light", "2"));
    tree.PutRecord("spells", s, 3, Attachment("fireball", "3"));
    test::WriteAll(tree.Templates("spells", s) / "t.zap", Attachment("t", "9"));
    SectionEditor& e = Open(*schema);
    EXPECT_THAT(prompts.Texts(), IsEmpty());
    EXPECT_THAT(e.MaskiBoxItems(), ElementsAre("fireball", "heal_light", "fireball"));

    // The third list entry reaches record 3 by its place, even though entry 1 has the same name.
    e.MaskiBoxClick(2);
    EXPECT_EQ(e.CurFile(), "0000003.zap");
    EXPECT_EQ(e.FilesBoxIndex(), 2);
    EXPECT_EQ(e.Row(4).value, "3");
    // Picking a file moves the prototype list to the same place.
    e.FilesBoxClick(0);
    EXPECT_EQ(e.MaskiBoxIndex(), 0);
    EXPECT_EQ(e.Row(4).value, "1");

    e.SetCell(1, "heal_light");  // may take another record's prototype
    ASSERT_TRUE(e.SaveButClick());
    EXPECT_EQ(FieldOf(Saved(s), 1), Z("heal_light"));
    // The list follows the saved record's new prototype.
    EXPECT_THAT(e.MaskiBoxItems(), ElementsAre("heal_light", "heal_light", "fireball"));

    dialogs.texts = {"fireball"};
    dialogs.templateChoices = {"t"};
    // A new record named after a prototype that is already used twice is created without any
    // message.
    ASSERT_TRUE(e.CreateButClick());
    EXPECT_EQ(e.RecordList().size(), 4u);
    EXPECT_EQ(FieldOf(Saved(s, 4), 1), Z("fireball"));
    EXPECT_THAT(prompts.Texts(), IsEmpty());
  }
}

TEST_F(SpellsSections, ShortRecordsShowEmptyRowsAndWrongValuesAreRefused) {
  auto fields = PrototypeFields();
  // Field 21 keeps only two of its five flag bytes, and fields 23 to 28 are removed.
  fields[20] = std::string("\x01\x01", 2);  // two of the five flag bytes
  fields.resize(22);
  SectionEditor& e = Load(sections::kSpellPrototypes, test::Record(fields));
  EXPECT_THAT(prompts.Texts(), IsEmpty());
  EXPECT_EQ(e.Row(21).value, "1");
  EXPECT_EQ(e.Row(22).value, "1");
  // Rows of missing bytes and missing fields show empty, while row 26 (field 22) is still present.
  for (int r : {23, 24, 25, 27, 28, 32}) EXPECT_EQ(e.Row(r).value, "") << r;
  EXPECT_EQ(e.Row(26).value, "3");

  // Empty rows are refused rather than written as zeros behind the user's back.
  EXPECT_FALSE(e.SaveButClick());
  // The refusal leaves the stored record untouched.
  const std::string before = Saved(1);
  EXPECT_EQ(before, test::Record(fields));

  for (int r : {23, 24, 25}) e.SetCell(r, "0");
  e.SetCell(27, "2");
  // Rows 28 to 32 are fields 24 to 28.
  for (int r = 28; r <= 32; ++r) e.SetCell(r, "0,5");
  struct Wrong {
    int row;
    std::string typed;
    std::string_view message;
  };
  const Wrong wrong[] = {
      {7, "2147483648", kGenericMessage},             // beyond 32 bits
      {5, "4294967298     ASTRAL", kGenericMessage},  // the chooser's number too
      {2, "日本", kCodePageMessage},
      {17, "中", kCodePageMessage},
  };
  for (const Wrong& w : wrong) {
    SCOPED_TRACE(w.typed);
    prompts.Reset();
    const std::string kept(e.Row(w.row).value);
    e.SetCell(w.row, w.typed);
    EXPECT_FALSE(e.SaveButClick());
    EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(w.message)));
    EXPECT_EQ(Saved(1), before);
    // Each wrong value is put back, so the next case fails only on its own row.
    e.SetCell(w.row, kept);
  }

  prompts.Reset();
  ASSERT_TRUE(e.SaveButClick());
  const std::string saved = Saved(1);
  // The missing bytes and fields are written from the typed rows: three zero flag bytes, shops 2
  // and the float 0.5.
  EXPECT_EQ(FieldOf(saved, 21), std::string("\x01\x01\x00\x00\x00", 5));
  EXPECT_EQ(FieldOf(saved, 23), I(2));
  EXPECT_EQ(FieldOf(saved, 28), F(0.5));
}

// Every field of a record of each section cut at every shorter length: the
// rows of that field show what is there or nothing, the other rows are as
// before, and nothing is said.
TEST(SpellsRecords, AFieldCutAtAnyLengthNeverDisturbsTheOtherRows) {
  // One record for each of three sections, kept as field lists so that any single field can be
  // cut.
  const std::pair<const SectionSchema*, std::vector<std::string>> records[] = {
      {&sections::kSpellPrototypes, PrototypeFields()},
      {&sections::kSpellModifiers,
       {Z("m"), "RNG+", F(50), I(7), F(2), F(1.5), I(1), Z("magic"), I(1)}},
      {&sections::kSSpells, {Z("p"), Code(Z("ab")) + Code(Z("c")), "", Z("3"), I(5)}},
  };
  ScriptedPrompts prompts;
  for (const auto& [schema, fields] : records) {
    TZapisBaziDm full(prompts);
    const std::string bytes = test::Record(fields);
    // LoadRows fills a grid straight from the loaded record, with no editor involved.
    full.Load(bytes, static_cast<std::int32_t>(bytes.size()));
    RecordGrid whole;
    LoadRows(*schema, full, whole);
    // Each field is cut to every length from 0 up to one byte short of its full size.
    for (std::size_t f = 0; f < fields.size(); ++f)
      for (std::size_t length = 0; length < fields[f].size(); ++length) {
        SCOPED_TRACE(std::string(schema->caption) + " field " + std::to_string(f + 1) + " cut to " +
                     std::to_string(length));
        auto cut = fields;
        cut[f].resize(length);
        const std::string cutBytes = test::Record(cut);
        TZapisBaziDm record(prompts);
        record.Load(cutBytes, static_cast<std::int32_t>(cutBytes.size()));
        RecordGrid grid;
        LoadRows(*schema, record, grid);
        for (std::size_t r = 0; r < schema->rows.size(); ++r)
          if (schema->rows[r].field != static_cast<int>(f) + 1) {
            EXPECT_EQ(grid.cells[r], whole.cells[r]);
          }
      }
  }
  // One prompts object serves every load, so an empty list means no cut produced any message.
  EXPECT_THAT(prompts.Texts(), IsEmpty());
}

// didevu-cli on a section whose prototypes repeat: records are named by
// number, and show and set round-trip the code, code list and chooser rows.
TEST_F(SpellsSections, CommandLineShowAndSet) {
  tree.PutRecord("spells", 2, 1, Modifier(7));
  tree.PutRecord("spells", 3, 1, Attachment("fireball", "1"));
  tree.PutRecord("spells", 3, 2, Attachment("fireball", "2"));
  const std::string root = tree.Root().string() + "/single";
  std::ostringstream out;

  // Section 3 holds two fireball records, so the record is named by its number, 2. The output has
  // one line per row: row number, caption and value, separated by tabs.
  ASSERT_EQ(ShowRecord({root, "spells", "3"}, "2", false, prompts, out), 0);
  EXPECT_EQ(out.str(), "1\tPrototype\tfireball\n2\tRequired\trng+\n3\tOptional\t\n4\tPower\t2\n"
                       "5\tShopInfo\t0\n");
  // "3=a, b" is cleaned and written as two elements tagged 1, and "4=7" sets the power text.
  ASSERT_EQ(SetRows({root, "spells", "3"}, "2", {"3=a, b", "4=7"}, false, prompts, out), 0);
  EXPECT_EQ(tree.RecordBytes("spells", 3, 2),
            test::Record({Z("fireball"), test::Element(1, Z("rng+")),
                          test::Element(1, Z("a")) + test::Element(1, Z("b")), Z("7"), I(0)}));
  // Record 1 is not touched.
  EXPECT_EQ(tree.RecordBytes("spells", 3, 1), Attachment("fireball", "1"));

  out.str("");
  ASSERT_EQ(ShowRecord({root, "spells", "2"}, "1", false, prompts, out), 0);
  EXPECT_THAT(out.str(), ::testing::HasSubstr("2\tCode\tRNG+\n"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("4\tTypeID\t7     ITEM\n"));
  // A one-character code is padded to four bytes, and the chooser value is read by its leading
  // number.
  ASSERT_EQ(SetRows({root, "spells", "2"}, "1", {"2=X", "4=3     EFFECT"}, false, prompts, out), 0);
  EXPECT_EQ(FieldOf(tree.RecordBytes("spells", 2, 1), 2), std::string("X\0\0\0", 4));
  EXPECT_EQ(FieldOf(tree.RecordBytes("spells", 2, 1), 4), I(3));
  // Five characters are refused with return code 1 and the same message the editor gives.
  EXPECT_EQ(SetRows({root, "spells", "2"}, "1", {"2=ABCDE"}, false, prompts, out), 1);
  EXPECT_EQ(prompts.Texts().back(), kFourChars);
}

}  // namespace
}  // namespace didevu
