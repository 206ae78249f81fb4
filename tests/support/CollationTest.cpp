/*
 * Checks the text helpers from platform/Collation.h on Latin and Cyrillic UTF-8. CompareNoCase is
 * tested only for the sign of its result, in both argument orders. LocaleUpper is tested for
 * upper-casing, and MatchesMask for '*' and '?' masks matched per letter and in any case.
 * SameIgnoringCase is tested for folding case one letter for one letter.
 */
#include "platform/Collation.h"

#include <gtest/gtest.h>

namespace didevu {
namespace {

// Reduces a result to -1, 0 or 1, since only its sign is checked; for example Sign(-7) is 0 - 1 =
// -1.
int Sign(int n) { return (n > 0) - (n < 0); }

TEST(Collation, CompareNoCase) {
  struct Case { const char* a; const char* b; int sign; };
  // Cyrillic sorts after Latin ("zebra" before "арбуз"), and a prefix sorts before the longer
  // text.
  const Case cases[] = {
      {"abc", "ABC", 0},          {"a", "B", -1},           {"B", "a", 1},
      {"Y", "z", -1},             {"Яблоко", "яблоко", 0},  {"арбуз", "Банан", -1},
      {"яма", "Арбуз", 1},        {"zebra", "арбуз", -1},   {"", "a", -1},
      {"item10", "item10", 0},    {"ab", "abc", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.sign) << c.a << " ? " << c.b;
    // Swapping the arguments must flip the sign.
    EXPECT_EQ(Sign(CompareNoCase(c.b, c.a)), -c.sign) << c.b << " ? " << c.a;
  }
  // Accents are more than case: e and é differ.
  EXPECT_NE(CompareNoCase("e", "\xC3\xA9"), 0);
}

TEST(Collation, LocaleUpper) {
  EXPECT_EQ(LocaleUpper("привет, world 1"), "ПРИВЕТ, WORLD 1");
  EXPECT_EQ(LocaleUpper("ёж"), "ЁЖ");
  EXPECT_EQ(LocaleUpper(""), "");
}

TEST(Collation, MatchesMask) {
  struct Case { const char* name; const char* mask; bool matches; };
  // '*' matches any run, empty included, and '?' exactly one letter. "*.*" needs a dot. The last
  // row, with seven stars over a long run of 'a', must end in no match.
  const Case cases[] = {
      {"Text1.TXT", "text*.txt", true},
      {"Text1.TXT", "text?.txt", true},
      {"Text1.TXT", "text??.txt", false},
      {"Текст1.ТХТ", "текст?.тхт", true},  // "?" is one letter, not one byte
      {"anything", "*", true},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      {"noext", "*.*", false},
      {"a.b", "*.*", true},
      {"aXbYc", "a*b*c", true},
      {"abc", "ab", false},
      {"ab", "abc", false},
      {"ab", "ab*", true},
      {"ab", "a?*", true},
      {"a", "a?*", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Collation, SameIgnoringCaseFoldsEveryLetterOneForOne) {
  struct Case { const char* a; const char* b; bool same; };
  const Case cases[] = {
      {"Games", "GAMES", true},
      {"Старые базы", "СТАРЫЕ БАЗЫ", true},
      {"ёлка", "Ёлка", true},
      {"ΣΟΦΊΑ", "σοφία", true},
      {"straße", "STRASSE", false},  // one letter never stands for two
      {"e", "\xC3\xA9", false},      // an accent is no case
      {"ab", "abc", false},
      {"", "", true},
      {"a\xFF" "b", "A\xFF" "B", true},    // a byte that is no UTF-8 matches itself
      {"a\xFF", "a\xFE", false},
  };
  // Each pair is checked in both orders, so the result must not depend on which side is which.
  for (const Case& c : cases) {
    EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " = " << c.b;
    EXPECT_EQ(SameIgnoringCase(c.b, c.a), c.same) << c.b << " = " << c.a;
  }
}

}  // namespace
}  // namespace didevu
