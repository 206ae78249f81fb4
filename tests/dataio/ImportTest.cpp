// Import: export -> import round trips of the demo, and imports that are
// refused whole with every failure listed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/Database.h"
#include "dataio/DataIoCli.h"
#include "dataio/SectionFileActions.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/sections/Sections.h"
#include "PrintsRecords.h"

namespace didevu {
namespace {

using test::Z;
namespace fs = std::filesystem;

using test::Phase;
using test::PrintRecord;

// Maps every regular file under root to its bytes. Comparing two snapshots shows any file that was
// written, added or removed, and the sorted map makes the comparison independent of iteration
// order.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[e.path().string()] = test::ReadAll(e.path());
  return files;
}

// The fixture holds prints section 1 with two records and a "base" template in the section's
// Templates folder. address points at the "single" tree, and request shares the tree's program
// folder.
class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shown values come from the stored ones: opacity 0.5 shows as "0,5", and lifetime 150 shows
    // as 10, as the "10 -> 20" and 300 pair below bears out.
    tree.PutRecord("prints", 1, 1, PrintRecord("blood", Phase(0.5, 150, 30)));
    tree.PutRecord("prints", 1, 2, PrintRecord("mud", Phase(0.25, 0, 0)));
    test::WriteAll(tree.Templates("prints", 1) / "base.zap",
                   PrintRecord("base", Phase(1, 30, 15)));
    address = {tree.Root().string() + "/single", "prints", "1"};
    request.programFolder = tree.settings.programFolder;
  }
  // Writes the text to in.txt, points the request at it with the given match key and clears out,
  // so each call's output stands alone. It returns ImportIntoSection's status, which in these
  // tests is 0 when the import passes and 1 when it is refused.
  int Import(const std::string& text, const std::string& by = "mask") {
    const fs::path file = tree.Root() / "in.txt";
    test::WriteAll(file, text);
    request.file = file.string();
    request.by = by;
    out.str("");
    return ImportIntoSection(address, request, prompts, out);
  }
  // Counts only the prompts shown with the error icon, so a test can check that each failure got
  // its own error.
  std::size_t Errors() const {
    return std::count_if(prompts.shown.begin(), prompts.shown.end(),
                         [](const auto& s) { return s.icon == Icon::Error; });
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  std::ostringstream out;
  SectionAddress address;
  ImportRequest request;
};

TEST_F(ImportTest, ExportThenImportOfEveryDemoSectionChangesNoByte) {
  const std::string folder = Utf8FromPath(tree.Root() / "demo") + kDelim;
  ASSERT_TRUE(WriteDemoDatabases(folder));
  const std::string sources = folder + "sources" + kDelim;
  for (const DemoFile& db : DemoDatabases()) ASSERT_TRUE(UnpackDatabase(folder + db.name, sources, prompts));
  const auto before = Snapshot(sources);
  int sections = 0;
  for (const SectionSchema* schema : AllSchemas()) {
    const SectionAddress demo{sources, std::string(schema->dbFolder), std::to_string(schema->section)};
    // A section with no folder is skipped, but the count checked after the loop makes any skip
    // fail the test.
    if (!fs::is_directory(sources + std::string(schema->dbFolder) + "/" + demo.section)) continue;
    ++sections;
    // Each section is imported four times: JSON and CSV, each matched by number and by mask.
    for (const std::string format : {"json", "csv"}) {
      std::ostringstream exported;
      ASSERT_EQ(ExportSection(demo, format, prompts, exported), 0) << schema->caption;
      for (const std::string by : {"number", "mask"}) {
        // The exported text is rewritten before every pass, and prompts.Reset() leaves only this
        // import's messages.
        test::WriteAll(tree.Root() / "export.txt", exported.str());
        ImportRequest again;
        again.file = (tree.Root() / "export.txt").string();
        again.format = format;
        again.by = by;
        prompts.Reset();
        const int status = ImportIntoSection(demo, again, prompts, out);
        // Masks that repeat cannot name their records; every other import must pass.
        if (by == "mask" && status != 0) {
          EXPECT_THAT(prompts.Texts(), ::testing::Each(::testing::HasSubstr("сопоставьте записи по номеру")))
              << schema->caption;
          continue;
        }
        EXPECT_EQ(status, 0) << schema->caption << " " << format << " " << by;
        // An import that changes nothing shows exactly one message, which says so.
        EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Импорт ничего не меняет."));
      }
    }
  }
  EXPECT_EQ(sections, static_cast<int>(AllSchemas().size()));
  // All four imports of every section together must leave every byte as it was.
  EXPECT_EQ(Snapshot(sources), before);

  // An edited line changes exactly its record, as `set` would.
  const SectionAddress weapons{sources, "items", "2"};
  std::ostringstream csv;
  ASSERT_EQ(ExportSection(weapons, "csv", prompts, csv), 0);
  std::string text = csv.str();
  // The quoted field "150,0" is 7 characters with its quotes; the first one found is replaced by
  // "175,5", which has the same length.
  text.replace(text.find("\"150,0\""), 7, "\"175,5\"");
  test::WriteAll(tree.Root() / "weapons.csv", text);
  prompts.Reset();
  ImportRequest edited;
  edited.file = (tree.Root() / "weapons.csv").string();
  // The request leaves format and match key at their defaults.
  ASSERT_EQ(ImportIntoSection(weapons, edited, prompts, out), 0);
  auto after = Snapshot(sources);
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : after)
    if (before.at(path) != bytes) changed.push_back(fs::path(path).filename().string());
  // Only record 1's file changed, so the edit touched nothing else in the tree.
  EXPECT_THAT(changed, ::testing::ElementsAre("0000001.zap"));
  std::ostringstream again;
  ASSERT_EQ(ShowRecord(weapons, "1", false, prompts, again), 0);
  EXPECT_THAT(again.str(), ::testing::HasSubstr("\tGeneral Price\t175,5\n"));
}

TEST_F(ImportTest, MasksMaySwapWithinOneImportAndNewRecordsComeFromTheTemplate) {
  // The request names "base" as the template for new records, and dryRun prints the planned
  // changes without writing.
  request.templateName = "base";
  request.dryRun = true;
  const std::string csv =
      "file,mask,TerrainType,Clear Weather Lifetime\r\n"
      "1,blood,mud,20\r\n"
      "2,mud,blood,0\r\n"
      ",\"new, \"\"quoted\"\"\",\"new, \"\"quoted\"\"\",3\r\n";
  EXPECT_EQ(Import(csv), 0);
  // Each line reads "file mask (file line N): row: old -> new". Lifetime 10 -> 20 means 150 -> 300
  // stored. A new record takes the next file number and lists every row it gets: its lifetime 3
  // from the line, and fadeout 1 and both opacities from base.
  EXPECT_EQ(out.str(),
            "0000001.zap blood (строка файла 2): TerrainType: blood -> mud\n"
            "0000001.zap blood (строка файла 2): Clear Weather Lifetime: 10 -> 20\n"
            "0000002.zap mud (строка файла 3): TerrainType: mud -> blood\n"
            "0000003.zap new, \"quoted\" (строка файла 4): новая запись\n"
            "0000003.zap new, \"quoted\" (строка файла 4): TerrainType: new, \"quoted\"\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Clear Weather Opacity: 1,0\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Clear Weather Lifetime: 3\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Clear Weather Fadeout: 1\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Weather Precipitation Opacity: 1,0\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Weather Precipitation Lifetime: 1\n"
            "0000003.zap new, \"quoted\" (строка файла 4): Weather Precipitation Fadeout: 1\n");
  // The dry run wrote no file.
  EXPECT_EQ(tree.Files("prints", 1), (std::vector<std::string>{"0000001.zap", "0000002.zap"}));

  request.dryRun = false;
  // Answering No to the confirmation gives status 1 and writes nothing.
  prompts.answers = {Answer::No};
  EXPECT_EQ(Import(csv), 1);  // the question refused: nothing written
  EXPECT_EQ(tree.Files("prints", 1).size(), 2u);
  prompts.Reset();
  EXPECT_EQ(Import(csv), 0);
  // The last prompt shown is the confirmation question, so writing happens only after it.
  EXPECT_EQ(prompts.shown.back().text, kImportQuestion);
  // Record 1 now has mask mud and lifetime 300 (20 shown), and record 2 has mask blood. Record 3
  // comes from base: opacity 1, lifetime 45 (3 shown) and fadeout 15.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), PrintRecord("mud", Phase(0.5, 300, 30)));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), PrintRecord("blood", Phase(0.25, 0, 0)));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3),
            PrintRecord("new, \"quoted\"", Phase(1, 45, 15)));

  // JSON by number, rows named by number or grid name.
  prompts.Reset();
  // Matching by number takes the file name. Row 1 (the mask) is named by number and the fadeout by
  // its grid name, so fadeout 4 is stored as 60.
  EXPECT_EQ(Import("[{\"file\":\"0000003.zap\",\"rows\":[{\"row\":1,\"value\":\"fresh\"},"
                   "{\"name\":\"Clear Weather Fadeout\",\"value\":\"4\"}]}]",
                   "number"),
            0);
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3), PrintRecord("fresh", Phase(1, 45, 60)));
}

// Each bad input must give status 1, exactly the listed messages, each with the error icon, and no
// changed byte.
TEST_F(ImportTest, ABadImportWritesNothingAndListsEveryFailure) {
  struct Case {
    const char* what;
    std::string text;
    std::string by;
    std::vector<std::string> errors;
  };
  const std::string generic(kGenericMessage);
  // In the "every failure at once" case the missing record is listed first although its line is
  // last, then the value errors in file order. In "one record twice", "1" and "0000001.zap" name
  // the same record.
  const Case cases[] = {
      {"bad value", "file,mask,Clear Weather Lifetime\r\n1,blood,x\r\n", "mask",
       {"blood (строка файла 2), строка 3 «Clear Weather Lifetime»: " + generic}},
      {"unknown column", "mask,Nonsense,TerrainType\nblood,1,x\n", "mask",
       {"заголовок: Неизвестный столбец «Nonsense»: в разделе нет такой строки."}},
      {"mask taken", "mask,TerrainType\nmud,blood\n", "mask",
       {"mud (строка файла 2), строка 1 «TerrainType»: " + std::string(kMaskTakenMessage)}},
      {"unknown record", "mask,Clear Weather Lifetime\nghost,5\n", "mask",
       {"ghost (строка файла 2): Такой записи в разделе нет, а шаблон для новых записей не задан."}},
      {"malformed csv", "mask,TerrainType\n\"blood,x\n", "mask",
       {"строка файла 2: Файл CSV испорчен: кавычка не закрыта."}},
      {"malformed json", "[{\"mask\":\"blood\",\"rows\":[]}", "mask",
       {"строка файла 1: Файл JSON испорчен: массив не закрыт."}},
      {"short line", "mask,TerrainType\nblood\n", "mask",
       {"строка файла 2: В строке 1 полей, а в заголовке 2."}},
      {"number not a number", "file,TerrainType\nabc,x\n", "number",
       {"abc (строка файла 2): Номер записи должен быть числом или именем файла (0000003.zap)."}},
      {"one record twice", "file,Clear Weather Lifetime\n1,2\n0000001.zap,3\n", "number",
       {"0000001.zap (строка файла 3): Запись 0000001.zap уже изменяется строкой «1 (строка файла 2)»: одна "
        "запись меняется один раз."}},
      {"every failure at once",
       "mask,Clear Weather Lifetime,Clear Weather Fadeout\nblood,x,1\nmud,2,y\nghost,1,1\n", "mask",
       {"ghost (строка файла 4): Такой записи в разделе нет, а шаблон для новых записей не задан.",
        "blood (строка файла 2), строка 3 «Clear Weather Lifetime»: " + generic,
        "mud (строка файла 3), строка 4 «Clear Weather Fadeout»: " + generic}},
  };
  // One snapshot serves all cases, so a case that wrote anything fails itself and every later
  // case.
  const auto before = Snapshot(tree.Root() / "single");
  for (const Case& c : cases) {
    prompts.Reset();
    EXPECT_EQ(Import(c.text, c.by), 1) << c.what;
    EXPECT_EQ(prompts.Texts(), c.errors) << c.what;
    EXPECT_EQ(Errors(), c.errors.size()) << c.what;
    EXPECT_EQ(Snapshot(tree.Root() / "single"), before) << c.what;
  }
}

TEST_F(ImportTest, TheEditorsImportMatchesAndCreatesAsTheUserChose) {
  Settings settings = tree.settings;
  ScriptedEditorDialogs dialogs(settings, prompts);
  SectionEditor editor(sections::kBloodPrints, nullptr, settings, prompts, dialogs);
  ASSERT_TRUE(editor.FormShow());
  // The editor offers the section's templates, here just "base".
  EXPECT_THAT(ImportTemplates(editor), ::testing::ElementsAre("base"));
  const std::string file = (tree.Root() / "in.csv").string();
  test::WriteAll(file, "file,mask,Clear Weather Lifetime\r\n2,other,3\r\n3,fresh,2\r\n");
  // The snapshot proves that the refused imports below write nothing.
  const auto before = Snapshot(tree.Root());

  // By mask neither line has a record, and without a template both are refused.
  prompts.chosenPaths = {file};
  EXPECT_FALSE(ImportSectionFromFile(editor, prompts, {MatchBy::Mask, ""}));
  const std::string refused = "Такой записи в разделе нет, а шаблон для новых записей не задан.\n";
  // The refusal lists every refused line under one heading, with each reason on its own line.
  EXPECT_EQ(prompts.shown.back().text, "Импорт не выполнен, ничего не записано:\n"
                                       "other (строка файла 2): " + refused +
                                       "fresh (строка файла 3): " + refused);
  // By number the first line is record 2, whatever its mask; the template
  // makes record 3.
  prompts.chosenPaths = {file};
  // Matching by number without a template refuses the line for record 3, so nothing is written.
  EXPECT_FALSE(ImportSectionFromFile(editor, prompts, {MatchBy::Number, ""}));
  EXPECT_EQ(Snapshot(tree.Root()), before);
  prompts.chosenPaths = {file};
  EXPECT_TRUE(ImportSectionFromFile(editor, prompts, {MatchBy::Number, "base"}));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), PrintRecord("blood", Phase(0.5, 150, 30)));
  // Record 2 keeps mask mud because, matched by number, the mask column only names the line; its
  // lifetime 3 is stored as 45.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), PrintRecord("mud", Phase(0.25, 45, 0)));
  // The new record takes its mask from the line and its lifetime 2 (stored 30), and the rest comes
  // from base.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3), PrintRecord("fresh", Phase(1, 30, 15)));
}

}  // namespace
}  // namespace didevu
