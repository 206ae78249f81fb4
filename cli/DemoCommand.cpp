// demo: a sample database of every kind, unpacked and built again, to show
// (and check) that the codec gives back every file byte for byte.
#include <iostream>

#include "cli/Cli.h"
#include "core/Database.h"
#include "demo/Demo.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu::cli {
namespace {

// The concatenations below assume the folder ends with a separator, and positional[0] always
// exists because the command takes exactly one positional. A failed write of the samples stops the
// command before any unpacking.
int Demo(const Args& args, ConsolePrompts& prompts, ProgressObserver& progress) {
  const std::string folder = WithBackslash(args.positional[0]);
  if (!WriteDemoDatabases(folder)) {
    prompts.Error("Не удалось записать демонстрационные базы в " + folder);
    return 1;
  }
  const std::string sources = folder + "sources" + kDelim;
  const std::string rebuilt = folder + "rebuilt" + kDelim;
  int differing = 0;
  for (const DemoFile& db : DemoDatabases()) {
    const std::string file = folder + db.name;
    UnpackDatabase(file, sources, prompts, progress);
    const std::string base = FileBaseOf(db.name);
    const std::string again = rebuilt + db.name;
    BuildDatabase(sources + base + kDelim, again, prompts, progress);

    TFileInString original(prompts), copy(prompts);
    original.LoadFromFile(file);
    copy.LoadFromFile(again);
    // If either file fails to load, the database counts as differing, so a build that wrote
    // nothing is still reported.
    const bool same = original.Loaded && copy.Loaded && original.Data == copy.Data;
    if (!same) ++differing;

    std::size_t records = 0, sections = 0;
    // The counts come from parsing the original bytes, not the rebuilt file, so they describe the
    // sample itself.
    for (const auto& section : ParseDatabase(original.Data).sections) {
      ++sections;
      records += section.records.size();
    }
    std::cout << db.name << ": " << sections << " sections, " << records << " records, "
              << original.Data.size() << " bytes; unpacked and rebuilt "
              << (same ? "byte for byte" : "WITH DIFFERENCES") << '\n';
  }
  std::cout << (differing == 0 ? "all databases came back byte for byte"
                               : std::to_string(differing) + " databases differ")
            << " (" << folder << ")\n";
  // The status is 1 when any database differs; the per-file lines above say which one.
  return differing == 0 ? 0 : 1;
}

}  // namespace

void RegisterDemoCommands(CommandTable& table) {
  table.push_back({"demo", "<folder>",
                   "Writes a sample database of every kind (items.idb, perks.pdb, acks.db,\n"
                   "prints.db, levers.ldb, quests.qdb, spells.sdb, units.udb) into <folder>,\n"
                   "unpacks each into <folder>/sources, builds it again into <folder>/rebuilt\n"
                   "and reports whether it came back byte for byte.",
                   1, 1, {}, {}, Demo});
}

}  // namespace didevu::cli
