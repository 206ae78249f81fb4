// import and find: data in and out across sections.
#include <cstdint>
#include <iostream>

#include "cli/Cli.h"
#include "dataio/DataIoCli.h"

namespace didevu::cli {
namespace {

// The first three positionals (source root, db, section) go together as the target, and the fourth
// is the file to read. "by" defaults to "mask", while format and template default to empty. The
// "yes" flag is not read here, because RunCli has already turned it into prompts.assumeYes.
int Import(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  ImportRequest request;
  request.file = args.positional[3];
  request.format = args.Option("format");
  request.by = args.Option("by", "mask");
  request.templateName = args.Option("template");
  request.dryRun = args.Has("dry-run");
  // Taken from the executable's folder rather than a user setting, so the command resolves its
  // program folder the same way for every caller.
  request.programFolder = ExecutableFolder();
  return ImportIntoSection({args.positional[0], args.positional[1], args.positional[2]}, request,
                           prompts, std::cout);
}

int Find(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  FindOptions options;
  options.whole = args.Has("whole");
  options.dbFolder = args.Option("db");
  // The result is passed back as the status. Any errors reported through prompts can still raise
  // it in RunCli.
  return FindText(args.positional[0], args.positional[1], options, args.Has("json"), prompts,
                  std::cout);
}

}  // namespace

// Exactly four positionals are required. Only the flags dry-run and yes and the valued options
// format, by and template are accepted, and RunCli rejects any other option before Import runs.
void RegisterDataIoCommands(CommandTable& table) {
  table.push_back(
      {"import", "<source-root> <db> <section> <file>",
       "Reads what export writes (JSON, or CSV as spreadsheet programs save it:\n"
       "a header of file, mask and grid names or row numbers) and changes the\n"
       "section's records through every check the editor's Save runs. Records\n"
       "are matched by mask (--by mask, the default) or number (--by number,\n"
       "the file column); one not found is created from --template NAME (a\n"
       "template of the section or a file) or refused. All or nothing: on any\n"
       "failure every failure is listed and nothing is written. The changes\n"
       "are listed; --dry-run stops there, otherwise --yes writes them.\n"
       "--format json|csv (default: by the file's extension, then its text).",
       4, 4, {"dry-run", "yes"}, {"format", "by", "template"}, Import});
  // Takes exactly two positionals, the flags whole and json, and the valued option db. No question
  // is expected, so no "yes" flag is offered.
  table.push_back(
      {"find", "<source-root> <text>",
       "Finds a text in the shown values of every record of every section with a\n"
       "schema, ignoring case; a list row matches when one of its items does,\n"
       "so a mask finds the lists that name it. --whole: the value or item must\n"
       "equal the text. --db <db>: one database only. One line per hit: db,\n"
       "section, record, file, mask, row, grid name, value (TAB between);\n"
       "--json: an array of objects with those names.",
       2, 2, {"whole", "json"}, {"db"}, Find});
}

}  // namespace didevu::cli
