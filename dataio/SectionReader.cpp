/*
 * Reads a section folder one numbered file at a time, with no message box. Each file is loaded
 * into one reused buffer and record. A ScriptedPrompts collects anything the loaders would have
 * shown, and a record that shows a message is counted as unreadable. Readable records get their
 * grid filled and are passed to the visitor.
 */
#include "dataio/SectionReader.h"

#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {

std::string SectionFolderOf(const std::string& sourceRoot, const SectionSchema& schema) {
  return WithBackslash(sourceRoot) + std::string(schema.dbFolder) + kDelim +
         std::to_string(schema.section) + kDelim;
}

int ForEachRecord(const SectionSchema& schema, const std::string& folder, const RecordVisitor& visit,
                  const std::vector<bool>& wanted, ShownValueCache* cache) {
  ScriptedPrompts quiet;
  TFileInString buffer(quiet);
  TZapisBaziDm record(quiet);
  RecordGrid grid;
  int unreadable = 0;
  for (int k = 1;; ++k) {
    const std::string file = ZapNumber(k) + ".zap";
    quiet.shown.clear();
    // The scan ends at the first number with no file; a file that exists but cannot be loaded is
    // counted and the scan goes on.
    if (!buffer.LoadFromFile(folder + file)) {
      if (!IsFile(folder + file)) break;
      ++unreadable;
      continue;
    }
    record.Load(buffer.Data, static_cast<std::int32_t>(buffer.Data.size()));
    if (!quiet.shown.empty()) {
      ++unreadable;
      continue;
    }
    LoadRows(schema, record, grid, wanted, cache);
    visit(k, file, record, grid);
  }
  return unreadable;
}

std::string StoredMask(TZapisBaziDm& record) {
  auto mask = FieldIfPresent(record, 1);
  // Drops the last byte, the terminating zero; an absent field gives an empty string.
  if (mask && !mask->empty()) mask->pop_back();
  return mask.value_or(std::string());
}

}  // namespace didevu
