// didevu-cli: the batch face of the editor, for scripts and mod builds.
#include "cli/Cli.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
  didevu::cli::CommandTable table;
  didevu::cli::RegisterCodecCommands(table);
  didevu::cli::RegisterDemoCommands(table);
  didevu::cli::RegisterEditorCommands(table);
  didevu::cli::RegisterSourcesCommands(table);
  didevu::cli::RegisterSoundCommands(table);
  didevu::cli::RegisterDataIoCommands(table);
  didevu::cli::RegisterReviewCommands(table);
  // Other modules register their commands here.
  didevu::UseUtf8Output();
  std::vector<std::string> words = didevu::Utf8Arguments(argc, argv);
  if (!words.empty()) words.erase(words.begin());
  return didevu::cli::RunCli(table, std::move(words));
}
