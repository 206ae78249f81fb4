// Start-up against a real Wine: the game's key is written by Wine's own
// `reg`, the folders are looked up in a real prefix, and the old program's
// entry is deleted while a wineserver holds the registry in its memory.
// Skipped where wine is not installed. One throw-away prefix serves every
// test here, since making one takes half a minute.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "core/ScriptedPrompts.h"
#include "platform/Process.h"
#include "platform/WineServer.h"
#include "support/FsHelpers.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;

class WinePrefix : public ::testing::Environment {
 public:
  static inline std::string folder;  // empty when wine is missing
  static inline std::string skipReason;

  void SetUp() override {
    if (!Starts("wine") || !Starts("wineserver")) {
      skipReason = "wine is not installed";
      return;
    }
    std::string pattern = Utf8FromPath(std::filesystem::temp_directory_path() / "didevu-wine-XXXXXX");
    if (!mkdtemp(pattern.data())) {
      skipReason = "no temporary folder for a Wine prefix";
      return;
    }
    folder = pattern;
    // wineboot makes the prefix; the server then saves it when it ends.
    if (RunWineTool(folder, {"wineboot", "-i"}) != 0) skipReason = "wine could not make a prefix";
    Server("-w");
  }

  void TearDown() override {
    if (folder.empty()) return;
    Server("-k");
    Server("-w");
    // Debian's Wine keeps its server folder in the temporary folder, named
    // in the prefix.
    std::string serverFolder;
    std::ifstream(PathFromUtf8(folder + "/wineserver")) >> serverFolder;
    std::error_code ec;
    if (serverFolder.starts_with("wine-") && serverFolder.find('/') == std::string::npos)
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / serverFolder, ec);
    std::filesystem::remove_all(PathFromUtf8(folder), ec);
  }

  // wineserver -p (start and stay), -k (end, saving the registry), -w
  // (wait until it has ended).
  static void Server(const std::string& flag) {
    Command command{"wineserver", {flag}, {}, false};
    command.environment = {{"WINEPREFIX", folder}};
    command.quiet = true;
    RunAndWait(command, nullptr);
  }

  static void Reg(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"reg"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunWineTool(folder, all), 0) << arguments.at(0) << " " << arguments.at(1);
  }

 private:
  static bool Starts(const std::string& name) {
    Command command{name, {"--version"}, {}, false};
    command.quiet = true;
    return RunAndWait(command, nullptr).start.Started();
  }
};

[[maybe_unused]] const auto* const kPrefix = ::testing::AddGlobalTestEnvironment(new WinePrefix);

class WinePrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WinePrefix::skipReason.empty()) GTEST_SKIP() << WinePrefix::skipReason;
    settings.programFolder = program.Folder();
  }
  void RunStartUp(Registry& registry) {
    StartUp startUp(settings, prompts, registry, {1024, 768});
    startUp.Run();
  }

  TempFolder program;
  Settings settings;
  ScriptedPrompts prompts;  // answers OK and Yes
};

TEST_F(WinePrefixTest, StartUpMapsTheGameFoldersToTheFoldersOfThePrefix) {
  const std::string& prefix = WinePrefix::folder;
  // On disk as the installer made them; in the registry as the user typed.
  std::filesystem::create_directories(PathFromUtf8(prefix + "/drive_c/Старые базы/Duskmoor/res"));
  const std::string key = "HKCU\\Software\\Greyfen Works\\Duskmoor\\Path Settings";
  WinePrefix::Reg({"add", key, "/v", "WORK PATH", "/d", "C:\\СТАРЫЕ БАЗЫ\\Duskmoor\\", "/f"});
  WinePrefix::Reg({"add", key, "/v", "RESOURCES PATH", "/d", "c:\\старые Базы\\DUSKMOOR\\Res\\", "/f"});
  WinePrefix::Reg({"add", key, "/v", "CD-ROM PATH", "/d", "C:\\Старые базы\\Нет такой\\", "/f"});
  WinePrefix::Server("-w");  // the server has written the registry files
  ASSERT_FALSE(WineServerRuns(prefix));

  auto registry = OpenWineRegistry(prefix);
  RunStartUp(*registry);

  const std::string drive = prefix + "/dosdevices/c:/";
  EXPECT_EQ(settings.DmPath, drive + "Старые базы/Duskmoor/");
  EXPECT_EQ(settings.DmResPath, drive + "Старые базы/Duskmoor/res/");
  EXPECT_EQ(settings.DmCdPath, drive + "Старые базы/Нет такой/");  // not there: kept as written
  EXPECT_TRUE(IsFolder(settings.DmResPath));
  EXPECT_EQ(settings.DatabaseResPath, settings.DmResPath + "database.res");
  ASSERT_FALSE(prompts.shown.empty());
  EXPECT_EQ(prompts.shown[0].text, "ДМ найдены по пути..." + settings.DmPath);
}

TEST_F(WinePrefixTest, TheOldEntryDeletedWhileAWineserverRunsStaysDeleted) {
  const std::string& prefix = WinePrefix::folder;
  const std::string key = "HKLM\\Software\\VaDadode";
  WinePrefix::Reg({"add", key, "/v", "DMPath", "/d", "C:\\Старые базы\\Duskmoor\\", "/f"});
  // A 32-bit program's entry as well, under Wow6432Node: it has to go too.
  WinePrefix::Reg({"add", key + "\\Sub", "/v", "x", "/d", "y", "/reg:32", "/f"});
  WinePrefix::Server("-w");
  ASSERT_NE(ReadFile(prefix + "/system.reg").find("Wow6432Node\\\\VaDadode\\\\Sub"), std::string::npos);
  // A server that stays, as while the game or any Windows program runs: it
  // would write the entry back over a registry file that lacks it.
  WinePrefix::Server("-p");
  ASSERT_TRUE(WineServerRuns(prefix));

  auto registry = OpenWineRegistry(prefix);
  RunStartUp(*registry);  // both questions answered Yes

  const std::string failed = "Не удалось удалить из реестра запись старой версии программы (\\Software\\VaDadode).";
  for (const auto& shown : prompts.shown) EXPECT_NE(shown.text, failed);
  EXPECT_EQ(settings.DmPath, prefix + "/dosdevices/c:/Старые базы/Duskmoor/");
  registry->SetRoot(RegistryRoot::LocalMachine);
  EXPECT_FALSE(registry->KeyExists("\\Software\\VaDadode"));

  WinePrefix::Server("-k");  // the server saves the registry as it ends
  WinePrefix::Server("-w");
  EXPECT_FALSE(WineServerRuns(prefix));
  auto afterSave = OpenWineRegistry(prefix);
  afterSave->SetRoot(RegistryRoot::LocalMachine);
  EXPECT_FALSE(afterSave->KeyExists("\\Software\\VaDadode"));
  EXPECT_EQ(ReadFile(prefix + "/system.reg").find("VaDadode"), std::string::npos);
}

}  // namespace
}  // namespace didevu
