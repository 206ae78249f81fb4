/*
 * Tests the filter list: a stored string of alternating mask and description fields split on '|',
 * shown as drop-down items, joined back together, and searched by mask.
 */
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "texts/FilterList.h"

using namespace didevu;

TEST(FilterList, DefaultListHas28Filters) {
  auto filters = ParseFilters(kDefaultFilterList);
  ASSERT_EQ(filters.size(), 28u);
  EXPECT_EQ(filters[0], (Filter{"*", "все что только можно :)"}));
  EXPECT_EQ(filters[27], (Filter{"*.mq", "МКУ-шки"}));
  EXPECT_EQ(FilterItemText(filters[1]), "*.*    |    все файлы с расширением");
  // Joining the parsed pairs gives back the stored default string byte for byte.
  EXPECT_EQ(JoinFilters(filters), kDefaultFilterList);
}

TEST(FilterList, CountsWholePairsOnly) {
  struct Case {
    const char* stored;
    std::size_t count;
  } cases[] = {{"", 0}, {"a", 0}, {"a|b", 1}, {"a|b|c", 1}, {"a|b|c|d", 2}, {"|", 1}};
  for (const auto& c : cases) EXPECT_EQ(ParseFilters(c.stored).size(), c.count) << c.stored;
}

TEST(FilterList, MaskOfADropDownTextOrATypedOne) {
  EXPECT_EQ(MaskOfItem("tip*    |    Всплывающие подсказки"), "tip*");
  EXPECT_EQ(MaskOfItem("tip*"), "tip*");
  // The mask ends at the first blank, so a typed text with a space keeps only its first word.
  EXPECT_EQ(MaskOfItem("a b|c"), "a");
  EXPECT_EQ(MaskOfItem(""), "");
}

TEST(FilterList, LookUpIgnoresCaseAndTakesTheLast) {
  auto filters = ParseFilters("tip*|one|*.res|two|TIP*|three|Шрифт*|four");
  // Two masks match without regard to case, and the later index 2 wins over 0.
  EXPECT_EQ(FindFilterByMask(filters, "tip*"), 2);
  EXPECT_EQ(FindFilterByMask(filters, "*.RES"), 1);
  EXPECT_EQ(FindFilterByMask(filters, "шрифт*"), 3);
  EXPECT_EQ(FindFilterByMask(filters, "tip"), -1);
}
