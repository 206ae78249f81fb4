// The whole-tree check: the demo tree is clean in both sets, and each kind
// of breakage gives exactly its own problems without a byte written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ReviewFixture.h"
#include "editors/Fixture.h"
#include "core/Conversions.h"
#include "core/ZapisBaziDm.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"
#include "review/SourceCheck.h"

namespace didevu::testing {
namespace {

using test::F;
using test::I;
using test::Record;
using test::Z;

class SourceCheckTest : public ReviewFixture {
 public:
  // Loads the record, replaces field n with the given bytes and their length, rebuilds the bytes
  // and writes them back. One field can then be broken while the rest of the record stays as it
  // was.
  void SetField(const std::string& record, int n, const std::string& content) {
    ScriptedPrompts prompts;
    TZapisBaziDm r(prompts);
    const std::string bytes = Read(record);
    r.Load(bytes, static_cast<std::int32_t>(bytes.size()));
    r.SetField(n, static_cast<std::int32_t>(content.size()), content);
    r.Rebuild();
    Write(record, r.Bytes);
  }
  // An empty list means the databases of the single set.
  SourceCheckResult Check(std::vector<std::string> databases = {}) {
    if (databases.empty()) databases = SetDatabases(DatabaseSet::Single);
    return CheckSourceTree(sourceRoot, databases);
  }
};

// Returns the 1-based position of the named row in the section's schema, or 0 when the schema or
// the row is not found. Problems also use 0 for no row, so the asserts below catch a row name that
// no longer matches.
int RowNamed(std::string_view db, int section, std::string_view name) {
  const SectionSchema* schema = FindSchema(db, section);
  for (std::size_t r = 0; schema && r < schema->rows.size(); ++r)
    if (schema->rows[r].name == name) return static_cast<int>(r) + 1;
  return 0;
}

TEST_F(SourceCheckTest, TheDemoTreeOfEitherSetChecksClean) {
  const SourceCheckResult single = Check();
  EXPECT_THAT(single.problems, ::testing::IsEmpty());
  EXPECT_GT(single.records, 80u);

  // Rebuilding the fixture with multi_ set writes and unpacks the six databases of the multi set.
  multi_ = true;
  TearDown();
  SetUp();
  const SourceCheckResult multi = Check(SetDatabases(DatabaseSet::Multi));
  EXPECT_THAT(multi.problems, ::testing::IsEmpty());
  EXPECT_EQ(SetDatabases(DatabaseSet::Multi).size(), 6u);
  EXPECT_EQ(DatabasesIn(sourceRoot).size(), 6u);
}

// What a problem must say, besides its message (matched as a part).
struct Expected {
  std::string database;
  int section, record;
  std::string file;
  int row;
  std::string message;
};

// breakIt runs on a freshly unpacked tree; problems lists, in order, everything the check must
// report.
struct BrokenTree {
  const char* name;
  std::function<void(SourceCheckTest&)> breakIt;
  std::vector<Expected> problems;
};

TEST_F(SourceCheckTest, EachBreakageGivesExactlyItsProblems) {
  const int priceRow = RowNamed("items", 2, "General Price");
  const int zonesRow = RowNamed("items", 5, "Quest Items Zones   (LIST)");
  const int materialNumberRow = RowNamed("items", 1, "Unknown1 (точно UnsLong)");
  const int unitsIntRow = RowNamed("units", 1, "Unknown1 (UnsLong)");
  ASSERT_GT(priceRow, 0);
  ASSERT_GT(unitsIntRow, 0);
  ASSERT_GT(zonesRow, 0);
  ASSERT_GT(materialNumberRow, 0);

  // Field numbers count within the record, and row 0 means the problem concerns a file or folder,
  // not a row. A mask used twice is reported on both records, the first holder first. The material
  // case expects an empty message, which matches any text, so only its place is checked.
  const std::vector<BrokenTree> cases{
      {"a float of two bytes",
       [](SourceCheckTest& t) { t.SetField("items/2/0000002.zap", 8, "\x01\x02"); },
       {{"items", 2, 2, "0000002.zap", priceRow, "Поле 8 короче, чем читает строка: байт 2, нужно 4."}}},
      {"a whole number field of three bytes",
       [](SourceCheckTest& t) { t.SetField("units/1/0000001.zap", 4, "\x01\x02\x03"); },
       {{"units", 1, 1, "0000001.zap", unitsIntRow, "Поле 4: байт 3, а строка хранит 4."}}},
      {"a float the row check refuses",
       [](SourceCheckTest& t) { t.SetField("items/2/0000003.zap", 8, F(1e30)); },
       {{"items", 2, 3, "0000003.zap", priceRow, std::string(kGenericMessage)}}},
      {"a mask twice in a section of unique masks",
       [](SourceCheckTest& t) { t.SetField("items/2/0000002.zap", 1, Z("sword_long")); },
       {{"items", 2, 1, "0000001.zap", 1, std::string(kMaskTakenMessage)},
        {"items", 2, 2, "0000002.zap", 1, std::string(kMaskTakenMessage)}}},
      {"a record shorter than its section reads",
       [](SourceCheckTest& t) {
         // Three fields, where the section reads more.
         t.Write("items/2/0000003.zap", Record({Z("short_one"), Z("sword"), I(0)}));
       },
       {{"items", 2, 3, "0000003.zap", 0, "полей: 3"}}},
      {"a gap in the numbering",
       [](SourceCheckTest& t) {
         // Renaming record 4 to 6 leaves a gap, reported at record 6.
         std::filesystem::rename(PathFromUtf8(t.Path("items/2/0000004.zap")),
                                 PathFromUtf8(t.Path("items/2/0000006.zap")));
       },
       {{"items", 2, 6, "0000006.zap", 0, "пропуска"}}},
      {"a list field whose element is cut",
       [](SourceCheckTest& t) { t.SetField("items/5/0000001.zap", 18, std::string("\x01\x09zone", 6)); },
       {{"items", 5, 1, "0000001.zap", zonesRow, "не разбирается как список"}}},
      {"a stray folder beside the sections",
       [](SourceCheckTest& t) {
         // A folder named like no section is reported with section and record 0.
         std::filesystem::create_directories(PathFromUtf8(t.Path("items/2_old")));
       },
       {{"items", 0, 0, "2_old", 0, "Лишний"}}},
      {"a record file cut short",
       [](SourceCheckTest& t) { t.Write("prints/1/0000002.zap", t.Read("prints/1/0000002.zap").substr(0, 9)); },
       {{"prints", 1, 2, "0000002.zap", 0, "не разбира"}}},
      {"a sound whose values are cut",
       [](SourceCheckTest& t) {
         // Cut values inside a sound field are reported on that field's row.
         t.SetField("acks/2/0000001.zap", 3, std::string("\x01\x12\x01\x06ok\0\x02\x08\x01\x02", 11));
       },
       {{"acks", 2, 1, "0000001.zap", RowNamed("acks", 2, "SuspectVoice"), "звук 1, не разбирается"}}},
      {"a material whose number the editor would correct on opening",
       [](SourceCheckTest& t) { t.SetField("items/1/0000002.zap", 4, I(7)); },
       {{"items", 1, 2, "0000002.zap", materialNumberRow, ""}}},
  };

  // Each case starts from a freshly unpacked tree, so breakages do not add up.
  for (const BrokenTree& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.breakIt(*this);
    // The material case changes this record, so its bytes are compared after the check to show the
    // check wrote nothing.
    const std::string before = Read("items/1/0000002.zap");
    const SourceCheckResult result = Check();
    // Asserted, so a count mismatch stops before either list is indexed past its end.
    ASSERT_EQ(result.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      const SourceProblem& got = result.problems[i];
      const Expected& want = c.problems[i];
      EXPECT_EQ(got.database, want.database);
      EXPECT_EQ(got.section, want.section);
      EXPECT_EQ(got.record, want.record);
      EXPECT_EQ(got.file, want.file);
      EXPECT_EQ(got.row, want.row);
      // Row names are compared only for row problems, against the 1-based schema row.
      if (want.row > 0) {
        EXPECT_EQ(got.rowName, FindSchema(want.database, want.section)->rows[want.row - 1].name);
      }
      EXPECT_THAT(got.message, ::testing::HasSubstr(want.message));
    }
    // The check loads as the editor does but never writes: not even the
    // correction the editor makes on opening a section.
    EXPECT_EQ(Read("items/1/0000002.zap"), before);
  }
}

TEST_F(SourceCheckTest, AMissingDatabaseFolderIsAProblemAndOthersAreStillChecked) {
  std::filesystem::remove_all(PathFromUtf8(Path("levers")));
  // The prints change must raise nothing, so the one problem is the missing levers folder, and
  // prints is still counted.
  SetField("prints/3/0000001.zap", 1, Z("другой след"));  // a Cyrillic mask is fine
  const SourceCheckResult result = Check({"levers", "prints"});
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].database, "levers");
  EXPECT_THAT(result.problems[0].message, ::testing::HasSubstr("Нет папки исходника базы"));
  EXPECT_GT(result.records, 0u);
}

}  // namespace
}  // namespace didevu::testing
