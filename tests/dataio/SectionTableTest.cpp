// The section table's logic: cells, view, cell edits and block pastes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dataio/SectionTable.h"
#include "editors/RowKinds.h"
#include "editors/sections/Sections.h"
#include "PrintsRecords.h"

namespace didevu {
namespace {

using test::Z;

using test::Phase;
using test::PrintRecord;

// Three prints records are loaded into the table before each test; Load must return 0.
class SectionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.PutRecord("prints", 1, 1, PrintRecord("blood", Phase(0.5, 150, 30)));
    tree.PutRecord("prints", 1, 2, PrintRecord("mud", Phase(0.25, 0, 0)));
    // Ash has opacity 2 and lifetime 15, which shows as "2,0" and "1".
    tree.PutRecord("prints", 1, 3, PrintRecord("ash", Phase(2, 15, 0)));
    ASSERT_EQ(table.Load(), 0);
  }
  std::string Bytes(int k) { return tree.RecordBytes("prints", 1, k); }

  test::TempTree tree;
  ScriptedPrompts prompts;
  // Members are built in declaration order, so tree exists before table is given its section
  // folder.
  SectionTable table{sections::kBloodPrints, (tree.Section("prints", 1)).string() + "/", prompts};
};

TEST_F(SectionTableTest, ShowsTheSectionSortedAndFiltered) {
  EXPECT_EQ(table.Lines(), 3);
  // Seven columns: the mask plus three rows for each of the two phases.
  EXPECT_EQ(table.Columns(), 7);
  EXPECT_EQ(table.Header(2), "Clear Weather Lifetime");
  EXPECT_EQ(table.Cell(0, 1), "0,5");
  EXPECT_EQ(table.Mask(2), "ash");
  // Numbers sort as numbers ("0,25" < "0,5" < "2,0"); texts ignore case.
  EXPECT_THAT(table.View(1, true, {}), ::testing::ElementsAre(1, 0, 2));
  EXPECT_THAT(table.View(0, false, {}), ::testing::ElementsAre(1, 0, 2));
  EXPECT_THAT(table.View(-1, true, {"", "", "1"}), ::testing::ElementsAre(0, 2));  // lifetimes 10, 1
  EXPECT_THAT(table.View(-1, true, {"A"}), ::testing::ElementsAre(2));              // "ash" only
  // Lines come out in the given order, with TAB between cells and CRLF after each line.
  EXPECT_EQ(table.Copy({2, 0}, 0, 2), "ash\t2,0\t1\r\nblood\t0,5\t10\r\n");
}

TEST_F(SectionTableTest, ACellEditIsCheckedAndSavedAsSave) {
  // The shown 20 is stored as lifetime 300.
  EXPECT_TRUE(table.Edit(0, 2, "20"));
  EXPECT_EQ(Bytes(1), PrintRecord("blood", Phase(0.5, 300, 30)));
  EXPECT_EQ(table.Cell(0, 2), "20");

  const std::string before = Bytes(1);
  // A bad value shows the generic message, beeps once, and leaves the cell and the file unchanged.
  EXPECT_FALSE(table.Edit(0, 2, "x"));
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(prompts.beeps, 1);
  // Record 2 already holds the mask mud.
  EXPECT_FALSE(table.Edit(0, 0, "mud"));  // the mask rule of Save
  EXPECT_EQ(prompts.Texts().back(), kMaskTakenMessage);
  EXPECT_EQ(table.Cell(0, 2), "20");
  EXPECT_EQ(table.Cell(0, 0), "blood");
  EXPECT_EQ(Bytes(1), before);

  // Once record 1 takes gore, record 2 is refused the same mask.
  EXPECT_TRUE(table.Edit(0, 0, "gore"));  // a new mask is taken at once
  EXPECT_FALSE(table.Edit(1, 0, "gore"));
}

TEST_F(SectionTableTest, APastedBlockIsWrittenWholeOrNotAtAll) {
  const std::string one = Bytes(1), two = Bytes(2), three = Bytes(3);
  // Lines in view order (ash, blood), columns 2..3; one bad cell rejects all.
  EXPECT_FALSE(table.Paste({2, 0}, 2, "4\t5\r\nx\t\"6\"\r\n"));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"0000001.zap, строка 3 «Clear Weather Lifetime»: " +
                                      std::string(kGenericMessage) + "\n"}));
  EXPECT_EQ(Bytes(1), one);
  EXPECT_EQ(Bytes(3), three);
  EXPECT_EQ(table.Cell(2, 2), "1");

  // Three cells from column 5 run past the seventh column, and two text lines meet a single listed
  // line.
  EXPECT_FALSE(table.Paste({2}, 5, "1\t2\t3"));  // past the last column
  EXPECT_FALSE(table.Paste({2}, 2, "1\n2"));     // past the last line
  EXPECT_EQ(Bytes(3), three);

  EXPECT_TRUE(table.Paste({2, 0}, 2, "4\t5\r\n6\t\"7\"\r\n"));
  // Ash gets lifetime 60 and fadeout 75 (4 and 5 shown), and blood gets 90 and 105 (6 and 7); the
  // quotes around 7 are removed.
  EXPECT_EQ(Bytes(3), PrintRecord("ash", Phase(2, 60, 75)));
  EXPECT_EQ(Bytes(1), PrintRecord("blood", Phase(0.5, 90, 105)));
  EXPECT_EQ(Bytes(2), two);
  EXPECT_EQ(table.Copy({2, 0}, 2, 3), "4\t5\r\n6\t7\r\n");
}

TEST(SectionTableReadOnlyTest, RawRowsAreReadOnlyAndPasteOnlyTheirOwnValue) {
  test::TempTree tree;
  tree.PutRecord("levers", 1, 1,
                 test::Record({Z("l"), std::string(16, '\0'), test::I(3), test::F(1), test::I(16), Z("m"), Z("s"),
                               std::string(24, ' ') + Z("")}));
  ScriptedPrompts prompts;
  SectionTable table(sections::kLevers, tree.Section("levers", 1).string() + "/", prompts);
  ASSERT_EQ(table.Load(), 0);
  int raw = -1;
  // The loop runs downward so raw ends at the lowest column whose row keeps raw bytes.
  for (int c = table.Columns() - 1; c >= 0; --c)
    if (KeepsRawBytes(sections::kLevers.rows[c].kind)) raw = c;
  ASSERT_GE(raw, 0);
  EXPECT_TRUE(table.ReadOnly(raw));
  EXPECT_FALSE(table.ReadOnly(0));
  EXPECT_FALSE(table.Edit(0, raw, "anything"));
  const std::string before = tree.RecordBytes("levers", 1, 1);
  EXPECT_FALSE(table.Paste({0}, raw, "anything"));
  // Pasting the cell's own shown text is accepted and changes nothing, while any other text is
  // refused.
  EXPECT_TRUE(table.Paste({0}, raw, table.Cell(0, raw)));  // the same description: nothing to do
  EXPECT_EQ(tree.RecordBytes("levers", 1, 1), before);
}

}  // namespace
}  // namespace didevu
