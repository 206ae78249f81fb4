// check and diff: a whole source tree against its sections' checks, and
// against the database files it was unpacked from.
#include <iostream>

#include "cli/Cli.h"
#include "review/ReviewOutput.h"

namespace didevu::cli {
namespace {

// Returns the positionals from index from onward. The registered minimums (one for check, two for
// diff) keep from within the vector.
std::vector<std::string> Databases(const Args& args, std::size_t from) {
  return {args.positional.begin() + static_cast<long>(from), args.positional.end()};
}

int Check(const Args& args, ConsolePrompts&, ProgressObserver&) {
  const std::string& root = args.positional[0];
  std::vector<std::string> databases = Databases(args, 1);
  // When no database names are given, every database the root holds is checked.
  if (databases.empty()) databases = DatabasesIn(root);
  const SourceCheckResult result = CheckSourceTree(root, databases);
  if (args.Has("json"))
    WriteProblemsJson(result, std::cout);
  else
    WriteProblems(result, std::cout);
  // The summary goes to stderr so that stdout holds only problem lines or the JSON array.
  std::cerr << result.records << " records, " << result.problems.size() << " problems\n";
  return result.problems.empty() ? 0 : 1;
}

int Diff(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  // Unlike check, diff passes an empty database list to DiffSourceTree unchanged.
  const std::vector<std::string> databases = Databases(args, 2);
  const SourceDiffResult result = DiffSourceTree(args.positional[0], args.positional[1], databases);
  // Problems are reported as errors through the prompts, while the changes themselves are written
  // to stdout.
  for (const auto& problem : result.problems) prompts.Error(problem);
  if (args.Has("json"))
    WriteChangesJson(result, std::cout);
  else
    WriteChanges(result, std::cout);
  // Problems make the status 1 just as changes do, so 0 means the tree and the databases matched
  // and nothing went wrong.
  return result.changes.empty() && result.problems.empty() ? 0 : 1;
}

}  // namespace

void RegisterReviewCommands(CommandTable& table) {
  table.push_back(
      {"check", "<source-root> [<db>...]",
       "Loads every record of every section as the editor does (writing nothing) and\n"
       "runs every check of its Save, plus the tree's shape: record files that parse,\n"
       "the fields the section reads, list fields, numbering without a gap, folder\n"
       "names building takes. One line per problem: database, section, record, file,\n"
       "mask, row, row name, message (TAB between); --json prints an array. <db> is a\n"
       "database folder (items, units, ...); default: every one the root holds.\n"
       "Exit status 1 when any problem was found.",
       1, SIZE_MAX, {"json"}, {}, Check});
  table.push_back(
      {"diff", "<database-folder-or-file> <source-root> [<db>...]",
       "Compares a source tree with the database files it was unpacked from (an\n"
       "unpack folder, or one database file), writing nothing. One line per added,\n"
       "removed, changed or moved record (kind, database, section, number in the\n"
       "database, number in the tree, mask), then one TAB-led line per changed row:\n"
       "row, name, old value, new value. --json prints an array.\n"
       "Exit status 0 without changes, 1 with changes.",
       2, SIZE_MAX, {"json"}, {}, Diff});
}

}  // namespace didevu::cli
