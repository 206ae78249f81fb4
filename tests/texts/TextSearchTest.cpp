// Find and replace over the editor's UTF-16 text: case, whole words,
// Cyrillic, going round the end, and what Replace all would replace.
#include <gtest/gtest.h>

#include "texts/TextSearch.h"

using namespace didevu;

namespace {

TextSearch Search(std::u16string query, bool matchCase = false, bool wholeWord = false) {
  TextSearch s;
  s.query = std::move(query);
  s.options.matchCase = matchCase;
  s.options.wholeWord = wholeWord;
  return s;
}

}  // namespace

TEST(TextSearch, NextAndPrevious) {
  struct Case {
    std::u16string text, query;
    bool matchCase, wholeWord;
    std::size_t selStart, selEnd;
    bool backward;
    long start;  // -1: nothing found
    bool wrapped;
  } cases[] = {
      {u"Hello hello", u"hello", false, false, 0, 0, false, 0, false},
      {u"Hello hello", u"hello", true, false, 0, 0, false, 6, false},
      // The current match is stepped over, not found again.
      {u"Привет, ПРИВЕТ", u"привет", false, false, 0, 6, false, 8, false},
      {u"Привет, ПРИВЕТ", u"привет", true, false, 0, 0, false, -1, false},
      {u"ЁЖИК ёжик", u"ёжик", false, false, 0, 4, false, 5, false},
      // Whole words: a letter, digit or "_" on either side refuses a match.
      {u"cat concat cat_x cat", u"cat", false, true, 0, 3, false, 17, false},
      {u"кот котлета кот", u"кот", false, true, 0, 3, false, 12, false},
      {u"кот котлета", u"КОТ", false, true, 11, 11, true, 0, false},
      {u"x1x x", u"x", false, true, 0, 0, false, 4, false},
      // Round the end, and round the start going backward.
      {u"ab ab", u"ab", false, false, 3, 5, false, 0, true},
      {u"ab ab ab", u"ab", false, false, 6, 8, true, 3, false},
      {u"ab ab ab", u"ab", false, false, 0, 2, true, 6, true},
      // The only match, found again by going round.
      {u"one", u"one", false, false, 0, 3, false, 0, true},
      // A character of two units counts whole at a word's edge and in a position.
      {u"\U0001D11Ex\U0001D11E", u"x", false, true, 0, 0, false, 2, false},
      // A selection past the end is taken as the end.
      {u"abc", u"a", false, false, 99, 99, false, 0, true},
      {u"", u"a", false, false, 0, 0, false, -1, false},
  };
  for (const auto& c : cases) {
    SearchStep step = Search(c.query, c.matchCase, c.wholeWord)
                          .Next(c.text, c.selStart, c.selEnd, c.backward);
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    if (c.start < 0) {
      EXPECT_FALSE(step.match);
      EXPECT_EQ(step.note, kSearchNotFound);
      continue;
    }
    ASSERT_TRUE(step.match);
    EXPECT_EQ(step.match->start, std::size_t(c.start));
    EXPECT_EQ(step.match->length, c.query.size());
    EXPECT_EQ(step.wrapped, c.wrapped);
    const std::string_view wrapNote = c.backward ? kSearchWrappedToEnd : kSearchWrappedToStart;
    EXPECT_EQ(step.note, c.wrapped ? std::string(wrapNote) : std::string());
  }
}

TEST(TextSearch, EmptyQueryFindsAndReplacesNothingSilently) {
  TextSearch s = Search(u"");
  SearchStep step = s.Next(u"text", 0, 0, false);
  EXPECT_FALSE(step.match);
  EXPECT_EQ(step.note, "");
  EXPECT_TRUE(s.All(u"text").empty());
  EXPECT_FALSE(s.IsMatch(u"text", 0, 0));
}

TEST(TextSearch, ReplaceAllTakesEachMatchOnce) {
  struct Case {
    std::u16string text, query;
    bool matchCase, wholeWord;
    std::vector<std::size_t> starts;
  } cases[] = {
      {u"aaa", u"a", false, false, {0, 1, 2}},
      {u"aaaa", u"aa", false, false, {0, 2}},  // no overlaps
      {u"Мама мыла раму", u"ма", false, false, {0, 2}},
      {u"Мама мыла раму", u"ма", true, false, {2}},
      {u"the then the", u"THE", false, true, {0, 9}},
      {u"abc", u"x", false, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> starts;
    for (const TextMatch& m : Search(c.query, c.matchCase, c.wholeWord).All(c.text))
      starts.push_back(m.start);
    EXPECT_EQ(starts, c.starts) << "case " << (&c - cases);
  }
  EXPECT_EQ(TextSearch::ReplacedNote(0), kSearchNotFound);
  EXPECT_EQ(TextSearch::ReplacedNote(3), "Заменено: 3");
}

TEST(TextSearch, ReplaceActsOnlyOnASelectionThatIsAMatch) {
  struct Case {
    std::u16string query;
    bool matchCase, wholeWord;
    std::size_t selStart, selEnd;
    bool isMatch;
  } cases[] = {
      {u"cat", false, false, 0, 3, true},
      {u"CAT", false, false, 0, 3, true},
      {u"CAT", true, false, 0, 3, false},
      {u"cat", false, false, 0, 2, false},   // part of it
      {u"cat", false, true, 4, 7, false},    // inside "cats"
      {u"cat", false, true, 9, 12, true},
      {u"cat", false, false, 11, 14, false}, // past the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(Search(c.query, c.matchCase, c.wholeWord).IsMatch(u"cat cats cat", c.selStart, c.selEnd),
              c.isMatch)
        << "case " << (&c - cases);
}
