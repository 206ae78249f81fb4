// The text editor's filter list and plain-text decoding on arbitrary bytes.
//   Filters: a stored list parses into whole pairs, and joining them again
//   parses back to the same pairs.
//   Plain texts: a decoded file always encodes again, decoding that gives
//   the same text, and a file with one kind of line end comes back byte for
//   byte.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "texts/FilterList.h"
#include "texts/PlainText.h"

namespace {

void FuzzFilters(std::string_view stored, std::string_view typed) {
  using namespace didevu;
  const std::vector<Filter> filters = ParseFilters(stored);
  if (ParseFilters(JoinFilters(filters)) != filters) std::abort();
  for (const Filter& f : filters) {
    const std::string item = FilterItemText(f);
    (void)MaskOfItem(item);
  }
  const int found = FindFilterByMask(filters, MaskOfItem(typed));
  if (found < -1 || found >= static_cast<int>(filters.size())) std::abort();
  (void)TextBeforeBlank(typed);
}

// Every line end of the file is of the kind its first one is.
bool OneKindOfLineEnd(std::string_view bytes, std::string_view lineEnd) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes.substr(i, lineEnd.size()) != lineEnd) return false;
    if (lineEnd == "\r" && i + 1 < bytes.size() && bytes[i + 1] == '\n') return false;
    i += lineEnd.size() - 1;
  }
  return true;
}

void FuzzPlainText(std::string_view bytes) {
  using namespace didevu;
  const PlainText decoded = DecodePlainText(bytes);
  if (decoded.lineEnd != "\r\n" && decoded.lineEnd != "\n" && decoded.lineEnd != "\r") std::abort();
  const auto encoded = EncodePlainText(decoded.text, decoded.lineEnd);
  if (!encoded) std::abort();  // every CP1251 byte has its character
  const PlainText again = DecodePlainText(*encoded);
  if (again.text != decoded.text) std::abort();
  if (OneKindOfLineEnd(bytes, decoded.lineEnd) && *encoded != bytes) std::abort();
  if (EncodePlainTextReplacing(decoded.text, decoded.lineEnd) != *encoded) std::abort();

  // Unicode typed by the user: refused with the place named, or encoded.
  const std::string typed(bytes);
  Unencodable bad;
  if (!EncodePlainText(typed, "\r\n", &bad) && bad.line < 1) std::abort();
  (void)EncodePlainTextReplacing(typed, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  didevu::fuzz::FuzzInput in(data, size);
  const std::string typed = in.Piece(40);
  const std::string rest = in.Rest();
  FuzzFilters(rest, typed);
  FuzzPlainText(rest);
  return 0;
}
