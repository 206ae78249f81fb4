/*
 * Creates DiDevu.ini or brings it up to date at program start, then loads Settings from it. Run
 * picks Upgrade, which steps an old Ver through 1.7.0, then 1.8.0, then 1 and saves after each
 * step. Otherwise it picks FirstStart, which fills defaults from the registry, the screen size and
 * the program folder, then writes every key to a new file. Either way the file is read back
 * afterwards, and the window-closed flags and database unpack folders are set. Inside FirstStart,
 * DetectGame, ImportOldEntry and SetArchivePaths run in an order where each may overwrite what
 * came before.
 */
#include "app/StartUp.h"

#include "archives/ArchiveNames.h"
#include "app/SectionEditorMenu.h"
#include "support/AnIniFile.h"
#include "support/FsHelpers.h"

namespace didevu {

namespace {

constexpr std::string_view kSection = "MainSettings";
// The version named in the upgrade notice; the file itself stores Ver as the integer 1.
constexpr char kCurrentVer[] = "1";

// parent + name + kDelim, so the result can serve as the parent of a further Folder call.
std::string Folder(std::string_view parent, std::string_view name) {
  return std::string(parent) + std::string(name) + kDelim;
}

}  // namespace

std::string ProgramFolderOf(std::string_view executablePath) {
  std::size_t cut = executablePath.find_last_of(kDelim);
#ifdef _WIN32
  // Qt hands out "/" even on Windows.
  std::size_t slash = executablePath.find_last_of('/');
  // For "C:/DiDevu/didevu.exe" the last '/' is the later separator, giving "C:/DiDevu/".
  if (slash != std::string_view::npos && (cut == std::string_view::npos || slash > cut)) cut = slash;
#endif
  // A bare file name yields an empty folder, so IniPath becomes just "DiDevu.ini".
  if (cut == std::string_view::npos) return {};
  return std::string(executablePath.substr(0, cut + 1));
}

void StartUp::MarkAllWindowsClosed(Settings& settings) {
  // Every section editor class plus the resource window is entered as closed explicitly.
  for (const auto& item : kSectionEditorMenu) settings.SetClosed(item.windowClass, true);
  settings.SetClosed("TResursForm", true);
}

void StartUp::Run() {
  version_ = TVerInfoTxtFormat::Program();

  // Only the presence of the file decides; its contents are not checked here.
  if (IsFile(settings_.IniPath()))
    Upgrade();
  else
    FirstStart();

  TAnIniFile ini(prompts_);
  // Read back from disk after either branch, so the values in memory are those in the file, not
  // the ones FirstStart left in Settings.
  ini.LoadFromFile(settings_.IniPath());
  settings_.ReadAllKeys(ini);

  MarkAllWindowsClosed(settings_);
  // Computed after the read, so they follow the archive paths actually stored.
  settings_.DatabaseResFolder = ArchiveFolder(settings_.DatabaseResPath);
  settings_.DatabaselmpResFolder = ArchiveFolder(settings_.DatabaselmpResPath);
}

void StartUp::Upgrade() {
  TAnIniFile ini(prompts_);
  ini.LoadFromFile(settings_.IniPath());
  // Read as text because older files store dotted versions.
  std::string ver = ini.ReadString(kSection, "Ver");

  if (ver == "1.7.0") {
    // 1.7.0 had no text editor settings.
    settings_.SetTextEditorDefaults();
    ini.WriteString(kSection, "Ver", "1.8.0");
    settings_.WriteKeys(ini, {"TxtEdDlgFiltList", "TxtEdDlgActFilt", "TxtEdDlg1Click",
                              "TxtEdDlgUseCritSiz", "TxtEdDlgCritSiz", "TxtEdDlgWordWrap"});
    ini.SaveToFile(settings_.IniPath());
    // Lets the next step run in the same call, so a 1.7.0 file reaches 1 in one start-up.
    ver = "1.8.0";
  }
  if (ver == "1.8.0") {
    ini.WriteInteger(kSection, "Ver", 1);
    ini.SaveToFile(settings_.IniPath());
    prompts_.Show(Icon::Information, std::string("DiDevu.ini обновлен до версии ") + kCurrentVer,
                  "Информация", Buttons::Ok);
  }
  // Version 1 needs nothing; an unknown version is read as it is.
}

void StartUp::FirstStart() {
  const std::string& pf = settings_.programFolder;

  DetectGame();

  settings_.DefalDir = pf;
  // For a 1920x1080 screen this gives height 930, width 1770, top 21 and left 38 (integer
  // division).
  settings_.MfHeight = screen_.height - 150;
  settings_.MfWidth = screen_.width - 150;
  settings_.MfTop = screen_.height / 50;
  settings_.MfLeft = screen_.width / 50;
  settings_.MfWstate = 3;
  std::string bases = Folder(pf, "bases");
  settings_.DatabaseResIsh = Folder(bases, "database");
  settings_.DatabaselmpResIsh = Folder(bases, "databaselmp");
  // Only the bases folder is made here; the two database folders inside it are named but not
  // created.
  MakeFolders(bases);
  SetArchivePaths();
  settings_.OptStandRes = true;
  settings_.SetTextEditorDefaults();

  // Runs after the defaults, so an accepted old entry overrides them.
  ImportOldEntry();

  settings_.Ver = 1;
  TAnIniFile ini(prompts_);
  // Starts from an empty document, so the new file holds exactly the 34 keys in file order.
  ini.Clear();
  settings_.WriteAllKeys(ini);
  ini.SaveToFile(settings_.IniPath());
}

void StartUp::DetectGame() {
  registry_.SetRoot(RegistryRoot::CurrentUser);
  if (registry_.KeyExists(kGameKey)) {
    registry_.OpenKey(kGamePathsKey);
    settings_.DmPath = registry_.LocalPath(registry_.ReadString("WORK PATH"));
    settings_.DmResPath = registry_.LocalPath(registry_.ReadString("RESOURCES PATH"));
    settings_.DmCdPath = registry_.LocalPath(registry_.ReadString("CD-ROM PATH"));
    registry_.CloseKey();
    prompts_.Show(Icon::Information, "ДМ найдены по пути..." + settings_.DmPath, {}, Buttons::Ok);
    return;
  }
  prompts_.Show(Icon::Warning, "Следов ДМ в реестре нифига не обнаружилось :(", {}, Buttons::Ok);
  // With no game entry, the game paths point at TempDm and its res folder under the program
  // folder, and both are created; the CD path is the game path itself.
  settings_.DmPath = Folder(settings_.programFolder, "TempDm");
  settings_.DmResPath = Folder(settings_.DmPath, "res");
  settings_.DmCdPath = settings_.DmPath;
  MakeFolders(settings_.DmPath);
  MakeFolders(settings_.DmResPath);
}

void StartUp::ImportOldEntry() {
  // The old program entry is looked for in the machine-wide hive, unlike the game key.
  registry_.SetRoot(RegistryRoot::LocalMachine);
  if (!registry_.KeyExists(kOldProgramKey)) return;

  const std::string caption(kAppTitle);
  Answer use = prompts_.Show(
      Icon::Question,
      "Обнаружена старая запись в реестре. Использовать ее для создания *.ini-файла конфигурации?",
      caption, Buttons::YesNo);
  // If the key cannot be opened, a Yes changes nothing and the defaults stay.
  if (use == Answer::Yes && registry_.OpenKey(kOldProgramKey)) {
    settings_.DmPath = registry_.LocalPath(registry_.ReadString("DMPath"));
    settings_.DmResPath = registry_.LocalPath(registry_.ReadString("DMRezPath"));
    settings_.DefalDir = registry_.LocalPath(registry_.ReadString("DefalDir"));
    // A window value the old entry lacks keeps its fresh-file value.
    auto readInt = [&](const char* name, std::int32_t& into) {
      if (auto n = registry_.ReadInteger(name)) into = *n;
    };
    readInt("MfHeight", settings_.MfHeight);
    readInt("MfWidth", settings_.MfWidth);
    readInt("MfTop", settings_.MfTop);
    readInt("MfLeft", settings_.MfLeft);
    readInt("MfWstate", settings_.MfWstate);
    std::string bases = registry_.LocalPath(registry_.ReadString("PathBasesIsh"));
    // The stored folder may lack its trailing delimiter; an empty value stays empty, and Folder
    // then yields just the name and a delimiter.
    if (!bases.empty()) bases = WithBackslash(bases);
    settings_.DatabaseResIsh = Folder(bases, "database");
    settings_.DatabaselmpResIsh = Folder(bases, "databaselmp");
    registry_.CloseKey();
    // Recomputed because DmResPath may have just changed.
    SetArchivePaths();
  }

  // Asked whether or not the old entry was used.
  Answer clean = prompts_.Show(Icon::Question, "Очистить реестр от записей старых версий программы?",
                               caption, Buttons::YesNo);
  // Start-up goes on either way, but the user should know that the entry,
  // and with it the questions above, will be there again next time.
  if (clean == Answer::Yes && !registry_.DeleteKey(kOldProgramKey))
    prompts_.Show(Icon::Warning,
                  "Не удалось удалить из реестра запись старой версии программы (" +
                      std::string(kOldProgramKey) + ").",
                  caption, Buttons::Ok);
}

void StartUp::SetArchivePaths() {
  // Names are appended directly, so DmResPath must end with the delimiter, as Folder() makes it in
  // DetectGame.
  const std::string& res = settings_.DmResPath;
  settings_.AiinfoResPath = res + "aiinfo.res";
  settings_.DatabaseResPath = res + "database.res";
  settings_.DatabaselmpResPath = res + "databaselmp.res";
  settings_.FiguresResPath = res + "figures.res";
  settings_.GfxResPath = res + "gfx.res";
  settings_.MaterialsResPath = res + "materials.res";
  settings_.MenusResPath = res + "menus.res";
  settings_.OutroResPath = res + "outro.res";
  settings_.RedressResPath = res + "redress.res";
  settings_.SfxResPath = res + "sfx.res";
  settings_.SpeechResPath = res + "speech.res";
  settings_.TextsResPath = res + "texts.res";
  settings_.TextslmpResPath = res + "textslmp.res";
  settings_.TexturesResPath = res + "textures.res";
  // The text editor starts in the folder ArchiveFolder derives from the texts archive.
  settings_.TextsEdStart = ArchiveFolder(settings_.TextsResPath);
}

}  // namespace didevu
