// The two database sets and the files each holds: the single-player set
// (database.res) and the multiplayer set (databaselmp.res, without acks and
// quests).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "app/SectionEditorMenu.h"

namespace didevu {

// DatabaseSet (Single, Multi) is the one the main window's menus use.
inline constexpr std::array<DatabaseSet, 2> kDatabaseSets{DatabaseSet::Single, DatabaseSet::Multi};

// A database file of a set: its file name in the unpack folder and its
// base name, which is also the name of its folder in the source root.
struct DatabaseFile {
  std::string_view fileName;
  std::string_view baseName;
};

// In the order the files are unpacked into the source tree.
std::span<const DatabaseFile> UnpackOrder(DatabaseSet set);
// In the order the files are built from the source tree.
std::span<const DatabaseFile> BuildOrder(DatabaseSet set);
// The source folders a complete source root of the set holds.
std::span<const std::string_view> SourceFolders(DatabaseSet set);

// "single" or "multi".
std::string_view SetName(DatabaseSet set);

}  // namespace didevu
