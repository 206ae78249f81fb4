// A whole section as a table: records as lines, grid rows as columns. The
// logic behind the table window: cells, sorting and per-column filters,
// copying a block as tab-separated text, and edits that go through the
// batch of RecordBatch.h, so that a cell edit is checked and saved as Save
// does and a pasted block is written whole or not at all.
//
// Rows that keep raw bytes, sound lists and rows with a "..." button are
// read-only here: they show their descriptions and are changed in the
// editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Prompts.h"
#include "dataio/RecordBatch.h"
#include "editors/SectionEditor.h"

namespace didevu {

class SectionTable {
 public:
  SectionTable(const SectionSchema& schema, std::string sectionFolder, Prompts& prompts);

  // Reads every record; returns the number that could not be read.
  int Load();

  int Lines() const { return static_cast<int>(lines_.size()); }
  int Columns() const { return static_cast<int>(schema_.rows.size()); }
  std::string_view Header(int column) const;  // 0-based columns: grid row column + 1
  bool ReadOnly(int column) const;
  const std::string& Cell(int line, int column) const;  // UTF-8
  const std::string& File(int line) const { return list_[line].FileName; }
  std::string Mask(int line) const;  // UTF-8

  // The lines to show, in order: those passing every filter (a filter is
  // a text each cell of its column must contain, ignoring case; empty or
  // missing: any), sorted by one column (-1: by file) with numbers compared
  // as numbers. The sort is stable.
  std::vector<int> View(int sortColumn, bool ascending, const std::vector<std::string>& filters) const;

  // A cell typed by the user: checked and saved as Save does. A failure
  // beeps once per failing check and shows the last one's message; the
  // cell keeps its old value. False also for a read-only column.
  bool Edit(int line, int column, std::string value);

  // Cells of the given lines (in view order) and columns left..right, as
  // tab-separated lines ending with CR LF.
  std::string Copy(const std::vector<int>& lines, int left, int right) const;

  // A block of tab-separated text pasted with its top left cell at
  // lines[0], column left; the block goes down `lines` in view order.
  // Every cell is checked first; all affected records are written, or none
  // and every failure is shown in one message.
  bool Paste(const std::vector<int>& lines, int left, std::string_view block);

 private:
  bool Apply(const std::vector<RecordEdit>& edits, bool listEveryFailure);
  void Store(int line, const std::string& bytes);

  const SectionSchema& schema_;
  std::string folder_;
  Prompts& prompts_;
  std::vector<RecordEntry> list_;
  std::vector<std::vector<std::string>> lines_;
};

}  // namespace didevu
