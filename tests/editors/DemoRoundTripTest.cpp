// Every record of the demo databases, in every section with a schema, goes
// through `didevu-cli set` with each row given the value `show` printed
// (raw rows their kept bytes from a file) and comes back byte for byte,
// without a word: what a row shows is what it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "Fixture.h"
#include "core/Database.h"
#include "demo/Demo.h"
#include "editors/EditorCli.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"

namespace didevu {
namespace {

TEST(DemoRoundTrip, ShowThenSetOfEveryRowRewritesEveryRecordUnchanged) {
  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  const std::string dbs = (tree.Root() / "dbs").string() + kDelim;
  ASSERT_TRUE(WriteDemoDatabases(dbs));
  for (const DemoFile& file : DemoDatabases())
    ASSERT_TRUE(UnpackDatabase(dbs + file.name, tree.settings.DatabaseResIsh, prompts));
  const std::string rawFile = (tree.Root() / "raw.bin").string();

  for (const SectionSchema* schema : AllSchemas()) {
    SCOPED_TRACE(std::string(schema->caption));
    SectionEditor editor(*schema, nullptr, tree.settings, prompts, dialogs);
    ASSERT_TRUE(editor.FormShow());
    const int count = static_cast<int>(editor.RecordList().size());
    EXPECT_GE(count, 3);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1));
      const std::string path = editor.SectionFolder() + editor.RecordList()[i].FileName;
      const std::string before = test::ReadAll(path);
      editor.FilesBoxClick(i);
      std::vector<std::string> assignments;
      for (int r = 1; r <= editor.RowCount(); ++r) {
        if (const Bytes* raw = editor.RawField(r)) {
          const std::string file = rawFile + std::to_string(r);
          test::WriteAll(file, *raw);
          assignments.push_back(std::to_string(r) + "=@" + file);
        } else {
          assignments.push_back(std::to_string(r) + "=" + std::string(editor.Row(r).value));
        }
      }
      std::ostringstream out;
      const SectionAddress address{tree.settings.DatabaseResIsh, std::string(schema->dbFolder),
                                   std::to_string(schema->section)};
      EXPECT_EQ(SetRows(address, std::to_string(i + 1), assignments, false, prompts, out), 0);
      EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
      prompts.Reset();
      EXPECT_EQ(test::ReadAll(path), before);
    }
  }
}

}  // namespace
}  // namespace didevu
