// Import: the inverse of the section export. Reads what ExportSection
// writes (JSON, or CSV as spreadsheet programs save it), matches each line
// with a record by its mask or its number, creates the records it does
// not find from a template when one is named, and runs everything through
// the batch of RecordBatch.h: all records are written or none.
//
// Columns: "file" and "mask" name the record (the file column also takes a
// bare number); every other column is a grid name (the k-th column of a
// name is the k-th row of that name) or a row number. In JSON each item's
// "rows" are {"row", "name", "value"}; "row" wins over "name".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataio/RecordBatch.h"
#include "editors/SectionEditor.h"

namespace didevu {

enum class ImportFormat { Json, Csv };
enum class MatchBy { Mask, Number };

struct ImportOptions {
  std::optional<ImportFormat> format;  // nothing: JSON when the text starts with '[' or '{'
  MatchBy by = MatchBy::Mask;
  std::string templatePath;  // empty: records not found are refused
};

// The edits the text asks for, and every failure found while reading it.
struct ImportEdits {
  std::vector<RecordEdit> edits;
  std::vector<BatchFailure> failures;
};
ImportEdits ReadImport(const SectionEditor& editor, std::string_view text,
                       const ImportOptions& options);

// Reading and checking together: the plan holds the failures of both.
BatchPlan PlanImport(const SectionEditor& editor, std::string_view text,
                     const ImportOptions& options);

// A template named by the user: a file path as given, or a template of the
// section's template folder, with or without ".zap". nullopt: no such file.
std::optional<std::string> ResolveTemplate(const SectionEditor& editor, const std::string& name);

}  // namespace didevu
