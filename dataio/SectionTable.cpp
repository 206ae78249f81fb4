/*
 * Holds the table as two vectors indexed by line: list_ keeps each record's file name and stored
 * mask, lines_ its grid cells, both filled by Load in file order. View only reorders line numbers
 * and never moves the data. Edit and Paste turn cells into RecordEdits and pass them to Apply.
 * Apply plans the batch against list_, writes it with WriteBatch, and then rebuilds the written
 * lines from the new bytes through Store.
 */
#include "dataio/SectionTable.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/Cp1251.h"
#include "core/ScriptedPrompts.h"
#include "dataio/Delimited.h"
#include "dataio/Find.h"
#include "dataio/SectionReader.h"
#include "editors/RowKinds.h"
#include "platform/Collation.h"

namespace didevu {
namespace {

// A shown number ("12", "-3", "0,5"), for sorting numbers as numbers.
std::optional<double> AsNumber(std::string_view text) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  std::string dotted(text);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  double value = 0;
  const auto [end, ec] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value);
  // The whole text must parse after commas become dots, so "0,5" gives 0.5 while "12a" stays text.
  if (ec != std::errc() || end != dotted.data() + dotted.size()) return std::nullopt;
  return value;
}

const std::string kEmpty;

}  // namespace

SectionTable::SectionTable(const SectionSchema& schema, std::string sectionFolder, Prompts& prompts)
    : schema_(schema), folder_(std::move(sectionFolder)), prompts_(prompts) {}

int SectionTable::Load() {
  list_.clear();
  lines_.clear();
  return ForEachRecord(schema_, folder_,
                       [&](int, const std::string& file, TZapisBaziDm& record, const RecordGrid& grid) {
                         list_.push_back({file, StoredMask(record)});
                         lines_.push_back(grid.cells);
                       });
}

std::string_view SectionTable::Header(int column) const {
  return column >= 0 && column < Columns() ? schema_.rows[column].name : std::string_view();
}

bool SectionTable::ReadOnly(int column) const {
  if (column < 0 || column >= Columns()) return true;
  const RowSpec& row = schema_.rows[column];
  // An index outside the schema counts as read-only, so Edit and Paste refuse it.
  return row.button || IsButtonKind(row.kind) || KeepsRawBytes(row.kind);
}

const std::string& SectionTable::Cell(int line, int column) const {
  // Out-of-range cells return a shared empty string, so Copy may ask for any range.
  if (line < 0 || line >= Lines() || column < 0 || column >= Columns()) return kEmpty;
  return lines_[line][column];
}

std::string SectionTable::Mask(int line) const {
  return line >= 0 && line < Lines() ? Cp1251ToUtf8(list_[line].Mask) : std::string();
}

std::vector<int> SectionTable::View(int sortColumn, bool ascending,
                                   const std::vector<std::string>& filters) const {
  std::vector<std::string> upperFilters;
  // Filters are uppercased once here rather than per cell; an empty filter stays empty and passes
  // every cell.
  for (const auto& f : filters) upperFilters.push_back(f.empty() ? f : LocaleUpper(f));
  std::vector<int> view;
  for (int line = 0; line < Lines(); ++line) {
    bool shown = true;
    // Filters beyond a line's cell count are not checked, and a missing filter passes.
    for (std::size_t c = 0; c < upperFilters.size() && c < lines_[line].size() && shown; ++c)
      shown = upperFilters[c].empty() || ValueMatches(lines_[line][c], upperFilters[c], false, false);
    if (shown) view.push_back(line);
  }
  // An out-of-range sort column gives the filtered lines in file order.
  if (sortColumn < -1 || sortColumn >= Columns()) return view;
  auto key = [&](int line) -> const std::string& {
    return sortColumn < 0 ? list_[line].FileName : lines_[line][sortColumn];
  };
  // Descending swaps the arguments instead of negating the result, so the order stays strict and
  // ties keep file order. Example: keys "10", "9", "abc" sort ascending as 9, 10, abc and
  // descending as abc, 10, 9.
  std::stable_sort(view.begin(), view.end(), [&](int a, int b) {
    const std::string& x = key(ascending ? a : b);
    const std::string& y = key(ascending ? b : a);
    const auto nx = AsNumber(x), ny = AsNumber(y);
    if (nx && ny) return *nx < *ny;
    if (nx || ny) return nx.has_value();  // numbers before texts
    return CompareNoCase(x, y) < 0;
  });
  return view;
}

void SectionTable::Store(int line, const std::string& bytes) {
  ScriptedPrompts quiet;
  TZapisBaziDm record(quiet);
  // The written bytes are reloaded quietly and the grid is rebuilt from them, so the line shows
  // what the record now holds rather than what was typed.
  record.Load(bytes, static_cast<std::int32_t>(bytes.size()));
  RecordGrid grid;
  LoadRows(schema_, record, grid);
  lines_[line] = grid.cells;
  list_[line].Mask = StoredMask(record);
}

bool SectionTable::Apply(const std::vector<RecordEdit>& edits, bool listEveryFailure) {
  const BatchPlan plan = PlanBatch(schema_, folder_, list_, edits);
  if (!plan.Ok()) {
    // As Save: a beep per failing check and the last one's message; a
    // block lists every failure, since it may fail in many records at once.
    for (std::size_t i = 0; i < plan.failures.size(); ++i) prompts_.Beep();
    prompts_.Error(listEveryFailure ? DescribeFailures(plan.failures) : plan.failures.back().message);
    return false;
  }
  if (!WriteBatch(folder_, plan, prompts_)) return false;
  // Runs only after every write succeeded; each outcome's index is used as the table line to
  // refresh.
  for (const RecordOutcome& outcome : plan.records) Store(outcome.index, outcome.bytes);
  return true;
}

bool SectionTable::Edit(int line, int column, std::string value) {
  if (line < 0 || line >= Lines() || ReadOnly(column)) return false;
  // Grid rows are 1-based, so column c becomes row c + 1. The edit names the existing record by
  // its line, has no template or mask, and is labelled with its file name.
  return Apply({{line, {}, {}, File(line), {{column + 1, std::move(value)}}}}, false);
}

std::string SectionTable::Copy(const std::vector<int>& lines, int left, int right) const {
  std::string text;
  for (int line : lines) {
    for (int c = left; c <= right; ++c) {
      if (c > left) text += '\t';
      text += QuoteDelimited(Cell(line, c), '\t');
    }
    text += "\r\n";
  }
  return text;
}

bool SectionTable::Paste(const std::vector<int>& lines, int left, std::string_view block) {
  const DelimitedText parsed = ParseDelimited(block, '\t');
  if (!parsed.error.empty()) {
    prompts_.Error("Вставляемый блок испорчен: " + parsed.error + ".");
    return false;
  }
  std::vector<BatchFailure> failures;
  std::vector<RecordEdit> edits;
  for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
    // A block longer than the selected lines, or a selection outside the table, stops collecting
    // at that block line with one failure that names no row.
    if (i >= lines.size() || lines[i] < 0 || lines[i] >= Lines()) {
      failures.push_back({"строка блока " + std::to_string(i + 1), 0, {}, "Блок выходит за последнюю строку таблицы."});
      break;
    }
    const int line = lines[i];
    RecordEdit edit{line, {}, {}, File(line), {}};
    const auto& fields = parsed.lines[i].fields;
    for (std::size_t j = 0; j < fields.size(); ++j) {
      const int column = left + static_cast<int>(j);
      if (column >= Columns()) {
        failures.push_back({File(line), 0, {}, "Блок выходит за последний столбец таблицы."});
        break;
      }
      // A read-only cell passes when the pasted text equals what the table shows, so a copied
      // block that spans read-only columns can be pasted back; only a changed value fails.
      if (ReadOnly(column) && fields[j] != Cell(line, column)) {
        failures.push_back({File(line), column + 1, std::string(Header(column)),
                            "Столбец только для чтения: он меняется в редакторе раздела."});
        continue;
      }
      if (!ReadOnly(column)) edit.cells.push_back({column + 1, fields[j]});
    }
    // A line with only read-only cells still adds an empty edit, which PlanBatch leaves out as
    // changing nothing.
    edits.push_back(std::move(edit));
  }
  // Shape and read-only failures are reported here with one beep each, before any planning or
  // writing.
  if (!failures.empty()) {
    for (std::size_t i = 0; i < failures.size(); ++i) prompts_.Beep();
    prompts_.Error(DescribeFailures(failures));
    return false;
  }
  return Apply(edits, true);
}

}  // namespace didevu
