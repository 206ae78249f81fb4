// Where the check's and the diff's windows send the user: the section
// editor window of a problem or a change, and the counts they show.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/SectionEditorMenu.h"  // DatabaseSet
#include "review/SourceCheck.h"
#include "review/SourceDiff.h"

namespace didevu {

struct EditorTarget {
  std::string windowClass;  // "TSinglItemsIdbR2F"
  int recordIndex = -1;     // 0-based in the editor's lists; -1: none (the editor only)
  int row = 0;              // the grid row to select; 0: none
};
// Nothing when the section has no editor window in the set (or no schema).
std::optional<EditorTarget> TargetOf(const SourceProblem& problem, DatabaseSet set);
std::optional<EditorTarget> TargetOf(const RecordDifference& change, DatabaseSet set);

// Problems per database folder, in name order.
std::map<std::string, int> ProblemsPerDatabase(const SourceCheckResult& result);

// The roots a set's windows work on: its source root and the unpack
// folder of its archive.
std::string SourceRootOf(const struct Settings& settings, DatabaseSet set);
std::string UnpackFolderOf(const struct Settings& settings, DatabaseSet set);

}  // namespace didevu
