// The changes since unpacking: a source tree against the database files it
// was unpacked from (the unpack folder of its set). The database files are
// parsed in memory; nothing is written. Records are paired by position
// while a section keeps its masks in place, else by mask, so that a new,
// deleted or moved record is one difference and not a shift of all after
// it. A changed record lists the grid rows whose shown values differ,
// through its section's schema (rows that keep bytes compare the bytes);
// a section without a schema is compared by bytes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/Prompts.h"

namespace didevu {

enum class RecordChangeKind { Added, Removed, Changed, Moved };

// Texts are UTF-8; rows that keep bytes, and whole records, show hex.
struct RowDifference {
  int row = 0;  // 1-based grid row; 0: the record's bytes (no row shows the difference)
  std::string name;
  std::string oldValue;
  std::string newValue;
};

struct RecordDifference {
  std::string database;  // "items"
  int section = 0;
  RecordChangeKind kind = RecordChangeKind::Changed;
  int oldRecord = 0;  // its number in the database; 0 when added
  int newRecord = 0;  // its number in the source tree; 0 when removed
  std::string mask;
  std::vector<RowDifference> rows;  // Changed, and Moved when its content changed too
  std::string oldBytes;             // the record as in the database
  std::string newBytes;             // the record file as in the source tree
};

struct SourceDiffResult {
  std::vector<RecordDifference> changes;
  std::vector<std::string> problems;  // database files that could not be read or parsed
};

// databaseFolderOrFile: the unpack folder (every database file found there
// whose name is known) or one database file. databases narrows the
// comparison to these base names ("items") or file names ("items.idb").
SourceDiffResult DiffSourceTree(const std::string& databaseFolderOrFile,
                                const std::string& sourceRoot,
                                std::span<const std::string> databases = {});

// Every grid row of a changed record, old and new side by side (a record
// without a schema: its bytes as one row); differs marks the rows that
// changed.
struct SideBySideRow {
  RowDifference values;
  bool differs = false;
};
std::vector<SideBySideRow> SideBySide(const RecordDifference& change);

// The record file a difference is about, in the source tree.
std::string RecordFileOf(const std::string& sourceRoot, const RecordDifference& change);
// Puts back the database's bytes of a changed or moved record into its
// record file, after asking; false when refused, not possible (an added or
// removed record) or not written.
bool RevertRecord(const std::string& sourceRoot, const RecordDifference& change, Prompts& prompts);

std::string_view ChangeKindName(RecordChangeKind kind);  // "added", "removed", ...

}  // namespace didevu
