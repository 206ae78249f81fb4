// The sound list codec: positions, not tags, decide what a value is; a
// field cut anywhere is read without going past it; encoding writes the
// standard tags and the shortest length forms.
#include <gtest/gtest.h>

#include "core/FieldCodecs.h"
#include "sounds/SoundList.h"
#include "sounds/SoundTestData.h"

namespace didevu {
namespace {

using test::Element;
using test::I;
using test::SoundElement;
using test::Z;

TEST(SoundList, StandardFieldsDecodeAndEncodeBackByteForByte) {
  const std::string cyrillic = "\xD1\xEB\xF3\xF8\xE0\xFE.";  // "Слушаю." in CP1251
  const std::string longText(200, '\xE0');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<ASoundRec> sounds;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"one", SoundElement("a.wav", 0, cyrillic, "sel1"), {{"a.wav", 0, cyrillic, "sel1"}}},
      {"several",
       SoundElement("a.wav", -1, "", "x") + SoundElement("", 2147483647, "t", "") +
           SoundElement("c.wav", -2147483647 - 1, "u", "z"),
       {{"a.wav", -1, "", "x"}, {"", 2147483647, "t", ""}, {"c.wav", -2147483647 - 1, "u", "z"}}},
      {"long text", SoundElement("l.wav", 5, longText, "l"), {{"l.wav", 5, longText, "l"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeSoundList(c.bytes), c.sounds);
    EXPECT_EQ(EncodeSoundList(c.sounds), c.bytes);
  }
}

TEST(SoundList, ATwoHundredByteTextTakesTheLongLengthInItsElementAndItsSound) {
  const ASoundRec sound{"a", 1, std::string(200, 't'), "c"};
  const std::string bytes = EncodeSoundList(std::vector{sound});
  // The sound element: tag 1, a 4-byte odd length.
  const std::size_t soundContent = 4 + 6 + (1 + 4 + 201) + 4;  // File, Unknown1, Text, Code
  ASSERT_EQ(bytes.size(), 5 + soundContent);
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x01", 1) + test::I(static_cast<int>(soundContent * 2 + 1)));
  // The Text element inside it: tag 3, length 201 in the long form.
  EXPECT_EQ(bytes.substr(5 + 4 + 6, 5), std::string("\x03", 1) + test::I(201 * 2 + 1));
  EXPECT_EQ(DecodeSoundList(bytes), std::vector{sound});
}

TEST(SoundList, ValuesAreTakenByPositionWhateverTheirTagsAndLengths) {
  // Tags swapped, a long form where a short one would do, text after the
  // zero byte, a 2-byte integer, and a sound of only two elements.
  const std::string longForm = std::string("\x07", 1) + I(2 * 3 + 1) + std::string("ab\0", 3);
  const std::string bytes =
      Element(9, Element(4, Z("f") + "junk") + Element(3, "\x05\x01") + longForm + Element(1, "cd")) +
      Element(1, Element(1, Z("only")) + Element(2, I(7)));
  const std::vector<ASoundRec> expected{{"f", 0x0105, "ab", "cd"}, {"only", 7, "", ""}};
  EXPECT_EQ(DecodeSoundList(bytes), expected);
}

TEST(SoundList, AFieldCutAnywhereDecodesWithoutReadingPastIt) {
  const std::string whole = SoundElement("a.wav", 3, std::string(150, 'x'), "c1") +
                            SoundElement("b.wav", 4, "y", "c2");
  for (std::size_t n = 0; n <= whole.size(); ++n) {
    // A copy of exactly n bytes, so that the sanitizers see any read past it.
    const std::string cut = whole.substr(0, n);
    const auto sounds = DecodeSoundList(cut);
    // As many sounds as the row's description counts.
    const std::string described = DescribeSoundList(cut);
    if (sounds.empty())
      EXPECT_EQ(described, "Пусто. Элементов (звуков) в поле нет.") << n;
    else
      EXPECT_EQ(described, "В поле содержится " + std::to_string(sounds.size()) +
                               " элементов (звуков).")
          << n;
    EXPECT_EQ(DecodeSoundList(EncodeSoundList(sounds)), sounds) << n;
  }
}

TEST(SoundList, MoreThanAThousandSoundsAreDecodedWhole) {
  const auto sounds = DecodeSoundList(test::NumberedSounds(1500));
  ASSERT_EQ(sounds.size(), 1500u);
  EXPECT_EQ(sounds.back().Code, "c1500");
  EXPECT_EQ(EncodeSoundList(sounds), test::NumberedSounds(1500));
}

TEST(SoundList, ATemplateIsFourLinesEndedByCrLf) {
  EXPECT_EQ(SoundTemplateText({"a\\b.wav", -5, "\xC4\xE0", "c"}), "a\\b.wav\r\n-5\r\n\xC4\xE0\r\nc\r\n");
}

}  // namespace
}  // namespace didevu
