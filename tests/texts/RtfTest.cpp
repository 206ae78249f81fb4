// The RTF reader against what rich-edit controls and word processors write,
// the writer by round trips, and the reader against broken input.
#include <gtest/gtest.h>

#include <string>

#include "texts/RtfDocument.h"

using namespace didevu::rtf;

namespace {

const char kRichEdit[] =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
    "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\f0\\fs20\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\b\\'ec\\'e8\\'f0\\b0 !\\par\r\n"
    "\\pard\\qc\\i\\f1 caf\\'e9\\i0\\f0\\par\r\n"
    "\\pard\\qr\\cf1\\ul red\\ulnone\\cf0\\tab x\\line y\\par\r\n"
    "\\pard\\qj\\strike gone\\strike0  \\cf2\\fs28 big\\par\r\n"
    "}\r\n";

// The shape a word processor gives the same kind of text: style sheet,
// document info, revision tables, associated fonts, \u with fallbacks.
const char kWordProcessor[] =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch31506"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f1\\fbidi \\fswiss\\fcharset204\\fprq2 Calibri{\\*\\falt Arial};}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
    "{\\*\\defchp \\f31506\\fs22 }"
    "{\\stylesheet{\\ql \\li0\\ri0 \\f31506\\fs22 \\snext0 Normal;}{\\*\\cs10 \\additive Default;}}"
    "{\\*\\rsidtbl \\rsid1\\rsid2}{\\info{\\title Some title}{\\author Somebody}"
    "{\\creatim\\yr2020\\mo1\\dy1}}\\paperw11906\\paperh16838"
    "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa200\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\f1\\fs22\\lang1049"
    "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 \\u1055\\'cf\\u1088\\'f0\\u1080\\'e8 "
    "\\'ea\\'f2\\'ee}{\\rtlch \\b\\cf2 \\u8364\\'88}{\\field{\\*\\fldinst HYPERLINK \"x\"}"
    "{\\fldrslt link}}\\par"
    "\\pard \\qc {\\uc2\\u9786\\'3f\\'3f smile}{\\uc0\\u9731 snow}\\par}";

Document Parse(const std::string& s) { return ParseRtf(s); }

}  // namespace

TEST(RtfReader, ReadsARichEditDocument) {
  Document d = Parse(kRichEdit);
  ASSERT_EQ(d.paragraphs.size(), 4u);
  EXPECT_EQ(d.PlainText(), "Привет, мир!\ncafé\nred\tx\u2028y\ngone big");

  const auto& p0 = d.paragraphs[0];
  ASSERT_EQ(p0.runs.size(), 3u);
  EXPECT_EQ(p0.runs[0].text, "Привет, ");
  EXPECT_EQ(p0.runs[0].format.font, "Arial");
  EXPECT_EQ(p0.runs[0].format.halfPoints, 20);
  EXPECT_FALSE(p0.runs[0].format.bold);
  EXPECT_EQ(p0.runs[1].text, "мир");
  EXPECT_TRUE(p0.runs[1].format.bold);
  EXPECT_EQ(p0.align, Align::Left);

  const auto& p1 = d.paragraphs[1];
  EXPECT_EQ(p1.align, Align::Center);
  EXPECT_EQ(p1.runs[0].format.font, "Courier New");
  EXPECT_TRUE(p1.runs[0].format.italic);

  const auto& p2 = d.paragraphs[2];
  EXPECT_EQ(p2.align, Align::Right);
  EXPECT_EQ(p2.runs[0].text, "red");
  EXPECT_EQ(p2.runs[0].format.color, 0xFF0000u);
  EXPECT_TRUE(p2.runs[0].format.underline);
  EXPECT_FALSE(p2.runs[1].format.color.has_value());

  const auto& p3 = d.paragraphs[3];
  EXPECT_EQ(p3.align, Align::Justify);
  EXPECT_TRUE(p3.runs[0].format.strike);
  EXPECT_EQ(p3.runs.back().text, "big");
  EXPECT_EQ(p3.runs.back().format.halfPoints, 28);
  EXPECT_EQ(p3.runs.back().format.color, 0x008000u);
}

TEST(RtfReader, ReadsAWordProcessorDocument) {
  Document d = Parse(kWordProcessor);
  ASSERT_EQ(d.paragraphs.size(), 2u);
  // \u with its fallback skipped; \'hh of the Cyrillic font in 1251 although
  // the document says 1252; the field shows its result, not its instruction.
  EXPECT_EQ(d.paragraphs[0].Text(), "При кто€link");
  EXPECT_EQ(d.paragraphs[0].runs[0].format.font, "Calibri");
  EXPECT_EQ(d.paragraphs[0].runs[0].format.halfPoints, 22);
  EXPECT_TRUE(d.paragraphs[0].runs[1].format.bold);
  EXPECT_EQ(d.paragraphs[0].runs[1].format.color, 0x0000FFu);
  EXPECT_EQ(d.paragraphs[1].Text(), "\u263A smile\u2603snow");
  EXPECT_EQ(d.paragraphs[1].align, Align::Center);
}

TEST(RtfReader, SmallCases) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      // Group scope: formatting and \uc end with their group.
      {"{\\rtf1{\\uc3\\u1040abc}\\u1041x}", "АБ"},
      // \fcharset0 is code page 1252 whatever the document says.
      {"{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\f0\\'e9\\f1\\'e9}",
       "éй"},
      // No font table: the document's code page.
      {"{\\rtf1\\ansi\\ansicpg1251 \\'c0}", "А"},
      {"{\\rtf1\\ansi \\'c0}", "À"},
      {"{\\rtf1\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 X;}}\\f0\\'9a}", "š"},
      // Escaped specials, non-breaking space, emdash, quotes.
      {"{\\rtf1 a\\\\b\\{c\\}\\~\\emdash\\ldblquote q\\rdblquote}", "a\\b{c}\u00A0—“q”"},
      // Unknown control words and \* destinations drop out, their text does not.
      {"{\\rtf1 one \\unknownword42 two{\\*\\mystery hidden{nested}} three}", "one two three"},
      // A surrogate pair as two \u.
      {"{\\rtf1\\uc1\\u-10179?\\u-8674?}", "\U0001F61E"},
      // \bin data is skipped whole, braces inside it included.
      {"{\\rtf1 a{\\pict\\bin4 }}{{x}b}", "ab"},
      // Not RTF at all: shown as CP1251 text.
      {"\xcf\xf0\xe8\xe2\xe5\xf2\r\nworld", "Привет\nworld"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.rtf).PlainText(), c.text) << c.rtf;
}

TEST(RtfReader, MalformedInputShowsWhatItCould) {
  struct Case {
    std::string rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1 abc", "abc"},                           // never closed
      {"{\\rtf1 ab}}}} cd", "ab"},                      // text after the end
      {"{\\rtf1 x\\'c", "x"},                           // cut escape
      {"{\\rtf1 x\\'zzy}", "xzzy"},                     // escape without hex digits
      {"{\\rtf1 x\\", "x"},                             // lone backslash
      {"{\\rtf1 x\\u", "x"},                            // \u without a number
      {"{\\rtf1 x\\u-", "x-"},                          // "-" without digits is text
      {"{\\rtf1 x\\bin99999999 lost}", "x"},            // \bin past the end
      {"{\\rtf1 x\\u99999999? y}", "x\uFFFD y"},        // out of range
      {"{\\rtf1 x\\fs-5\\uc99999\\u65 abc}", "xA"},     // absurd parameters
      {"{\\rtf1 x\\u-10179}", "x\uFFFD"},               // lone high surrogate
      {"{\\rtf1\\f99999999999999999999 x}", "x"},       // huge number
      {std::string("{\\rtf1 a\0b}", 10), "ab"},        // NUL byte
      {"{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "}", "deep"},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset204 Never closed", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.rtf).PlainText(), c.text) << c.rtf.substr(0, 60);
}

TEST(RtfReader, EveryCutOfARealDocumentReadsCleanly) {
  for (const std::string full : {kRichEdit, kWordProcessor}) {
    const std::size_t whole = Parse(full).paragraphs.size();
    for (std::size_t n = 0; n <= full.size(); ++n) {
      // A cut can end a paragraph early but never make one more.
      EXPECT_LE(Parse(full.substr(0, n)).paragraphs.size(), whole) << n;
    }
  }
}

// ---- Writer --------------------------------------------------------------

namespace {

Document Sample() {
  Document d;
  CharFormat plain;
  CharFormat bold = plain;
  bold.bold = true;
  bold.font = "Arial";
  CharFormat fancy;
  fancy.italic = fancy.underline = fancy.strike = true;
  fancy.halfPoints = 36;
  fancy.color = 0x123456;
  fancy.font = "Шрифт";
  d.paragraphs.push_back({Align::Left, {{"Привет, ", plain}, {"мир", bold}, {"!", plain}}});
  d.paragraphs.push_back({Align::Center, {{"€ ☺ 𝄞 {x} \\y", fancy}}});
  d.paragraphs.push_back({Align::Right, {}});
  d.paragraphs.push_back({Align::Justify, {{"a\tb\u2028c", plain}, {"d", bold}}});
  return d;
}

}  // namespace

TEST(RtfWriter, RoundTripsTextAndFormatting) {
  Document d = Sample();
  std::string rtf = WriteRtf(d);
  EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
  EXPECT_NE(rtf.find("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"), std::string::npos);  // Привет
  EXPECT_NE(rtf.find("\\u9786?"), std::string::npos);                       // ☺
  EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos);             // 7-bit only
  EXPECT_EQ(ParseRtf(rtf), d);
  // Written again, the same bytes: nothing drifts from save to save.
  EXPECT_EQ(WriteRtf(ParseRtf(rtf)), rtf);
}

TEST(RtfWriter, RoundTripsWhatTheReaderReadFromOthers) {
  // The last: a font name cut short by its group, blanks and all.
  for (const char* source : {kRichEdit, kWordProcessor, "{\\rtf1{\\fonttbl{\\f0 Name }}\\f0 x}"}) {
    Document d = ParseRtf(source);
    EXPECT_EQ(ParseRtf(WriteRtf(d)), d);
  }
}

TEST(RtfWriter, EmptyDocumentAndEmptyParagraphs) {
  Document empty;
  EXPECT_EQ(ParseRtf(WriteRtf(empty)), empty);
  Document blanks;
  blanks.paragraphs.resize(3);
  EXPECT_EQ(ParseRtf(WriteRtf(blanks)), blanks);
}
