// Find across a source tree: every record of every section that has a
// schema, compared row by row in the values the editor's grid shows. The
// comparison ignores case in the user's locale; a list row (texts or codes
// separated by commas) matches when one of its items does, so searching a
// mask finds every list that names it. Reading only: nothing is written,
// and a record that cannot be read is counted, not shown in a box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace didevu {

struct FindOptions {
  bool whole = false;    // the value (or list item) must equal the text, not just contain it
  std::string dbFolder;  // empty: every database
};

struct FindHit {
  std::string dbFolder;
  int section = 0;
  std::string caption;  // the section's caption
  int record = 0;       // 1-based place in the section's list
  std::string file;     // "0000003.zap"
  std::string mask;     // UTF-8
  int row = 0;          // 1-based grid row
  std::string rowName;
  std::string value;  // the row's whole shown value
};

struct FindResult {
  std::vector<FindHit> hits;  // in schema order, then record, then row
  int unreadable = 0;         // record files that could not be read
};

FindResult FindInSource(const std::string& sourceRoot, std::string_view text,
                        const FindOptions& options);

// Whether a shown value matches an upper-cased query (LocaleUpper).
bool ValueMatches(std::string_view value, std::string_view upperQuery, bool whole, bool isList);

}  // namespace didevu
