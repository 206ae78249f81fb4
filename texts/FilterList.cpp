/*
 * Splits the stored "mask|description|…" text into filter pairs and joins them back, builds the
 * drop-down text of a filter and takes the mask back out of such a text. Masks are looked up
 * ignoring case by comparing their LocaleUpper forms.
 */
#include "texts/FilterList.h"

#include "platform/Collation.h"

namespace didevu {

// "*.txt|Text|*.rtf" splits into three parts and gives one filter; an empty text gives one empty
// part and no filter at all.
std::vector<Filter> ParseFilters(std::string_view stored) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = stored.find('|', start);
    // At the last part the length passed is npos, which takes the rest of the text.
    parts.emplace_back(stored.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<Filter> filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
  return filters;
}

// Joins as mask|description pairs with "|" between them. The result parses back to the same list
// only if no mask or description contains "|".
std::string JoinFilters(const std::vector<Filter>& filters) {
  std::string out;
  for (const auto& f : filters) {
    if (!out.empty()) out += '|';
    out += f.mask + '|' + f.description;
  }
  return out;
}

std::string FilterItemText(const Filter& filter) {
  return filter.mask + "    |    " + filter.description;
}

std::string TextBeforeBlank(std::string_view text) {
  // With no blank, find gives npos and the whole text is returned.
  return std::string(text.substr(0, text.find(' ')));
}

std::string MaskOfItem(std::string_view itemText) {
  // "*.txt    |    Text" is cut to "*.txt    " and then to "*.txt".
  return TextBeforeBlank(itemText.substr(0, itemText.find('|')));
}

int FindFilterByMask(const std::vector<Filter>& filters, std::string_view mask) {
  const std::string wanted = LocaleUpper(mask);
  // Walks from the end, so when several masks match, the last one is returned.
  for (int i = static_cast<int>(filters.size()) - 1; i >= 0; --i)
    if (LocaleUpper(filters[i].mask) == wanted) return i;
  return -1;
}

}  // namespace didevu
