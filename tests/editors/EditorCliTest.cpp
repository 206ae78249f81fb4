// The section commands of didevu-cli, through their logic.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "Fixture.h"
#include "editors/EditorCli.h"
#include "editors/RowKinds.h"

namespace didevu {
namespace {

using test::F;
using test::I;
using test::Z;

std::string Phase(double opacity, std::int32_t life, std::int32_t fade) {
  return test::Element(1, F(opacity)) + test::Element(2, I(life)) + test::Element(3, I(fade));
}

class EditorCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.PutRecord("prints", 1, 1, test::Record({Z("blood"), Phase(0.5, 150, 30), Phase(1, 15, 15)}));
    // The mask holds a control byte and a quote, so each output form shows its escaping.
    tree.PutRecord("prints", 1, 2,
                   test::Record({Z("a\x01\"b"), Phase(0.25, 0, 0), Phase(1, 15, 15)}));
    tree.PutRecord("levers", 1, 1,
                   test::Record({Z("l"), std::string(16, '\0'), I(3), F(1), I(16), Z("m"), Z("s"),
                                 std::string(24, ' ') + Z("")}));
    // Fields: source root, database folder, section number, all as text.
    address = {tree.Root().string() + "/single", "prints", "1"};
  }
  test::TempTree tree;
  ScriptedPrompts prompts;
  std::ostringstream out;
  SectionAddress address;
};

TEST_F(EditorCliTest, ListAndShow) {
  // Each command returns 0 on success and 1 on failure. The list prints the number, file name and
  // mask of each record, separated by tabs.
  EXPECT_EQ(ListSection(address, prompts, out), 0);
  EXPECT_EQ(out.str(), "1\t0000001.zap\tblood\n2\t0000002.zap\ta\\x01\"b\n");

  out.str("");
  EXPECT_EQ(ShowRecord(address, "1", false, prompts, out), 0);
  // Floats print with a decimal comma, so 0.5 shows as 0,5 and 1 shows as 1,0. Lifetime 150 and
  // fadeout 30 show as 10 and 2, so these rows show the stored count divided by 15.
  EXPECT_EQ(out.str(),
            "1\tTerrainType\tblood\n2\tClear Weather Opacity\t0,5\n3\tClear Weather Lifetime\t10\n"
            "4\tClear Weather Fadeout\t2\n5\tWeather Precipitation Opacity\t1,0\n"
            "6\tWeather Precipitation Lifetime\t1\n7\tWeather Precipitation Fadeout\t1\n");

  out.str("");
  EXPECT_EQ(ShowRecord(address, "0000002.zap", true, prompts, out), 0);
  EXPECT_THAT(out.str(), ::testing::StartsWith(
                             "{\"file\":\"0000002.zap\",\"mask\":\"a\\u0001\\\"b\",\"rows\":[{\"row\":1,"
                             "\"name\":\"TerrainType\",\"value\":\"a\\u0001\\\"b\"},"));

  out.str("");
  // An unknown number, or a missing database or section folder, gives 1.
  EXPECT_EQ(ShowRecord(address, "blood", false, prompts, out), 0);  // by mask
  EXPECT_EQ(ShowRecord(address, "9", false, prompts, out), 1);
  EXPECT_EQ(ListSection({address.sourceRoot, "acks", "1"}, prompts, out), 1);  // no folder
  EXPECT_EQ(ListSection({address.sourceRoot, "prints", "3"}, prompts, out), 1);  // no folder
}

// A mask that several records share names none of them: the number must.
TEST_F(EditorCliTest, ARepeatedMaskIsRefusedAndTheNumberIsAsked) {
  tree.PutRecord("prints", 1, 3, test::Record({Z("blood"), Phase(1, 15, 15), Phase(1, 15, 15)}));
  const std::string before = tree.RecordBytes("prints", 1, 1);
  // Records 1 and 3 now share the mask, so setting by mask is refused with a prompt naming both
  // files, and record 1 keeps its bytes.
  EXPECT_EQ(SetRows(address, "blood", {"2=0,75"}, false, prompts, out), 1);
  EXPECT_EQ(prompts.Texts().back(),
            "Маску blood носят несколько записей (0000001.zap, 0000003.zap); укажите номер записи.");
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), before);
  EXPECT_EQ(ShowRecord(address, "3", false, prompts, out), 0);
}

TEST_F(EditorCliTest, SetSavesOrFailsWithTheLastMessageAndWritesNothing) {
  // Both assignments go into one save: row 3 typed as 20 is stored as 300, fifteen times the shown
  // value, and row 1 renames the mask.
  EXPECT_EQ(SetRows(address, "1", {"3=20", "1=blood2"}, false, prompts, out), 0);
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1),
            test::Record({Z("blood2"), Phase(0.5, 300, 30), Phase(1, 15, 15)}));

  const std::string before = tree.RecordBytes("prints", 1, 1);
  prompts.Reset();
  // Two refused values leave exactly one prompt, the generic one, and the file keeps its bytes.
  EXPECT_EQ(SetRows(address, "1", {"2=x", "4=1.5"}, false, prompts, out), 1);
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), before);

  // An unknown row number and an argument without = are refused in the same way.
  EXPECT_EQ(SetRows(address, "1", {"99=1"}, false, prompts, out), 1);
  EXPECT_EQ(SetRows(address, "1", {"nonsense"}, false, prompts, out), 1);
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), before);
}

#ifndef _WIN32
// A record file that links to a file outside the source tree is refused;
// the file outside stays as it was.
TEST_F(EditorCliTest, SetRefusesARecordFileLinkingOutOfTheTree) {
  // The record file becomes a symbolic link to a copy outside the section folder, so any write
  // through the link would change that copy.
  const std::filesystem::path record = tree.Root() / "single" / "prints" / "1" / "0000002.zap";
  const std::filesystem::path outside = tree.Root() / "outside.zap";
  std::filesystem::copy_file(record, outside);
  std::filesystem::remove(record);
  std::filesystem::create_symlink(outside, record);
  const std::string before = test::ReadAll(outside);
  // The refusal names the link and the source root; the outside copy keeps its bytes and the link
  // stays in place.
  EXPECT_EQ(SetRows(address, "2", {"3=20"}, false, prompts, out), 1);
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Файл записи " + record.string() +
                                                      " указывает за пределы исходника " + address.sourceRoot +
                                                      "/. Ничего не записано."));
  EXPECT_EQ(test::ReadAll(outside), before);
  EXPECT_TRUE(std::filesystem::is_symlink(record));
}
#endif

TEST_F(EditorCliTest, SetLoadsRawRowsFromFiles) {
  // A value starting with @ loads the row's bytes from the named file. The six-byte file is
  // refused while the fourth argument, the confirmation, is false, and the field keeps I(3). The
  // file holding I(42) is accepted without confirmation.
  const SectionAddress levers{address.sourceRoot, "levers", "1"};
  test::WriteAll(tree.Root() / "six.bin", std::string("\x09\x00\x00\x00\x01\x02", 6));
  test::WriteAll(tree.Root() / "four.bin", I(42));
  EXPECT_EQ(SetRows(levers, "1", {"6=@" + (tree.Root() / "six.bin").string()}, false, prompts, out), 1);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("levers", 1, 1), 3), I(3));
  EXPECT_EQ(SetRows(levers, "1", {"6=@" + (tree.Root() / "six.bin").string()}, true, prompts, out), 0);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("levers", 1, 1), 3), I(9));
  EXPECT_EQ(SetRows(levers, "1", {"6=@" + (tree.Root() / "four.bin").string()}, false, prompts, out), 0);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("levers", 1, 1), 3), I(42));
  // Row 6 is a number row too: a typed integer is written as it.
  EXPECT_EQ(SetRows(levers, "1", {"6=-7"}, false, prompts, out), 0);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("levers", 1, 1), 3), I(-7));
  EXPECT_EQ(SetRows(levers, "1", {"6=x"}, false, prompts, out), 1);
  EXPECT_EQ(prompts.Texts().back(), kGenericMessage);
}

TEST_F(EditorCliTest, Export) {
  // CSV lines end in CR LF, so getline leaves the \r in place. The header is file, mask and then
  // each row name, and values that contain a comma are quoted.
  EXPECT_EQ(ExportSection(address, "csv", prompts, out), 0);
  std::istringstream lines(out.str());
  std::string header, first;
  std::getline(lines, header);
  std::getline(lines, first);
  EXPECT_EQ(header, "file,mask,TerrainType,Clear Weather Opacity,Clear Weather Lifetime,Clear Weather "
                    "Fadeout,Weather Precipitation Opacity,Weather Precipitation Lifetime,Weather "
                    "Precipitation Fadeout\r");
  EXPECT_EQ(first, "0000001.zap,blood,blood,\"0,5\",10,2,\"1,0\",1,1\r");

  out.str("");
  // JSON output is an array opened on its own line, with one record object per line; the unknown
  // format xml gives 1.
  EXPECT_EQ(ExportSection(address, "json", prompts, out), 0);
  EXPECT_THAT(out.str(), ::testing::StartsWith("[\n{\"file\":\"0000001.zap\""));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("\n{\"file\":\"0000002.zap\""));
  EXPECT_EQ(ExportSection(address, "xml", prompts, out), 1);
}

}  // namespace
}  // namespace didevu
