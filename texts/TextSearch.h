// Finding and replacing in the text editor. The text is UTF-16, the units of
// the editor's document, so a match's start is a cursor position as it is.
// The find bar holds a TextSearch and only forwards to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace didevu {

struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;  // no letter, digit or "_" right before or after
};

struct TextMatch {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t End() const { return start + length; }
  bool operator==(const TextMatch&) const = default;
};

// What one step of Find next / Find previous found.
struct SearchStep {
  std::optional<TextMatch> match;
  bool wrapped = false;  // found only by going round the end (or the start)
  std::string note;      // for the bar's status line (UTF-8); empty when nothing to say
};

inline constexpr std::string_view kSearchWrappedToStart =
    "Достигнут конец текста, поиск продолжен с начала";
inline constexpr std::string_view kSearchWrappedToEnd =
    "Достигнуто начало текста, поиск продолжен с конца";
inline constexpr std::string_view kSearchNotFound = "Не найдено";

class TextSearch {
 public:
  std::u16string query;
  std::u16string replacement;
  SearchOptions options;

  // Forward: the first match starting at or after selectionEnd; backward:
  // the last match ending at or before selectionStart. When there is none
  // the search goes round once and says so. An empty query finds nothing.
  SearchStep Next(std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd,
                  bool backward) const;
  // Whether the selection is exactly a match: Replace replaces only then,
  // otherwise it first finds one.
  bool IsMatch(std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd) const;
  // Every match, left to right, none overlapping the one before: what
  // Replace all replaces.
  std::vector<TextMatch> All(std::u16string_view text) const;
  static std::string ReplacedNote(std::size_t count);
};

}  // namespace didevu
