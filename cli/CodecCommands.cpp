// unpack, build, fields: the database codec from the command line.
#include <cstdio>
#include <iostream>

#include "cli/Cli.h"
#include "core/Database.h"
#include "core/Element.h"
#include "core/ZapisBaziDm.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu::cli {
namespace {

// The status depends only on whether the file existed before unpacking. Errors that UnpackDatabase
// reports through prompts still raise it to 1 in RunCli.
int Unpack(const Args& args, ConsolePrompts& prompts, ProgressObserver& progress) {
  const std::string& file = args.positional[0];
  const bool missing = !IsFile(file);
  UnpackDatabase(file, WithBackslash(args.positional[1]), prompts, progress);
  return missing ? 1 : 0;  // the buffer's own note for a missing file has no error icon
}

int Build(const Args& args, ConsolePrompts& prompts, ProgressObserver& progress) {
  const std::string folder = WithBackslash(args.positional[0]);
  if (!IsFolder(folder)) {
    // The builder would write an empty database; from a script that is
    // almost always a mistyped path.
    prompts.Error("Нет папки исходника " + folder + ". База не собрана.");
    return 1;
  }
  // Returns 0 even if building failed, because any error BuildDatabase reports through prompts is
  // counted and turned into status 1 by RunCli.
  BuildDatabase(folder, args.positional[1], prompts, progress);
  return 0;
}

// Each byte becomes two lowercase digits, high nibble first. For example, 0x3A gives "3a", and
// empty input gives an empty string.
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

int Fields(const Args& args, ConsolePrompts& prompts, ProgressObserver&) {
  const std::string& path = args.positional[0];
  TFileInString file(prompts);
  file.LoadFromFile(path);
  // Returns 1 here without adding a message of its own.
  if (!file.Loaded) return 1;
  if (file.Data.size() < 2) {
    prompts.Error("Запись " + path + " короче своего заголовка.");
    return 1;
  }
  // The header is 5 bytes when the lowest bit of the second byte is set, otherwise 2. The reader
  // gets the bytes after it and is also given the header length.
  const std::size_t header = (static_cast<unsigned char>(file.Data[1]) & 1) ? 5 : 2;
  // This only fails for the 5-byte case. For example, a 3-byte file with that bit set stops here.
  if (file.Data.size() < header) {
    prompts.Error("Запись " + path + " короче своего заголовка.");
    return 1;
  }
  ElementReader reader(std::string_view(file.Data).substr(header), header);
  Element field;
  int n = 0;
  while (reader.Next(field)) {
    // Fields are numbered from 1. The tag prints as two hex digits, the length in bytes and the
    // content as hex.
    std::printf("%d %02x %zu %s\n", ++n, field.tag, field.content.size(), Hex(field.content).c_str());
  }
  // A field cut short gives a warning naming field n + 1, but the status stays 0 because warnings
  // are not counted as errors.
  if (!reader.AtEnd()) {
    prompts.Warning("Поле " + std::to_string(n + 1) + " обрезано: " + reader.Error());
  }
  return 0;
}

}  // namespace

void RegisterCodecCommands(CommandTable& table) {
  table.push_back({"unpack", "<database-file> <source-root>",
                   "Unpacks a database file (items.idb, units.udb, ...) into its source tree:\n"
                   "<source-root>/<base>/<section>/0000001.zap, one record file per record.\n"
                   "An existing source tree of that database is replaced.",
                   2, 2, {}, {}, Unpack});
  table.push_back({"build", "<database-folder> <database-file>",
                   "Builds a database file from a source tree folder such as\n"
                   "<source-root>/items, with sections 1, 2, ... and record files\n"
                   "0000001.zap, 0000002.zap, ... in each. The file is replaced whole.",
                   2, 2, {}, {}, Build});
  table.push_back({"fields", "<record-file>",
                   "Lists the fields of a record file, one line each: field number, tag as two\n"
                   "hex digits, content length, content as lowercase hex.",
                   1, 1, {}, {}, Fields});
}

}  // namespace didevu::cli
