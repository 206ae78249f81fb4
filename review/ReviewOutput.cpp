/*
 * Writes the problems found by a source check, and the record changes from a source diff, to a
 * stream. Each can be written as tab-separated lines or as a JSON array. The tab form passes free
 * text through EscapeControls, while the JSON form quotes strings through JsonString and writes
 * numbers bare.
 */
#include "review/ReviewOutput.h"

#include "editors/EditorCli.h"

namespace didevu {

void WriteProblems(const SourceCheckResult& result, std::ostream& out) {
  // Writes one line per problem with eight tab-separated fields.
  for (const SourceProblem& p : result.problems)
    out << p.database << '\t' << p.section << '\t' << p.record << '\t' << EscapeControls(p.file)
        << '\t' << EscapeControls(p.mask) << '\t' << p.row << '\t' << p.rowName << '\t'
        << EscapeControls(p.message) << '\n';
}

void WriteProblemsJson(const SourceCheckResult& result, std::ostream& out) {
  out << '[';
  bool first = true;
  for (const SourceProblem& p : result.problems) {
    // The separator comes before every object except the first, so no trailing comma is left.
    out << (first ? "\n" : ",\n") << "{\"database\":" << JsonString(p.database)
        << ",\"section\":" << p.section << ",\"record\":" << p.record
        << ",\"file\":" << JsonString(p.file) << ",\"mask\":" << JsonString(p.mask)
        << ",\"row\":" << p.row << ",\"rowName\":" << JsonString(p.rowName)
        << ",\"message\":" << JsonString(p.message) << '}';
    first = false;
  }
  // An empty list gives "[]"; otherwise the closing bracket goes on its own line.
  out << (first ? "]\n" : "\n]\n");
}

void WriteChanges(const SourceDiffResult& result, std::ostream& out) {
  // Each change takes one line, followed by one tab-indented line for each row that differs.
  for (const RecordDifference& c : result.changes) {
    out << ChangeKindName(c.kind) << '\t' << c.database << '\t' << c.section << '\t' << c.oldRecord
        << '\t' << c.newRecord << '\t' << EscapeControls(c.mask) << '\n';
    for (const RowDifference& r : c.rows)
      out << '\t' << r.row << '\t' << r.name << '\t' << EscapeControls(r.oldValue) << '\t'
          << EscapeControls(r.newValue) << '\n';
  }
}

void WriteChangesJson(const SourceDiffResult& result, std::ostream& out) {
  out << '[';
  bool first = true;
  for (const RecordDifference& c : result.changes) {
    out << (first ? "\n" : ",\n") << "{\"kind\":" << JsonString(ChangeKindName(c.kind))
        << ",\"database\":" << JsonString(c.database) << ",\"section\":" << c.section
        << ",\"oldRecord\":" << c.oldRecord << ",\"newRecord\":" << c.newRecord
        << ",\"mask\":" << JsonString(c.mask) << ",\"rows\":[";
    // Rows are nested inline in their change's object, with a comma before every row after index
    // 0.
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const RowDifference& r = c.rows[i];
      out << (i ? "," : "") << "{\"row\":" << r.row << ",\"name\":" << JsonString(r.name)
          << ",\"old\":" << JsonString(r.oldValue) << ",\"new\":" << JsonString(r.newValue) << '}';
    }
    out << "]}";
    first = false;
  }
  out << (first ? "]\n" : "\n]\n");
}

}  // namespace didevu
