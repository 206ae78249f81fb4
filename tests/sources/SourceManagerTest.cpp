#include "sources/SourceManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SourcesFixture.h"
#include "app/StatusText.h"
#include "platform/ShortPath.h"

namespace didevu::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kUnpackQuestion =
    "После распаковки все незапакованные изменения будут утеряны. Вы уверены?";
constexpr const char* kNoUnpackError =
    "Получить исходник невозможно, т.к. папка с распаковкой базы отсутствует, или в ней "
    "присутствуют не все необходимые файлы";
constexpr const char* kNoSourceError =
    "Собрать из исходника базу невозможно, т.к. папка с исходником отсутствует, или в ней "
    "присутствуют не все необходимые файлы";

// Files (not folders) in the archive's folder.
int FilesBeside(const std::string& archive) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(PathFromUtf8(FileDirOf(archive))))
    n += e.is_regular_file() ? 1 : 0;
  return n;
}

class SourceManagerTest : public SourcesFixture {
 protected:
  void SetUp() override {
    SourcesFixture::SetUp();
    tool = std::make_unique<ArchiveTool>(BinFolder(), prompts);
    manager = std::make_unique<SourceManager>(settings, *tool, prompts);
  }
  std::string Unpacked(DatabaseSet set) { return manager->State(set).unpackFolder; }
  std::string Sources(DatabaseSet set) { return manager->State(set).sourceRoot; }

  std::unique_ptr<ArchiveTool> tool;
  std::unique_ptr<SourceManager> manager;
};

// Archive -> unpack -> generate -> edit a record -> build -> pack -> unpack
// again: the databases carry the edit and are otherwise the same bytes.
TEST_F(SourceManagerTest, FullCycleCarriesOneEditAndNothingElse) {
  for (DatabaseSet set : kDatabaseSets) {
    SCOPED_TRACE(std::string(SetName(set)));
    const bool multi = set == DatabaseSet::Multi;
    MakeArchive(multi);
    MakeFolders(multi ? settings.DatabaselmpResIsh : settings.DatabaseResIsh);
    manager->FormShow();
    ASSERT_TRUE(manager->Enabled(set, SourceAction::FullUnpack));
    ASSERT_FALSE(manager->Enabled(set, SourceAction::FullPack));

    prompts.Reset();
    manager->SourcesRegenerated = false;
    ASSERT_TRUE(manager->FullUnpack(set));
    // Only the unpack question, also for a source root that already exists.
    EXPECT_THAT(prompts.Texts(), ElementsAre(kUnpackQuestion));
    EXPECT_TRUE(manager->SourcesRegenerated);
    EXPECT_TRUE(manager->State(set).unpackOk);
    ASSERT_TRUE(manager->State(set).sourceOk);
    const auto original = DemoFiles(multi);
    for (const auto& [name, bytes] : original) EXPECT_EQ(ReadAll(Unpacked(set) + name), bytes) << name;

    // Change the last byte of the first weapon record (a value byte inside
    // its last field, so the record stays well formed).
    const std::string record = Sources(set) + "items" + kDelim + "1" + kDelim + "0000001.zap";
    std::string bytes = ReadAll(record);
    ASSERT_GT(bytes.size(), 4u);
    const std::string before = bytes;
    bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
    const std::string edited = bytes;
    WriteAll(record, edited);

    prompts.Reset();
    ASSERT_TRUE(manager->FullPack(set));
    const std::string archiveName = multi ? "databaselmp.res" : "database.res";
    EXPECT_THAT(prompts.Texts(),
                ElementsAre("Затереть старую " + archiveName + " и сгенерить новую из исходника?"));
    // Packing optimises the set's own archive last.
    ASSERT_TRUE(tool->LastCommand().has_value());
    EXPECT_EQ(tool->LastCommand()->arguments.front(), "o");
    EXPECT_EQ(tool->LastCommand()->arguments.at(1),
              ShortPathOf(multi ? settings.DatabaselmpResPath : settings.DatabaseResPath));

    // Unpacking again throws the unpack folder away and extracts afresh.
    ClearDir(Unpacked(set), true);
    manager->RefreshState();
    prompts.Reset();
    ASSERT_TRUE(manager->UnpackArchive(set));
    EXPECT_THAT(prompts.Texts(), ElementsAre(kUnpackQuestion));
    auto again = FilesUnder(Unpacked(set));
    ASSERT_EQ(again.size(), original.size());
    for (const auto& [name, content] : original) {
      std::string expected = content;
      if (name == "items.idb") {
        const std::size_t at = expected.find(before);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(expected.find(before, at + 1), std::string::npos) << "record not unique";
        expected.replace(at, before.size(), edited);
      }
      EXPECT_EQ(again[name], expected) << name;
    }
  }
}

TEST_F(SourceManagerTest, RefreshColoursEachSetByWhatIsMissing) {
  MakeArchive(false);
  // Single: unpack folder without levers.ldb, source root without quests/.
  ASSERT_TRUE(WriteDemoDatabases(ArchiveFolder(settings.DatabaseResPath)));
  std::filesystem::remove(PathFromUtf8(ArchiveFolder(settings.DatabaseResPath) + "levers.ldb"));
  for (const char* f : {"items", "perks", "acks", "prints", "levers", "spells", "units"})
    MakeFolders(settings.DatabaseResIsh + f + kDelim);
  // Multi: complete source root, no unpack folder, no archive.
  for (const char* f : {"items", "perks", "prints", "levers", "spells", "units"})
    MakeFolders(settings.DatabaselmpResIsh + f + kDelim);

  manager->FormShow();
  ASSERT_EQ(Unpacked(DatabaseSet::Single), ArchiveFolder(settings.DatabaseResPath));
  const SetState& single = manager->State(DatabaseSet::Single);
  EXPECT_FALSE(single.unpackOk);
  EXPECT_THAT(single.missingFiles, ElementsAre("levers.ldb"));
  EXPECT_FALSE(single.sourceOk);
  EXPECT_THAT(single.missingFolders, ElementsAre("quests"));
  const SetState& multi = manager->State(DatabaseSet::Multi);
  EXPECT_FALSE(multi.unpackOk);
  EXPECT_TRUE(multi.sourceOk);
  EXPECT_THAT(multi.missingFolders, IsEmpty());

  // Enabled buttons: {unpack, generate, build, pack, full unpack, full pack}.
  const SourceAction actions[] = {SourceAction::UnpackArchive, SourceAction::Generate,
                                  SourceAction::Build,         SourceAction::PackArchive,
                                  SourceAction::FullUnpack,    SourceAction::FullPack};
  const bool singleEnabled[] = {true, false, false, false, true, false};
  const bool multiEnabled[] = {false, false, true, true, false, true};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(manager->Enabled(DatabaseSet::Single, actions[i]), singleEnabled[i]) << i;
    EXPECT_EQ(manager->Enabled(DatabaseSet::Multi, actions[i]), multiEnabled[i]) << i;
  }
  EXPECT_EQ(settings.DatabaseResFolder, Unpacked(DatabaseSet::Single));

  // The steps refuse what their buttons would not allow.
  prompts.Reset();
  EXPECT_FALSE(manager->GenerateSources(DatabaseSet::Single));
  EXPECT_FALSE(manager->BuildDatabases(DatabaseSet::Single));
  EXPECT_THAT(prompts.Texts(), ElementsAre(kNoUnpackError, kNoSourceError));
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_FALSE(manager->SourcesRegenerated);
}

TEST_F(SourceManagerTest, GenerateAsksOnlyForAnExistingRootAndEmptiesIt) {
  MakeArchive(true);
  manager->FormShow();
  prompts.answers = {Answer::Yes};
  ASSERT_TRUE(manager->UnpackArchive(DatabaseSet::Multi));

  // A new root is made without a question.
  prompts.Reset();
  ASSERT_TRUE(manager->GenerateSources(DatabaseSet::Multi));
  EXPECT_THAT(prompts.Texts(), IsEmpty());
  const std::string stray = Sources(DatabaseSet::Multi) + "notes.txt";
  WriteAll(stray, "mine");

  // An existing one: No keeps everything, Yes deletes also foreign files.
  prompts.Reset();
  prompts.answers = {Answer::No};
  manager->SourcesRegenerated = false;
  EXPECT_FALSE(manager->GenerateSources(DatabaseSet::Multi));
  EXPECT_THAT(prompts.Texts(),
              ElementsAre("Внимание, старый исходник базы мульти будет удален! Продолжить?"));
  EXPECT_TRUE(IsFile(stray));
  EXPECT_FALSE(manager->SourcesRegenerated);

  prompts.Reset();
  EXPECT_TRUE(manager->GenerateSources(DatabaseSet::Multi));
  EXPECT_EQ(prompts.shown.size(), 1u);
  EXPECT_FALSE(IsFile(stray));
  EXPECT_TRUE(manager->SourcesRegenerated);
  EXPECT_TRUE(manager->MultiSourceOk());
}

TEST_F(SourceManagerTest, AnUncreatableSourceRootIsReported) {
  MakeArchive(false);
  WriteAll(root + "blocker", "a file where a folder should be");
  settings.DatabaseResIsh = root + "blocker" + kDelim + "database" + kDelim;
  manager->FormShow();
  ASSERT_TRUE(manager->FullUnpack(DatabaseSet::Single) == false);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1].icon, Icon::Error);
  EXPECT_EQ(prompts.shown[1].text,
            "Не удалось создать папку исходника " + settings.DatabaseResIsh + ". Исходник не получен.");
  EXPECT_FALSE(manager->SourcesRegenerated);
}

// The tool adds to an archive it finds: the old one, read-only too, goes first.
TEST_F(SourceManagerTest, PackingReplacesAReadOnlyArchive) {
  MakeArchive(false, {{"stale.bin", "left from an older pack"}});
  const std::string archive = settings.DatabaseResPath;
  std::filesystem::permissions(PathFromUtf8(archive), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read);
  manager->FormShow();
  ASSERT_TRUE(manager->FullUnpack(DatabaseSet::Single));
  EXPECT_TRUE(IsFile(Unpacked(DatabaseSet::Single) + "stale.bin"));
  std::filesystem::remove(PathFromUtf8(Unpacked(DatabaseSet::Single) + "stale.bin"));

  prompts.Reset();
  ASSERT_TRUE(manager->PackArchive(DatabaseSet::Single));
  EXPECT_THAT(prompts.Texts(),
              ElementsAre("Вы запустили запаковку базы резбилдом. Уверены что хотите продолжить?"));
  EXPECT_EQ(ArchiveContents(archive), DemoFiles(false));
  // Nothing is left beside the archive.
  EXPECT_EQ(FilesBeside(archive), 1);
}

// A pack that makes no archive leaves the old one where it was.
TEST_F(SourceManagerTest, AFailedPackKeepsTheOldArchive) {
  MakeArchive(false);
  const std::string before = ReadAll(settings.DatabaseResPath);
  manager->FormShow();  // no unpack folder: the tool has nothing to pack
  prompts.Reset();
  EXPECT_FALSE(manager->PackArchive(DatabaseSet::Single));
  EXPECT_EQ(prompts.Texts().back(), resbuild_messages::kNoSourceFolder);
  EXPECT_EQ(ReadAll(settings.DatabaseResPath), before);
  EXPECT_EQ(FilesBeside(settings.DatabaseResPath), 1);
}

// A build that reports an error stops the full packing before the archive
// is touched; a No to the question stops it before anything is built.
TEST_F(SourceManagerTest, FullPackStopsAtNoAndAtAFailedBuild) {
  MakeArchive(false);
  manager->FormShow();
  ASSERT_TRUE(manager->FullUnpack(DatabaseSet::Single));
  const std::string archiveBefore = ReadAll(settings.DatabaseResPath);
  const std::string items = Unpacked(DatabaseSet::Single) + "items.idb";
  const std::string itemsBefore = ReadAll(items);
  WriteAll(Sources(DatabaseSet::Single) + "items" + kDelim + "1" + kDelim + "0000001.zap", "changed");

  prompts.Reset();
  prompts.answers = {Answer::No};
  EXPECT_FALSE(manager->FullPack(DatabaseSet::Single));
  EXPECT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(ReadAll(items), itemsBefore);
  EXPECT_TRUE(manager->AskConfirmations);

  for (int n = 1; n <= 11; ++n)
    MakeFolders(Sources(DatabaseSet::Single) + "perks" + kDelim + std::to_string(n) + kDelim);
  prompts.Reset();
  EXPECT_FALSE(manager->FullPack(DatabaseSet::Single));
  EXPECT_TRUE(manager->AskConfirmations);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1].icon, Icon::Error);
  EXPECT_EQ(ReadAll(settings.DatabaseResPath), archiveBefore);
}

// Generating never empties a source root that holds the set's own input.
TEST_F(SourceManagerTest, GenerateRefusesARootHoldingTheUnpackFolder) {
  MakeArchive(false);
  settings.DatabaseResIsh = root + "game" + kDelim;  // holds res/database_res/
  manager->FormShow();
  prompts.answers = {Answer::Yes};
  ASSERT_TRUE(manager->UnpackArchive(DatabaseSet::Single));
  prompts.Reset();
  prompts.answers = {Answer::Yes};
  EXPECT_FALSE(manager->GenerateSources(DatabaseSet::Single));
  EXPECT_EQ(prompts.shown.back().text, "Папка " + settings.DatabaseResIsh + " содержит " +
                                           Unpacked(DatabaseSet::Single) +
                                           ", с которым идет работа; она не будет очищена. Исходник не получен.");
  EXPECT_TRUE(manager->SingleUnpackOk());
  EXPECT_TRUE(IsFile(settings.DatabaseResPath));
}

TEST_F(SourceManagerTest, UnpackingAnswerNoKeepsTheUnpackFolder) {
  MakeArchive(false);
  manager->FormShow();
  ASSERT_TRUE(manager->UnpackArchive(DatabaseSet::Single));
  const std::string mine = Unpacked(DatabaseSet::Single) + "items.idb";
  WriteAll(mine, "edited");
  prompts.Reset();
  prompts.answers = {Answer::No};
  EXPECT_FALSE(manager->FullUnpack(DatabaseSet::Single));
  EXPECT_EQ(ReadAll(mine), "edited");
  EXPECT_FALSE(manager->SourcesRegenerated);
}

// Each action says in one line what it did and how long it took: the
// databases and records it went through, or that it did not finish.
TEST_F(SourceManagerTest, EachActionReportsWhatItDidAndItsTime) {
  MakeArchive(false);
  MakeFolders(settings.DatabaseResIsh);
  manager->FormShow();
  std::vector<std::string> lines;
  manager->onStatus = [&lines](const std::string& text) { lines.push_back(text); };
  ASSERT_TRUE(manager->Run(DatabaseSet::Single, SourceAction::FullUnpack));
  std::int64_t records = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Sources(DatabaseSet::Single)))
    records += entry.path().extension() == ".zap";
  ASSERT_GT(records, 0);
  ASSERT_EQ(lines.size(), 1u);
  const std::string head = "Полная распаковка: 8 баз, " + RecordsText(records) + ", ";
  EXPECT_EQ(lines[0].substr(0, head.size()), head) << lines[0];
  // std::regex: GoogleTest's own regular expressions differ between systems.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(".*, [0-9]+,[0-9] с"))) << lines[0];

  ASSERT_TRUE(manager->Run(DatabaseSet::Single, SourceAction::Build));
  EXPECT_EQ(lines[1].substr(0, 30), ("Генерация баз: 8 баз, " + RecordsText(records)).substr(0, 30));
  prompts.answers = {Answer::No};
  EXPECT_FALSE(manager->Run(DatabaseSet::Single, SourceAction::FullPack));
  EXPECT_THAT(lines[2], ::testing::StartsWith("Полная запаковка не завершена, "));
}

}  // namespace
}  // namespace didevu::testing
