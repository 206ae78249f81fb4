// Sample data for trying the editor out without the game: a database of
// every kind, a template for every section, the settings file, a few text
// resources and the readme of a demo program folder.
//
// Folder arguments may end with the platform's delimiter or not. Every
// writer returns false when a folder or file could not be written; files
// are written whole (temporary file and rename).
#pragma once

#include <string>
#include <vector>

namespace didevu {

struct DemoFile {
  std::string name;   // a path relative to the folder written into, "/" between parts
  std::string bytes;
};

// The database files of the single set (items.idb ... units.udb), or of
// the multi set, which lacks acks.db and quests.qdb.
std::vector<DemoFile> DemoDatabases(bool multi = false);
bool WriteDemoDatabases(const std::string& folder, bool multi = false);

// One template per section, "items/2/sword_long_base.zap" and so on, taken
// from the section's first demo record with the template's name in field 1;
// and three sound templates "ASounds/ok_base.zap" and so on.
std::vector<DemoFile> DemoTemplates();
// Writes them under programFolder + "shablons".
bool WriteDemoTemplates(const std::string& programFolder);

// DiDevu.ini for a demo program folder: [MainSettings] with its 34 keys,
// paths pointing at programFolder's game/ and bases/ folders. UTF-8, as
// the program writes it, with CR LF line ends.
std::string DemoIniText(const std::string& programFolder);
// Writes DemoIniText(programFolder) to iniFile (the program folder may be
// prepared elsewhere and moved into place later).
bool WriteDemoIni(const std::string& iniFile, const std::string& programFolder);

// A few CP1251 text resources with CR LF line ends and one RTF file.
std::vector<DemoFile> DemoTexts();
bool WriteDemoTexts(const std::string& folder);

// readme.txt of the demo program folder (UTF-8, Russian and English).
std::string DemoReadmeText();
bool WriteDemoReadme(const std::string& programFolder);

}  // namespace didevu
