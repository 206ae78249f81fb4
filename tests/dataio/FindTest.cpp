// Find across the demo source tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "core/Database.h"
#include "core/Cp1251.h"
#include "dataio/DataIoCli.h"
#include "dataio/SectionReader.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"
#include "editors/Fixture.h"
#include "platform/Collation.h"

namespace didevu {
namespace {

// Each test gets a fresh temporary tree: SetUp writes the demo databases under "demo" and unpacks
// every one into "sources", which all searches then read.
class FindTest : public ::testing::Test {
 protected:
  // A fatal ASSERT here stops gtest from running the test body, so no search runs over a
  // half-unpacked tree; the databases must be written before any can be unpacked.
  void SetUp() override {
    // The folder ends in kDelim, so plain concatenation such as folder + "sources" forms the
    // paths.
    const std::string folder = Utf8FromPath(tree.Root() / "demo") + kDelim;
    ASSERT_TRUE(WriteDemoDatabases(folder));
    sources = folder + "sources" + kDelim;
    for (const DemoFile& db : DemoDatabases()) ASSERT_TRUE(UnpackDatabase(folder + db.name, sources, prompts));
  }
  // Each hit is flattened to "db section mask rowName" so one string holds its whole position. The
  // options default to {}, and the second field limits the search to one database folder, as the
  // "spells" and "items" calls below show; an empty folder searches them all.
  std::vector<std::string> Places(const std::string& text, FindOptions options = {}) {
    std::vector<std::string> places;
    for (const FindHit& h : FindInSource(sources, text, options).hits)
      places.push_back(h.dbFolder + " " + std::to_string(h.section) + " " + h.mask + " " + h.rowName);
    return places;
  }
  test::TempTree tree;
  ScriptedPrompts prompts;
  std::string sources;
};

TEST_F(FindTest, FindsAMaskInTheListsThatNameItIgnoringCase) {
  // A list row matches per item: whole items, case ignored.
  EXPECT_THAT(Places("HUMAN_HEAD", {true, ""}),
              ::testing::ElementsAre("units 2 human_male Graphics data Primary textures"));
  // Only the spells database is searched, and Contains allows other hits there.
  EXPECT_THAT(Places("dmg", {true, "spells"}),
              ::testing::Contains("spells 1 fireball Built-in Mods"));
  // Whole values do not match a part; substrings do.
  EXPECT_THAT(Places("human_hea", {true, ""}), ::testing::IsEmpty());
  // With the default options a part of the value is enough, so the same row is found.
  EXPECT_THAT(Places("human_hea"), ::testing::Contains("units 2 human_male Graphics data Primary textures"));
  // The mask of a material where weapons and armors use it.
  EXPECT_THAT(Places("steel", {true, "items"}),
              ::testing::ElementsAre("items 1 steel Name", "items 2 sword_long Weapon Material Type",
                                     "items 3 plate_steel Armor Material Type"));
  // An empty query finds nothing rather than every row.
  EXPECT_THAT(Places("no such text anywhere"), ::testing::IsEmpty());
  EXPECT_THAT(Places(""), ::testing::IsEmpty());
}

// FindText prints one tab-separated line per hit: db, section, record, file, mask, row number, row
// name and value. The JSON form holds the same fields under named keys and returns the same status
// 0.
TEST_F(FindTest, CommandLinePrintsLinesOrJsonAndReadsOnly) {
  std::ostringstream out;
  EXPECT_EQ(FindText(sources, "plate_steel", {true, "items"}, false, prompts, out), 0);
  EXPECT_EQ(out.str(), "items\t3\t2\t0000002.zap\tplate_steel\t1\tName\tplate_steel\n");
  // The stream is cleared so each check sees only one run's output.
  out.str("");
  EXPECT_EQ(FindText(sources, "plate_steel", {true, "items"}, true, prompts, out), 0);
  EXPECT_EQ(out.str(),
            "[\n{\"db\":\"items\",\"section\":3,\"record\":2,\"file\":\"0000002.zap\",\"mask\":"
            "\"plate_steel\",\"row\":1,\"name\":\"Name\",\"value\":\"plate_steel\"}\n]\n");
  out.str("");
  // Even with no hits, JSON mode still prints an empty array and returns 0.
  EXPECT_EQ(FindText(sources, "zzz", {}, true, prompts, out), 0);
  EXPECT_EQ(out.str(), "[]\n");
  // A source folder that does not exist gives status 1.
  EXPECT_EQ(FindText(sources + "missing", "zzz", {}, false, prompts, out), 1);

  // A broken record shows nothing and the rest is still searched.
  test::WriteAll(sources + "items/3/0000001.zap", "\x01\x7F");
  // Reset clears earlier prompts, so the check below covers this search alone.
  prompts.Reset();
  EXPECT_EQ(FindInSource(sources, "plate_steel", {true, "items"}).hits.size(), 1u);
  // The unreadable record is skipped without showing any prompt.
  EXPECT_THAT(prompts.shown, ::testing::IsEmpty());
}

// Find leaves out the rows whose shown text cannot hold the query; it must
// find exactly what comparing every row of every record finds.
TEST_F(FindTest, FindsExactlyWhatComparingEveryRowFinds) {
  // This brute-force reference upper-cases the query once with LocaleUpper. It then tests every
  // row of every record in every schema with ValueMatches, so its output is what Find must return,
  // in the same order.
  const auto everyRow = [&](const std::string& text, bool whole) {
    std::vector<std::string> places;
    const std::string query = LocaleUpper(text);
    for (const SectionSchema* schema : AllSchemas())
      ForEachRecord(*schema, SectionFolderOf(sources, *schema),
                    [&](int, const std::string&, TZapisBaziDm& record, const RecordGrid& grid) {
                      for (std::size_t r = 0; r < schema->rows.size(); ++r) {
                        const RowKind kind = schema->rows[r].kind;
                        // TextList and CodeList rows are matched item by item, as in the first
                        // test.
                        const bool list = kind == RowKind::TextList || kind == RowKind::CodeList;
                        if (ValueMatches(grid.cells[r], query, whole, list))
                          places.push_back(std::string(schema->dbFolder) + " " +
                                           std::to_string(schema->section) + " " +
                                           Cp1251ToUtf8(StoredMask(record)) + " " +
                                           std::string(schema->rows[r].name));
                      }
                    });
    return places;
  };
  struct Case {
    std::string text;
    bool whole;
  };
  // The cases mix whole and partial matching, Cyrillic text in both cases, decimal commas, padded
  // text, and very common queries such as "e" and "1" that hit many rows.
  const std::vector<Case> cases = {
      {"plate_steel", true},  {"steel", false},           {"150", false},
      {"150,0", true},        {"0,5", false},             {"кинжал", false},
      {"КИНЖАЛ_ВОРА", true},  {"0     ELEMENTAL", true},  {"elemental", false},
      {"Длина поля 8 байтов", false}, {"e", false},       {"1", true},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected = everyRow(c.text, c.whole);
    // A case with no hits would pass trivially, so each one must find something.
    EXPECT_FALSE(expected.empty()) << c.text;
    // EXPECT_EQ on vectors also checks the order of the hits.
    EXPECT_EQ(Places(c.text, {c.whole, ""}), expected) << c.text << (c.whole ? " (whole)" : "");
  }
}

}  // namespace
}  // namespace didevu
