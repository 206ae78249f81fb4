// Find across the demo source tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "core/Database.h"
#include "dataio/DataIoCli.h"
#include "demo/Demo.h"
#include "editors/Fixture.h"

namespace didevu {
namespace {

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = tree.Root().string() + "/demo/";
    ASSERT_TRUE(WriteDemoDatabases(folder));
    sources = folder + "sources/";
    for (const DemoFile& db : DemoDatabases()) ASSERT_TRUE(UnpackDatabase(folder + db.name, sources, prompts));
  }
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
  EXPECT_THAT(Places("dmg", {true, "spells"}),
              ::testing::Contains("spells 1 fireball Built-in Mods"));
  // Whole values do not match a part; substrings do.
  EXPECT_THAT(Places("human_hea", {true, ""}), ::testing::IsEmpty());
  EXPECT_THAT(Places("human_hea"), ::testing::Contains("units 2 human_male Graphics data Primary textures"));
  // The mask of a material where weapons and armors use it.
  EXPECT_THAT(Places("steel", {true, "items"}),
              ::testing::ElementsAre("items 1 steel Name", "items 2 sword_long Weapon Material Type",
                                     "items 3 plate_steel Armor Material Type"));
  EXPECT_THAT(Places("no such text anywhere"), ::testing::IsEmpty());
  EXPECT_THAT(Places(""), ::testing::IsEmpty());
}

TEST_F(FindTest, CommandLinePrintsLinesOrJsonAndReadsOnly) {
  std::ostringstream out;
  EXPECT_EQ(FindText(sources, "plate_steel", {true, "items"}, false, prompts, out), 0);
  EXPECT_EQ(out.str(), "items\t3\t2\t0000002.zap\tplate_steel\t1\tName\tplate_steel\n");
  out.str("");
  EXPECT_EQ(FindText(sources, "plate_steel", {true, "items"}, true, prompts, out), 0);
  EXPECT_EQ(out.str(),
            "[\n{\"db\":\"items\",\"section\":3,\"record\":2,\"file\":\"0000002.zap\",\"mask\":"
            "\"plate_steel\",\"row\":1,\"name\":\"Name\",\"value\":\"plate_steel\"}\n]\n");
  out.str("");
  EXPECT_EQ(FindText(sources, "zzz", {}, true, prompts, out), 0);
  EXPECT_EQ(out.str(), "[]\n");
  EXPECT_EQ(FindText(sources + "missing", "zzz", {}, false, prompts, out), 1);

  // A broken record shows nothing and the rest is still searched.
  test::WriteAll(sources + "items/3/0000001.zap", "\x01\x7F");
  prompts.Reset();
  EXPECT_EQ(FindInSource(sources, "plate_steel", {true, "items"}).hits.size(), 1u);
  EXPECT_THAT(prompts.shown, ::testing::IsEmpty());
}

}  // namespace
}  // namespace didevu
