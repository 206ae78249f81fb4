/*
 * Tests decoding single-byte file text into UTF-8 with '\n' line ends while remembering the file's
 * own line end, and encoding it back, either failing on the first character that cannot be encoded
 * or replacing each such character with '?'.
 */
#include <gtest/gtest.h>

#include "texts/PlainText.h"

using namespace didevu;

TEST(PlainText, RoundTripsByteForByteWithItsLineEnds) {
  struct Case {
    std::string bytes;
    const char* lineEnd;
  } cases[] = {
      {"\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n\r\nlast", "\r\n"},
      {"\xcf\xf0\xe8\xe2\xe5\xf2\r\nends with a line end\r\n", "\r\n"},
      {"unix\nfile\n", "\n"},
      {"old mac\rfile", "\r"},
      {"no line end at all \xa0\xb9", "\r\n"},
      {"", "\r\n"},
  };
  for (const auto& c : cases) {
    PlainText t = DecodePlainText(c.bytes);
    EXPECT_EQ(t.lineEnd, c.lineEnd) << c.bytes;
    // Every line end, a lone "\r" included, becomes '\n' in the decoded text.
    EXPECT_EQ(t.text.find('\r'), std::string::npos);
    auto back = EncodePlainText(t.text, t.lineEnd);
    ASSERT_TRUE(back.has_value()) << c.bytes;
    EXPECT_EQ(*back, c.bytes);
  }
  EXPECT_EQ(DecodePlainText("\xcf\xf0\xe8\r\n\xe2").text, "При\nв");
}

TEST(PlainText, NamesTheFirstCharacterCp1251CannotHold) {
  Unencodable bad;
  EXPECT_FALSE(EncodePlainText("Привет\nмир ☺ и ★\n", "\r\n", &bad).has_value());
  EXPECT_EQ(bad.character, U'☺');
  EXPECT_EQ(bad.utf8, "☺");
  // Lines count from 1, and the character sits on the second line.
  EXPECT_EQ(bad.line, 2);
  EXPECT_EQ(EncodePlainTextReplacing("Привет\nмир ☺ и ★\n", "\r\n"),
            "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0 ? \xe8 ?\r\n");
}
