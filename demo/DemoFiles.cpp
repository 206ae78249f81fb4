// The demo's files other than the databases: templates, settings, text
// resources and the readme.
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/Cp1251.h"
#include "demo/Demo.h"
#include "demo/DemoInternal.h"
#include "demo/DemoLayouts.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {

namespace demo {

bool WriteFiles(const std::string& folder, const std::vector<DemoFile>& files) {
  std::string root = WithBackslash(folder);
  bool ok = true;
  for (const DemoFile& file : files) {
    // Names use '/' between parts, and each one is turned into the platform delimiter before the
    // folder is taken.
    std::string path = root + file.name;
    for (char& c : path)
      if (c == '/') c = kDelim;
    std::string dir = FileDirOf(path);
    // A folder is created only when it is missing; if creating it fails, that file is skipped and
    // the result becomes false.
    if (!IsFolder(dir) && !MakeFolders(dir)) {
      ok = false;
      continue;
    }
    // The write comes before "&& ok" so that later files are still written after an earlier
    // failure.
    ok = WriteFileAtomically(path, file.bytes) && ok;
  }
  return ok;
}

namespace {

// Lines joined with CR LF, the last one ended too, as CP1251.
std::string TextFile(std::initializer_list<std::string_view> lines) {
  std::string text;
  // Each line is converted and gets CR LF, the last one included. Example: {"a", "b"} gives
  // "a\r\nb\r\n".
  for (std::string_view line : lines) text += Cp1251(line) + "\r\n";
  return text;
}

// A UTF-8 text as RTF text: CP1251 bytes above 127 as \'hh escapes.
std::string RtfText(std::string_view utf8) {
  std::string out;
  // The text is converted to CP1251 first, so the escapes hold CP1251 byte values that match the
  // header's ansicpg1251.
  for (char c : Cp1251(utf8)) {
    auto b = static_cast<unsigned char>(c);
    // Backslash and braces are RTF syntax, so they are escaped with a backslash.
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (b >= 0x80) {
      char hex[8];
      // The escape is two lowercase hex digits, for example byte 0xE0 becomes \'e0; its four
      // characters and the terminator fit in the 8-byte buffer.
      std::snprintf(hex, sizeof hex, "\\'%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string DemoRtf() {
  // The header declares code page 1251 and two fonts with charset 204. \f0 is used for the Russian
  // paragraphs, and the closing line switches to \f1.
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
      "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs24 ";
  rtf += "{\\b " + RtfText("Брифинг: начало пути") + "}\\par\r\n";
  rtf += "\\fs20 " + RtfText("Староста деревни просит найти ") + "{\\i " +
         RtfText("амулет провидца") + "}" + RtfText(", пропавший в старом склепе.") + "\\par\r\n";
  rtf += "{\\b\\i " + RtfText("Награда:") + "} " + RtfText("120 золотых и свиток лечения.") +
         "\\par\r\n";
  // The final brace closes the group opened at the start of the header.
  rtf += "\\f1 The briefing of the demo quest {\\b brief_intro}.\\par\r\n}\r\n";
  return rtf;
}

}  // namespace

}  // namespace demo

// Each database's templates go under its file's base name, in folders numbered 1.. by section
// order, named after record 0's mask with "_base" added. Example: weapons, the second section of
// items.idb with mask sword_long, gives "items/2/sword_long_base.zap".
std::vector<DemoFile> DemoTemplates() {
  std::vector<DemoFile> files;
  for (const demo::DatabaseLayout& database : demo::DemoLayouts()) {
    std::string base = FileBaseOf(database.fileName);
    int n = 0;
    for (const demo::SectionLayout& section : database.sections) {
      std::string name = demo::MaskOf(section, 0) + "_base";
      // The record is record 0 of the section, with field 1 replaced by the template's name
      // through the mask override.
      files.push_back({base + "/" + std::to_string(++n) + "/" + name + ".zap",
                       demo::Record(section, 0, &name)});
    }
  }
  // The sound list editor keeps a sound as four lines: file, number, text, code.
  files.push_back({"ASounds/ok_base.zap",
                   demo::TextFile({"acks\\common\\ok.wav", "0", "Хорошо.", "ok"})});
  files.push_back({"ASounds/hello_base.zap",
                   demo::TextFile({"others\\villager\\hello.wav", "0", "Здравствуй, путник!", "hlo"})});
  files.push_back({"ASounds/alarm_base.zap",
                   demo::TextFile({"cryes\\guard\\alarm2.wav", "1", "Стража, сюда!", "alr"})});
  return files;
}

bool WriteDemoTemplates(const std::string& programFolder) {
  // WithBackslash adds the delimiter only when it is missing, so a folder given with or without
  // one writes to the same shablons folder.
  return demo::WriteFiles(WithBackslash(programFolder) + "shablons", DemoTemplates());
}

std::string DemoIniText(const std::string& programFolder) {
  const std::string program = WithBackslash(programFolder);
  // All paths derive from the program folder. Example: with "\" as the delimiter, "D:\demo" gives
  // DmPath "D:\demo\game\" and DmResPath "D:\demo\game\res\".
  const std::string game = program + "game" + kDelim;
  const std::string res = game + "res" + kDelim;
  const std::string bases = program + "bases" + kDelim;
  static const char* const kFilters[][2] = {
      {"*", "все что только можно :)"},
      {"*.*", "все файлы с расширением"},
      {"ferov*", "Феровы"},
      {"armor*", "Броня"},
      {"briefing*", "Брифинги"},
      {"camphelp*", "Справка лагеря"},
      {"instr*", "Чертежи"},
      {"litem*", "Предметы для продажи"},
      {"map.txt", "Параметры карт"},
      {"material*", "Материалы"},
      {"matshort*", "Сокращенные названия материалов"},
      {"modifier*", "Руны"},
      {"perk*", "Перки"},
      {"pers*", "Имена персонажей"},
      {"qitem*", "Жезлы"},
      {"quest*", "Пейджер квестов"},
      {"questitem*", "Квестовые предметы"},
      {"say*", "Реплики на карте"},
      {"spell*", "Заклинания"},
      {"string*", "Строки"},
      {"tip*", "Всплывающие подсказки"},
      {"tutor*", "Тексты экранов подсказок"},
      {"tutorial*", "Настройка подсказок"},
      {"unit*", "Имена юнитов"},
      {"weapon*", "Оружие"},
      {"zone*", "Описание зон"},
      {"*.res", "резы"},
      {"*.mq", "МКУ-шки"},
  };
  std::string filters;
  for (const auto& pair : kFilters) {
    // The pairs are flattened into one '|'-joined list. Example: {"a","A"} and {"b","B"} give
    // "a|A|b|B".
    if (!filters.empty()) filters += '|';
    filters += std::string(pair[0]) + "|" + pair[1];
  }
  // The window geometry a first start computes on a 1920 x 1080 screen.
  const std::pair<const char*, std::string> keys[] = {
      {"Ver", "1"},
      {"DmPath", game},
      {"DmResPath", res},
      {"DmCdPath", game},
      {"DefalDir", program},
      {"MfHeight", "930"},
      {"MfWidth", "1770"},
      {"MfTop", "21"},
      {"MfLeft", "38"},
      {"MfWstate", "3"},
      {"AiinfoResPath", res + "aiinfo.res"},
      {"DatabaseResPath", res + "database.res"},
      {"DatabaselmpResPath", res + "databaselmp.res"},
      {"FiguresResPath", res + "figures.res"},
      {"GfxResPath", res + "gfx.res"},
      {"MaterialsResPath", res + "materials.res"},
      {"MenusResPath", res + "menus.res"},
      {"OutroResPath", res + "outro.res"},
      {"RedressResPath", res + "redress.res"},
      {"SfxResPath", res + "sfx.res"},
      {"SpeechResPath", res + "speech.res"},
      {"TextsResPath", res + "texts.res"},
      {"TextslmpResPath", res + "textslmp.res"},
      {"TexturesResPath", res + "textures.res"},
      {"DatabaseResIsh", bases + "database" + kDelim},
      {"DatabaselmpResIsh", bases + "databaselmp" + kDelim},
      {"TextsEdStart", res + "texts_res" + kDelim},
      {"OptStandRes", "1"},
      {"TxtEdDlgFiltList", filters},
      {"TxtEdDlgActFilt", "1"},
      {"TxtEdDlg1Click", "0"},
      {"TxtEdDlgUseCritSiz", "1"},
      {"TxtEdDlgCritSiz", "100000"},
      {"TxtEdDlgWordWrap", "1"},
  };
  std::string text = "[MainSettings]\r\n";
  // Keys are written in array order, one per line as key=value with CR LF; values are written as
  // they are, without quoting or escaping.
  for (const auto& [key, value] : keys) text += std::string(key) + "=" + value + "\r\n";
  // The program keeps its settings file in UTF-8, as it keeps paths.
  return text;
}

bool WriteDemoIni(const std::string& iniFile, const std::string& programFolder) {
  std::string dir = FileDirOf(iniFile);
  // A bare file name has an empty folder and skips folder creation. Only the ini file's own folder
  // is created, not the program folder it points at.
  if (!dir.empty() && !IsFolder(dir) && !MakeFolders(dir)) return false;
  return WriteFileAtomically(iniFile, DemoIniText(programFolder));
}

std::vector<DemoFile> DemoTexts() {
  using demo::TextFile;
  // The .txt files are CP1251 lines with tab-separated columns; briefing01.rtf is the RTF document
  // built above.
  return {
      {"string.txt", TextFile({"// Строки интерфейса", "1\tНовая игра", "2\tЗагрузить игру",
                               "3\tНастройки", "4\tВыход", "5\tВы уверены?"})},
      {"perks.txt", TextFile({"blade_master\tМастер клинка\tУдары мечом точнее.",
                              "eagle_eye\tОрлиный глаз\tСтрелы летят дальше.",
                              "fire_lord\tПовелитель огня\tОгненные заклинания сильнее.",
                              "inner_sight\tВнутреннее зрение\tВидит скрытое."})},
      {"weapon.txt", TextFile({"sword_long\tДлинный меч", "axe_battle\tБоевой топор",
                               "dagger_thief\tВоровской кинжал", "bow_hunter\tОхотничий лук"})},
      {"map.txt", TextFile({"zone1\t64\t64\tДеревня", "zone2\t128\t96\tЛес ведьмы",
                            "zone3\t96\t96\tСтарый склеп"})},
      {"unit.txt", TextFile({"merchant_olaf\tОлаф-торговец", "guard_captain\tКапитан стражи",
                             "witch_marta\tВедьма Марта", "goblin_scout\tГоблин-разведчик"})},
      {"briefing01.rtf", demo::DemoRtf()},
  };
}

bool WriteDemoTexts(const std::string& folder) {
  // The files go straight under folder, and any folder they need is created.
  return demo::WriteFiles(folder, DemoTexts());
}

std::string DemoReadmeText() {
  // This text keeps its UTF-8 literal bytes and uses plain "\n" line ends, unlike the CP1251 CR LF
  // texts.
  return
      "Didevu — демонстрационная папка программы\n"
      "==========================================\n"
      "\n"
      "Здесь лежит всё, чтобы опробовать редактор без игры:\n"
      "  DiDevu.ini      настройки; пути указывают на папку game/ рядом;\n"
      "  resbuild.exe    заменитель архиватора ресурсов;\n"
      "  game/res/       архивы database.res, databaselmp.res и texts.res\n"
      "                  с примерами баз и текстов (texts_res/ уже распакован);\n"
      "  game/starter.exe  заглушка запуска игры;\n"
      "  shablons/       по шаблону на каждый раздел баз.\n"
      "\n"
      "С чего начать: откройте менеджер исходников и выполните полную\n"
      "распаковку одиночной базы, затем откройте любой редактор раздела.\n"
      "\n"
      "Didevu — demo program folder\n"
      "============================\n"
      "\n"
      "Everything needed to try the editor without the game:\n"
      "  DiDevu.ini      settings; the paths point at the game/ folder beside it;\n"
      "  resbuild.exe    a stand-in for the resource archive tool;\n"
      "  game/res/       database.res, databaselmp.res and texts.res holding\n"
      "                  sample databases and texts (texts_res/ is unpacked);\n"
      "  game/starter.exe  a stand-in for the game's launcher;\n"
      "  shablons/       one template for every database section.\n"
      "\n"
      "Where to start: open the source manager and run the full unpacking of\n"
      "the single database, then open any section editor.\n";
}

bool WriteDemoReadme(const std::string& programFolder) {
  // This writes a single file with no folder creation, unlike WriteFiles and WriteDemoIni.
  return WriteFileAtomically(WithBackslash(programFolder) + "readme.txt", DemoReadmeText());
}

}  // namespace didevu
