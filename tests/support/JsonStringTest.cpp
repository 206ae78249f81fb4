/*
 * Tests ReadJsonString, which reads one JSON string starting at pos, appends its decoded UTF-8 to
 * out, and returns a JsonStringFault with pos left where reading stopped.
 */
#include <gtest/gtest.h>

#include "support/JsonString.h"

namespace didevu {
namespace {

TEST(JsonString, ReadsEscapesAndStopsJustAfterItsEnd) {
  // ReadJsonString appends to out, so the prefix must still lead the result.
  std::string out = "kept:";
  // Index 1 is the opening quote, just after the bracket.
  std::size_t pos = 1;
  const std::string text = R"(["a\"\\\/\b\f\n\r\t\u0416\ud83d\ude00z", 1])";
  ASSERT_EQ(ReadJsonString(text, pos, out), JsonStringFault::None);
  // The surrogate pair joins into one four-byte UTF-8 sequence, not two separate three-byte ones.
  EXPECT_EQ(out, "kept:a\"\\/\b\f\n\r\t\xD0\x96\xF0\x9F\x98\x80z");
  // pos ends one past the closing quote, so the rest of the array is left unread.
  EXPECT_EQ(text.substr(pos), ", 1]");
}

// Each fault, and where reading stopped (messages name that byte).
TEST(JsonString, FaultsAndWhereReadingStopped) {
  struct Case {
    std::string text;
    JsonStringFault fault;
    std::size_t stop;
  };
  const Case cases[] = {
      {R"("abc)", JsonStringFault::Unclosed, 4},
      {"\"ab\\", JsonStringFault::Unclosed, 4},
      {"\"a\nb\"", JsonStringFault::ControlChar, 3},
      {R"("a\qb")", JsonStringFault::UnknownEscape, 4},
      {R"("\u12")", JsonStringFault::CutHex, 3},
      {R"("\u12g4")", JsonStringFault::BadHex, 6},
      {R"("\ud800")", JsonStringFault::LoneSurrogate, 7},
      {R"("\ud800\u0041")", JsonStringFault::LoneSurrogate, 13},
      {R"("\udc00")", JsonStringFault::LoneSurrogate, 7},
      {R"("\ud800\u00")", JsonStringFault::CutHex, 9},
  };
  for (const Case& c : cases) {
    std::string out;
    std::size_t pos = 0;
    EXPECT_EQ(ReadJsonString(c.text, pos, out), c.fault) << c.text;
    // For example, the unclosed "abc stops at 4, which is its length.
    EXPECT_EQ(pos, c.stop) << c.text;
  }
}

}  // namespace
}  // namespace didevu
