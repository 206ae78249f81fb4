// The changes since unpacking: nothing for an untouched tree, exactly the
// edit for each kind of edit made through the section editor, and the
// revert that puts a record's bytes back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ReviewFixture.h"
#include "app/Settings.h"
#include "editors/EditorWindows.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/SectionEditor.h"
#include "review/SourceDiff.h"
#include "review/TreeShape.h"
#include "support/CommandLine.h"

namespace didevu::testing {
namespace {

using ::testing::IsEmpty;

class SourceDiffTest : public ReviewFixture {
 public:
  // A section editor on the fixture's tree, as a window of the single set.
  struct Editor {
    // Declared in this order so settings and prompts are built before dialogs, which takes them in
    // its initializer, and before the editor that refers to all three.
    Settings settings;
    ScriptedPrompts prompts;
    ScriptedEditorDialogs dialogs{settings, prompts};
    std::unique_ptr<SectionEditor> editor;
  };
  // Returned in a unique_ptr, so the references that dialogs and editor keep stay valid when the
  // handle moves.
  std::unique_ptr<Editor> Open(std::string_view db, int section) {
    auto e = std::make_unique<Editor>();
    e->settings.DatabaseResIsh = sourceRoot;
    e->editor = std::make_unique<SectionEditor>(*FindSchema(db, section), nullptr, e->settings,
                                                e->prompts, e->dialogs);
    // FormShow must succeed for the section to be loaded.
    EXPECT_TRUE(e->editor->FormShow());
    return e;
  }
  // Compares the databases in the unpack folder with the source tree.
  SourceDiffResult Diff() { return DiffSourceTree(unpackFolder, sourceRoot); }
};

TEST_F(SourceDiffTest, AnUntouchedTreeHasNoChangesInEitherSetNorForOneFile) {
  EXPECT_THAT(Diff().changes, IsEmpty());
  EXPECT_THAT(Diff().problems, IsEmpty());
  // A diff can be limited to a list of database file names, or given one database file instead of
  // the folder.
  const std::vector<std::string> items{"items.idb"};
  EXPECT_THAT(DiffSourceTree(unpackFolder, sourceRoot, items).changes, IsEmpty());
  EXPECT_THAT(DiffSourceTree(unpackFolder + "units.udb", sourceRoot).changes, IsEmpty());
  multi_ = true;
  TearDown();
  SetUp();
  const SourceDiffResult multi = Diff();
  EXPECT_THAT(multi.changes, IsEmpty());
  EXPECT_THAT(multi.problems, IsEmpty());
}

// row is 1-based, and an empty oldValue is not checked.
struct WantedRow {
  int row;
  std::string oldValue, newValue;
};
struct Wanted {
  RecordChangeKind kind;
  int section, oldRecord, newRecord;
  std::string mask;
  std::vector<WantedRow> rows;
};
struct Edit {
  const char* name;
  std::function<void(SourceDiffTest&)> make;
  std::vector<Wanted> changes;
};

TEST_F(SourceDiffTest, EachEditGivesExactlyItsDifference) {
  using K = RecordChangeKind;
  // Values use the decimal comma the editor shows, here 120,0 becoming 99,5. The raw field turns
  // eight zero bytes into four bytes, both shown in hex. A new fifth file is Added with old record
  // 0, and a deletion is Removed with new record 0.
  const std::vector<Edit> edits{
      {"one row",
       [](SourceDiffTest& t) {
         auto e = t.Open("items", 2);
         e->editor->FilesBoxClick(1);
         e->editor->SetCell(8, "99,5");
         ASSERT_TRUE(e->editor->SaveButClick());
       },
       {{K::Changed, 2, 2, 2, "axe_battle", {{8, "120,0", "99,5"}}}}},
      {"a row that keeps bytes",
       [](SourceDiffTest& t) {
         auto e = t.Open("items", 2);
         e->editor->FilesBoxClick(0);
         ASSERT_TRUE(e->editor->SetRawField(18, std::string("\x01\x02\x03\x04", 4)));
         ASSERT_TRUE(e->editor->SaveButClick());
       },
       {{K::Changed, 2, 1, 1, "sword_long", {{18, "00 00 00 00 00 00 00 00", "01 02 03 04"}}}}},
      {"a new record",
       [](SourceDiffTest& t) {
         auto e = t.Open("items", 2);
         e->editor->FilesBoxClick(0);
         e->editor->SetCell(1, "new_blade");
         ASSERT_TRUE(e->editor->GenZap());
         // GenZap builds the record bytes, and the test writes them as the fifth file of the
         // section.
         t.Write("items/2/0000005.zap", e->editor->Record().Bytes());
       },
       {{K::Added, 2, 0, 5, "new_blade", {}}}},
      {"a deleted record",
       [](SourceDiffTest& t) {
         auto e = t.Open("items", 2);
         e->editor->FilesBoxClick(1);
         ASSERT_TRUE(e->editor->DeleteButClick());
       },
       {{K::Removed, 2, 2, 0, "axe_battle", {}}}},
      {"a renamed record",
       [](SourceDiffTest& t) {
         auto e = t.Open("prints", 1);
         e->editor->FilesBoxClick(0);
         const std::string old = e->editor->Row(1).value.data();
         e->editor->SetCell(1, "renamed");
         ASSERT_TRUE(e->editor->SaveButClick());
       },
       {{K::Changed, 1, 1, 1, "renamed", {{1, "", "renamed"}}}}},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    TearDown();
    SetUp();
    edit.make(*this);
    const SourceDiffResult result = Diff();
    EXPECT_THAT(result.problems, IsEmpty());
    ASSERT_EQ(result.changes.size(), edit.changes.size());
    for (std::size_t i = 0; i < edit.changes.size(); ++i) {
      const RecordDifference& got = result.changes[i];
      const Wanted& want = edit.changes[i];
      EXPECT_EQ(got.kind, want.kind);
      EXPECT_EQ(got.section, want.section);
      EXPECT_EQ(got.oldRecord, want.oldRecord);
      EXPECT_EQ(got.newRecord, want.newRecord);
      EXPECT_EQ(got.mask, want.mask);
      ASSERT_EQ(got.rows.size(), want.rows.size());
      for (std::size_t r = 0; r < want.rows.size(); ++r) {
        EXPECT_EQ(got.rows[r].row, want.rows[r].row);
        // An empty wanted old value is not checked, as for the rename.
        if (!want.rows[r].oldValue.empty()) {
          EXPECT_EQ(got.rows[r].oldValue, want.rows[r].oldValue);
        }
        EXPECT_EQ(got.rows[r].newValue, want.rows[r].newValue);
      }
    }
  }
}

TEST_F(SourceDiffTest, ASortIsOnlyMovesOfTheRecordsThatLeftTheirOrder) {
  const auto before = Diff();
  auto e = Open("items", 2);
  // Sorting reorders the four records of items section 2. Only records that left their relative
  // order show up, each Moved with unchanged bytes and no rows.
  e->editor->SortButClick();
  const SourceDiffResult result = Diff();
  ASSERT_FALSE(result.changes.empty());
  // Four records in a new order: at least two keep their relative order.
  EXPECT_LE(result.changes.size(), 2u);
  for (const RecordDifference& c : result.changes) {
    EXPECT_EQ(c.kind, RecordChangeKind::Moved);
    EXPECT_THAT(c.rows, IsEmpty());
    EXPECT_EQ(c.oldBytes, c.newBytes);
    EXPECT_NE(c.oldRecord, c.newRecord);
  }
}

TEST_F(SourceDiffTest, RevertAsksThenPutsTheDatabaseBytesBack) {
  const std::string original = Read("items/2/0000002.zap");
  {
    // The block ends the editor's life before the diff runs.
    auto e = Open("items", 2);
    e->editor->FilesBoxClick(1);
    e->editor->SetCell(8, "1,5");
    ASSERT_TRUE(e->editor->SaveButClick());
  }
  const std::string edited = Read("items/2/0000002.zap");
  const SourceDiffResult result = Diff();
  ASSERT_EQ(result.changes.size(), 1u);
  // RecordFileOf maps a change back to its record file under the source root.
  EXPECT_EQ(RecordFileOf(sourceRoot, result.changes[0]), Path("items/2/0000002.zap"));

  ScriptedPrompts no;
  no.answers = {Answer::No};
  // Answering No to the question returns false and leaves the edited bytes in place.
  EXPECT_FALSE(RevertRecord(sourceRoot, result.changes[0], no));
  EXPECT_EQ(no.shown.at(0).icon, Icon::Question);
  EXPECT_EQ(Read("items/2/0000002.zap"), edited);

  ScriptedPrompts yes;
  // With no answers scripted, the revert goes ahead and the database's bytes come back, leaving no
  // change.
  EXPECT_TRUE(RevertRecord(sourceRoot, result.changes[0], yes));
  EXPECT_EQ(Read("items/2/0000002.zap"), original);
  EXPECT_THAT(Diff().changes, IsEmpty());

  // An added record has no bytes in the database to go back to.
  RecordDifference added{"items", 2, RecordChangeKind::Added, 0, 5, "x", {}, {}, "bytes"};
  EXPECT_FALSE(RevertRecord(sourceRoot, added, yes));
}

TEST_F(SourceDiffTest, ADatabaseThatDoesNotParseIsAProblemNotAChange) {
  // The path climbs from the source root into the sibling unpack folder and overwrites levers.ldb
  // with bytes that do not parse.
  Write("../database_res/levers.ldb", "\x01\x10garbage");
  const SourceDiffResult result = Diff();
  EXPECT_THAT(result.changes, IsEmpty());
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_THAT(result.problems[0], ::testing::HasSubstr("levers.ldb"));
}

// The two commands as a build script runs them: their exit status says
// whether anything was found.
TEST_F(SourceDiffTest, CheckAndDiffCommandsExitWithOneWhenTheyFindSomething) {
  // DIDEVU_BIN must name the folder that holds didevu-cli; the test fails without it.
  const char* bin = std::getenv("DIDEVU_BIN");
  ASSERT_NE(bin, nullptr);
  // Runs the command line with stdout sent to out.txt and stderr discarded, and returns its exit
  // status.
  auto run = [&](const std::string& arguments) {
    const std::string command = "\"" + WithBackslash(bin) + "didevu-cli\" " + arguments +
                                " >\"" + Utf8FromPath(base_ / "out.txt") + "\" 2>" + kNullDevice;
    return RunCommandLine(command);
  };
  auto out = [&] {
    std::ifstream in(base_ / "out.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string root = Quoted(sourceRoot);
  // On an untouched tree both commands exit with 0, and check prints nothing.
  EXPECT_EQ(run("check " + root), 0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(run("diff " + Quoted(unpackFolder) + " " + root), 0);

  auto e = Open("items", 2);
  e->editor->FilesBoxClick(1);
  e->editor->SetCell(8, "99,5");
  ASSERT_TRUE(e->editor->SaveButClick());
  // The changed price gives exit status 1 and a tab-separated line for the record: kind, database,
  // section, old and new record, mask. A line for the row follows: row number, row name, old value
  // and new value.
  EXPECT_EQ(run("diff " + Quoted(unpackFolder) + " " + root + " items"), 1);
  EXPECT_EQ(out(), "changed\titems\t2\t2\t2\taxe_battle\n\t8\tGeneral Price\t120,0\t99,5\n");
  // Limited to prints, which has no change, --json prints an empty array and exits with 0.
  EXPECT_EQ(run("diff " + Quoted(unpackFolder) + " " + root + " prints --json"), 0);
  EXPECT_EQ(out(), "[]\n");

  // Cutting the record to 20 bytes makes check exit with 1 and print a line that begins with the
  // database, section, record and file name.
  Write("items/2/0000002.zap", Read("items/2/0000002.zap").substr(0, 20));
  EXPECT_EQ(run("check " + root + " items"), 1);
  EXPECT_THAT(out(), ::testing::StartsWith("items\t2\t2\t0000002.zap\t"));
}

}  // namespace
}  // namespace didevu::testing
