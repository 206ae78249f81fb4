// The whole-tree check: every record of every section of a source tree
// loaded as the section editor loads it (its load corrections write
// nothing here) and run through every check its Save runs, plus the checks
// of the tree's shape that building relies on: record files that parse,
// fields the section's table reads, well-formed list fields, numbering
// without a gap and folder names that building takes.
//
// Nothing here writes to disk or shows anything; the result is a list.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "app/SectionEditorMenu.h"  // DatabaseSet

namespace didevu {

// One problem. Texts are UTF-8.
struct SourceProblem {
  std::string database;  // the database folder: "items"
  int section = 0;       // 0: about the database folder itself
  int record = 0;        // 1-based; 0: not about one record
  std::string file;      // the entry it is about: "0000003.zap", a folder or file name
  std::string mask;
  int row = 0;           // the grid row, 1-based; 0: not about one row
  std::string rowName;
  std::string message;
  bool beyondGap = false;  // a record or section after a gap in the numbering: no editor lists it
};

struct SourceCheckResult {
  std::vector<SourceProblem> problems;
  std::size_t records = 0;  // record files looked at
};

// Checks the named database folders (base names: "items", "units") of a
// source root.
SourceCheckResult CheckSourceTree(const std::string& sourceRoot,
                                  std::span<const std::string> databases);
// The database folders of a set, as the source manager expects them.
std::vector<std::string> SetDatabases(DatabaseSet set);
// The known database folders that a source root holds.
std::vector<std::string> DatabasesIn(const std::string& sourceRoot);

}  // namespace didevu
