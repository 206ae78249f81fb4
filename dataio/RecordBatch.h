// Changes to many records of one section, checked all first and written
// together or not at all: the engine behind import and the table's block
// paste. Each record goes the way the editor's Save takes it: its grid is
// loaded from the record file (or a template), the typed cells replace the
// shown ones, every row's check runs, and the rows are written back into
// the record. The section's mask rule is held across the whole batch: a
// mask is compared with the masks every record will have afterwards.
#pragma once

#include <string>
#include <vector>

#include "core/Prompts.h"
#include "editors/SectionEditor.h"

namespace didevu {

inline constexpr std::string_view kReadOnlyRowMessage =
    "Строка хранит байты поля и показывает их описание; её значение здесь не меняется.";

struct CellEdit {
  int row = 0;        // 1-based grid row
  std::string value;  // UTF-8, as the grid shows it
};

struct RecordEdit {
  int index = -1;            // 0-based place in the section's list; -1: a new record
  std::string templatePath;  // a new record: its template file
  std::string newMask;       // a new record: its mask (UTF-8), put into field 1 as Create does
  std::string label;         // how messages name the record
  std::vector<CellEdit> cells;
};

struct BatchFailure {
  std::string record;  // the edit's label, or where in the input
  int row = 0;         // 0: not about one row
  std::string rowName;
  std::string message;
};

struct RowChange {
  int row = 0;
  std::string rowName, before, after;
};

struct RecordOutcome {
  std::string label;
  std::string file;  // "0000003.zap"
  int index = 0;     // 0-based place in the list after the batch
  bool created = false;
  std::vector<RowChange> rows;
  std::string original;  // the file's bytes before (empty for a new record)
  std::string bytes;     // the bytes to write
};

struct BatchPlan {
  std::vector<BatchFailure> failures;
  std::vector<RecordOutcome> records;  // only records whose bytes change
  bool Ok() const { return failures.empty(); }
};

// Checks every edit against a section: its schema, its folder (ending with
// the delimiter) and its listed records. Edits that change nothing are left
// out of the plan.
BatchPlan PlanBatch(const SectionSchema& schema, const std::string& sectionFolder,
                    const std::vector<RecordEntry>& list, const std::vector<RecordEdit>& edits);
// The same against the section an editor has loaded (FormShow done).
inline BatchPlan PlanBatch(const SectionEditor& editor, const std::vector<RecordEdit>& edits) {
  return PlanBatch(editor.Schema(), editor.SectionFolder(), editor.RecordList(), edits);
}

// Writes the plan's records (each file whole, through a temporary file).
// When one cannot be written, those already written get their old bytes
// back, new files are removed, the user is told, and the result is false.
bool WriteBatch(const std::string& sectionFolder, const BatchPlan& plan, Prompts& prompts);

// One line per failure: "<record>, строка <n> «<name>»: <message>".
std::string DescribeFailures(const std::vector<BatchFailure>& failures);
// One line per changed row: "<file> <label>: <name>: <before> -> <after>";
// a new record's first line says it is new.
std::string DescribeChanges(const BatchPlan& plan);

}  // namespace didevu
