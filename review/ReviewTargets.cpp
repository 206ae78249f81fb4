/*
 * Turns a check problem or a diff change into the editor window to open and what to select there.
 * Both overloads go through Target, which looks up the section's window in the set and converts
 * the 1-based record number to the editor's 0-based list index. The remaining functions are small
 * lookups over Settings and the check result.
 */
#include "review/ReviewTargets.h"

#include "app/Settings.h"
#include "editors/EditorWindows.h"

namespace didevu {
namespace {

std::optional<EditorTarget> Target(const std::string& db, int section, int record, int row,
                                   DatabaseSet set) {
  const EditorWindowInfo* window = FindEditorWindow(db, section, set);
  if (!window || !SchemaOf(*window)) return std::nullopt;
  // Record 0 becomes index -1, the EditorTarget value for opening the editor without a record;
  // record 3 becomes index 2.
  return EditorTarget{std::string(window->windowClass), record - 1, row};
}

}  // namespace

std::optional<EditorTarget> TargetOf(const SourceProblem& problem, DatabaseSet set) {
  // A record beyond a gap is not in the editor's lists: the editor opens
  // without a record.
  if (problem.section < 1 || (problem.beyondGap && problem.record == 0)) return std::nullopt;
  // A record beyond a gap is passed as record 0, so its target opens the section's editor with
  // nothing selected.
  return Target(problem.database, problem.section, problem.beyondGap ? 0 : problem.record,
                problem.row, set);
}

std::optional<EditorTarget> TargetOf(const RecordDifference& change, DatabaseSet set) {
  // Selects the first differing row, or no row when none is listed. A removed record has newRecord
  // 0, so its target opens the editor without a record.
  const int row = change.rows.empty() ? 0 : change.rows.front().row;
  return Target(change.database, change.section, change.newRecord, row, set);
}

std::map<std::string, int> ProblemsPerDatabase(const SourceCheckResult& result) {
  std::map<std::string, int> counts;
  for (const auto& p : result.problems) ++counts[p.database];
  return counts;
}

std::string SourceRootOf(const Settings& settings, DatabaseSet set) {
  return set == DatabaseSet::Single ? settings.DatabaseResIsh : settings.DatabaselmpResIsh;
}

std::string UnpackFolderOf(const Settings& settings, DatabaseSet set) {
  return set == DatabaseSet::Single ? settings.DatabaseResFolder : settings.DatabaselmpResFolder;
}

}  // namespace didevu
