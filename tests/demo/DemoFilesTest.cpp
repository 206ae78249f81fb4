// Templates, settings, texts and the demo folder script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoSections.h"
#include "core/Conversions.h"
#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "demo/Demo.h"
#include "support/AnIniFile.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;

// Splits at every occurrence of separator and keeps empty parts, so n separators always give n + 1
// parts. For example, "a\r\nb\r\n" split at "\r\n" gives "a", "b", "".
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

TEST(DemoTemplates, OneTemplatePerSectionNamedInItsFieldOneWithTheSectionsFields) {
  // The first record of every section, to compare the templates with.
  std::map<std::string, std::string> firstRecords;  // "items/2" -> record
  // Keyed as "base/tag". The 26 entries match the sum of the section counts in kFieldCounts:
  // 6+2+3+3+1+2+5+4.
  for (const DemoFile& file : DemoDatabases(false))
    for (const ParsedSection& s : ParseDatabase(file.bytes).sections)
      firstRecords[FileBaseOf(file.name) + "/" + std::to_string(s.tag)] = std::string(s.records.at(0));
  ASSERT_EQ(firstRecords.size(), 26u);

  // Maps a template folder's first part back to the database file whose field counts apply.
  std::map<std::string, std::string> fileOfBase;  // "items" -> "items.idb"
  for (const auto& [file, counts] : kFieldCounts) fileOfBase[FileBaseOf(file)] = file;

  std::set<std::string> folders;
  for (const DemoFile& t : DemoTemplates()) {
    SCOPED_TRACE(t.name);
    std::vector<std::string> parts = SplitAt(t.name, "/");
    ASSERT_GE(parts.size(), 2u);
    ASSERT_TRUE(parts.back().ends_with(".zap"));
    std::string name = parts.back().substr(0, parts.back().size() - 4);
    // Sound templates sit outside the per-section layout and are plain text, not records.
    if (parts[0] == "ASounds") {
      // A sound: file, number, text, code, each line ended by CR LF.
      std::vector<std::string> lines = SplitAt(t.bytes, "\r\n");
      // Four lines each ended by CR LF split into four lines plus an empty fifth part.
      ASSERT_EQ(lines.size(), 5u);
      EXPECT_EQ(lines[4], "");
      EXPECT_TRUE(IsIntText(lines[1]));
      EXPECT_NE(lines[3], "");
      continue;
    }
    // Every other template is "base/section/name.zap". The folder must be new, so each section has
    // at most one template.
    ASSERT_EQ(parts.size(), 3u);
    std::string folder = parts[0] + "/" + parts[1];
    EXPECT_TRUE(folders.insert(folder).second) << "two templates in " << folder;
    ASSERT_TRUE(firstRecords.count(folder));

    ScriptedPrompts prompts;
    TZapisBaziDm record(prompts), original(prompts);
    record.Load(t.bytes, static_cast<std::int32_t>(t.bytes.size()));
    original.Load(firstRecords[folder], static_cast<std::int32_t>(firstRecords[folder].size()));
    EXPECT_EQ(record.FieldCount,
              kFieldCounts.at(fileOfBase.at(parts[0])).at(std::stoi(parts[1]) - 1));
    // Field 1 must hold the file name without ".zap", followed by a zero. Fields 2 onward must
    // match the section's first record.
    EXPECT_EQ(record.GetField(1), name + '\0');
    for (int n = 2; n <= original.FieldCount; ++n) EXPECT_EQ(record.GetField(n), original.GetField(n));
    EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  }
  // 26 folders, one for each section found above, so no section lacks a template.
  EXPECT_EQ(folders.size(), 26u);

  TempFolder temp;
  ASSERT_TRUE(WriteDemoTemplates(temp.Folder()));
  // Written templates must land under shablons/ with the same relative names and bytes.
  for (const DemoFile& t : DemoTemplates()) EXPECT_EQ(ReadFile(temp("shablons/" + t.name)), t.bytes);
}

TEST(DemoIni, HoldsTheThirtyFourKeysWithPathsIntoTheProgramFolder) {
  const std::string program = std::string(1, kDelim) + "demo" + kDelim + "prog" + kDelim;
  const std::string text = DemoIniText(program);
  EXPECT_EQ(DemoIniText(WithoutBackslash(program)), text);
  ASSERT_TRUE(text.ends_with("\r\n"));
  // Splitting at LF and at CR LF gives the same count only if every LF follows a CR.
  EXPECT_EQ(SplitAt(text, "\n").size(), SplitAt(text, "\r\n").size()) << "a line ends without CR";

  // The final CR LF is dropped so no empty last part appears. The 35 lines are the section header
  // plus 34 keys.
  std::vector<std::string> lines = SplitAt(text.substr(0, text.size() - 2), "\r\n");
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], "[MainSettings]");
  // Keys in the order they must appear, spelled as the settings reader expects them.
  const char* const keys[] = {
      "Ver", "DmPath", "DmResPath", "DmCdPath", "DefalDir", "MfHeight", "MfWidth", "MfTop",
      "MfLeft", "MfWstate", "AiinfoResPath", "DatabaseResPath", "DatabaselmpResPath",
      "FiguresResPath", "GfxResPath", "MaterialsResPath", "MenusResPath", "OutroResPath",
      "RedressResPath", "SfxResPath", "SpeechResPath", "TextsResPath", "TextslmpResPath",
      "TexturesResPath", "DatabaseResIsh", "DatabaselmpResIsh", "TextsEdStart", "OptStandRes",
      "TxtEdDlgFiltList", "TxtEdDlgActFilt", "TxtEdDlg1Click", "TxtEdDlgUseCritSiz",
      "TxtEdDlgCritSiz", "TxtEdDlgWordWrap"};
  std::map<std::string, std::string> values;
  for (int i = 0; i < 34; ++i) {
    // Splits at the first '=', so a value may itself contain '='.
    std::size_t eq = lines[i + 1].find('=');
    ASSERT_NE(eq, std::string::npos);
    EXPECT_EQ(lines[i + 1].substr(0, eq), keys[i]);
    values[keys[i]] = lines[i + 1].substr(eq + 1);
  }
  // Resource files and the texts start folder live under program/game/res/.
  const std::string res = program + "game" + kDelim + "res" + kDelim;
  EXPECT_EQ(values["DmPath"], program + "game" + kDelim);
  EXPECT_EQ(values["DmResPath"], res);
  EXPECT_EQ(values["DefalDir"], program);
  EXPECT_EQ(values["DatabaseResPath"], res + "database.res");
  EXPECT_EQ(values["DatabaselmpResPath"], res + "databaselmp.res");
  EXPECT_EQ(values["TextsResPath"], res + "texts.res");
  EXPECT_EQ(values["TexturesResPath"], res + "textures.res");
  EXPECT_EQ(values["DatabaseResIsh"], program + "bases" + kDelim + "database" + kDelim);
  EXPECT_EQ(values["DatabaselmpResIsh"], program + "bases" + kDelim + "databaselmp" + kDelim);
  EXPECT_EQ(values["TextsEdStart"], res + "texts_res" + kDelim);
  for (const char* key : {"Ver", "OptStandRes", "TxtEdDlgActFilt", "TxtEdDlgUseCritSiz",
                          "TxtEdDlgWordWrap"})
    EXPECT_EQ(values[key], "1") << key;
  EXPECT_EQ(values["TxtEdDlg1Click"], "0");
  EXPECT_EQ(values["TxtEdDlgCritSiz"], "100000");
  // The filter list is split at '|'. Only the part count and the first and last two parts are
  // checked.
  std::vector<std::string> filters = SplitAt(values["TxtEdDlgFiltList"], "|");
  ASSERT_EQ(filters.size(), 56u);
  EXPECT_EQ(filters[0], "*");
  EXPECT_EQ(filters[1], "все что только можно :)");
  EXPECT_EQ(filters[54], "*.mq");
  EXPECT_EQ(filters[55], "МКУ-шки");

  // The settings store reads the written file back.
  TempFolder temp;
  ASSERT_TRUE(WriteDemoIni(temp("prog/DiDevu.ini"), temp("prog")));
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  ini.LoadFromFile(temp("prog/DiDevu.ini"));
  EXPECT_EQ(ini.ReadString("MainSettings", "DatabaseResIsh"), temp("prog/bases/database/"));
  EXPECT_EQ(ini.ReadInteger("MainSettings", "MfWstate"), 3);
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
}

TEST(DemoTexts, Cp1251TextsWithCrLfAndOneRtfFileMatchingTheDefaultFilters) {
  // Each text's name must start with one of these prefixes.
  const std::vector<std::string> masks{"briefing", "map.txt", "perk", "string", "unit", "weapon"};
  bool rtf = false;
  for (const DemoFile& file : DemoTexts()) {
    SCOPED_TRACE(file.name);
    bool matched = false;
    for (const std::string& m : masks) matched = matched || file.name.starts_with(m);
    EXPECT_TRUE(matched);
    // A round trip through UTF-8 and back returns the same bytes only if each byte converts both
    // ways as CP1251.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(file.bytes)), file.bytes) << "not CP1251";
    if (file.name.ends_with(".rtf")) {
      rtf = true;
      EXPECT_TRUE(file.bytes.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
      int depth = 0;
      // Every byte must be below 0x80, so non-ASCII letters appear only as escapes. A backslash
      // skips the next byte, so escaped braces do not count. For example, "{\b x}" goes to depth 1
      // and back to 0, while depth never goes below 0 and ends at 0.
      for (std::size_t i = 0; i < file.bytes.size(); ++i) {
        char c = file.bytes[i];
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "raw byte at " << i;
        if (c == '\\') {
          ++i;
        } else if (c == '{') {
          ++depth;
        } else if (c == '}') {
          EXPECT_GE(--depth, 0);
        }
      }
      EXPECT_EQ(depth, 0);
      // The file must use bold and italic groups, a hex escape and a paragraph break.
      for (const char* control : {"{\\b ", "{\\i ", "\\'e0", "\\par"})
        EXPECT_NE(file.bytes.find(control), std::string::npos) << control;
      continue;
    }
    // Plain texts must end with CR LF and use no bare LF. At least one byte must be 0xC0 or above,
    // which is where CP1251 puts Cyrillic letters.
    ASSERT_TRUE(file.bytes.ends_with("\r\n"));
    EXPECT_EQ(SplitAt(file.bytes, "\n").size(), SplitAt(file.bytes, "\r\n").size());
    EXPECT_TRUE(std::any_of(file.bytes.begin(), file.bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0xC0; }))
        << "no Cyrillic";
  }
  EXPECT_TRUE(rtf);
}

#ifndef _WIN32
// Returns the status from std::system, which is zero when the command succeeds. Quoted wraps a
// path in single quotes for the shell.
int RunShell(const std::string& command) { return std::system(command.c_str()); }
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Extracts an archive with the stand-in into a fresh folder and compares
// what comes out with the files the demo writes.
void ExpectArchiveHolds(const std::string& resbuild, const std::string& archive,
                        const std::vector<DemoFile>& files) {
  SCOPED_TRACE(archive);
  TempFolder out;
  // Extracts every entry of the archive into the fresh folder.
  ASSERT_EQ(RunShell("cd " + Quoted(out.Folder()) + " && " + Quoted(resbuild) + " e " +
                Quoted(archive) + " '*' >/dev/null"),
            0);
  std::size_t count = 0;
  // Counts regular files at any depth, so entries stored under subfolders are included.
  for (auto& entry : std::filesystem::recursive_directory_iterator(out.Folder()))
    count += entry.is_regular_file();
  EXPECT_EQ(count, files.size());
  for (const DemoFile& f : files) EXPECT_EQ(ReadFile(out(f.name)), f.bytes) << f.name;
}

TEST(DemoFolderScript, PreparesTheFolderOnceWithArchivesOfTheDemoData) {
  // Needs DIDEVU_BIN set. Its parent folder is passed to the script as the build folder.
  const char* bin = std::getenv("DIDEVU_BIN");
  ASSERT_NE(bin, nullptr);
  const std::string build = std::string(bin) + "/..";
  const std::string script = std::string(DIDEVU_SOURCE_DIR) + "/scripts/demo-folder.sh";

  TempFolder temp;
  const std::string prog = temp("prog/");
  // The script takes the build folder and the target program folder.
  ASSERT_EQ(RunShell("bash " + Quoted(script) + " " + Quoted(build) + " " + Quoted(temp("prog")) +
                " >/dev/null"),
            0);
  // A first run must write the settings text for this exact folder and the readme.
  EXPECT_EQ(ReadFile(prog + "DiDevu.ini"), DemoIniText(prog));
  EXPECT_EQ(ReadFile(prog + "readme.txt"), DemoReadmeText());
  EXPECT_TRUE(IsFolder(prog + "bases"));
  for (const DemoFile& t : DemoTemplates()) EXPECT_EQ(ReadFile(prog + "shablons/" + t.name), t.bytes);
  // starter.exe must carry the owner execute bit.
  auto starter = std::filesystem::status(prog + "game/starter.exe").permissions();
  EXPECT_NE(starter & std::filesystem::perms::owner_exec, std::filesystem::perms::none);

  const std::string resbuild = prog + "resbuild.exe";
  // The single set goes into database.res and the multi set into databaselmp.res. texts.res holds
  // the texts, which also appear loose in texts_res.
  ExpectArchiveHolds(resbuild, prog + "game/res/database.res", DemoDatabases(false));
  ExpectArchiveHolds(resbuild, prog + "game/res/databaselmp.res", DemoDatabases(true));
  ExpectArchiveHolds(resbuild, prog + "game/res/texts.res", DemoTexts());
  for (const DemoFile& f : DemoTexts()) EXPECT_EQ(ReadFile(prog + "game/res/texts_res/" + f.name), f.bytes);

  // A second run leaves the folder's data alone, and nothing is left beside it.
  testing::WriteFile(prog + "DiDevu.ini", "[MainSettings]\r\nVer=1\r\n");
  ASSERT_EQ(RunShell("bash " + Quoted(script) + " " + Quoted(build) + " " + Quoted(temp("prog")) +
                " >/dev/null"),
            0);
  EXPECT_EQ(ReadFile(prog + "DiDevu.ini"), "[MainSettings]\r\nVer=1\r\n");
  std::vector<std::string> beside;
  // Only prog may exist in the temp folder, so the script leaves nothing beside the folder it
  // prepares.
  for (auto& entry : std::filesystem::directory_iterator(temp.Folder()))
    beside.push_back(entry.path().filename().string());
  EXPECT_THAT(beside, ::testing::ElementsAre("prog"));
}
#endif

}  // namespace
}  // namespace didevu
