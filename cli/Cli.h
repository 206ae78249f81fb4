// The command table of didevu-cli. Each module adds its commands with a
// Register...Commands(CommandTable&) function that main() calls.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/ConsolePrompts.h"

namespace didevu::cli {

// A command's arguments: positionals in order, flags (--yes) and options
// with a value (--format csv).
struct Args {
  std::vector<std::string> positional;
  std::set<std::string> flags;
  std::map<std::string, std::string> options;

  bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
  std::string Option(const std::string& name, const std::string& fallback = {}) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
};

struct Command {
  std::string name;   // "unpack", or two words such as "sources refresh"
  std::string usage;  // the arguments after the name: "<database-file> <source-root>"
  std::string help;   // what it does, a few lines
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;  // SIZE_MAX for "any number"
  std::set<std::string> flags;           // allowed flags, without "--"
  std::set<std::string> valueOptions;    // allowed options taking a value
  // Returns the exit status it wants (0 or 1); a reported error makes it 1.
  std::function<int(const Args&, ConsolePrompts&, ProgressObserver&)> run;
};

using CommandTable = std::vector<Command>;

void RegisterCodecCommands(CommandTable& table);
void RegisterDemoCommands(CommandTable& table);   // cli/DemoCommand.cpp
void RegisterEditorCommands(CommandTable& table);  // cli/EditorCommands.cpp
void RegisterSourcesCommands(CommandTable& table);  // cli/SourcesCommands.cpp
void RegisterSoundCommands(CommandTable& table);    // cli/SoundCommands.cpp
void RegisterDataIoCommands(CommandTable& table);   // cli/DataIoCommands.cpp

// The folder of this executable, ending with the delimiter; it holds
// DiDevu.ini, resbuild.exe and the templates as the editor's program folder does.
std::string ExecutableFolder();
void RegisterReviewCommands(CommandTable& table);   // cli/ReviewCommands.cpp

// Runs the command line, the words after the program's name in UTF-8; the
// exit status of the program.
int RunCli(const CommandTable& table, std::vector<std::string> words);

}  // namespace didevu::cli
