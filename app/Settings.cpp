/*
 * Binds each of the 34 [MainSettings] key names to its Settings member through a pointer-to-member
 * table, so reading, writing and the save rule all run off one list. A std::variant tags each
 * member as text, 32-bit integer or flag. std::visit with an overload set then picks the matching
 * TAnIniFile call for it. SaveKeys loads the file, writes the requested keys and saves it, while
 * start-up uses ReadAllKeys and WriteAllKeys instead. The text editor's fresh-file defaults,
 * including its filter list, are kept here too.
 */
#include "app/Settings.h"

#include <variant>

#include "core/Conversions.h"
#include "support/AnIniFile.h"

namespace didevu {

// Must list the same names in the same order as kKeyFields below; the two arrays are kept in step
// by hand.
const char* const kSettingKeys[34] = {
    "Ver",           "DmPath",           "DmResPath",          "DmCdPath",
    "DefalDir",      "MfHeight",         "MfWidth",            "MfTop",
    "MfLeft",        "MfWstate",         "AiinfoResPath",      "DatabaseResPath",
    "DatabaselmpResPath", "FiguresResPath", "GfxResPath",      "MaterialsResPath",
    "MenusResPath",  "OutroResPath",     "RedressResPath",     "SfxResPath",
    "SpeechResPath", "TextsResPath",     "TextslmpResPath",    "TexturesResPath",
    "DatabaseResIsh", "DatabaselmpResIsh", "TextsEdStart",     "OptStandRes",
    "TxtEdDlgFiltList", "TxtEdDlgActFilt", "TxtEdDlg1Click",   "TxtEdDlgUseCritSiz",
    "TxtEdDlgCritSiz", "TxtEdDlgWordWrap",
};

namespace {

constexpr std::string_view kSection = "MainSettings";

using TextKey = std::string Settings::*;
using IntKey = std::int32_t Settings::*;
using FlagKey = bool Settings::*;
using KeyField = std::variant<TextKey, IntKey, FlagKey>;

// The name exactly as written in the file, beside the member that holds it and its kind.
struct KeyEntry {
  std::string_view name;
  KeyField field;
};

// Each key beside the member that holds it, in file order.
const KeyEntry kKeyFields[34] = {
    {"Ver", &Settings::Ver},
    {"DmPath", &Settings::DmPath},
    {"DmResPath", &Settings::DmResPath},
    {"DmCdPath", &Settings::DmCdPath},
    {"DefalDir", &Settings::DefalDir},
    {"MfHeight", &Settings::MfHeight},
    {"MfWidth", &Settings::MfWidth},
    {"MfTop", &Settings::MfTop},
    {"MfLeft", &Settings::MfLeft},
    {"MfWstate", &Settings::MfWstate},
    {"AiinfoResPath", &Settings::AiinfoResPath},
    {"DatabaseResPath", &Settings::DatabaseResPath},
    {"DatabaselmpResPath", &Settings::DatabaselmpResPath},
    {"FiguresResPath", &Settings::FiguresResPath},
    {"GfxResPath", &Settings::GfxResPath},
    {"MaterialsResPath", &Settings::MaterialsResPath},
    {"MenusResPath", &Settings::MenusResPath},
    {"OutroResPath", &Settings::OutroResPath},
    {"RedressResPath", &Settings::RedressResPath},
    {"SfxResPath", &Settings::SfxResPath},
    {"SpeechResPath", &Settings::SpeechResPath},
    {"TextsResPath", &Settings::TextsResPath},
    {"TextslmpResPath", &Settings::TextslmpResPath},
    {"TexturesResPath", &Settings::TexturesResPath},
    {"DatabaseResIsh", &Settings::DatabaseResIsh},
    {"DatabaselmpResIsh", &Settings::DatabaselmpResIsh},
    {"TextsEdStart", &Settings::TextsEdStart},
    {"OptStandRes", &Settings::OptStandRes},
    {"TxtEdDlgFiltList", &Settings::TxtEdDlgFiltList},
    {"TxtEdDlgActFilt", &Settings::TxtEdDlgActFilt},
    {"TxtEdDlg1Click", &Settings::TxtEdDlg1Click},
    {"TxtEdDlgUseCritSiz", &Settings::TxtEdDlgUseCritSiz},
    {"TxtEdDlgCritSiz", &Settings::TxtEdDlgCritSiz},
    {"TxtEdDlgWordWrap", &Settings::TxtEdDlgWordWrap},
};

// Linear search over the 34 entries with exact comparison, so a name in another letter case misses
// and yields nullptr.
const KeyEntry* FindKey(std::string_view key) {
  for (const auto& entry : kKeyFields)
    if (entry.name == key) return &entry;
  return nullptr;
}

// Inherits every lambda's call operator, so one object serves std::visit for all three member
// kinds.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

std::string Settings::KeyText(std::string_view key) const {
  const KeyEntry* entry = FindKey(key);
  if (!entry) return {};
  // Integers become text through IntText and flags become "1" or "0", so KeyText("OptStandRes") is
  // "1" on defaults.
  return std::visit(Overload{
                        [&](TextKey m) { return this->*m; },
                        [&](IntKey m) { return IntText(this->*m); },
                        [&](FlagKey m) { return std::string(this->*m ? "1" : "0"); },
                    },
                    entry->field);
}

void Settings::WriteKeys(TAnIniFile& ini, std::initializer_list<std::string_view> keys) const {
  for (std::string_view key : keys) {
    const KeyEntry* entry = FindKey(key);
    // An unknown name is skipped silently, so a misspelt key in a SaveKeys call writes nothing.
    if (!entry) continue;
    std::visit(Overload{
                   [&](TextKey m) { ini.WriteString(kSection, key, this->*m); },
                   [&](IntKey m) { ini.WriteInteger(kSection, key, this->*m); },
                   [&](FlagKey m) { ini.WriteBool(kSection, key, this->*m); },
               },
               entry->field);
  }
}

void Settings::SaveKeys(std::initializer_list<std::string_view> keys, Prompts& prompts) const {
  TAnIniFile ini(prompts);
  // Loading first keeps every key that other windows wrote in the meantime; only the listed keys
  // are overwritten.
  ini.LoadFromFile(IniPath());
  WriteKeys(ini, keys);
  ini.SaveToFile(IniPath());
}

void Settings::ReadAllKeys(TAnIniFile& ini) {
  // Ver is start-up's own business: the upgrade chain reads it as text.
  for (const auto& entry : kKeyFields) {
    // Ver keeps its in-memory value after a read.
    if (entry.name == "Ver") continue;
    std::visit(Overload{
                   [&](TextKey m) { this->*m = ini.ReadString(kSection, entry.name); },
                   [&](IntKey m) { this->*m = ini.ReadInteger(kSection, entry.name); },
                   [&](FlagKey m) { this->*m = ini.ReadBool(kSection, entry.name); },
               },
               entry.field);
  }
}

void Settings::WriteAllKeys(TAnIniFile& ini) const {
  // Goes one key at a time through WriteKeys, so each key uses the same typed writer as SaveKeys,
  // in kKeyFields order.
  for (const auto& entry : kKeyFields) WriteKeys(ini, {entry.name});
}

}  // namespace didevu

namespace didevu {

// Mask and description pairs separated by "|", 28 pairs in all, with no separator after the last
// one.
const char* const kDefaultFilterList =
    "*|все что только можно :)|"
    "*.*|все файлы с расширением|"
    "ferov*|Феровы|"
    "armor*|Броня|"
    "briefing*|Брифинги|"
    "camphelp*|Справка лагеря|"
    "instr*|Чертежи|"
    "litem*|Предметы для продажи|"
    "map.txt|Параметры карт|"
    "material*|Материалы|"
    "matshort*|Сокращенные названия материалов|"
    "modifier*|Руны|"
    "perk*|Перки|"
    "pers*|Имена персонажей|"
    "qitem*|Жезлы|"
    "quest*|Пейджер квестов|"
    "questitem*|Квестовые предметы|"
    "say*|Реплики на карте|"
    "spell*|Заклинания|"
    "string*|Строки|"
    "tip*|Всплывающие подсказки|"
    "tutor*|Тексты экранов подсказок|"
    "tutorial*|Настройка подсказок|"
    "unit*|Имена юнитов|"
    "weapon*|Оружие|"
    "zone*|Описание зон|"
    "*.res|резы|"
    "*.mq|МКУ-шки";

// Same values as the member initializers in Settings.h, except the filter list, which starts empty
// there. Start-up calls this for a new file and for a file upgraded from 1.7.0.
void Settings::SetTextEditorDefaults() {
  TxtEdDlgFiltList = kDefaultFilterList;
  TxtEdDlgActFilt = 1;
  TxtEdDlg1Click = false;
  TxtEdDlgUseCritSiz = true;
  TxtEdDlgCritSiz = 100000;
  TxtEdDlgWordWrap = true;
}

}  // namespace didevu
