// didevu-cli sources ...: the settings file, the refusal of unanswered
// questions and the report of refresh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SourcesFixture.h"
#include "support/CommandLine.h"

namespace didevu::testing {
namespace {

using ::testing::HasSubstr;

// Writes an ini file with CRLF line ends under [MainSettings] that points the command-line tool at
// the fixture's two archives and two source roots, so every Cli call works on the temporary tree.
class SourcesCliTest : public SourcesFixture {
 protected:
  void SetUp() override {
    SourcesFixture::SetUp();
    ini = root + "DiDevu.ini";
    WriteAll(ini, "[MainSettings]\r\nDatabaseResPath=" + settings.DatabaseResPath +
                      "\r\nDatabaselmpResPath=" + settings.DatabaselmpResPath +
                      "\r\nDatabaseResIsh=" + settings.DatabaseResIsh +
                      "\r\nDatabaselmpResIsh=" + settings.DatabaselmpResIsh + "\r\n");
  }
  // Runs didevu-cli with the arguments; its exit status, output in out/err.
  int Cli(const std::string& arguments) {
    // Paths are quoted so spaces in the temporary folder survive, and stdout and stderr go to
    // files under root, read back into out and err once the command ends.
    const std::string command = "\"" + BinFolder() + "didevu-cli\" " + arguments + " --ini \"" + ini +
                                "\" >\"" + root + "out.txt\" 2>\"" + root + "err.txt\"";
    const int status = RunCommandLine(command);
    out = ReadAll(root + "out.txt");
    err = ReadAll(root + "err.txt");
    return status;
  }

  std::string ini, out, err;
};

TEST_F(SourcesCliTest, QuestionsNeedYesAndRefreshReportsWhatIsThere) {
  MakeArchive(true);
  // Without --yes the unpack question has no answer, so the command exits with 1 and no unpack
  // folder appears.
  EXPECT_EQ(Cli("sources full-unpack multi"), 1);
  EXPECT_THAT(err, HasSubstr("После распаковки все незапакованные изменения будут утеряны."));
  EXPECT_FALSE(IsFolder(ArchiveFolder(settings.DatabaselmpResPath)));

  EXPECT_EQ(Cli("sources full-unpack multi --yes"), 0) << err;
  EXPECT_EQ(Cli("sources refresh"), 0) << err;
  EXPECT_THAT(out, HasSubstr("  unpack folder  " + ArchiveFolder(settings.DatabaselmpResPath) + "  ok\n"));
  EXPECT_THAT(out, HasSubstr("  source root    " + settings.DatabaselmpResIsh + "  ok\n"));
  EXPECT_THAT(out, HasSubstr("  archive        " + settings.DatabaseResPath + "  missing\n"));

  // Emptying spells/ in the multi source root is what refresh then reports as missing.
  ClearDir(settings.DatabaselmpResIsh + "spells" + kDelim, true);
  EXPECT_EQ(Cli("sources refresh"), 0);
  EXPECT_THAT(out, HasSubstr(settings.DatabaselmpResIsh + "  missing: spells" + kDelim + "\n"));
  // The window would have its packing buttons disabled.
  EXPECT_EQ(Cli("sources full-pack multi --yes"), 1);
  EXPECT_THAT(err, HasSubstr("нет папок: spells"));
  // This command is expected to exit with 2, not the 1 of the refused full-pack.
  EXPECT_EQ(Cli("sources build both"), 2);
}

}  // namespace
}  // namespace didevu::testing
