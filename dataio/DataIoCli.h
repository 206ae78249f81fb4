// What didevu-cli's import and find do, without the command line itself.
// Output goes to `out`; messages go through the prompts. Each returns the
// exit status (0 or 1).
#pragma once

#include <ostream>
#include <string>

#include "core/Prompts.h"
#include "dataio/Find.h"
#include "dataio/Import.h"
#include "editors/EditorCli.h"

namespace didevu {

inline constexpr std::string_view kImportQuestion = "Записать эти изменения?";

struct ImportRequest {
  std::string file;          // the JSON or CSV file
  std::string format;        // "json", "csv" or empty (by the file's extension, then its text)
  std::string by = "mask";   // "mask" or "number"
  std::string templateName;  // empty: records not found are refused
  bool dryRun = false;
  std::string programFolder;  // where the templates lie (shablons\)
};

// Lists every change (or, when something fails, every failure and writes
// nothing); with dryRun stops there, otherwise asks kImportQuestion and
// writes all changed records on Yes.
int ImportIntoSection(const SectionAddress& address, const ImportRequest& request, Prompts& prompts,
                      std::ostream& out);

// One line per hit: db, section, record number, file, mask, row, grid name,
// value, separated by TAB (characters below 32 as \xHH); with json an array
// of objects with those names.
int FindText(const std::string& sourceRoot, const std::string& text, const FindOptions& options,
             bool json, Prompts& prompts, std::ostream& out);

}  // namespace didevu
