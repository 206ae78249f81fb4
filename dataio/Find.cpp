#include "dataio/Find.h"

#include <algorithm>
#include <unordered_map>

#include "core/Cp1251.h"
#include "dataio/SectionReader.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "platform/Collation.h"

namespace didevu {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper case in the user's locale; plain ASCII, by far the most of what
// records hold, skips the locale's machinery, and other texts (mostly the
// same few descriptions of kept bytes, again and again) go through it once.
std::string Upper(std::string_view text) {
  if (!IsAscii(text)) {
    thread_local std::unordered_map<std::string, std::string> seen;
    if (seen.size() > 4096) seen.clear();
    auto [it, added] = seen.try_emplace(std::string(text));
    if (added) it->second = LocaleUpper(text);
    return it->second;
  }
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool Matches(std::string_view value, std::string_view upperQuery, bool whole) {
  if (!IsAscii(value)) {
    const std::string upper = Upper(value);
    return whole ? upper == upperQuery : upper.find(upperQuery) != std::string::npos;
  }
  // ASCII is compared letter by letter, without an upper-cased copy.
  const auto same = [](char v, char q) { return AsciiUpper(v) == q; };
  if (whole)
    return value.size() == upperQuery.size() &&
           std::equal(value.begin(), value.end(), upperQuery.begin(), same);
  return std::search(value.begin(), value.end(), upperQuery.begin(), upperQuery.end(), same) !=
         value.end();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsListKind(RowKind kind) { return kind == RowKind::TextList || kind == RowKind::CodeList; }

// The rows worth showing for a query: a number's text cannot hold a query
// with any other character, so those rows are not formatted at all. Empty:
// every row.
std::vector<bool> RowsThatCanMatch(const SectionSchema& schema, std::string_view upperQuery) {
  if (upperQuery.find_first_not_of(kNumberShownChars) == std::string_view::npos) return {};
  std::vector<bool> wanted(schema.rows.size());
  for (std::size_t r = 0; r < schema.rows.size(); ++r) wanted[r] = !ShowsNumber(schema.rows[r].kind);
  return WithOtherRows(schema, std::move(wanted));
}

}  // namespace

bool ValueMatches(std::string_view value, std::string_view upperQuery, bool whole, bool isList) {
  if (!isList) return Matches(value, upperQuery, whole);
  for (;;) {
    const auto comma = value.find(',');
    if (Matches(Trimmed(value.substr(0, comma)), upperQuery, whole)) return true;
    if (comma == std::string_view::npos) return false;
    value.remove_prefix(comma + 1);
  }
}

FindResult FindInSource(const std::string& sourceRoot, std::string_view text,
                        const FindOptions& options) {
  FindResult result;
  if (text.empty()) return result;
  const std::string query = Upper(text);
  ShownValueCache shown;  // one formatting per distinct number, not one per record
  for (const SectionSchema* schema : AllSchemas()) {
    if (!options.dbFolder.empty() && schema->dbFolder != options.dbFolder) continue;
    const std::vector<bool> wanted = RowsThatCanMatch(*schema, query);
    result.unreadable += ForEachRecord(
        *schema, SectionFolderOf(sourceRoot, *schema),
        [&](int k, const std::string& file, TZapisBaziDm& record, const RecordGrid& grid) {
          for (std::size_t r = 0; r < schema->rows.size(); ++r) {
            if (!wanted.empty() && !wanted[r]) continue;
            const RowSpec& row = schema->rows[r];
            if (!ValueMatches(grid.cells[r], query, options.whole, IsListKind(row.kind))) continue;
            result.hits.push_back({std::string(schema->dbFolder), schema->section,
                                   std::string(schema->caption), k, file,
                                   Cp1251ToUtf8(StoredMask(record)), static_cast<int>(r + 1),
                                   std::string(row.name), grid.cells[r]});
          }
        },
        wanted, &shown);
  }
  return result;
}

}  // namespace didevu
