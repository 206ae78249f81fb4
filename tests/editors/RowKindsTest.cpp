// The row kinds as pure functions: shown text, check and message, bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "Fixture.h"
#include "core/FieldCodecs.h"
#include "editors/RowKinds.h"
#include "editors/ShownValueCache.h"

namespace didevu {
namespace {

using test::I;
using test::F;

// Builds a row spec with only name, field and kind set. Each test starts from it and sets any
// other member it needs, such as width, list, message, other or offset.
RowSpec Spec(RowKind kind) {
  RowSpec r;
  r.name = "x";
  r.field = 2;
  r.kind = kind;
  return r;
}

// One case for ShowRow: the stored field bytes of a row of the given kind, and the exact text the
// grid must show for them.
struct ShowCase {
  RowKind kind;
  std::string bytes;
  std::string shown;
};

std::vector<ShowCase> GeneralShowCases() {
  // Text stops at the first NUL and turns CP1251 into UTF-8. Floats use a decimal comma and keep
  // one decimal place, so 3 shows "3,0". A Flag8 byte of 7 shows "1". Shops are bits: 1|4|16 = 21
  // sets bits 0, 2 and 4, which show as shops 1,3,5. Byte8 shows as unsigned, so 0x80 is 128.
  // Code4 drops its trailing NULs.
  return {
      {RowKind::Text, std::string("abc\0", 4), "abc"},
      {RowKind::Text, "\xCF\xF0\xE8" + std::string(1, '\0'), "При"},  // CP1251 to UTF-8
      {RowKind::Int32, "\xFF\xFF\xFF\xFF", "-1"},
      {RowKind::Float32, F(0.5), "0,5"},
      {RowKind::Float32, F(3), "3,0"},
      {RowKind::Flag8, "\x07", "1"},
      {RowKind::Flag8, std::string(1, '\0'), "0"},
      {RowKind::Shops, I(1 | 4 | 16), "1,3,5"},
      {RowKind::Shops, I(0), "0"},
      {RowKind::Byte8, "\xFF", "255"},
      {RowKind::Byte8, "\x80", "128"},
      {RowKind::Code4, std::string("A\0\0\0", 4), "A"},
      {RowKind::Code4, "ABCD", "ABCD"},
      {RowKind::TextList, test::Element(1, test::Z("a")) + test::Element(1, test::Z("bc")), "a,bc"},
      {RowKind::TextList, "", ""},
      {RowKind::Raw, std::string(8, '\0'), "Поле пустое (все байты нули). Длина поля 8 байтов."},
      {RowKind::SoundList, "", "Пусто. Элементов (звуков) в поле нет."},
      {RowKind::Int32, F(0.5), "1056964608"},
      {RowKind::Float32, "\xFF\xFF\xFF\xFF", "NAN"},
  };
}

// The kind is streamed as an int so a failure names the case that broke.
TEST(RowKinds, ShowEachGeneralKind) {
  for (const auto& c : GeneralShowCases())
    EXPECT_EQ(ShowRow(Spec(c.kind), c.bytes), c.shown) << static_cast<int>(c.kind);
}

// One cache for rows of every kind, each value met twice: the same bytes in
// another row, or fewer of them, never bring back another row's text.
TEST(RowKinds, ACacheShowsWhatEachRowShows) {
  // The second pass meets every value again. A cache that mixed up rows would return a wrong or
  // stale text there.
  const std::vector<ShowCase> cases = GeneralShowCases();
  std::vector<RowSpec> rows;
  // Each case gets its own RowSpec. Cases of the same kind therefore share equal specs but hold
  // different bytes.
  for (const auto& c : cases) rows.push_back(Spec(c.kind));
  ShownValueCache cache;
  int kept = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Rows whose bytes the cache will not hold are skipped. Only cached lookups count toward
      // kept.
      if (!ShownValueCache::Keeps(rows[i], cases[i].bytes)) continue;
      ++kept;
      EXPECT_EQ(cache.Show(rows[i], cases[i].bytes), cases[i].shown) << i;
    }
  // There are 19 cases and two equal passes, so kept is even. Passing needs at least 32, which
  // means at least 16 cases per pass go through the cache.
  EXPECT_GT(kept, 2 * 15);
  // A Spread10 row that names another row is not cached for these bytes.
  RowSpec other = Spec(RowKind::Spread10);
  other.other = 1;
  EXPECT_FALSE(ShownValueCache::Keeps(other, F(1)));
}

// message is compared only when ok is false. Passing cases leave it empty.
struct CheckCase {
  RowKind kind;
  std::string cell;
  bool ok;
  std::string_view message;
};

TEST(RowKinds, ChecksAndTheirMessages) {
  // Int32 refuses a leading plus, an empty cell and anything past 32 bits. Float32 takes a decimal
  // comma and NAN, but not a dot. Byte8 spans -128..255, both signed and unsigned byte values.
  // Choice reads only the leading number. Text refuses characters outside the code page. TextList
  // refuses empty items. CodeList items are at most four characters. Raw and SoundList take any
  // text.
  const CheckCase cases[] = {
      {RowKind::Int32, "-2147483648", true, {}},
      {RowKind::Int32, "2147483648", false, kGenericMessage},  // beyond 32 bits
      {RowKind::Int32, "+5", false, kGenericMessage},
      {RowKind::Int32, "", false, kGenericMessage},
      {RowKind::Float32, "-1,25", true, {}},
      {RowKind::Float32, "NAN", true, {}},
      {RowKind::Float32, "1.5", false, kGenericMessage},
      {RowKind::Float32, ",", false, kGenericMessage},
      {RowKind::Flag8, "1", true, {}},
      {RowKind::Flag8, "2", false, kFlag8Message},
      {RowKind::Shops, "1,3,5", true, {}},
      {RowKind::Shops, "", false, kShopsMessage},
      {RowKind::Shops, "1,", false, kShopsMessage},
      {RowKind::Byte8, "-128", true, {}},
      {RowKind::Byte8, "255", true, {}},
      {RowKind::Byte8, "256", false, kByte8Message},
      {RowKind::Byte8, "-129", false, kByte8Message},
      {RowKind::Choice, "52 anything", true, {}},
      {RowKind::Choice, "x 52", false, kGenericMessage},
      {RowKind::Text, "любой текст", true, {}},
      {RowKind::Text, "", true, {}},
      {RowKind::Text, "日本", false, kCodePageMessage},
      {RowKind::TextList, "", true, {}},
      {RowKind::TextList, "a,,b", false, kListMessage},
      {RowKind::TextList, ",a", false, kListMessage},
      {RowKind::CodeList, "abcde", false, kCodeListMessage},
      {RowKind::CodeList, "ab,cdef", true, {}},
      {RowKind::Raw, "whatever is typed", true, {}},
      {RowKind::SoundList, "whatever is typed", true, {}},
  };
  for (const auto& c : cases) {
    // The second argument is the cell as typed. The result's message is only meaningful for a
    // refusal.
    CheckResult r = CheckRow(Spec(c.kind), c.cell);
    EXPECT_EQ(r.ok, c.ok) << static_cast<int>(c.kind) << " " << c.cell;
    // A passing case's message is not checked.
    if (!c.ok) { EXPECT_EQ(r.message, c.message) << c.cell; }
  }
}

// Number rows take exactly what their stored form holds: a float row never
// stores infinity, an integer row takes every signed 32-bit value, and a
// row shown as the stored value plus one takes back every value it shows.
TEST(RowKinds, NumberRowsTakeTheirWholeStoredRange) {
  // written holds the bytes WriteRow must produce, and is checked only for accepted cells.
  struct Case {
    RowKind kind;
    std::string cell;
    bool ok;
    std::string written;  // when ok
  };
  // FLT_MAX written out in full is accepted, but 2^128 rounds past the float range and is refused.
  // Damage10 stores the shown value divided by 10, so 1e39 stores 1e38 and 1e40 is refused.
  // IntPlusOne stores the shown value minus one: 2147483648 stores INT32_MAX and -2147483647
  // stores INT32_MIN. Time15 stores the value times 15: -143165576 × 15 = -2147483640, which fits.
  const Case cases[] = {
      {RowKind::Float32, "340282346638528859811704183484516925440", true, F(3.4028234663852886e38)},
      {RowKind::Float32, "340282366920938463463374607431768211456", false, {}},  // 2^128
      {RowKind::Float32, "-1" + std::string(40, '0'), false, {}},
      {RowKind::NegatedFloat, "1" + std::string(39, '0'), false, {}},
      {RowKind::Damage10, "1" + std::string(39, '0'), true, F(1e38)},
      {RowKind::Damage10, "1" + std::string(40, '0'), false, {}},
      {RowKind::Float32, "NAN", true, "\xFF\xFF\xFF\xFF"},
      {RowKind::Int32, "-2147483648", true, I(INT32_MIN)},
      {RowKind::Int32, "2147483647", true, I(INT32_MAX)},
      {RowKind::Int32, "-2147483649", false, {}},
      {RowKind::Choice, "-2147483648", true, I(INT32_MIN)},
      {RowKind::RawInt32, "-2147483648", true, I(INT32_MIN)},
      {RowKind::IntPlusOne, "2147483648", true, I(INT32_MAX)},
      {RowKind::IntPlusOne, "-2147483647", true, I(INT32_MIN)},
      {RowKind::IntPlusOne, "2147483649", false, {}},
      {RowKind::IntPlusOne, "99999999999999999999", false, {}},
      {RowKind::Time15, "-143165576", true, I(-143165576 * 15)},
  };
  // Every refusal in this table uses the generic message. Only accepted cells are written.
  for (const Case& c : cases) {
    const RowSpec row = Spec(c.kind);
    CheckResult r = CheckRow(row, c.cell);
    EXPECT_EQ(r.ok, c.ok) << static_cast<int>(c.kind) << " " << c.cell;
    if (!c.ok) {
      EXPECT_EQ(r.message, kGenericMessage) << c.cell;
    } else {
      EXPECT_EQ(WriteRow(row, c.cell), c.written) << static_cast<int>(c.kind) << " " << c.cell;
    }
  }
  // Shown and taken back unchanged at the edge of the range.
  EXPECT_EQ(ShowRow(Spec(RowKind::IntPlusOne), I(INT32_MAX)), "2147483648");
}

// CheckRow may hand back a cleaned cell. It is present whenever the cleaning step passed, even if
// the cleaned text then fails the list rule.
TEST(RowKinds, ListRuleCleansTheCellEvenWhenTheCleanedTextFails) {
  // Spaces around items are removed, so "a, b,  c" becomes "a,b,c". That text passes and becomes
  // the new cell.
  CheckResult r = CheckRow(Spec(RowKind::TextList), "a, b,  c");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.cell, "a,b,c");
  // Each list item is written as element 1 of its own, as a NUL-terminated text.
  EXPECT_EQ(WriteRow(Spec(RowKind::TextList), "a,b,c"),
            test::Element(1, test::Z("a")) + test::Element(1, test::Z("b")) +
                test::Element(1, test::Z("c")));

  // Dropping the spaces turns "a, ,b" into "a,,b". That text is refused, yet it is still returned
  // as the cell.
  r = CheckRow(Spec(RowKind::TextList), "a, ,b");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.cell, "a,,b");
  EXPECT_EQ(r.message, kListMessage);

  r = CheckRow(Spec(RowKind::TextList), "a,,b");  // fails at the first step: stays as typed
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.cell.has_value());

  // Code items are padded to four bytes, so "ab" is written as a, b and two NULs, while "cdef"
  // fills its four bytes.
  r = CheckRow(Spec(RowKind::CodeList), "ab, cdef");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.cell, "ab,cdef");
  EXPECT_EQ(WriteRow(Spec(RowKind::CodeList), "ab,cdef"),
            test::Element(1, std::string("ab\0\0", 4)) + test::Element(1, "cdef"));
  // An empty list writes no bytes at all.
  EXPECT_EQ(WriteRow(Spec(RowKind::TextList), ""), "");
}

TEST(RowKinds, WritesOfTheGeneralKinds) {
  // Text is written in CP1251 followed by one NUL. An empty cell writes just that NUL.
  EXPECT_EQ(WriteRow(Spec(RowKind::Text), "abc"), test::Z("abc"));
  EXPECT_EQ(WriteRow(Spec(RowKind::Text), "При"), "\xCF\xF0\xE8" + std::string(1, '\0'));
  EXPECT_EQ(WriteRow(Spec(RowKind::Text), ""), std::string(1, '\0'));
  EXPECT_EQ(WriteRow(Spec(RowKind::Int32), "-1"), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(WriteRow(Spec(RowKind::Float32), "0,5"), F(0.5));
  EXPECT_EQ(WriteRow(Spec(RowKind::Flag8), "1"), "\x01");
  EXPECT_EQ(WriteRow(Spec(RowKind::Flag8), "0"), std::string(1, '\0'));
  // Shops "1,3,5" sets bits 0, 2 and 4, which gives 1 + 4 + 16 = 21.
  EXPECT_EQ(WriteRow(Spec(RowKind::Shops), "1,3,5"), I(21));
  EXPECT_EQ(WriteRow(Spec(RowKind::Shops), "0"), I(0));
  // A negative Byte8 is stored in two's complement: -1 gives 0xFF and -128 gives 0x80.
  EXPECT_EQ(WriteRow(Spec(RowKind::Byte8), "-1"), "\xFF");
  EXPECT_EQ(WriteRow(Spec(RowKind::Byte8), "-128"), "\x80");
  // Choice keeps only the leading number, 52, and drops the rest of the line.
  EXPECT_EQ(WriteRow(Spec(RowKind::Choice), "52 anything"), I(52));
  Bytes raw = "\x01\x02\x03";
  // A Raw row ignores the typed text and writes the bytes passed by pointer as the fourth
  // argument.
  EXPECT_EQ(WriteRow(Spec(RowKind::Raw), "typed text is ignored", {}, &raw), raw);
}

// Code4 writes four bytes for both widths, padding with NULs. A refusal's message comes from the
// row's own message, not a shared constant.
TEST(RowKinds, Code4WidthsUseTheRowsMessage) {
  RowSpec one = Spec(RowKind::Code4);
  one.width = 1;
  one.message = "one";
  RowSpec four = Spec(RowKind::Code4);
  four.width = 4;
  four.message = "four";
  EXPECT_TRUE(CheckRow(one, "").ok);
  EXPECT_TRUE(CheckRow(one, "A").ok);
  EXPECT_EQ(CheckRow(one, "AB").message, "one");
  EXPECT_TRUE(CheckRow(four, "ABCD").ok);
  EXPECT_EQ(CheckRow(four, "ABCDE").message, "four");
  // An empty one-character code is still four NULs.
  EXPECT_EQ(WriteRow(one, ""), std::string(4, '\0'));
  EXPECT_EQ(WriteRow(one, "A"), std::string("A\0\0\0", 4));
  EXPECT_EQ(WriteRow(four, "ABCD"), "ABCD");
}

// The choice list is lines ended by '\r', each starting with a number.
TEST(RowKinds, ChoiceShowsItsLineAndTheChooserFindsIt) {
  RowSpec race = Spec(RowKind::Choice);
  race.list = "50     HUMAN\r51     MONSTER\r52     ANIMAL\r";
  // ShowRow gives the whole line whose number matches. A number not on the list shows bare, as 7
  // does.
  EXPECT_EQ(ShowRow(race, I(51)), "51     MONSTER");
  EXPECT_EQ(ShowRow(race, I(7)), "7");
  // ChooserIndex matches the cell's leading number against each line's number. A cell with no
  // match, or an empty one, falls back to index 0.
  EXPECT_EQ(ChooserIndex(race.list, "50"), 0);
  EXPECT_EQ(ChooserIndex(race.list, "51     MONSTER"), 1);
  EXPECT_EQ(ChooserIndex(race.list, "52"), 2);
  EXPECT_EQ(ChooserIndex(race.list, "53"), 0);
  EXPECT_EQ(ChooserIndex(race.list, ""), 0);

  // This list has no 6 and no 7. A line's index is therefore its position in the list, not its
  // number.
  const std::string_view weapons =
      "0     SWORD\r1     AXE\r2     DAGGER\r3     SPEAR\r4     HAMMER\r5     BOW\r8     HANDS\r9     "
      "HANDS1\r10     HANDS2\r11     HANDS3\r12     HANDS4\r13     HANDS5\r14     HANDS6\r15     "
      "HANDS7\r16     MAGIC\r";
  EXPECT_EQ(ChooserIndex(weapons, "16     MAGIC"), 14);
  // Number 8 is the seventh line, so its index is 6. Number 6 is absent, so it falls back to 0.
  EXPECT_EQ(ChooserIndex(weapons, "8"), 6);
  EXPECT_EQ(ChooserIndex(weapons, "6"), 0);
}

}  // namespace
}  // namespace didevu

namespace didevu {
namespace {

// The line under a refused value's message says what the row's check takes;
// the values at the edge of that description pass the check and the ones
// just beyond it do not, so the text cannot drift from the check.
TEST(RowKinds, EachKindDescribesWhatItsCheckAccepts) {
  // These description fragments are shared by several kinds below.
  const std::string cp = "только символы кодировки Windows-1251";
  const std::string int32 = "целое число от -2147483648 до 2147483647";
  const std::string decimal = "число с десятичной запятой, например 1,5";
  // accepted must pass the row's check and refused must fail it. Together they pin the edges of
  // the description in form.
  struct Case {
    RowKind kind;
    std::int16_t width;
    std::string form;
    const char* accepted;
    const char* refused;  // null: the kind refuses nothing
  };
  // Time15 allows ±143165576 because 143165576 × 15 = 2147483640 still fits 32 bits, while
  // 143165577 × 15 does not. IntPlusOne's range is the int32 range shifted up by one. With the
  // context's 4, RecordNumber describes 5, and 5 passes while 4 fails. One Cyrillic letter counts
  // as one character for a width-1 Code4.
  const Case cases[] = {
      {RowKind::Int32, 0, int32, "-2147483648", "2147483648"},
      {RowKind::RawInt32, 0, int32, "2147483647", "-2147483649"},
      {RowKind::TypeNumber, 0, int32, "-2147483648", "1,5"},
      {RowKind::Time15, 0, "целое число от -143165576 до 143165576", "143165576", "143165577"},
      {RowKind::IntPlusOne, 0, "целое число от -2147483647 до 2147483648", "2147483648", "-2147483648"},
      {RowKind::Choice, 0, int32 + " или строка списка кнопки «...»", "2147483647 NAME", "2147483648"},
      {RowKind::RecordNumber, 0, "целое число 5 (номер записи в списке)", "5", "4"},
      {RowKind::Float32, 0, decimal, "1,5", "1.5"},
      {RowKind::NegatedFloat, 0, decimal, "-0,5", "0,5e"},
      {RowKind::Damage10, 0, decimal, "NAN", ","},
      {RowKind::Spread10, 0, decimal, "2", "два"},
      {RowKind::SumWithOther, 0, decimal, "0,1", ""},
      {RowKind::SwitchTime, 0, decimal, "1,5", "1 5"},
      {RowKind::Flag8, 0, "0 (нет) или 1 (да)", "1", "2"},
      {RowKind::Byte8, 0, "целое число от -128 до 255", "-128", "256"},
      {RowKind::Shops, 0, "номера магазинов от 1 до 30 через запятую, начиная с цифры, например 1,5,12",
       "1,5,12", "1,,5"},
      {RowKind::Text, 0, "текст; " + cp, "текст", "日本"},
      {RowKind::TextList, 0,
       "тексты через запятую, без запятой в начале и в конце и без двух запятых подряд; " + cp, "a,b",
       ",a"},
      {RowKind::CodeList, 0,
       "коды до 4 символов через запятую, без запятой в начале и в конце и без двух запятых подряд; " + cp,
       "abcd,e", "abcde"},
      {RowKind::Code4, 1, "не больше 1 символа; " + cp, "Ж", "ab"},
      {RowKind::Code4, 4, "код до 4 символов; " + cp, "abcd", "abcde"},
      {RowKind::PaddedName, 8, "текст до 8 символов; " + cp, "abcdefgh", "abcdefghi"},
      {RowKind::Raw, 0, "байты поля, задаются кнопкой «...»", "x", nullptr},
      {RowKind::SoundList, 0, "байты поля, задаются кнопкой «...»", "x", nullptr},
  };
  // Each check and description below is made against this context. Its first value, 4, sets the
  // record number that RecordNumber names.
  const CheckContext context{4, {}};
  // One flag for each kind from the first up to SumWithOther. Any kind in that range without a
  // case here fails the loop at the end.
  std::vector<bool> described(static_cast<std::size_t>(RowKind::SumWithOther) + 1, false);
  for (const Case& c : cases) {
    RowSpec row = Spec(c.kind);
    row.width = c.width;
    row.offset = 1;
    // The expected description is traced, so a failure names the kind's text.
    SCOPED_TRACE(c.form);
    described[static_cast<std::size_t>(c.kind)] = true;
    EXPECT_EQ(ExpectedForm(row, context), c.form);
    EXPECT_TRUE(CheckRow(row, c.accepted, context).ok) << c.accepted;
    if (c.refused) {
      EXPECT_FALSE(CheckRow(row, c.refused, context).ok) << c.refused;
    }
  }
  // Every kind up to SumWithOther must have had at least one case.
  for (std::size_t k = 0; k < described.size(); ++k) EXPECT_TRUE(described[k]) << "kind " << k;

  // RefusalDetail puts the row's name in guillemets before its expected form.
  RowSpec named = Spec(RowKind::Float32);
  named.name = "Clear Weather Lifetime";
  EXPECT_EQ(RefusalDetail(named), "«Clear Weather Lifetime»: " + decimal);
}

}  // namespace
}  // namespace didevu
