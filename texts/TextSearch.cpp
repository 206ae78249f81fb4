/*
 * Searches UTF-16 text for a UTF-16 query by plain substring search, with or without case folding,
 * then filters each hit. A Matcher prepares the haystack and needle once per call, and Next,
 * IsMatch and All drive its First and Last scans. Folding keeps each character's unit count, so a
 * position in the folded text is the same position in the original. The surrogate and
 * word-boundary checks read the original text.
 */
#include "texts/TextSearch.h"

#include <algorithm>

#include "platform/Collation.h"

namespace didevu {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The character starting at pos (a lone surrogate stands for itself).
char32_t CharAt(std::u16string_view s, std::size_t pos, std::size_t* units = nullptr) {
  if (IsHigh(s[pos]) && pos + 1 < s.size() && IsLow(s[pos + 1])) {
    if (units) *units = 2;
    return 0x10000 + ((char32_t(s[pos]) - 0xD800) << 10) + (char32_t(s[pos + 1]) - 0xDC00);
  }
  if (units) *units = 1;
  return s[pos];
}

// The character ending just before pos.
char32_t CharBefore(std::u16string_view s, std::size_t pos) {
  // Needs pos > 0. It looks two units back for a pair, so a character above 0xFFFF that ends at
  // pos is read whole.
  if (pos >= 2 && IsLow(s[pos - 1]) && IsHigh(s[pos - 2])) return CharAt(s, pos - 2);
  return s[pos - 1];
}

// Folded character by character; a character whose folded form would take
// another number of units stays as it is, so positions keep their meaning.
std::u16string Folded(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t units = 1;
    const char32_t c = CharAt(s, i, &units);
    const char32_t f = FoldCase(c);
    // A one-unit character keeps one unit only when its fold is a BMP value outside the surrogate
    // range. A pair keeps two units only when its fold is again above 0xFFFF. Otherwise the
    // original units are copied, so a BMP character whose fold lies above 0xFFFF stays unfolded.
    if (units == 1 && f <= 0xFFFF && !(f >= 0xD800 && f <= 0xDFFF)) {
      out += char16_t(f);
    } else if (units == 2 && f > 0xFFFF && f <= 0x10FFFF) {
      out += char16_t(0xD800 + ((f - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((f - 0x10000) & 0x3FF));
    } else {
      out.append(s.substr(i, units));
    }
    i += units;
  }
  return out;
}


// hay_ and needle_ point either into the caller's text and query or into this object's folded
// strings. So a Matcher lives only within the call that builds it, and both inputs must outlive
// it.
class Matcher {
 public:
  Matcher(std::u16string_view text, const TextSearch& search)
      : text_(text), options_(search.options) {
    if (options_.matchCase) {
      hay_ = text;
      needle_ = search.query;
    } else {
      foldedText_ = Folded(text);
      foldedQuery_ = Folded(search.query);
      hay_ = foldedText_;
      needle_ = foldedQuery_;
    }
  }

  bool Empty() const { return needle_.empty(); }
  std::size_t Length() const { return needle_.size(); }

  bool Acceptable(std::size_t start) const {
    const std::size_t end = start + needle_.size();
    // Never half of a character made of two units.
    if (start > 0 && IsLow(text_[start]) && IsHigh(text_[start - 1])) return false;
    if (end < text_.size() && IsLow(text_[end]) && IsHigh(text_[end - 1])) return false;
    if (!options_.wholeWord) return true;
    if (start > 0 && IsWordCharacter(CharBefore(text_, start))) return false;
    if (end < text_.size() && IsWordCharacter(CharAt(text_, end))) return false;
    return true;
  }

  // The first acceptable match starting at or after from.
  std::optional<std::size_t> First(std::size_t from) const {
    while (from <= hay_.size()) {
      const std::size_t pos = hay_.find(needle_, from);
      if (pos == std::u16string_view::npos) return std::nullopt;
      if (Acceptable(pos)) return pos;
      from = pos + 1;
    }
    return std::nullopt;
  }

  // The last acceptable match ending at or before limit.
  std::optional<std::size_t> Last(std::size_t limit) const {
    if (limit > hay_.size() || limit < needle_.size()) return std::nullopt;
    // rfind gives a start at or before from, so from = limit - length keeps the match's end within
    // limit. For example, limit 5 and length 2 give from 3.
    std::size_t from = limit - needle_.size();
    while (true) {
      const std::size_t pos = hay_.rfind(needle_, from);
      if (pos == std::u16string_view::npos) return std::nullopt;
      if (Acceptable(pos)) return pos;
      if (pos == 0) return std::nullopt;
      from = pos - 1;
    }
  }

 private:
  std::u16string_view text_;
  SearchOptions options_;
  std::u16string foldedText_;
  std::u16string foldedQuery_;
  std::u16string_view hay_;
  std::u16string_view needle_;
};

}  // namespace

SearchStep TextSearch::Next(std::u16string_view text, std::size_t selectionStart,
                            std::size_t selectionEnd, bool backward) const {
  SearchStep step;
  const Matcher m(text, *this);
  if (m.Empty()) return step;
  selectionStart = std::min(selectionStart, text.size());
  selectionEnd = std::min(std::max(selectionEnd, selectionStart), text.size());
  // A forward search starts at selectionEnd, so a selected match is not found again. A backward
  // search ends at selectionStart. The wrapped search covers the whole text and can return the
  // selection itself when it is the only match.
  std::optional<std::size_t> at = backward ? m.Last(selectionStart) : m.First(selectionEnd);
  if (!at) {
    at = backward ? m.Last(text.size()) : m.First(0);
    if (!at) {
      step.note = kSearchNotFound;
      return step;
    }
    step.wrapped = true;
    step.note = backward ? kSearchWrappedToEnd : kSearchWrappedToStart;
  }
  step.match = TextMatch{*at, m.Length()};
  return step;
}

bool TextSearch::IsMatch(std::u16string_view text, std::size_t selectionStart,
                         std::size_t selectionEnd) const {
  const Matcher m(text, *this);
  if (m.Empty() || selectionEnd < selectionStart || selectionEnd > text.size() ||
      selectionEnd - selectionStart != m.Length())
    return false;
  // First must return exactly selectionStart: a later match does not count. Acceptable applies the
  // surrogate and whole-word rules here too.
  return m.First(selectionStart) == selectionStart;
}

std::vector<TextMatch> TextSearch::All(std::u16string_view text) const {
  std::vector<TextMatch> out;
  const Matcher m(text, *this);
  if (m.Empty()) return out;
  // Each scan resumes at the previous match's end, so "aa" in "aaaa" gives (0,2) and (2,2) but not
  // (1,2).
  for (std::optional<std::size_t> at = m.First(0); at; at = m.First(*at + m.Length()))
    out.push_back({*at, m.Length()});
  return out;
}

std::string TextSearch::ReplacedNote(std::size_t count) {
  if (count == 0) return std::string(kSearchNotFound);
  return "Заменено: " + std::to_string(count);
}

}  // namespace didevu
