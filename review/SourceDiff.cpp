/*
 * Compares a database file, parsed in memory, with the source tree unpacked from it, section by
 * section. DiffSourceTree picks the database files. DiffDatabase parses one of them and builds a
 * Side (records and their masks) for each section on both sides. DiffSection pairs the records,
 * finds which pairs kept their order, and emits Changed, Moved, Added and Removed differences; a
 * changed pair's rows come from RowsSideBySide through the section schema. Only RevertRecord
 * writes, and only after the user answers Yes.
 */
#include "review/SourceDiff.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "editors/EditorWindows.h"
#include "editors/RecordGrid.h"
#include "editors/RowKinds.h"
#include "review/TreeShape.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// records and masks run in parallel: masks[i] is the mask of records[i].
struct Side {
  std::vector<std::string> records;
  std::vector<std::string> masks;
};

void AddMasks(Side& side) {
  // AddMasks appends to masks, so the list must be empty before the call, as DiffDatabase ensures
  // by clearing it.
  side.masks.reserve(side.records.size());
  for (const auto& r : side.records) side.masks.push_back(MaskOfRecord(r));
}

// The record files building would take: 1, 2, ... up to the first gap.
Side SourceSection(const std::string& folder) {
  Side side;
  ScriptedPrompts quiet;
  TFileInString buffer(quiet);
  // Reading stops at the first missing number: with files 1, 2, 3 and 5 the side holds three
  // records.
  for (int k = 1;; ++k) {
    const std::string path = folder + ZapNumber(k) + ".zap";
    if (!IsFile(path)) break;
    buffer.Clear();
    buffer.LoadFromFile(path);
    side.records.push_back(std::move(buffer.Data));
  }
  AddMasks(side);
  return side;
}

// Pairs of (old index, new index), in new order.
using Pairs = std::vector<std::pair<int, int>>;

Pairs PairRecords(const Side& before, const Side& after) {
  Pairs pairs;
  const std::size_t n = before.records.size();
  // Same count and no mask that came or went: edits in place (a renamed
  // record included), paired by position.
  if (n == after.records.size()) {
    std::multiset<std::string> a(before.masks.begin(), before.masks.end());
    std::multiset<std::string> b(after.masks.begin(), after.masks.end());
    // Pairing is by position when the masks match in order, or when the mask multisets differ.
    // Masks [A,B,C] against [A,X,C] pair 1-1, 2-2, 3-3, so B becoming X is one Changed record.
    // Against [C,A,B] (same masks, new order), records are paired by mask.
    if (before.masks == after.masks || a != b) {
      for (std::size_t i = 0; i < n; ++i) pairs.emplace_back(int(i), int(i));
      return pairs;
    }
  }
  // Otherwise each record in the tree takes the first unpaired record of
  // the database with its mask.
  std::unordered_map<std::string, std::vector<int>> byMask;
  // Indexes are pushed in reverse, so back() is the lowest unpaired one: masks [A,B,A] give A ->
  // {2,0}, and the first tree record with A takes database record 0.
  for (int i = int(n) - 1; i >= 0; --i) byMask[before.masks[i]].push_back(i);
  for (std::size_t j = 0; j < after.records.size(); ++j) {
    auto found = byMask.find(after.masks[j]);
    // A tree record with no unpaired match, including a surplus duplicate mask, stays unpaired and
    // becomes Added.
    if (found == byMask.end() || found->second.empty()) continue;
    pairs.emplace_back(found->second.back(), int(j));
    found->second.pop_back();
  }
  return pairs;
}

// Which pairs keep their relative order: the longest run of pairs whose
// old numbers increase (the rest moved).
std::vector<bool> InOrder(const Pairs& pairs) {
  std::vector<int> tails, tailIndex, previous(pairs.size(), -1);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const int value = pairs[p].first;
    const auto at = std::lower_bound(tails.begin(), tails.end(), value) - tails.begin();
    if (at > 0) previous[p] = tailIndex[at - 1];
    if (at == static_cast<long>(tails.size())) {
      tails.push_back(value);
      tailIndex.push_back(int(p));
    } else {
      tails[at] = value;
      tailIndex[at] = int(p);
    }
  }
  std::vector<bool> kept(pairs.size(), false);
  // Walks back from the last pair of the longest run to mark its members.
  for (int p = tailIndex.empty() ? -1 : tailIndex.back(); p >= 0; p = previous[p]) kept[p] = true;
  return kept;
}

std::vector<SideBySideRow> RowsSideBySide(const SectionSchema* schema, const std::string& before,
                                          const std::string& after) {
  std::vector<SideBySideRow> rows;
  if (schema) {
    ScriptedPrompts quiet;
    TZapisBaziDm a(quiet), b(quiet);
    a.Load(before, static_cast<std::int32_t>(before.size()));
    b.Load(after, static_cast<std::int32_t>(after.size()));
    RecordGrid ga, gb;
    LoadRows(*schema, a, ga);
    LoadRows(*schema, b, gb);
    for (std::size_t r = 0; r < schema->rows.size(); ++r) {
      const RowSpec& row = schema->rows[r];
      SideBySideRow side{{int(r) + 1, std::string(row.name), ga.cells[r], gb.cells[r]}, false};
      // Rows that keep bytes compare their raw bytes, and only when these differ are their shown
      // values replaced by hex; a missing side shows empty.
      if (KeepsRawBytes(row.kind)) {
        side.differs = ga.raw[r] != gb.raw[r];
        if (side.differs) {
          side.values.oldValue = ga.raw[r] ? HexText(*ga.raw[r]) : std::string();
          side.values.newValue = gb.raw[r] ? HexText(*gb.raw[r]) : std::string();
        }
      } else {
        side.differs = side.values.oldValue != side.values.newValue;
      }
      rows.push_back(std::move(side));
    }
  }
  // No row shows what changed (or there are no rows): the bytes do.
  if (std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.differs; }) &&
      before != after)
    rows.push_back({{0, "Байты записи", HexText(before), HexText(after)}, true});
  return rows;
}

std::vector<RowDifference> RowsThatDiffer(const SectionSchema* schema, const std::string& before,
                                          const std::string& after) {
  std::vector<RowDifference> rows;
  for (auto& side : RowsSideBySide(schema, before, after))
    if (side.differs) rows.push_back(std::move(side.values));
  return rows;
}

void DiffSection(const std::string& db, int section, const Side& before, const Side& after,
                 std::vector<RecordDifference>& out) {
  const SectionSchema* schema = FindSchema(db, section);
  const Pairs pairs = PairRecords(before, after);
  const std::vector<bool> kept = InOrder(pairs);
  // Records left unpaired after the loop become Added (tree side) or Removed (database side).
  std::vector<bool> oldPaired(before.records.size()), newPaired(after.records.size());
  // Differences in the order of the tree; removed records after them.
  std::vector<RecordDifference> found;
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto [i, j] = pairs[p];
    oldPaired[i] = newPaired[j] = true;
    const bool same = before.records[i] == after.records[j];
    // A record that is identical and kept in order is not reported; an identical record out of
    // order is Moved with no rows.
    if (same && kept[p]) continue;
    // Any pair outside the longest ordered run is Moved even if its content also changed; its rows
    // are filled below when the bytes differ.
    RecordDifference d{db, section, kept[p] ? RecordChangeKind::Changed : RecordChangeKind::Moved,
                       i + 1, j + 1, Cp1251ToUtf8(after.masks[j]), {}, before.records[i],
                       after.records[j]};
    if (!same) d.rows = RowsThatDiffer(schema, before.records[i], after.records[j]);
    found.push_back(std::move(d));
  }
  for (std::size_t j = 0; j < after.records.size(); ++j)
    if (!newPaired[j])
      found.push_back({db, section, RecordChangeKind::Added, 0, int(j) + 1,
                       Cp1251ToUtf8(after.masks[j]), {}, {}, after.records[j]});
  // The stable sort by tree number places added records among changed ones. Removed records are
  // appended after the sort, so they stay at the end in database order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.newRecord < b.newRecord; });
  for (std::size_t i = 0; i < before.records.size(); ++i)
    if (!oldPaired[i])
      found.push_back({db, section, RecordChangeKind::Removed, int(i) + 1, 0,
                       Cp1251ToUtf8(before.masks[i]), {}, before.records[i], {}});
  for (auto& d : found) out.push_back(std::move(d));
}

void DiffDatabase(const std::string& databaseFile, const std::string& db,
                  const std::string& sourceRoot, SourceDiffResult& result) {
  ScriptedPrompts quiet;
  TFileInString file(quiet);
  // When the file cannot be read, the last message the buffer showed is used, or a generic one,
  // and nothing of this database is compared.
  if (!file.LoadFromFile(databaseFile)) {
    result.problems.push_back(quiet.shown.empty() ? "Не прочитан файл " + databaseFile
                                                  : quiet.shown.back().text);
    return;
  }
  const ParsedDatabase parsed = ParseDatabase(file.Data);
  if (parsed.status != ParsedDatabase::Status::Ok) {
    result.problems.push_back("База " + databaseFile + " не разбирается" +
                              (parsed.problem.empty() ? "." : ": " + parsed.problem));
    return;
  }
  const std::string folder = WithBackslash(sourceRoot) + db + kDelim;
  if (!IsFolder(folder)) {
    result.problems.push_back("Нет папки исходника базы: " + folder);
    return;
  }
  // A later section of the same number replaces an earlier one, as unpacking does.
  std::map<int, Side> before;
  // The map is keyed by section tag and assign replaces the records, so a later section wins.
  // masks is cleared because AddMasks appends.
  for (const ParsedSection& s : parsed.sections) {
    Side& side = before[s.tag];
    side.records.assign(s.records.begin(), s.records.end());
    side.masks.clear();
    AddMasks(side);
  }
  // Section numbers from both sides are compared. One only in the database is set against an empty
  // side (all Removed), one only in the tree against nothing (all Added). Tree sections beyond a
  // gap are not read.
  const int sections = DatabaseFolderShape(folder).run;
  std::set<int> numbers;
  for (const auto& [n, side] : before) numbers.insert(n);
  for (int s = 1; s <= sections; ++s) numbers.insert(s);
  const Side none;
  for (int s : numbers) {
    const Side after = s <= sections ? SourceSection(folder + std::to_string(s) + kDelim) : Side();
    auto found = before.find(s);
    DiffSection(db, s, found == before.end() ? none : found->second, after, result.changes);
  }
}

bool Wanted(std::span<const std::string> databases, const std::string& fileName,
            const std::string& baseName) {
  // An empty filter takes every known database file.
  if (databases.empty()) return true;
  return std::any_of(databases.begin(), databases.end(),
                     [&](const std::string& d) { return d == baseName || d == fileName; });
}

}  // namespace

SourceDiffResult DiffSourceTree(const std::string& databaseFolderOrFile,
                                const std::string& sourceRoot,
                                std::span<const std::string> databases) {
  SourceDiffResult result;
  if (IsFile(databaseFolderOrFile)) {
    // A single file's base name serves as the database folder name in the source tree.
    DiffDatabase(databaseFolderOrFile, FileBaseOf(databaseFolderOrFile), sourceRoot, result);
    return result;
  }
  if (!IsFolder(databaseFolderOrFile)) {
    result.problems.push_back("Нет папки или файла базы: " + databaseFolderOrFile);
    return result;
  }
  const std::string folder = WithBackslash(databaseFolderOrFile);
  for (const auto& [fileName, baseName] : KnownDatabaseFiles()) {
    if (!Wanted(databases, fileName, baseName)) continue;
    const std::string path = folder + fileName;
    // A missing file is a problem only when it was asked for by name; an unfiltered scan skips
    // absent files.
    if (IsFile(path))
      DiffDatabase(path, baseName, sourceRoot, result);
    else if (!databases.empty())
      result.problems.push_back("Нет файла базы " + path);
  }
  return result;
}

std::vector<SideBySideRow> SideBySide(const RecordDifference& change) {
  return RowsSideBySide(FindSchema(change.database, change.section), change.oldBytes,
                        change.newBytes);
}

std::string RecordFileOf(const std::string& sourceRoot, const RecordDifference& change) {
  return WithBackslash(sourceRoot) + change.database + kDelim + std::to_string(change.section) +
         kDelim + ZapNumber(change.newRecord) + ".zap";
}

bool RevertRecord(const std::string& sourceRoot, const RecordDifference& change, Prompts& prompts) {
  // Only a record whose bytes changed has anything to put back.
  if (change.newRecord < 1 || change.oldRecord < 1 || change.oldBytes == change.newBytes)
    return false;
  const std::string path = RecordFileOf(sourceRoot, change);
  if (prompts.Show(Icon::Question,
                   "Вернуть запись " + path + " к её виду в базе? Изменения в файле записи пропадут.",
                   {}, Buttons::YesNo) != Answer::Yes)
    return false;
  TFileInString buffer(prompts);
  // The buffer is filled with the database's bytes directly and marked loaded; nothing is read
  // from the path before saving.
  buffer.Data = change.oldBytes;
  buffer.Loaded = true;
  return buffer.SaveToFile(path);
}

std::string_view ChangeKindName(RecordChangeKind kind) {
  switch (kind) {
    case RecordChangeKind::Added: return "added";
    case RecordChangeKind::Removed: return "removed";
    case RecordChangeKind::Changed: return "changed";
    case RecordChangeKind::Moved: return "moved";
  }
  // Reached only for a value outside the four named kinds.
  return "";
}

}  // namespace didevu
