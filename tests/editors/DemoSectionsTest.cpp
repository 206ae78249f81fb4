// Every section with a schema, on the demo databases: each
// record goes through `didevu-cli set` with every row given the value
// `show` printed (raw rows their kept bytes from a file) and comes back
// byte for byte, without a word, since what a row shows is what it writes;
// and each record cut short loads without a word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "Fixture.h"
#include "core/Database.h"
#include "demo/Demo.h"
#include "editors/EditorCli.h"
#include "editors/EditorWindows.h"
#include "editors/RecordGrid.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"

namespace didevu {
namespace {

// The demo databases of the single set unpacked into the tree's source root.
class DemoSections : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dbs = (tree.Root() / "dbs").string() + kDelim;
    ASSERT_TRUE(WriteDemoDatabases(dbs));
    for (const DemoFile& file : DemoDatabases())
      ASSERT_TRUE(UnpackDatabase(dbs + file.name, tree.settings.DatabaseResIsh, prompts));
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
};

TEST_F(DemoSections, ShowThenSetOfEveryRowRewritesEveryRecordUnchanged) {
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

// Every demo record cut at every length: the grid shows what is there,
// says nothing, and reads no byte past the cut (the sanitizer run watches).
TEST_F(DemoSections, EveryRecordCutAtEveryLengthLoadsWithoutAWord) {
  for (const SectionSchema* schema : AllSchemas()) {
    SCOPED_TRACE(std::string(schema->caption));
    SectionEditor editor(*schema, nullptr, tree.settings, prompts, dialogs);
    ASSERT_TRUE(editor.FormShow());
    const std::string whole = test::ReadAll(editor.SectionFolder() + "0000001.zap");
    TZapisBaziDm record(prompts);
    record.Load(whole, static_cast<std::int32_t>(whole.size()));
    RecordGrid full;
    LoadRows(*schema, record, full);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      record.Load(whole.substr(0, cut), static_cast<std::int32_t>(cut));
      RecordGrid grid;
      LoadRows(*schema, record, grid);
      // A number packed among others is shown whole or not at all.
      for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        const RowSpec& row = schema->rows[r];
        if (!grid.cells[r].empty() && row.part.type == PartType::Bytes &&
            row.kind != RowKind::PaddedName) {
          EXPECT_EQ(grid.cells[r], full.cells[r]) << "cut " << cut << ", row " << r + 1;
        }
      }
      CheckRows(*schema, grid, 0);
      WriteRows(*schema, grid, record);
    }
    EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace didevu
