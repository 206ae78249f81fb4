/*
 * Reads a tree's folders the way building numbers them. ShapeOf lists a database folder's section
 * folders or a section folder's record files and keeps only the names NumberOf accepts. It splits
 * them into the unbroken run from 1, the names beyond the first gap, and stray entries. The other
 * functions parse record bytes with ElementReader (a whole-record shape check, the field contents,
 * the mask from the first field), list the known database files and produce the hex text the diff
 * shows.
 */
#include "review/TreeShape.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/Database.h"
#include "core/Element.h"
#include "sources/DatabaseSets.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// The number a name stands for when it is exactly the name building looks
// for (decimal without leading zeros; seven digits and ".zap"), else 0.
int NumberOf(const std::string& name, bool recordFile) {
  std::string digits = name;
  if (recordFile) {
    // A record file name is exactly 11 characters, seven digits then ".zap": "0000042.zap".
    if (name.size() != 11 || name.compare(7, 4, ".zap") != 0) return 0;
    digits = name.substr(0, 7);
  } else if (name.empty() || name.size() > 6 || name[0] == '0') {
    return 0;
  }
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  const int n = std::stoi(digits);
  // Rejects a record number of 0 and digits that ZapNumber would not write back for the same
  // number.
  if (recordFile && (n < 1 || ZapNumber(n) != digits)) return 0;
  return n;
}

FolderShape ShapeOf(const std::string& folder, bool recordFiles) {
  FolderShape shape;
  std::map<int, std::string> numbered;
  std::error_code error;
  // An error ends the listing without a message; an unreadable folder gives an empty shape with
  // run 0.
  for (std::filesystem::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = Utf8FromPath(it->path().filename());
    const bool isFolder = it->is_directory(error);
    // Only folders count in a database folder and only files in a section folder; an entry of the
    // other kind is stray.
    const int n = isFolder == !recordFiles ? NumberOf(name, recordFiles) : 0;
    if (n > 0)
      numbered.emplace(n, name);
    else
      shape.stray.push_back(name);
  }
  while (numbered.count(shape.run + 1)) ++shape.run;
  for (const auto& [n, name] : numbered)
    if (n > shape.run) shape.beyondGap.push_back(name);
  std::sort(shape.stray.begin(), shape.stray.end());
  return shape;
}

}  // namespace

FolderShape DatabaseFolderShape(const std::string& databaseFolder) {
  return ShapeOf(databaseFolder, false);
}
FolderShape SectionFolderShape(const std::string& sectionFolder) {
  return ShapeOf(sectionFolder, true);
}

std::optional<std::string> RecordShapeProblem(std::string_view bytes) {
  if (bytes.empty()) return "Файл записи пуст.";
  ElementReader reader(bytes);
  Element record;
  if (!reader.Next(record)) return "Файл записи не разбирается: " + reader.Error();
  if (!reader.AtEnd())
    return "После записи в файле лишние байты: " + std::to_string(reader.Remaining()) + ".";
  if (record.content.empty()) return "В записи нет ни одного поля.";
  ElementReader fields(record.content, record.headerSize);
  Element field;
  while (!fields.AtEnd())
    if (!fields.Next(field)) return "Поля записи не разбираются: " + fields.Error();
  return std::nullopt;
}

std::vector<std::string_view> RecordFields(std::string_view bytes) {
  std::vector<std::string_view> out;
  ElementReader reader(bytes);
  Element record;
  if (!reader.Next(record)) return out;
  ElementReader fields(record.content);
  Element field;
  while (fields.Next(field)) out.push_back(field.content);
  return out;
}

std::string MaskOfRecord(std::string_view bytes) {
  ElementReader reader(bytes);
  Element record;
  if (!reader.Next(record)) return {};
  ElementReader fields(record.content);
  Element field;
  if (!fields.Next(field) || field.content.empty()) return {};
  // The mask is the first field without its last byte; an empty first field or unparsable bytes
  // give an empty mask.
  return std::string(field.content.substr(0, field.content.size() - 1));
}

std::vector<std::pair<std::string, std::string>> KnownDatabaseFiles() {
  std::vector<std::pair<std::string, std::string>> out;
  // The names come from the Single set's unpack order.
  for (const DatabaseFile& file : UnpackOrder(DatabaseSet::Single))
    out.emplace_back(file.fileName, file.baseName);
  return out;
}

std::string HexText(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Two hex digits per byte, separated by spaces: bytes 0x0A 0xFF give "0A FF".
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace didevu
