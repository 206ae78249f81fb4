// The text editor's file filters: mask/description pairs stored in one text
// joined by "|" (mask 1, description 1, mask 2, ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace didevu {

struct Filter {
  std::string mask;
  std::string description;
  bool operator==(const Filter&) const = default;
};

// As many filters as there are whole pairs: ("|" count + 1) div 2. A mask
// left without its description at the end is not a filter.
std::vector<Filter> ParseFilters(std::string_view stored);
std::string JoinFilters(const std::vector<Filter>& filters);

// The drop-down text of a filter: four blanks on each side of the bar.
std::string FilterItemText(const Filter& filter);
// The mask of a drop-down text (or of a mask the user typed): the text up
// to its first "|", and of that the part before the first blank.
std::string MaskOfItem(std::string_view itemText);
// The text up to its first blank.
std::string TextBeforeBlank(std::string_view text);

// The 0-based position of the filter with this mask, compared whole and
// ignoring case; the last one when several match; -1 when none does.
int FindFilterByMask(const std::vector<Filter>& filters, std::string_view mask);

}  // namespace didevu
