// list, show, set, export: one section of a source tree through the same
// section editor logic the windows use.
#include <cstdint>
#include <iostream>

#include "cli/Cli.h"
#include "editors/EditorCli.h"

namespace didevu::cli {
namespace {

// The first three positionals are the source root, the database folder and the section number.
// Every command here requires at least three positionals, so these indices always exist.
SectionAddress AddressOf(const Args& args) {
  return {args.positional[0], args.positional[1], args.positional[2]};
}

int List(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  return ListSection(AddressOf(args), prompts, std::cout);
}

int Show(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  // positional[3] is the record, given as a number, a file name or a mask; --json switches the
  // output to the object form.
  return ShowRecord(AddressOf(args), args.positional[3], args.Has("json"), prompts, std::cout);
}

// --yes is applied twice: the prompts answer their questions Yes, and SetRows gets the flag for
// its own length question. Positionals from index 4 onward are the row=value assignments. The
// minimum of five positionals guarantees there is at least one.
int Set(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  const bool yes = args.Has("yes");
  prompts.assumeYes = yes;
  std::vector<std::string> assignments(args.positional.begin() + 4, args.positional.end());
  return SetRows(AddressOf(args), args.positional[3], assignments, yes, prompts, std::cout);
}

int Export(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  // Without --format the export is JSON.
  return ExportSection(AddressOf(args), args.Option("format", "json"), prompts, std::cout);
}

// Each command's help ends with this shared text on how the address parts are written.
constexpr const char* kSectionHelp =
    "<db> is the database folder (prints, levers, units, ...), <section> its\n"
    "number; <record> a record's number, file name (0000003.zap) or mask.";

}  // namespace

void RegisterEditorCommands(CommandTable& table) {
  table.push_back({"list", "<source-root> <db> <section>",
                   std::string("Lists a section's records: number (what show and set take), TAB, file\nname, TAB, mask.\n") + kSectionHelp,
                   3, 3, {}, {}, List});
  table.push_back({"show", "<source-root> <db> <section> <record>",
                   std::string("Shows a record as the editor's grid: row, TAB, grid name, TAB,\n"
                               "value (characters below 32 as \\xHH). --json prints\n"
                               "{\"file\",\"mask\",\"rows\":[{\"row\",\"name\",\"value\"}]}.\n") +
                       kSectionHelp,
                   4, 4, {"json"}, {}, Show});
  // A maximum of SIZE_MAX positionals lets set take any number of assignments after the record.
  table.push_back({"set", "<source-root> <db> <section> <record> <row>=<value>...",
                   std::string("Sets grid rows and saves the record as the Save button does: every\n"
                               "check runs; on a failure the last failing check's message is shown,\n"
                               "nothing is written and the status is 1. <row>=@<file> loads a raw\n"
                               "row's bytes from a file; a file of another length needs --yes.\n") +
                       kSectionHelp,
                   5, SIZE_MAX, {"yes"}, {}, Set});
  table.push_back({"export", "<source-root> <db> <section>",
                   std::string("Writes every record of a section: --format json (default), an array\n"
                               "of the objects of show --json, or --format csv, a header of file,\n"
                               "mask and the grid names, then one line per record.\n") +
                       kSectionHelp,
                   3, 3, {}, {"format"}, Export});
}

}  // namespace didevu::cli
