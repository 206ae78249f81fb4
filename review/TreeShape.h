// What the check and the diff both need to know about a source tree:
// which entries of a folder building takes (a run of numbered names from
// 1 without a gap), and whether a record file's bytes parse.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace didevu {

// The entries of a database folder (numbered section folders) or a
// section folder (numbered record files).
struct FolderShape {
  int run = 0;                          // 1..run are present without a gap
  std::vector<std::string> beyondGap;   // numbered entries after the gap, in number order
  std::vector<std::string> stray;       // everything else, files and folders, by name
};
FolderShape DatabaseFolderShape(const std::string& databaseFolder);
FolderShape SectionFolderShape(const std::string& sectionFolder);

// Why a record file's bytes are not one record element whose content is a
// run of whole fields; nothing when they are.
std::optional<std::string> RecordShapeProblem(std::string_view bytes);
// A record's fields' contents (as far as they parse).
std::vector<std::string_view> RecordFields(std::string_view bytes);
// Field 1 without its last byte (the terminating zero), CP1251 as stored.
std::string MaskOfRecord(std::string_view bytes);

// The database files of either set: file name ("items.idb") and base name
// ("items"), in unpacking order.
std::vector<std::pair<std::string, std::string>> KnownDatabaseFiles();

// Bytes as hex pairs separated by blanks: "01 0E AA".
std::string HexText(std::string_view bytes);

}  // namespace didevu
