// sources refresh, sources <step> single|multi: the source manager from the
// command line, on the settings of the program folder's DiDevu.ini (or the
// one named by --ini) and the archive tool beside this program.
#include <iostream>
#include <string>

#include "app/Settings.h"
#include "archives/ArchiveTool.h"
#include "cli/Cli.h"
#include "sources/SourceManager.h"
#include "support/AnIniFile.h"
#include "support/FsHelpers.h"

namespace didevu::cli {

// The same folder serves for the default settings path and for locating the archive tool.
std::string ExecutableFolder() { return RunningProgramFolder(); }

namespace {

// Reads the settings as start-up leaves them in memory; false (and told)
// when there is no settings file.
bool LoadSettings(const Args& args, Settings& settings, Prompts& prompts) {
  // The default path joins the folder and the file name directly.
  const std::string ini = args.Option("ini", ExecutableFolder() + "DiDevu.ini");
  if (!IsFile(ini)) {
    prompts.Error("Нет файла настроек " + ini + ".");
    return false;
  }
  // The program folder is the settings file's own folder, so --ini pointing elsewhere moves it
  // too.
  settings.programFolder = FileDirOf(ini);
  TAnIniFile store(prompts);
  // On a load failure no message is added here; the store was given the prompts.
  if (!store.LoadFromFile(ini)) return false;
  settings.ReadAllKeys(store);
  return true;
}

// Joins the names with ", " and puts the suffix after each one. For example, {"a","b"} with suffix
// "\" gives "a\, b\". An empty list gives "".
std::string Joined(const std::vector<std::string>& names, const char* suffix) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n + suffix;
  return out;
}

// Once the settings load, the status is always 0; anything missing is printed, not treated as a
// failure.
int Refresh(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  Settings settings;
  if (!LoadSettings(args, settings, prompts)) return 1;
  ArchiveTool tool(ExecutableFolder(), prompts);
  SourceManager manager(settings, tool, prompts);
  // The state is refreshed before any State read, so the report reflects the disk as it is now.
  manager.RefreshState();
  const std::string delim(1, kDelim);
  for (DatabaseSet set : kDatabaseSets) {
    const SetState& s = manager.State(set);
    std::cout << SetName(set) << " (" << NamePartOf(s.archive) << ")\n";
    std::cout << "  archive        " << s.archive << "  " << (s.archiveExists ? "ok" : "missing") << '\n';
    std::cout << "  unpack folder  " << s.unpackFolder << "  ";
    // There are three outcomes: the folder is complete, the folder is absent, or the folder exists
    // but is missing the listed files.
    if (s.unpackOk) std::cout << "ok\n";
    else if (!s.unpackFolderExists) std::cout << "missing: the folder\n";
    else std::cout << "missing: " << Joined(s.missingFiles, "") << '\n';
    std::cout << "  source root    " << s.sourceRoot << "  ";
    if (s.sourceOk) std::cout << "ok\n";
    else if (!s.sourceRootExists) std::cout << "missing: the folder\n";
    else std::cout << "missing: " << Joined(s.missingFolders, delim.c_str()) << '\n';
  }
  return 0;
}

// A wrong set name is rejected with status 2 before the settings are read. A missing settings
// file, a refused action or a failed run gives status 1.
int Step(SourceAction action, const Args& args, ConsolePrompts& prompts, ProgressObserver& progress) {
  const std::string& which = args.positional[0];
  if (which != "single" && which != "multi") {
    std::cerr << "didevu-cli: the set is single or multi, not '" << which << "'\n";
    return 2;
  }
  const DatabaseSet set = which == "single" ? DatabaseSet::Single : DatabaseSet::Multi;
  Settings settings;
  if (!LoadSettings(args, settings, prompts)) return 1;
  ArchiveTool tool(ExecutableFolder(), prompts);
  // Unlike Refresh, this manager is given the progress observer, because it runs the step.
  SourceManager manager(settings, tool, prompts, progress);
  // FormShow runs first, as when the window is shown, and Enabled and State are only queried after
  // it.
  manager.FormShow();
  // The window's button would be disabled; generating and building say
  // why themselves, the others are refused here.
  if (!manager.Enabled(set, action) && action != SourceAction::Generate && action != SourceAction::Build) {
    const SetState& s = manager.State(set);
    // The unpacking actions are refused when the archive is missing; every other refused action is
    // blamed on the source root.
    if (action == SourceAction::UnpackArchive || action == SourceAction::FullUnpack)
      prompts.Error("Нет архива " + s.archive + ".");
    else
      prompts.Error("Исходник " + s.sourceRoot + " неполон, нет папок: " +
                    (s.sourceRootExists ? Joined(s.missingFolders, std::string(1, kDelim).c_str())
                                        : std::string("самого исходника")) +
                    ".");
    return 1;
  }
  // Run reports success as a bool, which becomes status 0 or 1.
  return manager.Run(set, action) ? 0 : 1;
}

// One row of the step table: the command word, the manager action it runs, and its help text.
struct StepCommand {
  const char* name;
  SourceAction action;
  const char* help;
};

// Each row becomes a "sources <name>" command with the same usage, options and closing help lines.
constexpr StepCommand kSteps[] = {
    {"unpack-archive", SourceAction::UnpackArchive,
     "Extracts the set's archive into its unpack folder (\"Распаковать резбилдом\").\n"
     "The unpack folder is deleted first."},
    {"generate", SourceAction::Generate,
     "Unpacks the database files of the unpack folder into the set's source root\n"
     "(\"Сгенерировать исходник\"). An existing source root is emptied first."},
    {"build", SourceAction::Build,
     "Builds the set's database files from its source root into the unpack folder\n"
     "(\"Сгенерировать базы\")."},
    {"pack-archive", SourceAction::PackArchive,
     "Packs the unpack folder into the set's archive, replacing it, and optimises it\n"
     "(\"Запаковать резбилдом\")."},
    {"full-unpack", SourceAction::FullUnpack,
     "unpack-archive, then generate, with the one question of unpacking (\"Полная распаковка\")."},
    {"full-pack", SourceAction::FullPack,
     "build, then pack-archive, with one question (\"Полная запаковка\")."},
};

}  // namespace

void RegisterSourcesCommands(CommandTable& table) {
  // Takes no positionals; --ini is the only option.
  table.push_back({"sources refresh", "[--ini <DiDevu.ini>]",
                   "Shows for the single and the multi database set the archive, the unpack\n"
                   "folder and the source root, each ok or missing, and what is missing.\n"
                   "Settings come from DiDevu.ini beside didevu-cli unless --ini names another.",
                   0, 0, {}, {"ini"}, Refresh});
  for (const StepCommand& step : kSteps) {
    // The action is copied into the lambda's capture, because the lambda is called long after this
    // loop has finished.
    const SourceAction action = step.action;
    // Exactly one positional is accepted; whether it is single or multi is only checked in Step.
    table.push_back({std::string("sources ") + step.name, "single|multi [--yes] [--ini <DiDevu.ini>]",
                     std::string(step.help) +
                         "\nA question is answered Yes only with --yes; otherwise the command\n"
                         "stops at the first question and exits with status 1.",
                     1, 1, {"yes"}, {"ini"},
                     [action](const Args& args, ConsolePrompts& prompts, ProgressObserver& progress) {
                       return Step(action, args, prompts, progress);
                     }});
  }
}

}  // namespace didevu::cli
