// A program folder with an empty settings file and a texts folder beside it,
// under root, and the settings a text editor window opens there with.
#pragma once

#include <filesystem>
#include <fstream>

#include "app/Settings.h"
#include "support/FsHelpers.h"

namespace didevu::testing {

inline Settings TextEditorSettings(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "prog");
  std::filesystem::create_directories(root / "texts_res");
  std::ofstream(root / "prog/DiDevu.ini", std::ios::binary) << "[MainSettings]\r\n";
  Settings settings;
  settings.programFolder = root.string() + kDelim + "prog" + kDelim;
  settings.TextsEdStart = root.string() + kDelim + "texts_res";
  settings.TxtEdDlgFiltList = kDefaultFilterList;
  return settings;
}

}  // namespace didevu::testing
