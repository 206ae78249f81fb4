// The program's settings: the keys of [MainSettings] in DiDevu.ini, held in
// memory for the whole run, and what start-up computes beside them.
//
// Every window that changes a setting follows the save rule: change the
// value here, then SaveKeys() with the names of the changed keys, which
// loads DiDevu.ini afresh, writes just those keys and saves the file, so
// keys written by other windows in the meantime survive.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "core/Prompts.h"

namespace didevu {

class TAnIniFile;

struct Settings {
  // The folder of the executable, ending with the delimiter.
  std::string programFolder;
  std::string IniPath() const { return programFolder + "DiDevu.ini"; }

  // The 34 keys, in the order a fresh file holds them.
  std::int32_t Ver = 1;
  std::string DmPath, DmResPath, DmCdPath, DefalDir;
  std::int32_t MfHeight = 0, MfWidth = 0, MfTop = 0, MfLeft = 0, MfWstate = 3;
  std::string AiinfoResPath, DatabaseResPath, DatabaselmpResPath, FiguresResPath, GfxResPath,
      MaterialsResPath, MenusResPath, OutroResPath, RedressResPath, SfxResPath, SpeechResPath,
      TextsResPath, TextslmpResPath, TexturesResPath;
  std::string DatabaseResIsh, DatabaselmpResIsh, TextsEdStart;
  bool OptStandRes = true;
  std::string TxtEdDlgFiltList;
  std::int32_t TxtEdDlgActFilt = 1;
  bool TxtEdDlg1Click = false;
  bool TxtEdDlgUseCritSiz = true;
  std::int32_t TxtEdDlgCritSiz = 100000;
  bool TxtEdDlgWordWrap = true;

  // Computed at start-up (and again by the source manager's refresh): the
  // unpack folders of the two database archives.
  std::string DatabaseResFolder, DatabaselmpResFolder;

  // Open-window flags by window class name ("TSinglItemsIdbR2F",
  // "TResursForm"): true while that window is closed. A name not in the map
  // counts as closed.
  std::map<std::string, bool, std::less<>> windowClosed;
  bool IsClosed(std::string_view windowClass) const {
    auto it = windowClosed.find(windowClass);
    return it == windowClosed.end() || it->second;
  }
  void SetClosed(std::string_view windowClass, bool closed) {
    windowClosed[std::string(windowClass)] = closed;
  }

  // The save rule for the named keys (names exactly as in the file).
  void SaveKeys(std::initializer_list<std::string_view> keys, Prompts& prompts) const;
  // The text of one key as it is written to the file; empty for an unknown name.
  std::string KeyText(std::string_view key) const;

  // The six text editor settings at their fresh-file values.
  void SetTextEditorDefaults();

  // The pieces the save rule and start-up are made of. Unknown names are skipped.
  void WriteKeys(TAnIniFile& ini, std::initializer_list<std::string_view> keys) const;
  // All 34 keys in file order.
  void WriteAllKeys(TAnIniFile& ini) const;
  // Every key but Ver, in file order, by the reading rules of the store.
  void ReadAllKeys(TAnIniFile& ini);
};

// The text editor's default filter list: 28 mask/description pairs joined by "|".
extern const char* const kDefaultFilterList;

// The settings' key names in file order.
extern const char* const kSettingKeys[34];

}  // namespace didevu
