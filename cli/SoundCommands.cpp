// sounds: one sound row of a voice record, listed or replaced from JSON.
#include <cstdint>
#include <iostream>

#include "cli/Cli.h"
#include "sounds/SoundCli.h"

namespace didevu::cli {
namespace {

// positional[3] is the record and positional[4] the row. A non-empty --set value selects
// replacement, and in that case --json is ignored. An empty --set value is treated the same as no
// --set, so the row is shown.
int Sounds(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  const SectionAddress address{args.positional[0], args.positional[1], args.positional[2]};
  const std::string jsonPath = args.Option("set");
  if (!jsonPath.empty())
    return SetSoundRow(address, args.positional[3], args.positional[4], jsonPath, prompts, std::cout);
  return ShowSoundRow(address, args.positional[3], args.positional[4], args.Has("json"), prompts,
                      std::cout);
}

}  // namespace

void RegisterSoundCommands(CommandTable& table) {
  // The command takes exactly five positionals, the second of which is written as acks in the
  // usage.
  table.push_back(
      {"sounds", "<source-root> acks <section> <record> <row>",
       "Lists the sounds of a sound row: position, TAB, File, TAB, Unknown1, TAB,\n"
       "Text, TAB, Code. --json prints [{\"position\",\"file\",\"unknown1\",\"text\",\"code\"}].\n"
       "--set <file.json> replaces the list by the sounds of a file of that shape\n"
       "(position is optional) and saves the record as the Save button does: every\n"
       "sound is checked as the sound list editor's Remember does, Codes must be\n"
       "unique, and on a failure nothing is written and the status is 1.\n"
       "<section> is 1 (Answers), 2 (Cryes) or 3 (Others); <record> a record's number,\n"
       "file name or mask; <row> a row's number or grid name (SelectVoice).",
       5, 5, {"json"}, {"set"}, Sounds});
}

}  // namespace didevu::cli
