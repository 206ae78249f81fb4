#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Element.h"
#include "core/FieldCodecs.h"

namespace didevu {
namespace {

Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

TEST(ElementReader, ReadsShortAndLongFormsAndKeepsOffsets) {
  Bytes data = B({0x01, 0x06, 0xAA, 0xBB, 0xCC, 0x02, 0x91, 0x01, 0x00, 0x00}) + Bytes(200, 'x') +
               B({0x03, 0x07, 0x00, 0x00, 0x00, 0x41, 0x42, 0x43});  // long form for 3 bytes
  ElementReader reader(data, 100);
  Element e;
  ASSERT_TRUE(reader.Next(e));
  EXPECT_EQ(e.tag, 1);
  EXPECT_EQ(e.headerSize, 2u);
  EXPECT_EQ(e.content, B({0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(reader.Offset(), 105u);
  ASSERT_TRUE(reader.Next(e));
  EXPECT_EQ(e.headerSize, 5u);
  EXPECT_EQ(e.content.size(), 200u);
  ASSERT_TRUE(reader.Next(e));
  EXPECT_EQ(e.content, "ABC");
  EXPECT_EQ(e.whole.size(), 8u);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Next(e));
  EXPECT_EQ(reader.Error(), "");
}

TEST(ElementReader, RefusesEveryCutElementAndSaysWhere) {
  const Bytes whole = B({0x05, 0x0F, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7});
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    ElementReader reader(std::string_view(whole).substr(0, cut), 40);
    Element e;
    EXPECT_FALSE(reader.Next(e)) << cut;
    EXPECT_NE(reader.Error().find("offset 40"), std::string::npos) << reader.Error();
    EXPECT_EQ(reader.Offset(), 40u);  // the reader did not move
  }
  // A long length near 2^32 must not wrap around into a small element.
  const Bytes hugeLength = B({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
  ElementReader huge(hugeLength);
  Element e;
  EXPECT_FALSE(huge.Next(e));
}

TEST(ElementReader, LengthsAreWrittenInTheShortestForm) {
  EXPECT_EQ(EncodeLength(0), B({0x00}));
  EXPECT_EQ(EncodeLength(127), B({0xFE}));
  EXPECT_EQ(EncodeLength(128), B({0x01, 0x01, 0x00, 0x00}));
  EXPECT_EQ(EncodeLength(200), B({0x91, 0x01, 0x00, 0x00}));
  EXPECT_EQ(EncodedLengthSize(127), 1u);
  EXPECT_EQ(EncodedLengthSize(128), 4u);
}

TEST(Elements, TakeAndAdd) {
  Bytes bytes = B({0x01, 0x06, 0xAA, 0xBB, 0xCC, 0x02, 0x02, 0xDD});
  EXPECT_EQ(TakeElement(bytes), B({0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(bytes, B({0x02, 0x02, 0xDD}));
  Bytes longForm = B({0x05, 0x91, 0x01, 0x00, 0x00}) + Bytes(200, 'y');
  EXPECT_EQ(TakeElement(longForm), Bytes(200, 'y'));
  EXPECT_TRUE(longForm.empty());
  EXPECT_EQ(AddElement({}, B({0x00, 0x00, 0x80, 0x3F}), 1), B({0x01, 0x08, 0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(AddElement("z", Bytes(128, 'a'), 9).substr(0, 6), B({'z', 0x09, 0x01, 0x01, 0x00, 0x00}));
}

TEST(Elements, CutElementsGiveWhatIsThere) {
  const Bytes whole = B({0x01, 0x91, 0x01, 0x00, 0x00}) + Bytes(200, 'q');
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    Bytes bytes = whole.substr(0, cut);
    const Bytes content = TakeElement(bytes);
    EXPECT_TRUE(bytes.empty()) << cut;
    EXPECT_EQ(content, cut > 5 ? Bytes(cut - 5, 'q') : Bytes()) << cut;
    std::string_view view = std::string_view(whole).substr(0, cut);
    EXPECT_EQ(TakeElementView(view), content) << cut;
    EXPECT_TRUE(view.empty()) << cut;
  }
}

TEST(FlagWords, NumbersOneToThirty) {
  EXPECT_EQ(BitValue(1), 1);
  EXPECT_EQ(BitValue(31), 1 << 30);
  EXPECT_EQ(BitValue(0), 0);
  EXPECT_EQ(BitValue(32), 0);
  struct Shown {
    std::int32_t word;
    const char* text;
  } shown[] = {{5, "1,3"}, {0, "0"}, {1 << 29, "30"}, {1 << 30, ""}, {-1, ""}, {(1 << 30) | 1, ""},
               {0x3FFFFFFF, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"}};
  for (const auto& s : shown) EXPECT_EQ(BitsToNumberList(s.word), s.text) << s.word;

  struct Typed {
    const char* text;
    std::int32_t word;
  } typed[] = {{"1,3", 5}, {"3,1,3", 5}, {"31,0,2", 2}, {"1,2 and more", 3}, {"30", 1 << 29}, {"0", 0},
               // a number too long for 32 bits passes IsNumberListText and is no flag
               {"1,99999999999,3", 5}, {"1555515555155155", 0}};
  for (const auto& t : typed) EXPECT_EQ(NumberListToBits(t.text), t.word) << t.text;
  for (const char* bad : {"", "1,,2", "x", "1,"}) EXPECT_FALSE(NumberListToBits(bad)) << bad;

  for (const char* ok : {"1,2,30", "7", "1,2 rest ,,"}) EXPECT_TRUE(IsNumberListText(ok)) << ok;
  for (const char* bad : {"", ",1", "1,,", "1,,2", "1;2", " 1", "1, 2"}) EXPECT_FALSE(IsNumberListText(bad)) << bad;
}

TEST(Lists, TextAndCodeLists) {
  const Bytes two = B({0x01, 0x08, 'a', 'b', 'c', 0x00, 0x01, 0x06, 'd', 'e', 0x00});
  EXPECT_EQ(TextListToElements("abc,de"), two);
  EXPECT_EQ(ElementsToTextList(two), "abc,de");
  EXPECT_EQ(ElementsToTextList(""), "");
  EXPECT_EQ(TextListToElements(""), "");
  EXPECT_EQ(ElementsToTextList(two.substr(0, 4)), "ab");  // a cut list shows what is there

  for (const char* ok : {"", "a", "a,b", " a , b "}) EXPECT_TRUE(IsCommaListText(ok)) << ok;
  for (const char* bad : {",", ",a", "a,", "a,,b"}) EXPECT_FALSE(IsCommaListText(bad)) << bad;
  EXPECT_EQ(DropSpacesAfterCommas("a,   b , c"), "a,b ,c");
  EXPECT_EQ(DropSpacesAfterCommas(" a, "), " a,");

  EXPECT_TRUE(IsCodeListText("ab,cdef"));
  EXPECT_FALSE(IsCodeListText("ab,cdefg"));
  EXPECT_FALSE(IsCodeListText("ab,"));
  EXPECT_EQ(CodeListToElements("ab,cdef"),
            B({0x01, 0x08, 'a', 'b', 0, 0, 0x01, 0x08, 'c', 'd', 'e', 'f'}));
  EXPECT_EQ(ElementsToTextList(CodeListToElements("ab,cdef")), "ab,cdef");
}

// The text of a list as the element-by-element walk gives it: each
// element's content up to its first zero, joined by commas.
std::string WalkedText(std::string_view left) {
  std::string walked;
  for (bool first = true; !left.empty(); first = false) {
    if (!first) walked += ',';
    const std::string_view content = TakeElementView(left);
    walked += content.substr(0, content.find('\0'));
  }
  return walked;
}

// Long lists are scanned for commas many bytes at a time and written
// through a buffer: wherever a comma, a double comma or a blank after a
// comma falls, and whatever the lengths of the names (past the short length
// form, past the buffer), the result is the one a name-by-name pass gives.
TEST(Lists, LongTextListsAreCheckedAndWrittenWhereverTheirCommasFall) {
  for (std::size_t at = 0; at < 80; ++at) {
    std::string text(80, 'a');
    text[at] = ',';
    EXPECT_EQ(IsCommaListText(text), at != 0 && at != 79) << at;
    if (at + 1 < text.size()) {
      text[at + 1] = ',';
      EXPECT_FALSE(IsCommaListText(text)) << at;
      text[at + 1] = ' ';
      std::string dropped = text;
      dropped.erase(at + 1, 1);
      EXPECT_EQ(DropSpacesAfterCommas(text), dropped) << at;
    }
  }

  std::string text;
  Bytes elements;
  for (std::size_t i = 0; i < 1000; ++i) {
    const std::string name(i % 397 == 0 ? 140 : (i * 37) % 120, static_cast<char>('a' + i % 26));
    if (i > 0) text += ',';
    text += name;
    AppendElement(elements, name + '\0', 1);
  }
  EXPECT_EQ(TextListToElements(text), elements);
  EXPECT_EQ(ElementsToTextList(elements), text);
}

// The list text is read a word at a time: a name's zero may fall anywhere
// in a word, bytes may follow it, an element may be cut or in the long
// form, and stray bytes may end the field. Each shows as the element-by-
// element walk says: the content up to its first zero.
TEST(Lists, TextOfNamesWithTheirZeroAnywhere) {
  Bytes field;
  std::string expected;
  for (std::size_t length = 0; length <= 20; ++length) {
    for (std::size_t zero = 0; zero <= length; ++zero) {
      Bytes content;
      for (std::size_t i = 0; i < length; ++i) content += static_cast<char>('a' + i);
      if (zero < length) content[zero] = '\0';  // zero == length: a name without its zero
      field += '\x01';
      // Some in the long form: four bytes, odd, little-endian.
      field += (length + zero) % 3 == 0 ? B({static_cast<int>(length * 2 + 1), 0, 0, 0}) : EncodeLength(length);
      field += content;
      if (length > 0 || zero > 0) expected += ',';
      expected += content.substr(0, zero);
    }
  }
  EXPECT_EQ(ElementsToTextList(field), expected);
  // Cut at every length (elements cut short, stray bytes at the end), the
  // text is what the element-by-element walk gives.
  for (std::size_t cut = 0; cut <= field.size(); ++cut)
    ASSERT_EQ(ElementsToTextList(field.substr(0, cut)), WalkedText(std::string_view(field).substr(0, cut)))
        << "cut at " << cut;
}

// A long list is walked from its start and, at once, from a likely element
// start in its middle. Where that guess is wrong (bytes after a name's zero
// that look like an element, a long-form element, an odd tag) the text must
// still be what the element-by-element walk gives, and ASCII only where it is.
TEST(Lists, LongListsShowAsTheWalkSaysWhereverTheirMiddleFalls) {
  const Bytes plain = AddElement("", "name" + Bytes(1, '\0'), 1);
  const struct {
    const char* what;
    Bytes middle;
  } cases[] = {
      {"names", plain},
      {"a decoy after a zero", AddElement("", Bytes("ab\0\x01\x06xy\0", 8), 1)},
      {"a decoy of high bytes", AddElement("", Bytes("ab\0\x01\x06\xE0\xE1\0", 8), 1)},
      {"the long form", B({0x01, 0x0D, 0, 0, 0, 'l', 'o', 'n', 'g', 0, 0x01, 0x04, 'z', 0})},
      {"another tag", AddElement("", "tag" + Bytes(1, '\0'), 7)},
      {"a name longer than the fast step", AddElement("", Bytes(40, 'w') + '\0', 1)},
      {"a Cyrillic name", AddElement("", "\xE8\xEC\xFF" + Bytes(1, '\0'), 1)},
  };
  for (const auto& c : cases) {
    Bytes field;
    for (int i = 0; i < 60; ++i) field += i % 7 == 3 ? c.middle : plain;
    for (std::size_t cut = field.size() / 2 - 40; cut <= field.size(); cut += 3) {
      const std::string_view part = std::string_view(field).substr(0, cut);
      bool ascii = true;
      const std::string text = ElementsToTextList(part, &ascii);
      ASSERT_EQ(text, WalkedText(part)) << c.what << ", cut at " << cut;
      ASSERT_EQ(ascii, std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 0; }))
          << c.what << ", cut at " << cut;
    }
  }
}

// Whether the list text is plain ASCII (and shown without conversion) looks
// at the bytes before each name's zero only, wherever in a word they fall.
TEST(Lists, TextIsAsciiOnlyWhenEveryNameIs) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t high = 0; high <= length; ++high) {
      Bytes name(length, 'a');
      if (high < length) name[high] = '\xE0';
      const Bytes field = AddElement("", "x", 1) + AddElement("", name + '\0' + "\xFF\xFF", 1);
      bool ascii = true;
      EXPECT_EQ(ElementsToTextList(field, &ascii), "x," + name) << length << " " << high;
      EXPECT_EQ(ascii, high == length) << length << " " << high;
    }
  }
}

// A list field of a million elements (the game's largest are far smaller,
// but a file may hold anything): every walk over it must stay linear, or
// showing it takes hours.
TEST(Lists, AMillionElementsGoThereAndBack) {
  constexpr int kCount = 1'000'000;
  std::string text;
  text.reserve(kCount * 8);
  for (int i = 0; i < kCount; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(i % 10000);
  }
  const Bytes elements = TextListToElements(text);
  EXPECT_EQ(ElementsToTextList(elements), text);
  EXPECT_EQ(DescribeSoundList(elements), "В поле содержится 1000000 элементов (звуков).");
  const Bytes codes = CodeListToElements(text);
  EXPECT_EQ(codes.size(), kCount * 6u);
  EXPECT_EQ(ElementsToTextList(codes), text);
}

TEST(Descriptions, RawAndSoundListFields) {
  EXPECT_EQ(DescribeZeroField(Bytes(4, '\0'), 4), "Поле пустое (все байты нули). Длина поля 4 байтов.");
  EXPECT_EQ(DescribeZeroField(B({0, 0, 1}), 3), "Поле НЕ пустое (НЕ все байты нули). Длина поля 3 байтов.");
  EXPECT_EQ(DescribeZeroField(B({0, 0, 1}), 2), "Поле пустое (все байты нули). Длина поля 2 байтов.");
  EXPECT_EQ(DescribeSoundList(""), "Пусто. Элементов (звуков) в поле нет.");
  EXPECT_EQ(DescribeSoundList(B({1, 2, 0, 2, 0, 3})), "В поле содержится 3 элементов (звуков).");
}

}  // namespace
}  // namespace didevu
