// The check's problems and the diff's changes as text for a terminal or a
// script (one line per problem; a record line and one indented line per
// row) and as JSON.
#pragma once

#include <ostream>

#include "review/SourceCheck.h"
#include "review/SourceDiff.h"

namespace didevu {

// database TAB section TAB record TAB file TAB mask TAB row TAB row name TAB
// message; control characters as \xHH.
void WriteProblems(const SourceCheckResult& result, std::ostream& out);
// [{"database","section","record","file","mask","row","rowName","message"}]
void WriteProblemsJson(const SourceCheckResult& result, std::ostream& out);

// kind TAB database TAB section TAB old number TAB new number TAB mask, then
// per row: TAB row TAB name TAB old value TAB new value.
void WriteChanges(const SourceDiffResult& result, std::ostream& out);
// [{"kind","database","section","oldRecord","newRecord","mask","rows":[{"row","name","old","new"}]}]
void WriteChangesJson(const SourceDiffResult& result, std::ostream& out);

}  // namespace didevu
