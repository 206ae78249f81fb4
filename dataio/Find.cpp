#include "dataio/Find.h"

#include <algorithm>
#include <unordered_map>

#include "core/Cp1251.h"
#include "dataio/SectionReader.h"
#include "editors/EditorWindows.h"
#include "platform/Collation.h"

namespace didevu {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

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
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool Matches(std::string_view value, std::string_view upperQuery, bool whole) {
  const std::string upper = Upper(value);
  return whole ? upper == upperQuery : upper.find(upperQuery) != std::string::npos;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsListKind(RowKind kind) { return kind == RowKind::TextList || kind == RowKind::CodeList; }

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
  for (const SectionSchema* schema : AllSchemas()) {
    if (!options.dbFolder.empty() && schema->dbFolder != options.dbFolder) continue;
    result.unreadable += ForEachRecord(
        *schema, SectionFolderOf(sourceRoot, *schema),
        [&](int k, const std::string& file, TZapisBaziDm& record, const RecordGrid& grid) {
          for (std::size_t r = 0; r < schema->rows.size(); ++r) {
            const RowSpec& row = schema->rows[r];
            if (!ValueMatches(grid.cells[r], query, options.whole, IsListKind(row.kind))) continue;
            result.hits.push_back({std::string(schema->dbFolder), schema->section,
                                   std::string(schema->caption), k, file,
                                   Cp1251ToUtf8(StoredMask(record)), static_cast<int>(r + 1),
                                   std::string(row.name), grid.cells[r]});
          }
        });
  }
  return result;
}

}  // namespace didevu
